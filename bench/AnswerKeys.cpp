// How long the keys of an answer take after its first one, on played
// sessions: each journal given is replayed, and of every shot fired in
// keyboard mode with an answer typed for it, the time from standing under the
// ship to the first answer key, and from that key to the shot.
//   vq_answer_keys [--data DIR] JOURNAL...
// The default time limit of recall is set from these figures (docs/PRACTICE.md).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>
#include <vector>

#include "app/JournalReplay.h"
#include "machine/UserMessage.h"
#include "play/Play.h"

namespace {

// Watches the passes as the practice log's writer does, for the answer keys.
class AnswerKeys final : public play::PassObserver {
public:
    explicit AnswerKeys(const machine::ClockWatch& clock) : clock_(clock) {}

    void afterPass(const play::GameRecords& records, const play::PassView& pass) override
    {
        const std::int64_t now = clock_.sessionMicros() / 1000;
        const play::GameState& before = pass.gameBefore;
        const play::GameState& after = records.game;
        const bool newWave = before.waveCount != wave_;
        wave_ = before.waveCount;
        const std::int64_t began = newWave ? now : lastPassMs_;
        lastPassMs_ = now;
        if (records.settings.joystickControl != 0)
            return;
        // Standing under a ship anew: the launcher came, or a ship came to it.
        if (newWave || after.launcherColumn != standColumn_) {
            standColumn_ = after.launcherColumn;
            standMs_ = began;
            firstKeyMs_ = -1;
        }
        const bool answerKey = pass.result == play::PassResult::Next &&
                               (after.answer != before.answer || after.freshAnswer != before.freshAnswer ||
                                after.tickCounter == before.tickCounter + 2);
        if (answerKey && firstKeyMs_ < 0)
            firstKeyMs_ = began;
        if (answerKey)
            ++keys_;
        if (pass.result == play::PassResult::Hit || pass.result == play::PassResult::Miss) {
            if (firstKeyMs_ >= 0) {
                toFirstKey.push_back(firstKeyMs_ - standMs_);
                afterFirstKey.push_back(began - firstKeyMs_);
                (keys_ > 1 ? afterFirstOfTwo : afterFirstOfOne).push_back(began - firstKeyMs_);
            } else {
                ++untyped;
            }
            firstKeyMs_ = -1;
            keys_ = 0;
            standMs_ = now;  // a new ship comes, or the same one is tried again
        }
    }

    std::vector<std::int64_t> toFirstKey, afterFirstKey, afterFirstOfOne, afterFirstOfTwo;
    int untyped = 0;

private:
    const machine::ClockWatch& clock_;
    int wave_ = 0;
    int standColumn_ = 0;
    int keys_ = 0;
    std::int64_t standMs_ = 0, firstKeyMs_ = -1, lastPassMs_ = 0;
};

std::string figures(std::vector<std::int64_t> ms)
{
    if (ms.empty())
        return "none";
    std::sort(ms.begin(), ms.end());
    char text[128];
    std::snprintf(text, sizeof text, "%zu shots: median %lld ms, 90%% within %lld ms, longest %lld ms", ms.size(),
                  static_cast<long long>(ms[ms.size() / 2]), static_cast<long long>(ms[(ms.size() * 9) / 10]),
                  static_cast<long long>(ms.back()));
    return text;
}

void append(std::vector<std::int64_t>& to, const std::vector<std::int64_t>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = VQ_DEFAULT_DATA_DIR;
    std::vector<std::string> journals;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data" && i + 1 < argc)
            data = argv[++i];
        else
            journals.push_back(argument);
    }
    std::vector<std::int64_t> toFirst, afterFirst, ofOne, ofTwo;
    int untyped = 0;
    for (const std::string& file : journals) {
        try {
            std::ifstream in(file, std::ios::binary);
            machine::journal::JournalReader journal(std::string(std::istreambuf_iterator<char>(in), {}));
            app::JournalReplay replay(journal, data, nullptr, app::JournalReplay::OtherVersion::Tried);
            AnswerKeys keys(replay.gameClock());
            const machine::QuietUser quiet;
            replay.run(&keys);
            append(toFirst, keys.toFirstKey);
            append(afterFirst, keys.afterFirstKey);
            append(ofOne, keys.afterFirstOfOne);
            append(ofTwo, keys.afterFirstOfTwo);
            untyped += keys.untyped;
        } catch (const std::exception& e) {
            std::cerr << file << ": " << e.what() << '\n';
        }
    }
    std::cout << journals.size() << " journals\n"
              << "standing under the ship to the first answer key: " << figures(toFirst) << '\n'
              << "first answer key to the shot: " << figures(afterFirst) << '\n'
              << "  answers of one key: " << figures(ofOne) << '\n'
              << "  answers of two or more keys: " << figures(ofTwo) << '\n'
              << "shots with no answer key since standing there: " << untyped << '\n';
}
