#pragma once
// The wall clock (whole seconds; real on the desktop, fake and scriptable headless) and
// opening a web address.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

std::int64_t wallClockSeconds();
void setFakeWallClock(std::int64_t seconds);  // from now on the clock reads this
void advanceFakeWallClock(std::int64_t seconds);
void useRealWallClock();

// Records the address in the trace and hands it to the host's opener (none headless).
void openUrl(const std::string& address);
void setUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace platform
