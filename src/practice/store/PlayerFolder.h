#pragma once

#include <string>
#include <string_view>

namespace app {

// How names became folders: the first release's way, whose folders are still
// read, or the current one.
enum class FolderNaming { First, Current };

// The name of a player's folder of kept sessions. A player's name is typed by
// a person and may hold anything; the folder's name holds only letters,
// digits, blanks, '-', '_' and printable non-ASCII characters, every other
// byte (and '%' itself) as %XX, so that no name climbs out of the folder,
// hides, or makes a control character in a listing, and two names never share
// a folder. Characters that show as nothing or turn the text around (bidi
// controls, zero-width and other format characters, spaces other than ' '),
// blanks at either end and a leading '-' are written as %XX too; the first
// naming kept those as they were. A very long name is cut and given its
// hash, within a file system's 255 bytes. The real name is kept inside the
// sessions.
std::string playerFolderName(std::string_view player, FolderNaming naming = FolderNaming::Current);

}  // namespace app
