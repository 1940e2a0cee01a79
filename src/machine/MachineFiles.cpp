#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "machine/ErrorMessages.h"
#include "machine/FindFile.h"
#include "machine/Machine.h"
#include "machine/NumberReader.h"
#include "machine/PictureFile.h"

namespace machine {

namespace {

// At most `limit` bytes from the start of the file; nullopt when it cannot be opened.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::istreambuf_iterator<char> it(in), end;
    for (; it != end && bytes.size() < limit; ++it)
        bytes.push_back(static_cast<std::uint8_t>(*it));
    return bytes;
}

}  // namespace

std::optional<std::filesystem::path> Machine::findDataFile(std::string_view name) const
{
    return findFileIgnoringCase(dataFolder_, name);
}

void Machine::loadPicture(std::string_view name)
{
    auto path = findDataFile(name);
    auto file = path ? readFile(*path, picture::maxFileBytes) : std::nullopt;
    if (!file)
        stopWithError(errors::fileNotFound);
    PictureError error = applyPicture(*file, screen_);
    if (trace_)
        trace_->picture(name, screenHash(screen_, colors_), host_.nowMicros());
    screenChanged_ = true;
    presentIfChanged();
    if (error == PictureError::BadFileMode)
        stopWithError(errors::badFileMode);
    if (error == PictureError::InputPastEnd)
        stopWithError(errors::inputPastEnd);
}

void Machine::openImageFile(std::string_view name)
{
    auto path = findDataFile(name);
    auto file = path ? readFile(*path, SIZE_MAX) : std::nullopt;
    if (!file)
        stopWithError(errors::fileNotFound);
    imageFile_ = std::move(*file);
    imageFilePos_ = 0;
    imageFileOpen_ = true;
}

std::int16_t Machine::readInteger()
{
    if (!imageFileOpen_)
        stopWithError(errors::badFileMode);
    NumberField field = readNumberField(imageFile_, imageFilePos_);
    if (field.error == NumberError::InputPastEnd)
        stopWithError(errors::inputPastEnd);
    if (field.error == NumberError::Overflow)
        stopWithError(errors::overflow);
    imageFilePos_ = field.next;
    return field.value;
}

void Machine::closeImageFile()
{
    imageFile_.clear();
    imageFile_.shrink_to_fit();
    imageFilePos_ = 0;
    imageFileOpen_ = false;
}

}  // namespace machine
