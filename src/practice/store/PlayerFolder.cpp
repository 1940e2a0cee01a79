#include "practice/store/PlayerFolder.h"

#include "practice/names/SafeText.h"

namespace app {

std::string playerFolderName(std::string_view player) { return fileNamePart(player); }

}  // namespace app
