/*
 * Blanks a rectangle of the screen by combining it with its own copy, since a value exclusive-or
 * itself is 0.
 */
#include "play/EraseBox.h"

#include <algorithm>

namespace play {

void eraseBox(machine::Machine& machine, ImageSet& images, const Box& box)
{
    auto& scratch = images.scratchImage;
    // The size is passed in bytes, two per word: 201 words make 402.
    machine.captureImage(box.x1, box.y1, box.x2, box.y2, static_cast<int>(scratch.size() * 2), scratch);
    machine.drawImage(std::min(box.x1, box.x2), std::min(box.y1, box.y2), scratch, machine::DrawMode::Xor);
}

}  // namespace play
