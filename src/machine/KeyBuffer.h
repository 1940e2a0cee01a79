#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "machine/Host.h"

namespace machine {

// The type-ahead buffer of the keyboard: 16 keys, further keys are dropped,
// and the Ctrl-Break indicator beside it.
class KeyBuffer final : public InputSink {
public:
    static constexpr std::size_t capacity = 16;

    void keyTyped(std::string_view keyText) override;
    void ctrlBreak() override { breakPending_ = true; }

    // The oldest key, or "" when none waits.
    std::string take();
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    bool breakPending() const { return breakPending_; }
    // Reads and clears the Ctrl-Break indicator.
    bool takeBreak();

private:
    struct Key {
        char text[2] = {};
        unsigned char length = 0;
    };
    std::array<Key, capacity> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    bool breakPending_ = false;
};

}  // namespace machine
