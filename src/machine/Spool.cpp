/*
 * Bytes go to the temporary file, or to memory_ when std::tmpfile gave none; once a write or read
 * of the file fails, lost_ stays set and every later copyTo returns false without copying.
 */
#include "machine/Spool.h"

namespace machine {

Spool::Spool() : file_(std::tmpfile()) {}

Spool::~Spool()
{
    if (file_)
        std::fclose(file_);
}

void Spool::append(std::string_view bytes)
{
    if (!file_)
        memory_ += bytes;
    else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        lost_ = true;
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
        if (got < sizeof buffer) {
            lost_ = std::ferror(file_) != 0;
            break;
        }
    }
    // Back to the end, where the next append has to write.
    std::fseek(file_, 0, SEEK_END);
    return !lost_;
}

}  // namespace machine
