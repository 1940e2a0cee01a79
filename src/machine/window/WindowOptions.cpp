/*
 * Turns the player's window and volume choices into a picture scale and a tone amplitude.
 */
#include "machine/window/WindowOptions.h"

#include <algorithm>

namespace machine::window {

int windowScaleFor(int requested, int width, int height)
{
    if (width <= 0 || height <= 0)
        return requested > 0 ? requested : 2;
    if (requested <= 0)
        return std::max(1, std::min(width * 9 / 10 / 320, height * 9 / 10 / 240));
    // On 1366x768 a requested 3 fits, since (768 - 48) / 240 = 3, while scale 0 gives min(1229 /
    // 320, 691 / 240) = 2.
    const int fitting = std::max(1, std::min(width / 320, (height - titleBarAllowance) / 240));
    return std::min(requested, fitting);
}

float toneAmplitude(const WindowOptions& options)
{
    const int volume = options.mute ? 0 : std::clamp(options.volume, 0, 100);
    return 0.5f * static_cast<float>(volume) / 100.0f;
}

}  // namespace machine::window
