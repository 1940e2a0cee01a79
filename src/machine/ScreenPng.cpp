/*
 * Turns a screen into PNG bytes in memory and only then writes them to disk. screenPng expands
 * colour indices to RGB, rgbPng checks the size and runs the libpng encoder, and writeScreenPng
 * passes the finished bytes to writeWholeFile. An empty string stands for failure along this path.
 */
#include "machine/ScreenPng.h"

#include <png.h>

#include <vector>

#include "machine/OutputFile.h"
#include "machine/Palette.h"

namespace machine {

namespace {

// libpng's own handlers would print; the caller reports the failure once.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The io pointer is the string that encodePng registered with png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// A string needs no flushing, but with a null callback libpng would use its own, which expects a
// FILE.
void noFlush(png_structp) {}

// Encodes the picture into bytes. False when libpng failed.
bool encodePng(const std::vector<png_byte>& rgbRows, int width, int height, std::string& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &quietError, &quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failed creations; destroying a null png does nothing.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing with a destructor is made after it.
    if (setjmp(png_jmpbuf(png))) {
        // An error in any libpng call below lands here, with bytes perhaps partly filled.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &appendBytes, &noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rgbRows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string screenPng(const Screen& screen, Colors colors)
{
    std::vector<png_byte> rows(screenWidth * 3 * screenHeight);
    auto rgb = paletteRgb(colors);
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        // The mask keeps the index within the four colours.
        std::uint32_t c = rgb[screen.pixels[i] & 3];
        rows[i * 3] = static_cast<png_byte>(c >> 16);
        rows[i * 3 + 1] = static_cast<png_byte>(c >> 8);
        rows[i * 3 + 2] = static_cast<png_byte>(c);
    }
    return rgbPng(rows, screenWidth, screenHeight);
}

std::string rgbPng(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    std::string bytes;
    // encodePng takes row pointers without a bounds check, so the size must match exactly: 320 by
    // 200 needs 192000 bytes. Output cut short by an error is cleared.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 ||
        !encodePng(rgb, width, height, bytes))
        bytes.clear();
    return bytes;
}

bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file,
                    std::span<const std::filesystem::path> inputs, std::string& why)
{
    const std::string bytes = screenPng(screen, colors);
    if (bytes.empty()) {
        why = "the picture could not be made";
        return false;
    }
    return writeWholeFile(file, inputs, bytes, why);
}

bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file)
{
    // For callers that need only success or failure: the reason is dropped and no inputs are
    // guarded.
    std::string why;
    return writeScreenPng(screen, colors, file, {}, why);
}

}  // namespace machine
