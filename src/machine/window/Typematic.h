#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace machine::window {

// A held key repeats as the PC keyboard's typematic did by default: after
// half a second, then 10.9 times a second. Only the key pressed last repeats;
// pressing another key (a Shift too) ends the repeat of the one before.
class Typematic {
public:
    static constexpr std::int64_t delayMicros = 500000;
    static constexpr std::int64_t periodMicros = 91743;  // 1 s / 10.9

    // keyText empty: the key repeats nothing (a modifier, a key the game
    // never sees), but it still ends the repeat of the key before.
    void press(int key, std::string keyText, std::int64_t nowMicros);
    // What the held key repeats, once its text is known.
    void setKeyText(int key, std::string keyText);
    void release(int key);
    void releaseAll() { held_.reset(); }

    // How many repeats are due by now; they are counted as delivered.
    int takeDue(std::int64_t nowMicros);
    const std::string& keyText() const { return keyText_; }
    // When the next repeat is due, if a key repeats.
    std::optional<std::int64_t> nextDueMicros() const;

private:
    std::optional<int> held_;
    std::string keyText_;
    std::int64_t nextDue_ = 0;
};

}  // namespace machine::window
