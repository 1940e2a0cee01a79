#pragma once

// The parts of Machine that its header only names; for the Machine's own files.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "machine/FileBytes.h"
#include "machine/Machine.h"

namespace machine {

struct Machine::DataFiles {
    std::filesystem::path folder;
    std::string missingFileAdvice;
    std::unique_ptr<FileByteSource> imageFile;  // open only while start-up reads the images
    std::filesystem::path imageFilePath;
};

struct Machine::RandomEngine {
    std::mt19937 engine;
};

}  // namespace machine
