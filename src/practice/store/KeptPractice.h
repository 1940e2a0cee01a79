#pragma once

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "practice/log/PracticeKeeping.h"


namespace app {

// A kept session's file name: its start as YYYY-MM-DD-HHMMSS (local time),
// "-N" when another game started in the same second, and this ending.
inline constexpr std::string_view keptSessionExtension = ".vqp";

// The folder of kept practice, one folder in it a player: $XDG_DATA_HOME's
// velloquintarix/, or ~/.local/share/velloquintarix/ when XDG_DATA_HOME is
// unset or not absolute; nothing when there is no home either.
std::optional<std::filesystem::path> keptPracticeFolder();

// The name of the login running the program, "player" when it has none.
std::string loginName();

// A kept session while it is written: a new file of its own in the player's
// folder, created so that no other game can take the same name, never an
// earlier session's. Each chunk of the log goes to the system at once (a
// killed program loses none of it) and to the disk within a second (a power
// cut loses at most that second): a helper thread syncs the file at most once
// a second when something came. A write that fails (a full disk, a file-size
// limit) is said once on err, and the rest of the session goes unkept while
// the game goes on.
class KeptSessionFile {
public:
    // nullptr, said on err, when the file cannot be made.
    static std::unique_ptr<KeptSessionFile> create(const std::filesystem::path& root, std::string_view player,
                                                   std::time_t start, std::ostream& err);
    ~KeptSessionFile();
    KeptSessionFile(const KeptSessionFile&) = delete;
    KeptSessionFile& operator=(const KeptSessionFile&) = delete;

    // Whole lines of the practice log.
    void write(std::string_view chunk);
    // Called once, on the thread that writes, when the session goes unkept.
    void tellFailureTo(std::function<void()> notice) { notice_ = std::move(notice); }
    const std::filesystem::path& path() const { return path_; }

private:
    KeptSessionFile(std::filesystem::path path, int descriptor, std::ostream& err);
    void syncWhileOpen();
    void failed(int error);

    std::filesystem::path path_;
    int descriptor_;
    std::ostream& err_;
    std::atomic<bool> failed_ = false;  // set by either thread
    bool wroteAnything_ = false;
    std::function<void()> notice_;
    bool noticed_ = false;

    std::mutex mutex_;  // guards the two below and the stream err_ between the threads
    std::condition_variable wake_;
    bool unsynced_ = false;
    bool closing_ = false;
    std::thread syncer_;
};

// A session kept for --keep-practice: its file, and the practice log's
// player and sink for runGame and runScript.
struct KeptSession {
    std::unique_ptr<KeptSessionFile> file;
    PracticeKeeping keeping;
};

// The session of the player given (the login's by default) in the folder
// of kept practice, started now; nothing when it cannot be kept, said on err,
// and the game goes on without.
std::optional<KeptSession> keepSession(const std::optional<std::string>& player, std::ostream& err);

// A folder of kept practice that is there but cannot be read, and why.
struct UnreadFolder {
    std::filesystem::path folder;
    std::error_code why;
};

// The kept sessions' files, oldest first in each player's folder: of the
// player given or of all, and of the sessions started on the date given
// (YYYY-MM-DD) or later. The folders that are there but cannot be read
// (a permission) go to `unread`, the folder of all players first.
std::vector<std::filesystem::path> keptSessionFiles(const std::filesystem::path& root,
                                                    const std::optional<std::string>& player,
                                                    const std::optional<std::string>& since,
                                                    std::vector<UnreadFolder>* unread = nullptr);

}  // namespace app
