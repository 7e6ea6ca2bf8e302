// The window host, driven through SDL's own event queue. Needs a display: under CI it runs in
// xvfb-run; without one it is skipped. Sound uses SDL's dummy driver (no sound card).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/play/DesktopHost.hpp"
#include "hosts/play/DesktopRun.hpp"
#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/input/Touch.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"

namespace {

using namespace platform;

void pushMouse(std::uint32_t windowId, Uint32 type) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = w / 2;
    event.button.y = h / 2;
    SDL_PushEvent(&event);
}

TEST(DesktopHostTest, ClicksReachTheGameUnlessAnAdCoversTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tidyhouse-desktop-" + std::to_string(getpid()));
    hosts::RunOptions options;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.dataDir = data.string();

    std::vector<Vec2> touches;
    Vec2 expected;
    int adClosed = 0;
    RefPtr<Node> catcher;
    hosts::DesktopDriver driver;
    driver.afterFrame = [&](std::uint64_t frame, std::uint32_t windowId) {
        Director* director = Director::getInstance();
        if (frame == 5) {
            // A node above everything that notes where touches land.
            catcher.reset(Node::create());
            director->getRunningScene()->addChild(catcher.get(), 100000);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [&](Touch* touch, Event*) {
                touches.push_back(touch->getLocation());
                return false;
            };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                   catcher.get());
            // The middle of the phone's frame, in the game's GL design units.
            expected =
                director->convertToGL(director->getOpenGLView()->pixelsToDesignUI(Vec2(360, 640)));
        }
        if (frame == 10) pushMouse(windowId, SDL_MOUSEBUTTONDOWN);
        if (frame == 12) pushMouse(windowId, SDL_MOUSEBUTTONUP);
        if (frame == 20) {
            // The activity's full-screen ad covers the window; a click closes it and tells the
            // game, and does not reach the game as a touch.
            NativeMethods::instance().define("fulladCloseAnroid", [&adClosed] {
                ++adClosed;
                return std::string();
            });
            JavaMethodInfo info;
            if (JavaActivity::getStaticMethodInfo(info, "any/Activity", "displayAppLovinFullAd",
                                                  "()Z")) {
                EXPECT_TRUE(JavaActivity::callStaticBooleanMethod(info));
            }
        }
        if (frame == 25) pushMouse(windowId, SDL_MOUSEBUTTONDOWN);
        if (frame == 27) pushMouse(windowId, SDL_MOUSEBUTTONUP);
        // The interstitial arrives 3 s after it is cached; shown, it covers the window until a
        // click, which the game does not get either.
        if (frame == 30) AdMob::instance().cache("gameover");
        if (frame == 30 + 170) {
            EXPECT_FALSE(AdMob::instance().isAvailable("gameover"));
        }
        if (frame == 30 + 190) {
            EXPECT_TRUE(AdMob::instance().isAvailable("gameover"));
            AdMob::instance().show("gameover");
        }
        if (frame == 225) pushMouse(windowId, SDL_MOUSEBUTTONDOWN);
        if (frame == 227) pushMouse(windowId, SDL_MOUSEBUTTONUP);
        if (frame == 229) {
            EXPECT_FALSE(AdMob::instance().isAvailable("gameover"));  // used up
        }
        if (frame == 232) pushMouse(windowId, SDL_MOUSEBUTTONDOWN);  // now the game's again
        if (frame == 234) pushMouse(windowId, SDL_MOUSEBUTTONUP);
        return frame < 240;
    };
    EXPECT_EQ(hosts::runDesktop(options, driver), 0);
    catcher.reset();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].x, expected.x, 2);
    EXPECT_NEAR(touches[0].y, expected.y, 2);
    EXPECT_EQ(adClosed, 1);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

TEST(DesktopHostTest, WithoutADisplayItSaysSoAndPointsAtHeadless) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    const int status = hosts::runDesktop(hosts::RunOptions{});
    const std::string said = testing::internal::GetCapturedStderr();
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace

namespace {

// The player's own folder: one "tidyhouse" under the data home, and a store an earlier build
// kept one folder deeper moves up with the progress in it.
TEST(DesktopDataFolderTest, IsTheDataHomesTidyhouseAndTakesAnOlderStoreAlong) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("data-home-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "tidyhouse" / "tidyhouse");
    { std::ofstream(home / "tidyhouse" / "tidyhouse" / "settings.db") << "progress"; }
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    const fs::path folder = hosts::playerDataFolder(hosts::RunOptions{});
    EXPECT_TRUE(fs::equivalent(folder, home / "tidyhouse")) << folder;
    EXPECT_TRUE(fs::exists(home / "tidyhouse" / "settings.db"));
    EXPECT_FALSE(fs::exists(home / "tidyhouse" / "tidyhouse" / "settings.db"));
    // A store already in place is never replaced by an older one.
    { std::ofstream(home / "tidyhouse" / "tidyhouse" / "settings.db") << "older"; }
    hosts::playerDataFolder(hosts::RunOptions{});
    std::ifstream kept(home / "tidyhouse" / "settings.db");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "progress");
    hosts::RunOptions given;
    given.dataDir = (home / "mine").string();
    EXPECT_EQ(hosts::playerDataFolder(given), given.dataDir);

    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDYHOUSE_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TIDYHOUSE_LSAN 1
#endif
#if TIDYHOUSE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The graphics driver SDL's offscreen video loads keeps allocations until it is unloaded, where
// a suppression cannot name it: what is allocated while this lives is not counted as leaked
// (memory errors are still caught).
struct DriverAllocationsIgnored {
#if TIDYHOUSE_LSAN
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

void pushClickAt(std::uint32_t windowId, float share) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = int(float(w) * share);
        event.button.y = h / 2;
        SDL_PushEvent(&event);
    }
}

// Where no dialog can open (SDL's offscreen driver, no display), the window asks the exit
// question itself: a click on the left half says no and the game goes on, on the right half
// yes and the run ends.
TEST(DesktopExitQuestionTest, WithoutADialogTheWindowAsksItself) {
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");  // no X11 or Wayland dialog either
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tidyhouse-exit-" + std::to_string(getpid()));
    hosts::RunOptions options;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.dataDir = data.string();
    options.fast = true;
    std::uint64_t last = 0;
    const auto askToExit = [] {
        JavaMethodInfo info;
        if (JavaActivity::getStaticMethodInfo(info, "any/Activity", "AlertDialougeBox", "(I)V"))
            JavaActivity::callStaticVoidMethod(info, 0);
    };
    hosts::DesktopDriver driver;
    driver.afterFrame = [&](std::uint64_t frame, std::uint32_t windowId) {
        last = frame;
        if (frame == 5 || frame == 20) askToExit();
        if (frame == 10) pushClickAt(windowId, 0.25f);  // no
        if (frame == 25) pushClickAt(windowId, 0.75f);  // yes
        return frame < 200;
    };
    int status = 0;
    {
        [[maybe_unused]] const DriverAllocationsIgnored ignoreDriver;
        status = hosts::runDesktop(options, driver);
    }
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (status == 2) GTEST_SKIP() << "SDL's offscreen driver cannot open a window here";
    EXPECT_EQ(status, 0);
    EXPECT_GT(last, 20u) << "the no did not keep the game running";
    EXPECT_LT(last, 40u) << "the yes did not end the run";
}

}  // namespace
