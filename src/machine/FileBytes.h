#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "machine/NumberReader.h"

namespace machine {

// How reading a file ended. Every failure is an answer, never an exception:
// a failing disk, a pulled stick or a full memory must not end the program
// without its report.
enum class ReadError { None, CannotOpen, Failed, OutOfMemory };

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    ReadError error = ReadError::None;
    int systemError = 0;  // errno of a failure, when the system gave one
};

// At most `limit` bytes from the start of the file. A folder cannot be opened.
// With `opening`, a file whose first bytes are not as much of it as they
// hold is read no further than them: what it is not shows at its start, and
// an endless device or a huge file of something else is not read whole.
FileBytes readFileStart(const std::filesystem::path& path, std::size_t limit = SIZE_MAX,
                        std::string_view opening = {});

// A file read one byte at a time through the C library's buffer: only as much
// of it is read as is taken.
class FileByteSource final : public ByteSource {
public:
    // nullptr when the file cannot be opened or is a folder; errno then says why.
    static std::unique_ptr<FileByteSource> open(const std::filesystem::path& path);
    // The standard input, which stays open after the source is gone.
    static std::unique_ptr<FileByteSource> standardInput();

    int peek() override;
    void advance() override { front_ = none; }
    // True once reading failed (peek then gave -1, as at the end).
    bool failed() const { return failed_; }
    int systemError() const { return systemError_; }

private:
    struct Close {
        void operator()(std::FILE* file) const
        {
            if (file != stdin)
                std::fclose(file);
        }
    };
    explicit FileByteSource(std::FILE* file) : file_(file) {}

    static constexpr int none = -2;  // the front byte is not read yet
    std::unique_ptr<std::FILE, Close> file_;
    int front_ = none;
    bool failed_ = false;
    int systemError_ = 0;
};

}  // namespace machine
