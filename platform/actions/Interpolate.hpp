#pragma once
// Value between start and end at a progress; exactly end at 1, so actions land on their
// targets without rounding left over.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

inline float interpolate(float start, float end, double progress) {
    if (progress == 1.0) return end;
    return static_cast<float>(start + (static_cast<double>(end) - start) * progress);
}

// For bytes (opacity, colour channels): rounded to the nearest value and kept within 0..255.
inline std::uint8_t interpolate(std::uint8_t start, std::uint8_t end, double progress) {
    if (progress == 1.0) return end;
    const double value = std::round(start + (double(end) - double(start)) * progress);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

}  // namespace platform
