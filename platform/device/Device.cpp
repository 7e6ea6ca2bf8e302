/*
 * Keeps the clock mode, the fake time and the address opener in one shared state; while the fake
 * mode is on, the clock moves only when told to.
 */
#include "platform/device/Device.hpp"

#include <ctime>

#include "platform/core/Trace.hpp"

namespace platform {

namespace {

struct DeviceState {
    bool fakeClock = false;
    std::int64_t fakeSeconds = 0;
    std::function<void(const std::string&)> opener;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

}  // namespace

std::int64_t wallClockSeconds() {
    if (state().fakeClock) return state().fakeSeconds;
    return static_cast<std::int64_t>(std::time(nullptr));
}

void setFakeWallClock(std::int64_t seconds) {
    state().fakeClock = true;
    state().fakeSeconds = seconds;
}

void advanceFakeWallClock(std::int64_t seconds) {
    // Leaving the real clock, the fake one starts from the current time, so advancing by 60 reads
    // one minute from now.
    if (!state().fakeClock) setFakeWallClock(wallClockSeconds());
    state().fakeSeconds += seconds;
}

void useRealWallClock() {
    state().fakeClock = false;
}

void openUrl(const std::string& address) {
    trace().urlOpened(address);
    if (state().opener) state().opener(address);
}

void setUrlOpener(std::function<void(const std::string&)> opener) {
    state().opener = std::move(opener);
}

}  // namespace platform
