/*
 * Sends text through the log functions and checks what reaches an installed sink and a trace
 * recorder. The fixture puts both in place before a test and collects sink lines as pairs of
 * channel and text, so a test logs first and then reads either record.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

using platform::LogChannel;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setTraceObserver(&recorder);
        platform::setLogSink([this](LogChannel channel, const std::string& text) {
            lines.emplace_back(channel, text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture and the observer points into it, so both are taken out
        // before it is destroyed.
        platform::setLogSink(nullptr);
        platform::setTraceObserver(nullptr);
    }
    testsupport::TraceRecorder recorder;
    std::vector<std::pair<LogChannel, std::string>> lines;
};

TEST_F(LogTest, FormatsAndReachesBothTheSinkAndTheTrace) {
    platform::log("set View Scale %f = %d", 0.91, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogChannel::Debug);
    EXPECT_EQ(lines[0].second, "set View Scale 0.910000 = 2");
    EXPECT_EQ(recorder.logLines(), std::vector<std::string>{"set View Scale 0.910000 = 2"});
}

TEST_F(LogTest, LongLinesAreNotCut) {
    // 5000 characters with the "!" after them: a formatter with a smaller fixed buffer would lose
    // the end.
    const std::string longWord(5000, 'x');
    platform::log("%s!", longWord.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, longWord + "!");
}

TEST_F(LogTest, AndroidLinesCarryPriorityAndTag) {
    platform::androidLog(3, "main", "start hook");
    // Priority 42 has no letter and prints as "?", while a null tag and null text print as empty,
    // which leaves "?/: ".
    platform::androidLog(42, nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(LogChannel::Android, std::string("D/main: start hook")));
    EXPECT_EQ(lines[1].second, "?/: ");
}

TEST_F(LogTest, ChannelsAreKeptApart) {
    platform::logLine(LogChannel::Stdout, "flood fill");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogChannel::Stdout);
    EXPECT_EQ(recorder.logLines().back(), "flood fill");
}

}  // namespace
