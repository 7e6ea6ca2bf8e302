/*
 * Checks the ad layer from both sides: calls made by the game must leave trace lines, and
 * callbacks sent in through deliver must reach the registered listener under the right unit name.
 * Between the two sits state that the host sets and the game reads, namely unit availability and
 * banner height. AdMob and UnityAds are process-wide singletons, so the fixture resets them before
 * and after each test and points the trace observer at its own recorder for the time between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/android/AdPlugins.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

using platform::AdCallback;
using platform::AdMob;

// Turns each callback into one short line with the unit name, so a single comparison covers which
// callbacks came, for which unit and in what order. Error texts, reward types and amounts are left
// out of the line.
class RecordingListener : public platform::AdMobListener {
public:
    void adViewDidReceiveAd(const std::string& name) override {
        heard.push_back("received " + name);
    }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) override {
        heard.push_back("failed " + name);
    }
    void adViewWillPresentScreen(const std::string& name) override {
        heard.push_back("present " + name);
    }
    void adViewDidDismissScreen(const std::string& name) override {
        heard.push_back("dismiss " + name);
    }
    void adViewWillDismissScreen(const std::string& name) override {
        heard.push_back("willdismiss " + name);
    }
    void adViewWillLeaveApplication(const std::string& name) override {
        heard.push_back("leave " + name);
    }
    void reward(const std::string& name, const std::string&, double) override {
        heard.push_back("reward " + name);
    }
    std::vector<std::string> heard;
};

class AdPluginsTest : public ::testing::Test {
protected:
    // The observer is attached last, so nothing the resets may trace gets into m_trace.
    void SetUp() override {
        AdMob::instance().reset();
        platform::UnityAds::instance().reset();
        platform::setTraceObserver(&m_trace);
    }
    // The observer points at a member of this fixture, so it has to be detached before the fixture
    // is destroyed.
    void TearDown() override {
        AdMob::instance().reset();
        platform::UnityAds::instance().reset();
        platform::setTraceObserver(nullptr);
    }
    testsupport::TraceRecorder m_trace;
};

// Calls about one unit are traced under the unit's name, and the others under the plugin's name.
// The whole list is compared, so a missing, extra or reordered line fails.
TEST_F(AdPluginsTest, GameCallsAreTracedByTargetAndCall) {
    RecordingListener listener;
    platform::AdPluginCommon::init();
    AdMob::instance().init();
    AdMob::instance().setListener(&listener);
    platform::UnityAds::instance().init();
    AdMob::instance().cache("home");
    AdMob::instance().show("home");
    AdMob::instance().isAvailable("gameover");
    AdMob::instance().hide("home");
    AdMob::instance().getCurrBannerHeightInPixels("home");
    const std::vector<std::string> lines = {
        "adCall common init",        "adCall admob init", "adCall admob listen",
        "adCall unityads init",      "adCall home cache", "adCall home show",
        "adCall gameover available", "adCall home hide",  "adCall home banner-height"};
    EXPECT_EQ(m_trace.lines(), lines);
    // Requests do not call the listener by themselves, not even show.
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(AdPluginsTest, NoUnitIsAvailableUntilTheHostSaysSo) {
    EXPECT_FALSE(AdMob::instance().isAvailable("gameover"));
    AdMob::instance().setAvailable("gameover", true);
    EXPECT_TRUE(AdMob::instance().isAvailable("gameover"));
    // Availability is kept per unit, so opening one must not open another.
    EXPECT_FALSE(AdMob::instance().isAvailable("home"));
    AdMob::instance().setAvailable("gameover", false);
    EXPECT_FALSE(AdMob::instance().isAvailable("gameover"));
    AdMob::instance().setBannerHeight(100);
    EXPECT_EQ(AdMob::instance().getCurrBannerHeightInPixels("home"), 100);
    // A negative height is kept as 0.
    AdMob::instance().setBannerHeight(-5);
    EXPECT_EQ(AdMob::instance().getCurrBannerHeightInPixels("home"), 0);
    // Set to true first, so that the false below can only come from reset().
    AdMob::instance().setAvailable("home", true);
    AdMob::instance().reset();
    EXPECT_FALSE(AdMob::instance().isAvailable("home"));
}

// What the listener notes and what the trace says are kept apart, because they come from different
// code even where the words are equal.
struct CallbackCase {
    AdCallback callback;
    const char* heard;
    const char* traced;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CallbackCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CallbackCase& c, std::ostream* out) {
    *out << c.traced;
}

class AdCallbackTest : public AdPluginsTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(AdCallbackTest, ReachesTheListenerForItsUnit) {
    RecordingListener listener;
    AdMob::instance().setListener(&listener);
    // setListener leaves a trace line of its own, which would otherwise come before the one
    // expected below.
    m_trace.clear();
    // The result tells whether a listener received the callback; the test below gets false for the
    // same call without one.
    EXPECT_TRUE(AdMob::instance().deliver("gameover", GetParam().callback));
    EXPECT_EQ(listener.heard,
              std::vector<std::string>{std::string(GetParam().heard) + " gameover"});
    EXPECT_EQ(m_trace.lines(),
              std::vector<std::string>{std::string("adCall gameover ") + GetParam().traced});
}

// Relies on the fixture's reset leaving no listener behind from an earlier case.
TEST_P(AdCallbackTest, WithoutAListenerIsTracedAndDropped) {
    EXPECT_FALSE(AdMob::instance().deliver("home", GetParam().callback));
    EXPECT_EQ(m_trace.lines().size(), 1u);
}

// Each row runs through both tests above, once with a listener and once without.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdCallbackTest,
    ::testing::Values(CallbackCase{AdCallback::Received, "received", "received"},
                      CallbackCase{AdCallback::Failed, "failed", "failed"},
                      CallbackCase{AdCallback::Present, "present", "present"},
                      CallbackCase{AdCallback::Dismiss, "dismiss", "dismiss"},
                      CallbackCase{AdCallback::WillDismiss, "willdismiss", "willdismiss"}));

}  // namespace
