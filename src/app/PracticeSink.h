#pragma once

#include <string_view>

namespace app {

// Where a practice log goes while the game is played: its text in pieces,
// and a word whenever what came so far should be kept.
class PracticeSink {
public:
    virtual void write(std::string_view text) = 0;
    virtual void flush() = 0;

protected:
    ~PracticeSink() = default;
};

}  // namespace app
