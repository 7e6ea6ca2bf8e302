#include "platform/device/Random.hpp"

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace platform {

namespace {

// One seed drives both engines: the game's uniform draws and the C rand() stand-in. They are
// separate so that a crand() call does not shift the sequence of randomInt().
constexpr unsigned kDefaultSeed = 1;

struct Engines {
    std::mt19937 shared{kDefaultSeed};
    std::mt19937 cLibrary{kDefaultSeed};
};

Engines& engines() {
    static Engines e;
    return e;
}

}  // namespace

void seedRandom(unsigned seed) {
    engines().shared.seed(seed);
    engines().cLibrary.seed(seed);
}

int randomInt(int low, int high) {
    if (low > high) std::swap(low, high);
    const std::uint64_t range =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    std::mt19937& engine = engines().shared;
    // The engine gives 32 bits; rejection keeps every value of the range equally likely and the
    // sequence the same on every standard library.
    const std::uint64_t span = std::uint64_t{1} << 32;
    std::uint64_t draw = engine();
    if (range < span) {
        const std::uint64_t limit = span - span % range;
        while (draw >= limit) draw = engine();
        draw %= range;
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw));
}

float randomReal(float low, float high) {
    if (low > high) std::swap(low, high);
    // 24 random bits make a float in [0, 1) exactly.
    const float unit = static_cast<float>(engines().shared() >> 8) * 0x1.0p-24f;
    const float value = low + unit * (high - low);
    // Rounding may land on high itself; the range stays half open.
    return value < high || low == high ? value : std::nextafter(high, low);
}

int crand() {
    return static_cast<int>(engines().cLibrary() >> 1);
}

}  // namespace platform
