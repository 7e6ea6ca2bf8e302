/*
 * Tests the random numbers, the wall clock and the URL opener, which are free functions over
 * shared state. For that reason the random tests seed before they draw, and the others put the
 * real clock back or remove their hooks before they end. Drawn values are checked for range,
 * spread and repeatability under a seed.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/Device.hpp"
#include "platform/device/Random.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

// A fixed seed gives the same draws on every run, so the statistical checks cannot pass one time
// and fail the next.
constexpr unsigned kSeed = 1;
constexpr int kDraws = 20000;

struct IntRange {
    int low;
    int high;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter as text
// instead of raw bytes.
void PrintTo(const IntRange& r, std::ostream* out) {
    *out << r.low << " to " << r.high;
}

class RandomIntTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntTest, StaysInsideAndReachesBothEnds) {
    platform::seedRandom(kSeed);
    const auto [low, high] = GetParam();
    // Bounds may come in either order: {9, 2} has to behave as 2 to 9.
    const int lo = std::min(low, high);
    const int hi = std::max(low, high);
    // The difference is taken in long long because the full int range would overflow int. With at
    // most 100 values, 20000 draws hit each about 200 times or more, so both ends must turn up;
    // for wider ranges the flags start as true and only the bounds are checked.
    const bool smallRange = static_cast<long long>(hi) - lo < 100;
    bool sawLow = !smallRange, sawHigh = !smallRange;
    for (int i = 0; i < kDraws; ++i) {
        const int value = platform::randomInt(low, high);
        ASSERT_GE(value, lo);
        ASSERT_LE(value, hi);
        sawLow = sawLow || value == lo;
        sawHigh = sawHigh || value == hi;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{1, 6}, IntRange{-3, 3},
                                           IntRange{5, 5}, IntRange{9, 2},
                                           IntRange{std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()},
                                           IntRange{0, std::numeric_limits<int>::max()}));

TEST(RandomTest, DrawsAreEvenlySpread) {
    platform::seedRandom(kSeed);
    std::array<int, 10> counts{};
    constexpr int kTotal = 100000;
    for (int i = 0; i < kTotal; ++i) ++counts[platform::randomInt(0, 9)];
    for (int count : counts) {
        // The limits are 9500 and 10500 around an expected 10000. The standard deviation is about
        // 95, so an even generator stays well inside.
        EXPECT_GT(count, kTotal / 10 * 95 / 100);
        EXPECT_LT(count, kTotal / 10 * 105 / 100);
    }
}

std::vector<int> drawSequence(unsigned seed) {
    platform::seedRandom(seed);
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(platform::randomInt(0, 1000000));
    return values;
}

TEST(RandomTest, TheSameSeedRepeatsAndCRandDoesNotShiftTheSequence) {
    const std::vector<int> first = drawSequence(7);
    EXPECT_EQ(drawSequence(7), first);
    EXPECT_NE(drawSequence(8), first);

    platform::seedRandom(7);
    std::vector<int> interleaved;
    for (int i = 0; i < 50; ++i) {
        // A draw from crand between two randomInt calls must leave the randomInt sequence as
        // drawSequence(7) gave it.
        const int c = platform::crand();
        EXPECT_GE(c, 0);
        EXPECT_LE(c, platform::kCRandMax);
        interleaved.push_back(platform::randomInt(0, 1000000));
    }
    EXPECT_EQ(interleaved, first);

    platform::seedRandom(7);
    const int c1 = platform::crand();
    // Seeding also restarts crand, so its first value repeats.
    platform::seedRandom(7);
    EXPECT_EQ(platform::crand(), c1);
}

TEST(RandomTest, RealsStayInTheHalfOpenRange) {
    platform::seedRandom(kSeed);
    // Near 100 a float step is about 0.0000076, so the third range has only some 13 steps and
    // rounding could easily land on the excluded upper end. In the last range both ends are equal,
    // and the result is that value.
    const std::array<std::pair<float, float>, 4> ranges = {
        {{0.0f, 1.0f}, {-5.0f, 5.0f}, {100.0f, 100.0001f}, {3.0f, 3.0f}}};
    for (const auto& [low, high] : ranges) {
        for (int i = 0; i < kDraws; ++i) {
            const float value = platform::randomReal(low, high);
            ASSERT_GE(value, low);
            if (low < high)
                ASSERT_LT(value, high);
            else
                ASSERT_EQ(value, low);
        }
    }
}

TEST(WallClockTest, FakeClockIsSetAndAdvancedAndTheRealOneComesBack) {
    platform::setFakeWallClock(1800000000);
    EXPECT_EQ(platform::wallClockSeconds(), 1800000000);
    platform::advanceFakeWallClock(61);
    EXPECT_EQ(platform::wallClockSeconds(), 1800000061);
    // The fake time is shared state and would stay in force for later tests.
    platform::useRealWallClock();
    EXPECT_GT(platform::wallClockSeconds(), 1600000000);  // after 2020: a real clock
    EXPECT_NE(platform::wallClockSeconds(), 1800000061);
}

TEST(OpenUrlTest, IsTracedAndHandedToTheOpener) {
    testsupport::TraceRecorder recorder;
    platform::setTraceObserver(&recorder);
    std::vector<std::string> opened;
    platform::openUrl("https://example.org/a");  // no opener: only traced
    platform::setUrlOpener([&](const std::string& address) { opened.push_back(address); });
    platform::openUrl("https://example.org/b");
    // The opener captures a local vector by reference and the observer is a local too, so both are
    // removed before the function returns.
    platform::setUrlOpener(nullptr);
    platform::setTraceObserver(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/b"});
    const std::vector<std::string> lines = {"urlOpened https://example.org/a",
                                            "urlOpened https://example.org/b"};
    EXPECT_EQ(recorder.lines(), lines);
}

}  // namespace
