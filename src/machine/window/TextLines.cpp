/*
 * Wraps text greedily: each word joins the current line if it fits with its blank, and otherwise
 * starts the next.
 */
#include "machine/window/TextLines.h"

namespace machine::window {

namespace {

std::size_t characters(std::string_view text)
{
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx).
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u;
    return count;
}

}  // namespace

std::string textInLines(std::string_view text, std::size_t width)
{
    std::string lines;
    std::size_t lineLength = 0;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        // Leading, trailing and repeated blanks give empty words and vanish.
        if (word.empty())
            continue;
        const std::size_t length = characters(word);
        // At width 5, "ab cd ef" becomes "ab cd" and "ef".
        if (lineLength > 0 && lineLength + 1 + length > width) {
            lines += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += length;
    }
    return lines;
}

}  // namespace machine::window
