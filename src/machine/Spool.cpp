/*
 * Keeps appended bytes in a temporary file, or in a string when tmpfile gives none, and hands them
 * back by range or as a whole; one failed write or flush marks the spool as lost for good.
 */
#include "machine/Spool.h"

#include <unistd.h>

namespace machine {

Spool::Spool() : file_(std::tmpfile()) {}

Spool::~Spool()
{
    if (file_)
        std::fclose(file_);
}

void Spool::append(std::string_view bytes)
{
    // Counted even when the write fails, so later offsets stay in step with what was appended.
    size_ += bytes.size();
    if (!file_)
        memory_ += bytes;
    else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        lost_ = true;
}

bool Spool::readable()
{
    // pread bypasses the stdio buffer, so buffered bytes must reach the descriptor first.
    if (file_ && std::fflush(file_) != 0)
        lost_ = true;
    return !lost_;
}

std::optional<std::string> Spool::readBack(std::size_t offset, std::size_t length) const
{
    // Subtracting after the offset check keeps a huge length from wrapping round.
    if (lost_ || offset > size_ || length > size_ - offset)
        return std::nullopt;
    if (!file_)
        return memory_.substr(offset, length);
    std::string bytes(length, '\0');
    for (std::size_t got = 0; got < length;) {
        // pread leaves the file position alone, so appends still go to the end.
        const ssize_t read = ::pread(fileno(file_), bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (read <= 0)
            return std::nullopt;
        got += static_cast<std::size_t>(read);
    }
    return bytes;
}

bool Spool::copyTo(std::ostream& out)
{
    if (!file_) {
        out << memory_;
        return true;
    }
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
        lost_ = true;
    char buffer[1 << 16];
    while (!lost_) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_);
        out.write(buffer, static_cast<std::streamsize>(got));
        // 100000 bytes come as 65536, then 34464; ferror tells a failed read from the end.
        if (got < sizeof buffer) {
            lost_ = std::ferror(file_) != 0;
            break;
        }
    }
    std::fseek(file_, 0, SEEK_END);
    return !lost_;
}

}  // namespace machine
