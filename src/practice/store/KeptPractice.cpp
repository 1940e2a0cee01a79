/*
 * Keeps each practice session in a file of its own, in a folder a player, and lists those files
 * again. keepSession finds the root folder and the player, creates the file and hands over a sink
 * that writes to it. Chunks are written on the caller's thread, while a second thread calls
 * fdatasync about once a second if anything new was written; closing_ and unsynced_, which the two
 * share, are guarded by mutex_. The first failure is told once, after which nothing more is
 * written and the game goes on.
 */
#include "practice/store/KeptPractice.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <system_error>
#include <utility>

#include "machine/LocalTime.h"
#include "machine/UserMessage.h"
#include "practice/store/PlayerFolder.h"

namespace app {

namespace {

constexpr auto syncEvery = std::chrono::seconds(1);
// Children's practice is for their own login only.
constexpr mode_t privateFolder = 0700;
constexpr mode_t privateFile = 0600;
// Other games started in the same second: more than this at once is a fault.
constexpr int mostGamesInOneSecond = 1000;

// Digits are padded to fixed widths, so names sort by time as text: 21 December 2026 at 14:05:09
// gives 2026-12-21-140509. keptSessionFiles relies on the date coming first.
std::string startName(std::time_t start)
{
    const std::tm local = machine::localTime(start);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// The folder, made for this login alone when it is new; false with errno.
bool makeFolder(const std::filesystem::path& folder)
{
    // Parents get the usual permissions; only the last folder is made private. An error here is
    // passed over because mkdir then fails and sets errno.
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    return ::mkdir(folder.c_str(), privateFolder) == 0 || errno == EEXIST;
}

std::string cannotKeep(const std::filesystem::path& file, int error)
{
    return machine::shownPath(file) + ": cannot keep the practice session (" + std::strerror(error) +
           "); the game goes on without keeping it";
}

}  // namespace

std::optional<std::filesystem::path> keptPracticeFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over, as the XDG rules ask for an absolute path.
    if (dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "velloquintarix";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "velloquintarix";
    return std::nullopt;
}

std::string loginName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return "player";
}

std::unique_ptr<KeptSessionFile> KeptSessionFile::create(const std::filesystem::path& root, std::string_view player,
                                                         std::time_t start, std::ostream& err)
{
    const std::filesystem::path folder = root / playerFolderName(player);
    const std::string name = startName(start);
    std::filesystem::path file = folder / (name + std::string(keptSessionExtension));
    // The root must be made first: making the player's folder creates missing parents too, and
    // they would not be private.
    if (!makeFolder(root) || !makeFolder(folder)) {
        err << machine::messageLine(cannotKeep(folder, errno));
        return nullptr;
    }
    for (int n = 2; n <= mostGamesInOneSecond; ++n) {
        // O_EXCL: of two games started at once, only one makes each name.
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, privateFile);
        if (descriptor >= 0)
            return std::unique_ptr<KeptSessionFile>(new KeptSessionFile(file, descriptor, err));
        if (errno != EEXIST)
            break;
        file = folder / (name + '-' + std::to_string(n) + std::string(keptSessionExtension));
    }
    err << machine::messageLine(cannotKeep(file, errno));
    return nullptr;
}

// The thread starts while the members are being set up, in the order of their declaration, so
// syncer_ must be declared after everything syncWhileOpen uses. err is kept too and must outlive
// this object.
KeptSessionFile::KeptSessionFile(std::filesystem::path path, int descriptor, std::ostream& err)
    : path_(std::move(path)), descriptor_(descriptor), err_(err), syncer_([this] { syncWhileOpen(); })
{
}

KeptSessionFile::~KeptSessionFile()
{
    {
        // Set under the lock so that the thread cannot check closing_ and then miss the wake-up.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    // The thread must have ended before the descriptor is closed. It leaves without a last sync,
    // so that is done here.
    syncer_.join();
    if (!failed_ && ::fdatasync(descriptor_) != 0)
        failed(errno);
    ::close(descriptor_);
    // A program that ended before its first line was written (no game, a
    // disk full from the start) leaves no empty session behind.
    if (!wroteAnything_)
        ::unlink(path_.c_str());
}

void KeptSessionFile::write(std::string_view chunk)
{
    // One call may take only part of the chunk: of 100 bytes with 60 written, the other 40 are
    // tried next. After a failure later chunks are dropped, so the file has no gap in its middle.
    while (!failed_ && !chunk.empty()) {
        const ssize_t written = ::write(descriptor_, chunk.data(), chunk.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed(written < 0 ? errno : ENOSPC);
            return;
        }
        wroteAnything_ = true;
        chunk.remove_prefix(static_cast<std::size_t>(written));
    }
    // A failure of the syncing thread is told here, on the writer's.
    if (failed_ && notice_ && !std::exchange(noticed_, true))
        notice_();
    std::lock_guard lock(mutex_);
    unsynced_ = true;
}

void KeptSessionFile::syncWhileOpen()
{
    std::unique_lock lock(mutex_);
    while (!closing_) {
        wake_.wait_for(lock, syncEvery, [this] { return closing_; });
        if (closing_ || !unsynced_)
            continue;
        // Cleared before the sync, so that a chunk written during it asks for another. The lock is
        // let go meanwhile so that write need not wait for the disk.
        unsynced_ = false;
        lock.unlock();
        const bool synced = ::fdatasync(descriptor_) == 0;
        // Saved at once, since taking the lock again could change errno.
        const int error = errno;
        lock.lock();
        // failed would lock mutex_, which is held here, so the failure is recorded and told in
        // place.
        if (!synced && !failed_) {
            failed_ = true;
            err_ << machine::messageLine(cannotKeep(path_, error));
        }
    }
}

void KeptSessionFile::failed(int error)
{
    std::lock_guard lock(mutex_);
    if (failed_)
        return;
    failed_ = true;
    err_ << machine::messageLine(cannotKeep(path_, error));
}

std::optional<KeptSession> keepSession(const std::optional<std::string>& player, std::ostream& err)
{
    const std::optional<std::filesystem::path> root = keptPracticeFolder();
    if (!root) {
        err << machine::messageLine(
            "cannot keep the practice session: neither XDG_DATA_HOME nor HOME names a folder; the game goes on "
            "without keeping it");
        return std::nullopt;
    }
    KeptSession kept;
    kept.keeping.player = player.value_or(loginName());
    kept.file = KeptSessionFile::create(*root, kept.keeping.player, std::time(nullptr), err);
    if (!kept.file)
        return std::nullopt;
    // The sink holds a bare pointer, so it must not be called after kept.file is gone; moving kept
    // leaves the file object where it is.
    kept.keeping.sink = [file = kept.file.get()](std::string_view chunk) { file->write(chunk); };
    kept.keeping.file = kept.file->path();
    kept.keeping.onlyPlayed = true;
    return kept;
}

std::vector<std::filesystem::path> keptSessionFiles(const std::filesystem::path& root,
                                                    const std::optional<std::string>& player,
                                                    const std::optional<std::string>& since,
                                                    std::vector<UnreadFolder>* unread)
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // A folder that is not there holds no sessions; one that cannot be read is no such folder.
    const auto unreadable = [&](const std::filesystem::path& folder) {
        if (!error || error == std::errc::no_such_file_or_directory)
            return false;
        if (unread)
            unread->push_back({folder, error});
        return true;
    };
    if (player) {
        folders.push_back(root / playerFolderName(*player));
        // The sessions kept while names became folders the first way.
        if (const std::string first = playerFolderName(*player, FolderNaming::First); first != folders.front().filename())
            folders.push_back(root / first);
    } else {
        std::filesystem::directory_iterator players(root, error);
        if (unreadable(root))
            return {};
        for (const auto& entry : players)
            if (std::error_code ignored; entry.is_directory(ignored))
                folders.push_back(entry.path());
    }
    // Directory order is not fixed, so folders and each folder's sessions are sorted; the result
    // runs folder by folder, not by date across players.
    std::sort(folders.begin(), folders.end());
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::vector<std::filesystem::path> sessions;
        std::filesystem::directory_iterator entries(folder, error);
        if (unreadable(folder))
            continue;
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            if (std::error_code ignored; !entry.is_regular_file(ignored) || entry.path().extension() != keptSessionExtension)
                continue;
            // A program killed before its session's first line leaves it empty: no session at all.
            if (std::error_code ignored; entry.file_size(ignored) == 0)
                continue;
            // The name begins with the session's date, so that the text compares as the dates do.
            if (since && name.compare(0, since->size(), *since) < 0)
                continue;
            // A file whose size cannot be read gets here too, as file_size then returns the
            // largest value, not 0.
            sessions.push_back(entry.path());
        }
        std::sort(sessions.begin(), sessions.end());
        files.insert(files.end(), sessions.begin(), sessions.end());
    }
    return files;
}

}  // namespace app
