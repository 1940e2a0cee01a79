#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace machine {

// A file the program writes for the user (a picture, a report). Its bytes go
// to a temporary file beside it, readable by its owner alone, which takes its
// name only once it was written whole, closed and synced to the disk: a full
// disk or a failed run leaves the file that was there as it was, and a file
// the user made read-only is not replaced. A new file is no more open to
// others than the files it is drawn from. A target that is no plain file (a
// device, a pipe) is written as it is.
class OutputFile {
public:
    // InPlace: the target itself is written from the start, for a reader
    // that follows it as it grows (the page's journal) or for what must
    // survive the program being killed (a recording); synced at the end.
    enum class Mode { Replace, InPlace };

    // Opens the temporary file; nullptr, with the reason in why ("it is a
    // folder", "No space left on device"), when that cannot be done or the
    // target is one of the inputs (the same file by device and inode, under
    // any name).
    static std::unique_ptr<OutputFile> create(const std::filesystem::path& target,
                                              std::span<const std::filesystem::path> inputs, std::string& why,
                                              Mode mode = Mode::Replace);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return out_; }
    // Flushes the stream; false once any byte was lost.
    bool flushed();
    // A write to the stream failed just now, and errno says why.
    void noteFailure();
    // Why bytes were lost, once flushed() is false.
    std::string failure() const;
    // Closes the file and gives it the target's name. False, with the reason
    // in why, when a byte was lost: the target is then left as it was.
    bool commit(std::string& why);

private:
    OutputFile(std::filesystem::path target, std::filesystem::path temporary)
        : target_(std::move(target)), temporary_(std::move(temporary))
    {
    }

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty: the target itself is written
    std::filesystem::perms newMode_ = std::filesystem::perms::none;  // when the target is new
    std::ofstream out_;
    int firstError_ = 0;  // errno of the first write that failed
    bool done_ = false;
};

// The bytes as the file, whole or not at all (through an OutputFile).
bool writeWholeFile(const std::filesystem::path& target, std::span<const std::filesystem::path> inputs,
                    std::string_view bytes, std::string& why);

// Flushes the stream and, under std::cout, the C library's standard output;
// false when anything written to it was lost (a full disk, a closed output).
bool flushedWhole(std::ostream& out);

// The program's exit status once the output is flushed: `status`, or, for a
// run that went well but its output could not be written, 1 after "cannot
// write to standard output" on err.
int statusAfterOutput(std::ostream& out, std::ostream& err, int status);

}  // namespace machine
