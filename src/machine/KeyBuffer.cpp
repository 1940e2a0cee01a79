/*
 * Keeps typed keys in a ring: they enter behind the newest and leave at first_, and count_ alone
 * tells which slots are live.
 */
#include "machine/KeyBuffer.h"

namespace machine {

void KeyBuffer::keyTyped(std::string_view keyText)
{
    if (count_ == capacity || keyText.empty() || keyText.size() > 2)
        return;  // a full buffer drops the key, as the PC keyboard did
    // With first_ at 14 and count_ at 3, the key goes to slot 17 % 16 = 1.
    Key& key = keys_[(first_ + count_) % capacity];
    key.length = static_cast<unsigned char>(keyText.size());
    for (std::size_t i = 0; i < keyText.size(); ++i)
        key.text[i] = keyText[i];
    ++count_;
}

std::string KeyBuffer::take()
{
    if (count_ == 0)
        return {};
    const Key& key = keys_[first_];
    first_ = (first_ + 1) % capacity;
    --count_;
    return std::string(key.text, key.length);
}

bool KeyBuffer::takeBreak()
{
    bool pending = breakPending_;
    breakPending_ = false;
    return pending;
}

}  // namespace machine
