/*
 * Composes a small field scene in colour indices, turns the top left 64x64 pixels of that screen
 * into ARGB with transparent corners, and only then scales the result to the size asked for.
 * Because scaling sees finished colours and opacity, the curve of the corners is smoothed along
 * with the art when the icon shrinks. Writing the PNG is a separate step that takes any RgbaImage.
 */
#include "assettool/Icon.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "assettool/AssetError.h"
#include "assettool/Canvas.h"
#include "assettool/FieldDigits.h"
#include "assettool/FieldGeometry.h"
#include "machine/Palette.h"

namespace assettool {

namespace {

constexpr machine::Colors iconColours{0, 1};  // the play field's
constexpr int cornerRadius = 7;

// Where the ship stands on the design; the launcher is under it as in a
// column of the field.
constexpr int shipX = 7;
constexpr int shipY = 3;
constexpr int launcherY = 34;

// Clamping gives the nearest point of the inner square from 7 to 57, so along the straight edges
// the distance stays below the radius and only the corners can fail. Pixel (0, 0) is hypot(6.5,
// 6.5) = 9.2 from (7, 7) and falls outside; pixel (2, 2) is 6.4 away and stays.
bool outsideRoundedCorner(int x, int y)
{
    // Distance from the nearest corner circle's centre, at the pixel's middle.
    const double cx = std::clamp(x + 0.5, double{cornerRadius}, double{iconDesignSize - cornerRadius});
    const double cy = std::clamp(y + 0.5, double{cornerRadius}, double{iconDesignSize - cornerRadius});
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy) > cornerRadius;
}

RgbaImage composeDesign(const Assets& assets)
{
    machine::Screen screen;
    xorArt(screen, shipX, shipY, assets.image(Slot::ShipA));
    // The field's constants are absolute rows, so their difference gives the offset below the
    // ship's top; the answer's row is found the same way from the launcher.
    const int addendY = shipY + play::addendY - play::shipTopY;
    drawDigits(screen, shipX + play::firstAddendDx, addendY, "3", fieldDigitColours);
    drawDigits(screen, shipX + play::secondAddendDx, addendY, "4", fieldDigitColours);
    fillRect(screen, shipX + laserDx, shipY + laserTopDy, shipX + laserDx, launcherY - 1, 3);
    drawArt(screen, shipX + play::launcherDx, launcherY, assets.image(Slot::Launcher));
    // The leading blank fills the first of the two answer cells, which sets the 7 to the right.
    drawDigits(screen, shipX + play::answerDx, launcherY + play::answerY - play::launcherTopY, " 7",
               fieldDigitColours);
    for (auto [x, y] : {std::pair{3, 15}, std::pair{59, 27}, std::pair{24, 30}, std::pair{45, 29}})
        putPixel(screen, x, y, 3);

    const auto rgb = machine::paletteRgb(iconColours);
    RgbaImage icon{iconDesignSize, iconDesignSize, {}};
    icon.pixels.resize(static_cast<std::size_t>(iconDesignSize * iconDesignSize));
    // Pixels outside the corners become 0, fully transparent; the others get full opacity over
    // their palette colour.
    for (int y = 0; y < iconDesignSize; ++y)
        for (int x = 0; x < iconDesignSize; ++x)
            icon.pixels[static_cast<std::size_t>(y * iconDesignSize + x)] =
                outsideRoundedCorner(x, y) ? 0u : 0xFF000000u | rgb[screen.at(x, y)];
    return icon;
}

}  // namespace

// Going from 64 to 48, each output pixel spans 1.33 source pixels: output column 1 covers 1.33 to
// 2.67, so source columns 1 and 2 count with 0.67 each. When enlarging by a whole factor, each
// output pixel lies within a single source pixel and copies it.
RgbaImage resampleArea(const RgbaImage& source, int width, int height)
{
    RgbaImage out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    const double sx = double(source.width) / width;
    const double sy = double(source.height) / height;
    for (int oy = 0; oy < height; ++oy) {
        const double y0 = oy * sy, y1 = (oy + 1) * sy;
        for (int ox = 0; ox < width; ++ox) {
            const double x0 = ox * sx, x1 = (ox + 1) * sx;
            double sum[4] = {0, 0, 0, 0};  // alpha, then red, green, blue times alpha
            // The limit at the source height guards against y1 landing just above it through
            // rounding, which would read past the last row.
            for (int y = int(y0); y < std::min<double>(y1, source.height); ++y) {
                const double wy = std::min<double>(y1, y + 1) - std::max<double>(y0, y);
                for (int x = int(x0); x < std::min<double>(x1, source.width); ++x) {
                    const double w = wy * (std::min<double>(x1, x + 1) - std::max<double>(x0, x));
                    const std::uint32_t p = source.at(x, y);
                    const double a = (p >> 24) / 255.0 * w;
                    sum[0] += a;
                    for (int c = 0; c < 3; ++c)
                        sum[c + 1] += ((p >> (16 - 8 * c)) & 0xFF) * a;
                }
            }
            const double area = sx * sy;
            // Opacity is averaged over the whole area, but colour is divided by the summed
            // opacity: half opaque red and half transparent gives alpha 128 with red still 255.
            const double alpha = sum[0] / area;
            std::uint32_t pixel = 0;
            // A fully transparent area stays 0, which also avoids dividing by zero.
            if (sum[0] > 0) {
                pixel = static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24;
                for (int c = 0; c < 3; ++c)
                    pixel |= static_cast<std::uint32_t>(std::lround(sum[c + 1] / sum[0])) << (16 - 8 * c);
            }
            out.pixels[static_cast<std::size_t>(oy * width + ox)] = pixel;
        }
    }
    return out;
}

RgbaImage composeIcon(const Assets& assets, int size)
{
    if (size < 1)
        throw AssetError("an icon needs a size of at least 1, not " + std::to_string(size));
    const RgbaImage design = composeDesign(assets);
    return size == iconDesignSize ? design : resampleArea(design, size, size);
}

void writeRgbaPng(const RgbaImage& image, const std::filesystem::path& file)
{
    std::vector<png_byte> bytes;
    bytes.reserve(image.pixels.size() * 4);
    // This shift order yields the bytes red, green, blue, alpha that PNG_FORMAT_RGBA expects,
    // whatever the machine's byte order.
    for (std::uint32_t p : image.pixels)
        for (int shift : {16, 8, 0, 24})
            bytes.push_back(static_cast<png_byte>(p >> shift));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, file.string().c_str(), 0, bytes.data(), 0, nullptr))
        throw AssetError(file.string() + ": cannot be written (" + png.message + ")");
}

}  // namespace assettool
