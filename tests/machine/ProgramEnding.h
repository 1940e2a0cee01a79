#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/ProgramEnd.h"

// How an action ended the program: its exit status and what it wrote to
// standard error (where every report goes as well as to the screen).
struct Ending {
    int exitStatus = -1;
    std::string report;
};

inline Ending endingOf(const std::function<void()>& action)
{
    testing::internal::CaptureStderr();
    try {
        action();
    } catch (const machine::ProgramEnd& end) {
        return {end.exitStatus, testing::internal::GetCapturedStderr()};
    }
    testing::internal::GetCapturedStderr();
    ADD_FAILURE() << "the program did not end";
    return {};
}
