#include "hosts/play/DesktopHost.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.hpp"
#include "hosts/play/EmptyApplication.hpp"
#include "hosts/play/ScriptPlayer.hpp"
#include "hosts/play/ScriptReader.hpp"
#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"
#include "platform/audio/AudioEngine.hpp"
#include "platform/audio/SdlMixerBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/Random.hpp"
#include "platform/director/Application.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Resources.hpp"
#include "platform/store/SettingsStore.hpp"

#if TIDYHOUSE_HAS_START_HOOK
#include "game/app/StartHook.hpp"
#endif

extern char** environ;

namespace hosts {

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

constexpr int kExitDone = 0;
constexpr int kExitNoWindow = 2;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMaxCatchUpFrames = 4;  // after a stall, skip time rather than race
constexpr std::uint64_t kFramesPerSecond = 60;
// The ad plug-ins' stand-in: the banner arrives 2 s after it is cached, the interstitial 3 s.
constexpr std::uint64_t kBannerDelayFrames = 2 * kFramesPerSecond;
constexpr std::uint64_t kInterstitialDelayFrames = 3 * kFramesPerSecond;
constexpr int kBannerPixels = 100;  // phone pixels
// The activity's full-screen ad closes by itself after 5 s.
constexpr std::uint64_t kFullAdFrames = 5 * kFramesPerSecond;
constexpr int kMouseFinger = 0;
// While a script plays, a person's mouse is a finger no script line can name, so that it never
// lifts or moves one the script holds down.
constexpr int kScriptedMouseFinger = ScriptReader::kMaxTouchId + 1;
constexpr int kLabelScale = 3;

// The render scale, once the command line offers one.
template <class Options>
float renderScaleOf(const Options& options) {
    if constexpr (requires { options.renderScale; }) {
        return float(options.renderScale);
    } else {
        return 1.0f;
    }
}

// Programs started for the player (the browser opener), reaped between frames.
std::vector<pid_t>& startedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

// Runs a program with arguments, without a shell, and does not wait for it.
void spawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        platform::log("desktop: cannot start %s", argv[0]);
        return;
    }
    startedPrograms().push_back(child);
}

// Collects programs that have ended, so that none lingers as a zombie.
void reapPrograms() {
    auto& pids = startedPrograms();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               pids.end());
}

// What the window adds on top of the platform: the ads' and activity's stand-ins. It watches
// the ad calls the platform reports and acts between frames, never inside game code.
class DesktopStandIns : public platform::TraceObserver {
public:
    void adCall(const std::string& target, const std::string& call) override {
        if (call == "cache") {
            // Asking again while one is on its way or ready changes nothing.
            if (target == build::kBannerUnit && !m_bannerDue && !m_bannerReady) {
                m_bannerDue = m_frame + kBannerDelayFrames;
            }
            if (target == build::kInterstitialUnit && !m_interstitialDue && !m_interstitialReady) {
                m_interstitialDue = m_frame + kInterstitialDelayFrames;
            }
        } else if (call == "show") {
            if (target == build::kBannerUnit && m_bannerReady) m_bannerShown = true;
            if (target == build::kInterstitialUnit && m_interstitialReady)
                m_showInterstitial = true;
        } else if (call == "hide") {
            if (target == build::kBannerUnit) m_bannerShown = false;
        }
    }
    // Between frames: deliveries that are due, ads that open or time out.
    void afterFrame(std::uint64_t frame) {
        m_frame = frame;
        platform::AdMob& admob = platform::AdMob::instance();
        if (m_bannerDue && frame >= m_bannerDue) {
            m_bannerDue = 0;
            m_bannerReady = true;
            admob.setAvailable(build::kBannerUnit, true);
            admob.setBannerHeight(kBannerPixels);
            admob.deliver(build::kBannerUnit, platform::AdCallback::Received);
        }
        if (m_interstitialDue && frame >= m_interstitialDue) {
            m_interstitialDue = 0;
            m_interstitialReady = true;
            admob.setAvailable(build::kInterstitialUnit, true);
            admob.deliver(build::kInterstitialUnit, platform::AdCallback::Received);
        }
        if (m_showInterstitial) {
            m_showInterstitial = false;
            m_interstitialShown = true;
            admob.deliver(build::kInterstitialUnit, platform::AdCallback::Present);
        }
        if (m_fullAdUntil && frame >= m_fullAdUntil) closeFullAd();
    }

    // A click while an ad covers the window closes it; true when the click was the ad's.
    bool click() {
        if (m_interstitialShown) {
            m_interstitialShown = false;
            m_interstitialReady = false;
            platform::AdMob& admob = platform::AdMob::instance();
            admob.setAvailable(build::kInterstitialUnit, false);
            admob.deliver(build::kInterstitialUnit, platform::AdCallback::WillDismiss);
            admob.deliver(build::kInterstitialUnit, platform::AdCallback::Dismiss);
            return true;
        }
        if (m_fullAdUntil) {
            closeFullAd();
            return true;
        }
        return false;
    }

    void openFullAd() { m_fullAdUntil = m_frame + kFullAdFrames; }
    bool covered() const { return m_interstitialShown || m_fullAdUntil != 0; }
    bool bannerShown() const { return m_bannerShown; }
    bool interstitialShown() const { return m_interstitialShown; }
    bool fullAdShown() const { return m_fullAdUntil != 0; }

    bool m_exitAsked = false;  // the activity's exit dialog was asked for

private:
    void closeFullAd() {
        m_fullAdUntil = 0;
        if (platform::NativeMethods::instance().has("fulladCloseAnroid")) {
            platform::NativeMethods::instance().call("fulladCloseAnroid");
        }
    }

    std::uint64_t m_frame = 0;
    std::uint64_t m_bannerDue = 0;
    std::uint64_t m_interstitialDue = 0;
    std::uint64_t m_fullAdUntil = 0;
    bool m_bannerReady = false;
    bool m_bannerShown = false;
    bool m_interstitialReady = false;
    bool m_showInterstitial = false;
    bool m_interstitialShown = false;
};

// The window, its renderer and the frame texture.
class DesktopWindow {
public:
    ~DesktopWindow() { close(); }

    // Must come before SDL_Quit: SDL frees what these point at when it quits.
    void close() {
        for (auto& [text, texture] : m_labels) SDL_DestroyTexture(texture);
        m_labels.clear();
        if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        m_frameTexture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
    }

    bool open(int phoneWidth, int phoneHeight) {
        m_phoneW = phoneWidth;
        m_phoneH = phoneHeight;
        // Shown whole on the screen: scaled down (never up) to 90% of the usable area.
        float scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            scale = std::min({1.0f, 0.9f * float(usable.w) / float(phoneWidth),
                              0.9f * float(usable.h) / float(phoneHeight)});
        }
        const int w = std::max(1, int(std::lround(float(phoneWidth) * scale)));
        const int h = std::max(1, int(std::lround(float(phoneHeight) * scale)));
        m_window = SDL_CreateWindow("Tidy House", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                    h, SDL_WINDOW_SHOWN);
        if (!m_window) return false;
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }

    std::uint32_t id() const { return SDL_GetWindowID(m_window); }

    // Window points to the phone's pixels.
    Vec2 phonePoint(int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(m_window, &w, &h);
        return Vec2(float(x) * float(m_phoneW) / float(std::max(1, w)),
                    float(y) * float(m_phoneH) / float(std::max(1, h)));
    }
    Vec2 phonePointOfFinger(float nx, float ny) const {
        return Vec2(nx * float(m_phoneW), ny * float(m_phoneH));
    }

    void show(const platform::Compositor& frame, const DesktopStandIns& standIns) {
        if (!m_frameTexture || m_textureW != frame.width() || m_textureH != frame.height()) {
            if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
            m_frameTexture =
                SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  frame.width(), frame.height());
            m_textureW = frame.width();
            m_textureH = frame.height();
        }
        // The frame is opaque, so premultiplied and straight agree.
        SDL_UpdateTexture(m_frameTexture, nullptr, frame.premultipliedPixels(), frame.width() * 4);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        if (standIns.bannerShown()) {
            const int bannerH = std::max(1, kBannerPixels * h / std::max(1, m_phoneH));
            panel(SDL_Rect{0, h - bannerH, w, bannerH}, SDL_Color{40, 90, 160, 255},
                  "AD BANNER - HOME");
        }
        if (standIns.interstitialShown()) {
            panel(SDL_Rect{0, 0, w, h}, SDL_Color{120, 40, 120, 255},
                  "AD - GAMEOVER - CLICK TO CLOSE");
        }
        if (standIns.fullAdShown()) {
            panel(SDL_Rect{0, 0, w, h}, SDL_Color{30, 120, 70, 255},
                  "FULL-SCREEN AD - CLICK TO CLOSE");
        }
        SDL_RenderPresent(m_renderer);
    }

private:
    void panel(const SDL_Rect& area, const SDL_Color& colour, const std::string& text) {
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(m_renderer, &area);
        SDL_Texture* label = labelTexture(text);
        if (!label) return;
        int lw = 0, lh = 0;
        SDL_QueryTexture(label, nullptr, nullptr, &lw, &lh);
        lw = std::min(lw, area.w);
        const SDL_Rect at{area.x + (area.w - lw) / 2, area.y + (area.h - lh) / 2, lw, lh};
        SDL_RenderCopy(m_renderer, label, nullptr, &at);
    }

    SDL_Texture* labelTexture(const std::string& text) {
        if (const auto it = m_labels.find(text); it != m_labels.end()) return it->second;
        const int w = platform::PlaceholderArt::textWidth(text.size(), kLabelScale);
        const int h = 5 * kLabelScale;
        std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4, 0);
        platform::PlaceholderArt::drawText(rgba, w, h, text, 0, 0, kLabelScale,
                                           platform::Color4B{255, 255, 255, 255});
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, rgba.data(), w * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        m_labels[text] = texture;
        return texture;
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frameTexture = nullptr;
    int m_textureW = 0, m_textureH = 0;
    int m_phoneW = 1, m_phoneH = 1;
    std::map<std::string, SDL_Texture*> m_labels;
};

// The player's data folder: where the stored settings live between runs.
std::string dataFolder(const RunOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    char* pref = SDL_GetPrefPath("tidyhouse", "tidyhouse");
    std::string folder = pref ? pref : "";
    SDL_free(pref);
    if (folder.empty()) folder = (fs::temp_directory_path() / "tidyhouse").string();
    return folder;
}

void defineActivity(DesktopStandIns& standIns) {
    platform::JavaActivity& activity = platform::JavaActivity::instance();
    activity.clear();
    activity.define("", "allLoadAd", "()V", [](int) {
        platform::log("desktop: allLoadAd: the activity's ads are loaded");
        return false;
    });
    activity.define("", "displayAppLovinFullAd", "()Z", [&standIns](int) {
        standIns.openFullAd();
        return true;
    });
    activity.define("", "NetworkisConnected", "()Z", [](int) { return true; });
    activity.define("", "AlertDialougeBox", "(I)V", [&standIns](int) {
        standIns.m_exitAsked = true;  // shown between frames, outside game code
        return false;
    });
    activity.define("", "callShare", "()V", [](int) {
        platform::log("desktop: callShare: sharing is not available on the desktop");
        return false;
    });
}

// Opens only the app's own pages (build settings) with the desktop's browser.
void openPage(const std::string& address) {
    if (address != build::kStoreUrl && address != build::kDeveloperUrl &&
        address != build::kPrivacyUrl) {
        platform::log("desktop: not opening an address the app does not know");
        return;
    }
    spawnDetached({"xdg-open", address});
}

bool askExit(SDL_Window* parent) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent,  "Tidy House", "Exit?",
                                 SDL_arraysize(buttons),     buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return false;
    return chosen == 1;
}

class DesktopRun : public ScriptPlayer::Host {
public:
    DesktopRun(const RunOptions& options, const DesktopDriver* driver)
        : m_options(options), m_driver(driver) {}

    int run() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come once, as fingers
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
            !SDL_getenv("SDL_VIDEODRIVER")) {
            std::cerr << "tidyhouse: no display to open a window on; run with --headless instead\n";
            return kExitNoWindow;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "tidyhouse: no display to open a window on (" << SDL_GetError()
                      << "); run with --headless instead\n";
            return kExitNoWindow;
        }
        // Without a display SDL falls back to drivers that show nothing; those count only when
        // asked for by name (SDL_VIDEODRIVER).
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            std::cerr << "tidyhouse: no display to open a window on; run with --headless instead\n";
            SDL_Quit();
            return kExitNoWindow;
        }
        if (!m_window.open(m_options.windowWidth, m_options.windowHeight)) {
            std::cerr << "tidyhouse: cannot open a window (" << SDL_GetError()
                      << "); run with --headless instead\n";
            quit();
            return kExitNoWindow;
        }
        if (!m_options.scriptPath.empty() || !m_options.screenshotPath.empty()) {
            const int status = playScript();
            quit();
            return status;
        }
        setUp();
        launch();
        loop();
        tearDown();
        quit();
        return kExitDone;
    }

    // A scripted run: the script player sets the platform up exactly as headless does (trace,
    // fake wall clock, the activity's and ads' answers from the script, a fresh data folder
    // unless --data names one) so that the trace is the same; the window adds sound, shows
    // every frame and lets a person's mouse and keys in between frames.
    void servicesReady() override {
        platform::AudioEngine::instance().setBackend(platform::SdlMixerBackend::open());
    }

    bool frameDone(std::uint64_t frame) override {
        m_frame = frame;
        draw(renderScaleOf(m_options));
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (m_driver && m_driver->afterFrame && !m_driver->afterFrame(m_frame, m_window.id())) {
            m_running = false;
        }
        if (m_running) keepPace();
        return m_running;
    }

private:
    void quit() {
        m_window.close();
        SDL_Quit();
    }

    int playScript() {
        m_scripted = true;
        ScriptPlayer player(m_options, this);
        return player.run(std::cout, std::cerr);
    }

    // Real time in a scripted run: each frame waits for its 1/60 s. A script skips no frame:
    // a few frames behind run at once, after a longer stall the pace starts again from now.
    void keepPace() {
        if (m_options.fast) return;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 frameTicks = std::max<Uint64>(1, frequency / kFramesPerSecond);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (m_deadline == 0 || now > m_deadline + frameTicks * Uint64(kMaxCatchUpFrames))
            m_deadline = now;
        m_deadline += frameTicks;
        for (Uint64 at = now; at < m_deadline; at = SDL_GetPerformanceCounter()) {
            SDL_Delay(Uint32(std::max<Uint64>(1, (m_deadline - at) * 1000 / frequency)));
        }
    }

    void setUp() {
        if (!m_options.tracePath.empty()) {
            platform::log(
                "desktop: without a script the window writes no trace; give one with "
                "--script, or use --headless");
        }
        platform::setTraceObserver(&m_standIns);
        platform::seedRandom(m_options.seed);
        platform::useRealWallClock();
        std::error_code ignored;
        const std::string data = dataFolder(m_options);
        fs::create_directories(data, ignored);
        platform::SettingsStore::instance().open((fs::path(data) / "settings.db").string());
        const fs::path source = TIDYHOUSE_SOURCE_DIR;
        platform::Resources::instance().setRoot(m_options.resourcesDir.empty()
                                                    ? (source / "resources").string()
                                                    : m_options.resourcesDir);
        if (fs::exists(source / "assets" / "pictures.tsv", ignored)) {
            platform::Resources::instance().loadPictureTable(
                (source / "assets" / "pictures.tsv").string());
        }
        platform::AudioEngine::instance().setBackend(platform::SdlMixerBackend::open());
        platform::AdMob::instance().reset();
        defineActivity(m_standIns);
        platform::setUrlOpener(openPage);
        platform::GLView::setDefaultFrameSize(
            platform::Size(float(m_options.windowWidth), float(m_options.windowHeight)));
    }

    void launch() {
#if TIDYHOUSE_HAS_START_HOOK
        appStartHook();
        m_startedGame = true;
#else
        m_fallbackApp = std::make_unique<EmptyApplication>();
#endif
        if (platform::Application* app = platform::Application::getInstance()) {
            app->applicationDidFinishLaunching();
        }
    }

    void tearDown() {
        platform::setTraceObserver(nullptr);
        platform::setUrlOpener(nullptr);
        platform::Director::getInstance()->reset();
#if TIDYHOUSE_HAS_START_HOOK
        if (m_startedGame) appShutdownHook();
#endif
        m_fallbackApp.reset();
        // What the game flushed is on disk; unflushed writes go, as when a phone app is killed.
        platform::SettingsStore::instance().reset();
        platform::AudioEngine::instance().end();
        platform::AudioEngine::instance().reset();
        platform::JavaActivity::instance().clear();
        platform::AdMob::instance().reset();
        platform::UnityAds::instance().reset();
    }

    void toBackground() {
        if (m_background) return;
        m_background = true;
        if (auto* app = platform::Application::getInstance()) app->applicationDidEnterBackground();
    }
    void toForeground() {
        if (!m_background) return;
        m_background = false;
        m_lastTick = SDL_GetPerformanceCounter();  // the time away does not count
        if (auto* app = platform::Application::getInstance()) {
            app->applicationWillEnterForeground();
        }
    }

    void finger(Uint32 type, int id, const Vec2& phone) {
        platform::EventDispatcher& touches =
            *platform::Director::getInstance()->getEventDispatcher();
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) {
            if (m_standIns.covered()) {
                m_standIns.click();
                m_swallowed.push_back(id);
                return;
            }
            touches.touchDown(id, phone);
            return;
        }
        const auto swallowed = std::find(m_swallowed.begin(), m_swallowed.end(), id);
        if (swallowed != m_swallowed.end()) {
            if (type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP) m_swallowed.erase(swallowed);
            return;
        }
        if (type == SDL_MOUSEMOTION || type == SDL_FINGERMOTION) {
            touches.touchMove(id, phone);
        } else {
            touches.touchUp(id, phone);
        }
    }

    int mouseFinger() const {
        return m_scripted ? kScriptedMouseFinger : kMouseFinger;
    }

    int fingerId(SDL_FingerID finger, bool release) {
        auto it = m_fingers.find(finger);
        if (it == m_fingers.end()) {
            // The smallest number above the mouse's that no finger down holds.
            int fresh = mouseFinger() + 1;
            const auto taken = [this](int candidate) {
                for (const auto& [known, used] : m_fingers) {
                    if (used == candidate) return true;
                }
                return false;
            };
            while (taken(fresh)) ++fresh;
            it = m_fingers.emplace(finger, fresh).first;
        }
        const int id = it->second;
        if (release) m_fingers.erase(it);
        return id;
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                m_running = false;
                break;
            case SDL_WINDOWEVENT:
                // In a scripted run only the script sends the game to the background.
                if (m_scripted && event.window.event != SDL_WINDOWEVENT_CLOSE) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        m_running = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        toBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        toForeground();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT) {
                    break;
                }
                if (event.type == SDL_MOUSEBUTTONDOWN) m_mouseHeld = true;
                if (event.type == SDL_MOUSEBUTTONUP) {
                    if (!m_mouseHeld) break;
                    m_mouseHeld = false;
                }
                finger(event.type, mouseFinger(),
                       m_window.phonePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseHeld) break;
                finger(event.type, mouseFinger(),
                       m_window.phonePoint(event.motion.x, event.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(event.type, fingerId(event.tfinger.fingerId, event.type == SDL_FINGERUP),
                       m_window.phonePointOfFinger(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    platform::EventDispatcher& keys =
                        *platform::Director::getInstance()->getEventDispatcher();
                    keys.keyPressed(platform::KeyCode::Back);
                    keys.keyReleased(platform::KeyCode::Back);
                }
                break;
            default:
                break;
        }
    }

    void loop() {
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        m_lastTick = SDL_GetPerformanceCounter();
        double owed = kFrameSeconds;  // the first frame runs at once
        const float scale = renderScaleOf(m_options);
        while (m_running) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) handle(event);
            if (!m_running) break;
            if (m_background) {
                SDL_WaitEventTimeout(nullptr, 100);  // no frames while away
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            owed += double(now - m_lastTick) / ticksPerSecond;
            m_lastTick = now;
            if (m_options.fast) owed = std::max(owed, kFrameSeconds);
            if (owed < kFrameSeconds) {
                SDL_Delay(Uint32(std::max(1.0, (kFrameSeconds - owed) * 1000)));
                continue;
            }
            for (int i = 0; i < kMaxCatchUpFrames && owed >= kFrameSeconds && m_running; ++i) {
                owed -= kFrameSeconds;
                platform::Director::getInstance()->mainLoop();
                ++m_frame;
                m_standIns.afterFrame(m_frame);
                if (m_driver && m_driver->afterFrame &&
                    !m_driver->afterFrame(m_frame, m_window.id())) {
                    m_running = false;
                }
            }
            owed = std::min(owed, kFrameSeconds);
            if (m_standIns.m_exitAsked) {
                m_standIns.m_exitAsked = false;
                if (askExit(nullptr)) m_running = false;
                // The dialog took the focus for a moment; that is not going to the background.
                SDL_PumpEvents();
                SDL_FlushEvent(SDL_WINDOWEVENT);
                m_lastTick = SDL_GetPerformanceCounter();
            }
            draw(scale);
            reapPrograms();
        }
    }

    void draw(float scale) {
        const platform::Rect visible = platform::Compositor::visibleRect();
        if (!m_frameBuffer || m_frameFor != visible) {
            m_frameBuffer = platform::Compositor::forVisibleFrame(scale);
            m_frameFor = visible;
        }
        m_frameBuffer->drawRunningScene();
        m_window.show(*m_frameBuffer, m_standIns);
    }

    const RunOptions& m_options;
    const DesktopDriver* m_driver;
    DesktopWindow m_window;
    DesktopStandIns m_standIns;
    std::unique_ptr<platform::Application> m_fallbackApp;
    std::unique_ptr<platform::Compositor> m_frameBuffer;
    platform::Rect m_frameFor;  // the visible frame the buffer was made for
    std::map<SDL_FingerID, int> m_fingers;
    std::vector<int> m_swallowed;  // fingers whose press closed an ad
    std::uint64_t m_frame = 0;
    Uint64 m_lastTick = 0;
    Uint64 m_deadline = 0;  // a scripted run's next frame time, performance-counter ticks
    bool m_scripted = false;
    bool m_running = true;
    bool m_background = false;
    bool m_mouseHeld = false;
    [[maybe_unused]] bool m_startedGame = false;  // used when the game has its start hook
};

}  // namespace

int runDesktop(const RunOptions& options) {
    return DesktopRun(options, nullptr).run();
}

int runDesktop(const RunOptions& options, const DesktopDriver& driver) {
    return DesktopRun(options, &driver).run();
}

}  // namespace hosts
