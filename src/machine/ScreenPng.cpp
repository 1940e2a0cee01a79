#include "machine/ScreenPng.h"

#include <png.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "machine/Palette.h"

namespace machine {

namespace {

// Writes the picture into the open file; false when libpng failed.
bool encodePng(const Screen& screen, Colors colors, std::FILE* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing with a destructor lives across it.
    std::vector<png_byte> rows(screenWidth * 3 * screenHeight);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    auto rgb = paletteRgb(colors);
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        std::uint32_t c = rgb[screen.pixels[i] & 3];
        rows[i * 3] = static_cast<png_byte>(c >> 16);
        rows[i * 3 + 1] = static_cast<png_byte>(c >> 8);
        rows[i * 3 + 2] = static_cast<png_byte>(c);
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screenHeight; ++y)
        png_write_row(png, &rows[y * screenWidth * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file)
{
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
        return false;
    bool written = encodePng(screen, colors, out);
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
