#include "machine/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/ProgramEnd.h"
#include "machine/UserMessage.h"

namespace machine {

namespace {

std::string systemText(int error) { return error != 0 ? std::strerror(error) : "the system did not say why"; }

// The file a name stands for, through its symbolic links: the temporary file
// goes beside that one, so that the rename replaces the file, not the link.
std::filesystem::path resolved(const std::filesystem::path& target)
{
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        // A link that cannot be followed to an existing file falls through, and its own name is
        // used.
        std::filesystem::path real = std::filesystem::canonical(target, error);
        if (!error)
            return real;
    }
    return target;
}

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : ".";
}

// A new empty file beside the target, named after it, readable by its owner
// alone while it is written; empty (errno set) when none can be made.
std::filesystem::path makeTemporaryBeside(const std::filesystem::path& target)
{
    const std::filesystem::path folder = folderOf(target);
    const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name = folder / (stem + std::to_string(attempt));
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

mode_t processUmask()
{
    // The umask can only be read by setting it; once, before the outputs.
    static const mode_t mask = [] {
        const mode_t old = ::umask(S_IRWXG | S_IRWXO);
        ::umask(old);
        return old;
    }();
    return mask;
}

// The mode of a new output: as any new file's, but no more open to others
// than each regular file it is drawn from (a report of private sessions is
// private too).
std::filesystem::perms newFileMode(std::span<const std::filesystem::path> inputs)
{
    mode_t mode = 0666 & ~processUmask();
    for (const std::filesystem::path& input : inputs) {
        struct stat status {};
        if (::stat(input.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            mode &= S_IRWXU | (status.st_mode & (S_IRWXG | S_IRWXO));
    }
    return static_cast<std::filesystem::perms>(mode);
}

// The file's bytes (and, for a new name, its folder's entry) on the disk,
// as the kept practice syncs its sessions: a power cut after the rename
// leaves the new file or the old one, never an empty one. False with errno.
bool syncedToDisk(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return synced;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::create(const std::filesystem::path& target,
                                               std::span<const std::filesystem::path> inputs, std::string& why,
                                               Mode mode)
{
    std::error_code error;
    for (const std::filesystem::path& input : inputs) {
        if (std::filesystem::equivalent(target, input, error)) {
            why = "this run reads that file";
            return nullptr;
        }
    }
    const std::filesystem::path real = resolved(target);
    const std::filesystem::file_status status = std::filesystem::status(real, error);
    if (std::filesystem::is_directory(status)) {
        why = "it is a folder";
        return nullptr;
    }
    std::unique_ptr<OutputFile> file;
    errno = 0;
    if (mode == Mode::InPlace || (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
        file.reset(new OutputFile(real, {}));
        file->out_.open(real, std::ios::binary | std::ios::trunc);
    } else {
        // A file the user made read-only stays as it is, as a write into it would.
        if (std::filesystem::exists(status)) {
            const int descriptor = ::open(real.c_str(), O_WRONLY | O_CLOEXEC);
            if (descriptor < 0) {
                why = systemText(errno);
                return nullptr;
            }
            ::close(descriptor);
        }
        std::filesystem::path temporary = makeTemporaryBeside(real);
        if (temporary.empty()) {
            why = systemText(errno);
            return nullptr;
        }
        file.reset(new OutputFile(real, temporary));
        file->newMode_ = newFileMode(inputs);
        file->out_.open(temporary, std::ios::binary | std::ios::trunc);
    }
    if (!file->out_) {
        why = systemText(errno);
        return nullptr;
    }
    return file;
}

OutputFile::~OutputFile()
{
    if (!done_ && !temporary_.empty()) {
        out_.close();
        std::error_code error;
        std::filesystem::remove(temporary_, error);
    }
}

// Call it right after the failing operation, with errno cleared before that operation, or an older
// error may be recorded.
void OutputFile::noteFailure()
{
    if (firstError_ == 0)
        firstError_ = errno;
}

bool OutputFile::flushed()
{
    if (!out_.good()) {
        noteFailure();
        return false;
    }
    errno = 0;
    out_.flush();
    if (!out_.good())
        noteFailure();
    return out_.good();
}

std::string OutputFile::failure() const { return systemText(firstError_); }

bool OutputFile::commit(std::string& why)
{
    bool whole = flushed();
    if (out_.is_open()) {
        errno = 0;
        out_.close();
        if (out_.fail() && whole) {
            whole = false;
            noteFailure();
        }
    }
    if (!whole) {
        why = failure();
        return false;
    }
    std::error_code error;
    const std::filesystem::path& written = temporary_.empty() ? target_ : temporary_;
    if (std::filesystem::is_regular_file(written, error) && !syncedToDisk(written)) {
        why = systemText(errno);
        return false;
    }
    done_ = true;
    if (temporary_.empty())
        return true;
    // The new file keeps the permissions of the one it replaces.
    const std::filesystem::file_status old = std::filesystem::status(target_, error);
    std::filesystem::permissions(temporary_, !error && std::filesystem::is_regular_file(old) ? old.permissions() : newMode_,
                                 error);
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        why = error.message();
        std::filesystem::remove(temporary_, error);
        return false;
    }
    syncedToDisk(folderOf(target_));
    return true;
}

bool writeWholeFile(const std::filesystem::path& target, std::span<const std::filesystem::path> inputs,
                    std::string_view bytes, std::string& why)
{
    std::unique_ptr<OutputFile> file = OutputFile::create(target, inputs, why);
    if (!file)
        return false;
    errno = 0;
    if (!file->stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        file->noteFailure();
    // Also called after a failed write: commit finds the stream bad, fills in the reason and
    // returns false.
    return file->commit(why);
}

bool flushedWhole(std::ostream& out)
{
    out.flush();
    bool whole = out.good();
    // std::cout writes through the C library's buffer, which keeps a failure to itself.
    if (&out == &std::cout)
        whole = std::fflush(stdout) == 0 && !std::ferror(stdout) && whole;
    return whole;
}

// Flushes even when status is not 0. A failed flush turns 0 into exitAfterError, but a status of 2
// stays 2.
int statusAfterOutput(std::ostream& out, std::ostream& err, int status)
{
    // A run that failed already has said why, and ends with its own status.
    if (flushedWhole(out) || status != 0)
        return status;
    err << messageLine("cannot write to standard output");
    return exitAfterError;
}

}  // namespace machine
