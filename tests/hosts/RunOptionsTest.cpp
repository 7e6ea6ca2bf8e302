// The command line of tidyhouse: window sizes per host, the render scale and --screenshot-at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/play/RunOptions.hpp"

namespace {

using hosts::RunOptions;

// Puts the program name in front, since the parser takes words the way main does, with index 0 as
// the name and the count including it. The vector is taken by value, so the insert leaves a test
// parameter's own list as it was.
std::optional<RunOptions> parse(std::vector<const char*> words, std::string& error) {
    words.insert(words.begin(), "tidyhouse");
    return hosts::parseRunOptions(int(words.size()), words.data(), error);
}

// One command line and the window size it must give. The words leave out the program name, which
// parse adds.
struct WindowCase {
    const char* name;
    std::vector<const char*> words;
    int width, height;
};

class RunOptionsWindowTest : public ::testing::TestWithParam<WindowCase> {};

// Runs once per row of the table below and compares both sides of the size, so a swapped width and
// height would show.
TEST_P(RunOptionsWindowTest, DefaultsPerHostAndTakesWhatIsGiven) {
    std::string error;
    const auto options = parse(GetParam().words, error);
    // Stops here when the parse is refused, because the lines below dereference the optional.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, GetParam().width);
    EXPECT_EQ(options->windowHeight, GetParam().height);
}

// With no size given, the plain window gets 720x1280, while headless, a script or a timed
// screenshot gets 640x1136. A given --window wins in both hosts: with --headless, 720x1280
// replaces 640x1136.
INSTANTIATE_TEST_SUITE_P(
    Hosts, RunOptionsWindowTest,
    ::testing::Values(WindowCase{"Window", {}, 720, 1280},
                      WindowCase{"Headless", {"--headless"}, 640, 1136},
                      // A script plays alike in either host.
                      WindowCase{"WindowScript", {"--script", "s.txt"}, 640, 1136},
                      WindowCase{"WindowScreenshot", {"--screenshot-at", "2", "a.png"}, 640, 1136},
                      WindowCase{"WindowGiven", {"--window", "1080x2340"}, 1080, 2340},
                      WindowCase{
                          "HeadlessGiven", {"--headless", "--window", "720x1280"}, 720, 1280}),
    [](const ::testing::TestParamInfo<WindowCase>& param) {
        // The name becomes part of the test's name, so it must be unique in the table and made of
        // letters, digits or underscores.
        return std::string(param.param.name);
    });

// Reads both options from one line, then a line without them, so that given values and defaults
// are both pinned.
TEST(RunOptionsTest, RenderScaleAndScreenshotAreRead) {
    std::string error;
    const auto options = parse(
        {"--headless", "--render-scale", "1.5", "--screenshot-at", "2.25", "shot.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FLOAT_EQ(options->renderScale, 1.5f);
    EXPECT_TRUE(options->renderScaleGiven);
    EXPECT_DOUBLE_EQ(options->screenshotAtSeconds, 2.25);
    EXPECT_EQ(options->screenshotPath, "shot.png");
    const auto plain = parse({"--headless"}, error);
    ASSERT_TRUE(plain);
    // The scale reads 1 when the option is absent, just as it would for a given 1. Hence
    // renderScaleGiven, which tells the two apart.
    EXPECT_FLOAT_EQ(plain->renderScale, 1);
    EXPECT_FALSE(plain->renderScaleGiven);  // the window then draws at its own pixels
    EXPECT_TRUE(plain->screenshotPath.empty());
}

// A command line that must be refused, with a piece of the message that shows it was refused for
// the right reason.
struct BadCase {
    const char* name;
    std::vector<const char*> words;
    const char* says;  // part of the one-line message
};

class RunOptionsBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RunOptionsBadTest, IsRefusedWithOneLine) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().words, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    // Matters most for the rows whose words hold line breaks themselves: the message quotes them
    // escaped, so it stays one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The shape limit is 2:5, or 0.4: 399x1000 gives 0.399 and is refused, while 400x1000 passes in
// the test below. The scale "nan" has a row of its own because it compares false with any number,
// so a check for too small or too large would let it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunOptionsBadTest,
    ::testing::Values(BadCase{"ScaleZero", {"--render-scale", "0"}, "--render-scale"},
                      BadCase{"ScaleNegative", {"--render-scale", "-2"}, "--render-scale"},
                      BadCase{"ScaleHuge", {"--render-scale", "9"}, "--render-scale"},
                      BadCase{"ScaleNaN", {"--render-scale", "nan"}, "--render-scale"},
                      BadCase{"ScaleWord", {"--render-scale", "2x"}, "--render-scale"},
                      BadCase{"ScaleMissing", {"--render-scale"}, "needs a value"},
                      BadCase{"ShotNegative", {"--screenshot-at", "-1", "a.png"}, "seconds"},
                      BadCase{"ShotInfinite", {"--screenshot-at", "inf", "a.png"}, "seconds"},
                      BadCase{"ShotNoFile", {"--screenshot-at", "2"}, "SECONDS and FILE"},
                      BadCase{"ShotEmptyFile", {"--screenshot-at", "2", ""}, "FILE"},
                      BadCase{"ShotWithScript",
                              {"--script", "s.txt", "--screenshot-at", "2", "a.png"},
                              "without a script"},
                      // Shapes the screens cannot be played on, and extremes that took
                      // minutes or aborted.
                      // Words that are no options are shown on one line, bytes escaped.
                      BadCase{"LineBreakInAWord", {"\x80&\n\n--x"}, "'\\x80&\\x0a\\x0a--x'"},
                      BadCase{"LineBreakInAValue", {"--window", "1\nx2"}, "not '1\\x0ax2'"},
                      BadCase{"Landscape", {"--window", "1920x1080"}, "played in portrait"},
                      BadCase{"Square", {"--window", "1000x1000"}, "taller than wide, up to 2:5"},
                      BadCase{"NarrowerThanTwoToFive", {"--window", "399x1000"}, "720x1280"},
                      BadCase{"OnePixelWide", {"--window", "1x16384"}, "played in portrait"},
                      BadCase{"OnePixelHigh", {"--window", "16384x1"}, "played in portrait"},
                      BadCase{"Strip", {"--window", "3x4000"}, "played in portrait"},
                      BadCase{"WideAndScaled",
                              {"--window", "16384x200", "--render-scale", "8"},
                              "played in portrait"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

// Holds the accepted edges: 400x1000 is exactly 2:5, and 1535x1536 and 16383x16384 are one pixel
// narrower than tall. A square is refused in the table above.
TEST(RunOptionsTest, PhoneShapesUpToTwoToFiveAreAccepted) {
    for (const char* window : {"640x1136", "720x1280", "1080x2340", "1080x2640", "768x1024",
                               "400x1000", "1535x1536", "16383x16384"}) {
        std::string error;
        const auto options = parse({"--window", window}, error);
        ASSERT_TRUE(options) << window << ": " << error;
        // Writes the parsed numbers back as text, so one comparison covers both sides and their
        // order.
        EXPECT_EQ(
            std::to_string(options->windowWidth) + "x" + std::to_string(options->windowHeight),
            window);
    }
}

}  // namespace
