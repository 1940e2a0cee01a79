#pragma once

#include <cstdio>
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
    // Writes the bytes put aside to out; false when some were lost (the
    // temporary file could not be written or read back).
    bool copyTo(std::ostream& out);

private:
    std::FILE* file_ = nullptr;
    std::string memory_;
    bool lost_ = false;
};

}  // namespace machine
