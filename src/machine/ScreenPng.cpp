#include "machine/ScreenPng.h"

#include <png.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "machine/Palette.h"

namespace machine {

namespace {

// libpng's own handlers would print; the caller reports the failure once.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// Encodes the picture into the open file. False when libpng failed, also
// when one of its writes fell short (it checks each of them).
bool encodePng(const std::vector<png_byte>& rgbRows, std::FILE* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &quietError, &quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing with a destructor is made after it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screenHeight; ++y)
        png_write_row(png, &rgbRows[static_cast<std::size_t>(y) * screenWidth * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file)
{
    std::vector<png_byte> rows(screenWidth * 3 * screenHeight);
    auto rgb = paletteRgb(colors);
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        std::uint32_t c = rgb[screen.pixels[i] & 3];
        rows[i * 3] = static_cast<png_byte>(c >> 16);
        rows[i * 3 + 1] = static_cast<png_byte>(c >> 8);
        rows[i * 3 + 2] = static_cast<png_byte>(c);
    }

    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
        return false;
    bool written = encodePng(rows, out);
    // The last bytes leave the C library's buffer only now: a full disk or a
    // size limit shows in the flush and the close, not in libpng's writes.
    written = std::fflush(out) == 0 && written;
    written = !std::ferror(out) && written;
    written = std::fclose(out) == 0 && written;
    if (!written) {
        // A truncated picture is worse than none; a device (/dev/full) stays.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            std::filesystem::remove(file, error);
    }
    return written;
}

}  // namespace machine
