/*
 * Checks the text TraceWriter puts on its stream, one JSON object per line. Each event starts with
 * the time, the frame and the event's kind, and setFrame fixes the first two for the events after
 * it; a fresh writer starts at frame 0. The tests compare whole lines, so field order, number
 * format and spacing are held fixed too. The static helpers quote and number are also checked
 * directly, with input that JSON can't carry as it is.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "BuildSettings.hpp"
#include "hosts/play/TraceWriter.hpp"

namespace {

using hosts::TraceWriter;

TEST(TraceWriterTest, EveryEventWritesItsFieldsInOrder) {
    std::ostringstream out;
    TraceWriter writer(out);
    // One setFrame covers the events below: 61 / 60 is 1.01667, stamped as 1.017.
    writer.setFrame(61);
    writer.sceneChanged("MainScreen", 1);
    writer.transitionStarted("fade", 0.5f, "LevelScreen");
    writer.music("play", "bg.mp3", true);
    writer.volume("music", 0.03f);
    writer.effect("stop", "spray.mp3", false, 4);
    writer.settingBool("isMusicOn", false);
    writer.settingInt("AdCounter", -2);
    writer.settingFloat("AdScale", 0.91f);
    writer.settingsFlushed();
    // found is a JSON boolean, while the answer stays a string, so its false is written with
    // quotes and the setting's above without.
    writer.javaCall("NetworkisConnected", "()Z", true, "false");
    writer.adCall(build::kInterstitialUnit, "show");
    // An address other than the three from the build settings is written as other.
    writer.urlOpened("https://example.org/?a=1&b=2");
    writer.logLine("hello");
    writer.dispatchEnabled(false);
    const std::string head = "{\"t\":1.017,\"f\":61,\"ev\":";
    const std::string expected =
        head + "\"scene\",\"name\":\"MainScreen\",\"depth\":1}\n" + head +
        "\"transition\",\"kind\":\"fade\",\"seconds\":0.5,\"to\":\"LevelScreen\"}\n" + head +
        "\"music\",\"op\":\"play\",\"name\":\"bg.mp3\",\"loop\":true}\n" + head +
        "\"volume\",\"channel\":\"music\",\"value\":0.03}\n" + head +
        "\"effect\",\"op\":\"stop\",\"name\":\"spray.mp3\",\"loop\":false,\"id\":4}\n" + head +
        "\"setting\",\"key\":\"isMusicOn\",\"type\":\"bool\",\"value\":false}\n" + head +
        "\"setting\",\"key\":\"AdCounter\",\"type\":\"int\",\"value\":-2}\n" + head +
        "\"setting\",\"key\":\"AdScale\",\"type\":\"float\",\"value\":0.91}\n" + head +
        "\"flush\"}\n" + head +
        "\"java\",\"method\":\"NetworkisConnected\",\"signature\":\"()Z\",\"found\":true,"
        "\"result\":\"false\"}\n" +
        head + "\"ad\",\"target\":\"interstitial\",\"call\":\"show\"}\n" + head +
        "\"url\",\"page\":\"other\"}\n" + head + "\"log\",\"text\":\"hello\"}\n" + head +
        "\"dispatch\",\"enabled\":false}\n";
    EXPECT_EQ(out.str(), expected);
}

// The ad units are build settings and stay out of the trace: a unit is named by its part; the
// plug-ins' modules and the unnamed banner-height question keep their names.
TEST(TraceWriterTest, AdUnitsAreNamedByTheirPart) {
    struct Case {
        const char* target;
        const char* written;
    };
    // homes comes out as other: it is neither an ad unit nor one of the module names below, so it
    // isn't copied into the trace. The empty target stays empty and doesn't become other.
    const Case cases[] = {{build::kBannerUnit, "banner"},
                          {build::kInterstitialUnit, "interstitial"},
                          {build::kRewardedUnit, "rewarded"},
                          {"homes", "other"},
                          {"admob", "admob"},
                          {"unityads", "unityads"},
                          {"common", "common"},
                          {"", ""}};
    for (const Case& c : cases) {
        std::ostringstream out;
        TraceWriter writer(out);
        writer.adCall(c.target, "cache");
        EXPECT_EQ(out.str(), std::string("{\"t\":0.000,\"f\":0,\"ev\":\"ad\",\"target\":\"") +
                                 c.written + "\",\"call\":\"cache\"}\n")
            << c.target;
    }
}

// The web addresses are build settings and stay out of the trace: it names the page instead.
TEST(TraceWriterTest, WebPagesAreNamedNotWritten) {
    std::ostringstream out;
    TraceWriter writer(out);
    for (const char* address : {build::kStoreUrl, build::kDeveloperUrl, build::kPrivacyUrl}) {
        writer.urlOpened(address);
    }
    const std::string head = "{\"t\":0.000,\"f\":0,\"ev\":\"url\",\"page\":";
    EXPECT_EQ(out.str(),
              head + "\"store\"}\n" + head + "\"developer\"}\n" + head + "\"privacy\"}\n");
}

struct TimeCase {
    std::uint64_t frame;
    const char* stamp;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << "frame " << c.frame;
}

class TraceTimeTest : public ::testing::TestWithParam<TimeCase> {};

// settingsFlushed adds no fields of its own, so the line is just the stamp and the kind.
TEST_P(TraceTimeTest, TimeIsTheFrameInSecondsToTheMillisecond) {
    std::ostringstream out;
    TraceWriter writer(out);
    writer.setFrame(GetParam().frame);
    writer.settingsFlushed();
    EXPECT_EQ(out.str(), std::string("{\"t\":") + GetParam().stamp +
                             ",\"f\":" + std::to_string(GetParam().frame) + ",\"ev\":\"flush\"}\n");
}

// Frames over 60, rounded to the nearest millisecond and padded to three decimals: 1 / 60 =
// 0.01667 goes up to 0.017, 2 / 60 = 0.03333 down to 0.033. 216001 is an hour plus one frame,
// where the milliseconds must still be right.
INSTANTIATE_TEST_SUITE_P(Frames, TraceTimeTest,
                         ::testing::Values(TimeCase{0, "0.000"}, TimeCase{1, "0.017"},
                                           TimeCase{2, "0.033"}, TimeCase{59, "0.983"},
                                           TimeCase{60, "1.000"}, TimeCase{7200, "120.000"},
                                           TimeCase{216001, "3600.017"}));

// std::string rather than const char*, because one case holds a NUL byte that would end a C string
// early.
struct QuoteCase {
    std::string text;
    std::string json;
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text);
}

class TraceQuoteTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(TraceQuoteTest, StringsAreValidJson) {
    EXPECT_EQ(TraceWriter::quote(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, TraceQuoteTest,
    ::testing::Values(QuoteCase{"plain", "\"plain\""},
                      QuoteCase{"Tool Entry & Exit 1.mp3", "\"Tool Entry & Exit 1.mp3\""},
                      QuoteCase{"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
                      QuoteCase{"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
                      QuoteCase{std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
                      QuoteCase{"caf\xc3\xa9 \xe2\x9c\x93", "\"caf\xc3\xa9 \xe2\x9c\x93\""},
                      QuoteCase{"bad \xff\xc3", "\"bad \\ufffd\\ufffd\""},
                      QuoteCase{"overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
                      QuoteCase{"surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""}));

// Shortest means the fewest digits that read back as the same float: 0.03f widened to double would
// print as 0.0299999993 and more, but 0.03 is enough. JSON has no infinity or NaN, hence null.
TEST(TraceWriterTest, NumbersAreShortestAndNonFiniteIsNull) {
    EXPECT_EQ(TraceWriter::number(1.0f), "1");
    EXPECT_EQ(TraceWriter::number(0.03f), "0.03");
    EXPECT_EQ(TraceWriter::number(-2.5f), "-2.5");
    EXPECT_EQ(TraceWriter::number(1e-7f), "1e-07");
    EXPECT_EQ(TraceWriter::number(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(TraceWriter::number(std::numeric_limits<float>::quiet_NaN()), "null");
}

}  // namespace
