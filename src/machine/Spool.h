#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace machine {

// Bytes put aside to be written later, in order, so that a long output
// need not be held in memory: a temporary file that the system removes when
// it is closed, or memory where none can be made.
class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void append(std::string_view bytes);
    // How many bytes were put aside: where the next ones begin.
    std::size_t size() const { return size_; }
    // The bytes put aside from offset on, read back (from any thread, once
    // nothing more is appended after readable() said so); nothing when they
    // were lost.
    bool readable();
    std::optional<std::string> readBack(std::size_t offset, std::size_t length) const;
    // Writes the bytes put aside to out; false when some were lost (the
    // temporary file could not be written or read back).
    bool copyTo(std::ostream& out);

private:
    std::FILE* file_ = nullptr;
    std::string memory_;
    std::size_t size_ = 0;
    bool lost_ = false;
};

}  // namespace machine
