#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "machine/ErrorMessages.h"
#include "machine/FindFile.h"
#include "machine/Machine.h"
#include "machine/NumberReader.h"
#include "machine/PictureFile.h"
#include "machine/UserMessage.h"

namespace machine {

std::filesystem::path Machine::findDataFile(std::string_view name, CallSite where)
{
    if (auto path = findFileIgnoringCase(dataFolder_, name))
        return *path;
    std::string detail = std::string(name) + " is not in " + shownPath(dataFolder_);
    if (!missingFileAdvice_.empty())
        detail += "; " + missingFileAdvice_;
    stopWithFileError(errors::fileNotFound, detail, where);
}

void Machine::stopOnReadError(ReadError error, int systemError, const std::filesystem::path& file, CallSite where)
{
    if (error == ReadError::OutOfMemory)
        stopWithFileError(errors::outOfMemory, shownPath(file) + " is too large for the memory there is", where);
    std::string detail = shownPath(file) + " cannot be read";
    if (systemError != 0)
        detail += std::string(": ") + std::strerror(systemError);
    // A file found a moment ago that cannot be opened (no permission, gone
    // meanwhile) is as good as missing.
    stopWithFileError(error == ReadError::CannotOpen ? errors::fileNotFound : errors::deviceIoError, detail, where);
}

void Machine::loadPicture(std::string_view name, CallSite where)
{
    const std::filesystem::path path = findDataFile(name, where);
    FileBytes file = readFileStart(path, picture::maxFileBytes);
    if (file.error != ReadError::None)
        stopOnReadError(file.error, file.systemError, path, where);
    PictureError error = applyPicture(file.bytes, screen_);
    if (trace_)
        trace_->picture(name, screenHash(screen_, colors_), host_.nowMicros());
    screenChanged_ = true;
    presentIfChanged();
    if (error == PictureError::BadFileMode)
        stopWithFileError(errors::badFileMode, shownPath(path) + " is not a picture file", where);
    if (error == PictureError::InputPastEnd)
        stopWithFileError(errors::inputPastEnd, shownPath(path) + " ends before its picture does", where);
}

void Machine::openImageFile(std::string_view name, CallSite where)
{
    const std::filesystem::path path = findDataFile(name, where);
    closeImageFile();
    imageFile_ = FileByteSource::open(path);
    if (!imageFile_)
        stopOnReadError(ReadError::CannotOpen, errno, path, where);
    imageFilePath_ = path;
}

std::int16_t Machine::readInteger(CallSite where)
{
    if (!imageFile_)
        stopWithError(errors::badFileMode, where);
    NumberValue number = readNumberField(*imageFile_);
    if (imageFile_->failed())
        stopOnReadError(ReadError::Failed, imageFile_->systemError(), imageFilePath_, where);
    if (number.error == NumberError::InputPastEnd)
        stopWithFileError(errors::inputPastEnd, shownPath(imageFilePath_) + " ends before its last image", where);
    if (number.error == NumberError::Overflow)
        stopWithFileError(errors::overflow, shownPath(imageFilePath_) + " holds a number outside -32768..32767",
                          where);
    return number.value;
}

void Machine::closeImageFile()
{
    imageFile_.reset();
    imageFilePath_.clear();
}

}  // namespace machine
