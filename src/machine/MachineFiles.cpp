/*
 * Finds data files by name in one folder, ignoring case, and turns what goes wrong with them into
 * program errors. A picture is read, drawn and shown in one call. The image file instead stays
 * open between calls: it is opened once, then each integer read takes the next field from where
 * the last stopped, until it is closed. The path kept beside the open file serves the error
 * messages.
 */
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "machine/ErrorMessages.h"
#include "machine/FindFile.h"
#include "machine/MachineParts.h"
#include "machine/NumberReader.h"
#include "machine/PictureFile.h"
#include "machine/ScreenHash.h"
#include "machine/Trace.h"
#include "machine/UserMessage.h"

namespace machine {

void Machine::stopWithMissingFile(std::string_view name, CallSite where)
{
    std::string detail = std::string(name) + " is not in " + shownPath(files_->folder);
    if (!files_->missingFileAdvice.empty())
        detail += "; " + files_->missingFileAdvice;
    stopWithFileError(errors::fileNotFound, detail, where);
}

// A systemError of 0 means that no reason is known, and the message then goes without one. The
// calls that stop must not return: the code after them relies on it.
void Machine::stopOnReadError(ReadError error, int systemError, std::string_view shownFile, CallSite where)
{
    if (error == ReadError::OutOfMemory)
        stopWithFileError(errors::outOfMemory, std::string(shownFile) + " is too large for the memory there is",
                          where);
    std::string detail = std::string(shownFile) + " cannot be read";
    if (systemError != 0)
        detail += std::string(": ") + std::strerror(systemError);
    // A file found a moment ago that cannot be opened (no permission, gone
    // meanwhile) is as good as missing.
    stopWithFileError(error == ReadError::CannotOpen ? errors::fileNotFound : errors::deviceIoError, detail, where);
}

void Machine::loadPicture(std::string_view name, CallSite where)
{
    const auto found = findFileIgnoringCase(files_->folder, name);
    if (!found)
        stopWithMissingFile(name, where);
    const std::filesystem::path& path = *found;
    FileBytes file = readFileStart(path, picture::maxFileBytes);
    if (file.error != ReadError::None)
        stopOnReadError(file.error, file.systemError, shownPath(path), where);
    // The result is judged only after the screen is presented, so whatever was drawn before the
    // data went wrong is shown before the run stops.
    PictureError error = applyPicture(file.bytes, screen_);
    if (trace_)
        trace_->picture(name, screenHash(screen_, colors_), host_.nowMicros());
    // Without this flag presentIfChanged would return without showing the picture.
    screenChanged_ = true;
    presentIfChanged();
    if (error == PictureError::BadFileMode)
        stopWithFileError(errors::badFileMode, shownPath(path) + " is not a picture file", where);
    if (error == PictureError::InputPastEnd)
        stopWithFileError(errors::inputPastEnd, shownPath(path) + " ends before its picture does", where);
}

void Machine::openImageFile(std::string_view name, CallSite where)
{
    const auto found = findFileIgnoringCase(files_->folder, name);
    if (!found)
        stopWithMissingFile(name, where);
    closeImageFile();
    files_->imageFile = FileByteSource::open(*found);
    if (!files_->imageFile) {
        // Copied at once, since building the path text for the message may change errno.
        const int openError = errno;
        stopOnReadError(ReadError::CannotOpen, openError, shownPath(*found), where);
    }
    files_->imageFilePath = *found;
}

std::int16_t Machine::readInteger(CallSite where)
{
    FileByteSource* imageFile = files_->imageFile.get();
    if (!imageFile)
        stopWithError(errors::badFileMode, where);
    NumberValue number = readNumberField(*imageFile);
    auto shownFile = [this] { return shownPath(files_->imageFilePath); };
    // Asked before the number's own error, so that a failed read is not reported as a short file.
    if (imageFile->failed())
        stopOnReadError(ReadError::Failed, imageFile->systemError(), shownFile(), where);
    if (number.error == NumberError::InputPastEnd)
        stopWithFileError(errors::inputPastEnd, shownFile() + " ends before its last image", where);
    if (number.error == NumberError::Overflow)
        stopWithFileError(errors::overflow, shownFile() + " holds a number outside -32768..32767", where);
    return number.value;
}

void Machine::closeImageFile()
{
    files_->imageFile.reset();
    files_->imageFilePath.clear();
}

}  // namespace machine
