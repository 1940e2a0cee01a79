/*
 * Keeps one held key and the time of its next repeat; callers pass in the clock and poll for what
 * is due.
 */
#include "machine/window/Typematic.h"

namespace machine::window {

void Typematic::press(int key, std::string keyText, std::int64_t nowMicros)
{
    held_ = key;
    keyText_ = std::move(keyText);
    nextDue_ = nowMicros + delayMicros;
}

void Typematic::setKeyText(int key, std::string keyText)
{
    if (held_ == key)
        keyText_ = std::move(keyText);
}

void Typematic::release(int key)
{
    if (held_ == key)
        held_.reset();
}

int Typematic::takeDue(std::int64_t nowMicros)
{
    if (!held_ || keyText_.empty() || nowMicros < nextDue_)
        return 0;
    // Due times stay on a fixed grid however late the poll: 200000 past nextDue_ counts 200000 /
    // 91743 + 1 = 3 and moves nextDue_ on by 275229.
    const std::int64_t count = (nowMicros - nextDue_) / periodMicros + 1;
    nextDue_ += count * periodMicros;
    return static_cast<int>(count);
}

std::optional<std::int64_t> Typematic::nextDueMicros() const
{
    if (!held_ || keyText_.empty())
        return std::nullopt;
    return nextDue_;
}

}  // namespace machine::window
