#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "machine/headless/HeadlessHost.h"
#include "play/GameRecords.h"

namespace soak {

std::string keyText(int code);
std::string extendedKeyText(int scanCode);

// What the soak's players and its driver act with: keys, the stick and the
// button of the headless host, at the current virtual time, and their dice.
class SoakHands {
public:
    SoakHands(machine::headless::HeadlessHost& host, std::uint32_t seed);

    void type(const std::string& keyText);
    void setStick(int count);
    void setButton(bool down);
    bool buttonDown() const { return buttonDown_; }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string pick(std::initializer_list<std::string> choices);
    // Any key of a PC keyboard but Ctrl-C, which would end the program.
    std::string anyKey();

private:
    machine::headless::HeadlessHost& host_;
    std::mt19937 random_;
    std::vector<std::string> keys_;
    int stickCount_;
    bool buttonDown_ = false;
};

// Never misses: in keyboard mode it lets the ships come down to a row of its
// patience, then moves under the lowest, types its sum and fires; in joystick
// mode it steers under the ship that carries the answer and presses the button.
class PerfectPlayer {
public:
    void newGame(SoakHands& hands);
    void afterPass(const play::GameRecords& records, SoakHands& hands);

private:
    void playKeyboard(const play::GameRecords& records, SoakHands& hands);
    void playJoystick(const play::GameRecords& records, SoakHands& hands);
    int keyboardTarget(const play::GameRecords& records, SoakHands& hands);

    int target_ = 0;
    int patienceRow_ = 1;
    std::int16_t hitsSeen_ = 0;
};

// Types any key now and then (Ctrl-P and T among them, T seldom enough that
// games get played), and in joystick mode moves the stick anywhere and presses
// the button at random.
class RandomPlayer {
public:
    void afterPass(const play::GameRecords& records, SoakHands& hands);
};

}  // namespace soak
