/*
 * Reads files as bytes in two ways: the start of a file into one vector, or a stream byte by byte
 * through a one-byte lookahead. Both open paths through the same helper, which refuses folders.
 * Read failures come back as stored state with the errno beside it.
 */
#include "machine/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

namespace machine {

namespace {

// fopen opens a folder too; reading it would then fail.
std::FILE* openForReading(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        // Callers take the reason from errno, so a refused folder must set it as a failed fopen
        // would.
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(path.string().c_str(), "rb");
}

}  // namespace

FileBytes readFileStart(const std::filesystem::path& path, std::size_t limit, std::string_view opening)
{
    FileBytes result;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openForReading(path), &std::fclose);
    if (!file) {
        result.error = ReadError::CannotOpen;
        result.systemError = errno;
        return result;
    }
    constexpr std::size_t chunk = 64 * 1024;
    try {
        while (result.bytes.size() < limit) {
            const std::size_t had = result.bytes.size();
            // With a limit of 100000 the passes ask for 65536 and then 34464 bytes, so the vector
            // never outgrows the limit.
            const std::size_t want = std::min(chunk, limit - had);
            result.bytes.resize(had + want);
            const std::size_t got = std::fread(result.bytes.data() + had, 1, want, file.get());
            result.bytes.resize(had + got);
            if (got < want)
                break;
            const std::size_t compared = std::min(opening.size(), result.bytes.size());
            // Only the first chunk is compared. A mismatch still returns that chunk with
            // ReadError::None, so the caller must check the opening itself.
            if (had == 0 && !std::equal(opening.begin(), opening.begin() + static_cast<std::ptrdiff_t>(compared),
                                        result.bytes.begin()))
                break;
        }
    } catch (const std::bad_alloc&) {
        result.bytes = {};
        result.error = ReadError::OutOfMemory;
        return result;
    }
    if (std::ferror(file.get())) {
        result.systemError = errno;
        result.bytes = {};
        result.error = ReadError::Failed;
    }
    return result;
}

std::unique_ptr<FileByteSource> FileByteSource::open(const std::filesystem::path& path)
{
    std::FILE* file = openForReading(path);
    return file ? std::unique_ptr<FileByteSource>(new FileByteSource(file)) : nullptr;
}

std::unique_ptr<FileByteSource> FileByteSource::standardInput()
{
    return std::unique_ptr<FileByteSource>(new FileByteSource(stdin));
}

int FileByteSource::peek()
{
    if (front_ == none) {
        front_ = std::getc(file_.get());
        if (front_ == EOF) {
            // Kept as -1, distinct from none (-2), so repeated peeks at the end do not read again
            // until advance.
            front_ = -1;
            failed_ = std::ferror(file_.get()) != 0;
            systemError_ = failed_ ? errno : 0;
        }
    }
    return front_;
}

}  // namespace machine
