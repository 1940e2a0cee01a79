/*
 * Plays count tones one after another, each followed by its pause; zero or less plays none.
 */
#include "play/ToneSeries.h"

namespace play {

void playToneSeries(machine::Machine& machine, const TuningValues& tuning, int count)
{
    for (int tone = 0; tone < count; ++tone) {
        machine.playTone(tuning.soundFrequency, tuning.crashToneDuration);
        machine.pause(tuning.crashToneGapDuration);
    }
}

}  // namespace play
