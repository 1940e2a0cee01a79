#include "machine/window/WindowOptions.h"

#include <algorithm>

namespace machine::window {

float toneAmplitude(const WindowOptions& options)
{
    const int volume = options.mute ? 0 : std::clamp(options.volume, 0, 100);
    return 0.5f * static_cast<float>(volume) / 100.0f;
}

}  // namespace machine::window
