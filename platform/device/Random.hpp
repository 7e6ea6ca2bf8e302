#pragma once
// The shared random engine (seedable, deterministic per seed) and the C library's plain
// rand() stand-in, drawn from the same seed so that runs repeat.
namespace platform {

void seedRandom(unsigned seed);
int randomInt(int low, int high);         // uniform, both ends included
float randomReal(float low, float high);  // uniform in [low, high)
int crand();                              // 0 to kCRandMax
inline constexpr int kCRandMax = 2147483647;

}  // namespace platform
