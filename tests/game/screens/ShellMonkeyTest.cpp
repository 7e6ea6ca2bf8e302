// The monkey: a seeded random stream of touches, drags, back keys, trips to the background,
// activity and ad-plug-in answers thrown at the running game, from launch, over the shell's
// screens, the settings panel and every level the table starts. Whatever happens, a scene is
// always running, the input never stays off for longer than home's 0.4 s and home always
// arrives. Run under the asan preset it also shows that nothing leaks or misbehaves.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "game/bridge/ActivityNativeMethods.hpp"
#include "game/levels/LevelScenes.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::Director;
using platform::Vec2;
using shelltest::Shell;

// Points worth hitting more often than chance would: the shell's buttons, the first houses,
// the reset popup's buttons and the settings panel's three buttons.
constexpr std::array<Vec2, 16> kTargets{{
    {467, 602},
    {468, 440},
    {366, 497},
    {572, 497},
    {108, 1097},
    {567, 1046},
    {340, 973},
    {518, 501},
    {329, 710},
    {447, 913},
    {195, 461},
    {419, 461},
    {65, 1073},
    {136, 1073},
    {198, 1073},
    {320, 568},
}};

// Longest the input may stay off: home's 0.4 s and a frame or two.
constexpr int kMostFramesWithoutInput = 26;
constexpr int kMostFramesOfHome = 26;

class Monkey {
public:
    explicit Monkey(unsigned seed) : m_random(seed) {}

    void run(int events) {
        auto& activity = platform::JavaActivity::instance();
        for (const char* method : {"allLoadAd", "callShare"})
            activity.define(AppActivityClassName1, method, "()V", [](int) { return false; });
        activity.define(AppActivityClassName1, "AlertDialougeBox", "(I)V",
                        [](int) { return false; });
        activity.define(AppActivityClassName1, "NetworkisConnected", "()Z",
                        [this](int) { return m_random() % 4 != 0; });
        activity.define(AppActivityClassName1, "displayAppLovinFullAd", "()Z",
                        [](int) { return true; });
        ActivityNativeMethods::registerAll();
        m_shell.launch();
        for (int i = 0; i < events && !::testing::Test::HasFatalFailure(); ++i) event();
        // Left alone, the game settles with a scene running and the input on.
        frames(10 * 60);
        EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_TRUE(m_shell.h().dispatcher().isEnabled());
        EXPECT_FALSE(SceneFlow::isHomeInProgress());
    }

    testsupport::TraceRecorder& trace() { return m_shell.h().trace(); }

private:
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(m_random);
    }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    Vec2 point() {
        if (whole(0, 1) == 0) {
            const Vec2 target = kTargets[static_cast<std::size_t>(whole(0, kTargets.size() - 1))];
            return target + Vec2(uniform(-12, 12), uniform(-12, 12));
        }
        return Vec2(uniform(-20, 660), uniform(-20, 1156));
    }

    void event() {
        const int kind = whole(0, 99);
        testsupport::Harness& h = m_shell.h();
        if (kind < 45) {
            h.tap(point());
            frames(whole(0, 3));
        } else if (kind < 65) {
            const Vec2 from = point();
            const Vec2 to = from + Vec2(uniform(-300, 300), uniform(-300, 300));
            h.down(from);
            const int steps = whole(1, 8);
            for (int s = 1; s <= steps; ++s) {
                h.move(from + (to - from) * (float(s) / float(steps)));
                frames(1);
            }
            h.up(to);
        } else if (kind < 72) {
            h.pressKey(platform::KeyCode::Back);
        } else if (kind < 90) {
            frames(whole(1, 45));  // up to 0.75 s of quiet
        } else if (kind < 92) {
            m_shell.app().applicationDidEnterBackground();
            frames(whole(0, 5));  // the loop stands still
            m_shell.app().applicationWillEnterForeground();
        } else if (kind < 96) {
            static constexpr const char* kNatives[] = {"ViewScale",
                                                       "resetViewScale",
                                                       "fulladCloseAnroid",
                                                       "bannerAdNotShow",
                                                       "failToLoadAppLovinIntertial",
                                                       "applovinIdSet"};
            platform::NativeMethods::instance().call(kNatives[whole(0, 5)]);
        } else if (kind < 98) {
            auto& admob = platform::AdMob::instance();
            admob.setAvailable("gameover", whole(0, 1) == 0);
            admob.setAvailable("home", whole(0, 1) == 0);
            admob.setBannerHeight(whole(0, 300));
        } else {
            static constexpr platform::AdCallback kCallbacks[] = {
                platform::AdCallback::Received, platform::AdCallback::Failed,
                platform::AdCallback::Present, platform::AdCallback::Dismiss};
            platform::AdMob::instance().deliver(whole(0, 1) == 0 ? "home" : "gameover",
                                                kCallbacks[whole(0, 3)]);
        }
        if (whole(0, 199) == 0) platform::advanceFakeWallClock(whole(1, 120));
    }

    // Frames one at a time, checking the game after each.
    void frames(int count) {
        Director* director = Director::getInstance();
        for (int i = 0; i < count; ++i) {
            m_shell.h().tick();
            platform::Scene* running = director->getRunningScene();
            ASSERT_NE(running, nullptr) << "no running scene";
            if (!director->isAnimating()) continue;
            m_framesWithoutInput =
                m_shell.h().dispatcher().isEnabled() ? 0 : m_framesWithoutInput + 1;
            ASSERT_LE(m_framesWithoutInput, kMostFramesWithoutInput)
                << "the input stayed off on " << running->layerClassName();
            m_framesOfHome = SceneFlow::isHomeInProgress() ? m_framesOfHome + 1 : 0;
            ASSERT_LE(m_framesOfHome, kMostFramesOfHome) << "home never arrived";
        }
    }

    Shell m_shell;
    std::mt19937 m_random;
    int m_framesWithoutInput = 0;
    int m_framesOfHome = 0;
};

TEST(ShellMonkey, HundredThousandRandomEvents) {
    Monkey monkey(/*seed=*/20261227);
    monkey.run(100000);
    // It did get around: every shell screen, many times, and into the levels.
    std::map<std::string, int> seen;
    for (const auto& change : monkey.trace().sceneChanges()) seen[change.first]++;
    for (const char* screen : {"MainScreen", "LoadingScreen", "LevelScreen"}) {
        EXPECT_GT(seen[screen], 20) << screen;
    }
    if (isLevelBuilt(1)) {
        EXPECT_GT(seen["RoomClean_View1"], 0);
    }
}

}  // namespace
