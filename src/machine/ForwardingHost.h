#pragma once

#include <cstdint>
#include <string_view>

#include "machine/Host.h"

namespace machine {

// A host that stands in front of another (a recorder, a test's player): every
// call goes on to the inner host unless the wrapper overrides it, so that a
// call added to Host reaches the real host through every wrapper.
class ForwardingHost : public Host {
public:
    explicit ForwardingHost(Host& inner) : inner_(inner) {}

    std::int64_t nowMicros() override { return inner_.nowMicros(); }
    std::int64_t pausedMicros() override { return inner_.pausedMicros(); }
    std::int64_t timeOfDayAtStartMicros() override { return inner_.timeOfDayAtStartMicros(); }
    void present(const Screen& screen, Colors colors) override { inner_.present(screen, colors); }
    std::int64_t passBatchMicros() override { return inner_.passBatchMicros(); }
    bool sleepsThroughIdlePasses() override { return inner_.sleepsThroughIdlePasses(); }
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override { inner_.waitUntil(deadlineMicros, input); }
    void pumpInput(InputSink& input) override { inner_.pumpInput(input); }
    int readJoystickX() override { return inner_.readJoystickX(); }
    bool joystickButtonDown() override { return inner_.joystickButtonDown(); }
    void forgetButtonPress() override { inner_.forgetButtonPress(); }
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override
    {
        inner_.startTone(divider, startMicros, durationMicros);
    }
    void stopTone() override { inner_.stopTone(); }
    void showFinalReport(const Screen& screen, Colors colors) override { inner_.showFinalReport(screen, colors); }
    void setTitleWords(std::string_view words) override { inner_.setTitleWords(words); }
    void explainEnd(std::string_view line) override { inner_.explainEnd(line); }
    void showLastFrame() override { inner_.showLastFrame(); }
    Trace* trace() override { return inner_.trace(); }

protected:
    Host& wrapped() { return inner_; }

private:
    Host& inner_;
};

}  // namespace machine
