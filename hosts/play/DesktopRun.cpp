/*
 * Runs the game in an SDL window, from a script or live. run() opens the window and then goes one
 * of two ways: a ScriptPlayer that calls back into servicesReady() and frameDone(), or setUp(),
 * the session's launch and loop(), which keeps its own time. Both ways pass SDL events to
 * handle(), which turns the mouse and touches into numbered fingers and clears m_running to end
 * the run, and both show pictures through draw(). The game's request to exit only sets a flag in
 * m_standIns, which loop() acts on between frames.
 */
#include "hosts/play/DesktopRun.hpp"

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
#include "platform/render/Resources.hpp"
#include "platform/store/SettingsStore.hpp"

extern char** environ;

namespace hosts {

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

constexpr int kExitDone = 0;
constexpr int kExitNoWindow = 2;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMaxCatchUpFrames = 4;  // after a stall, skip time rather than race
// The same rate as kFrameSeconds, kept as an integer because keepPace() divides counter ticks by
// it. Change both together.
constexpr std::uint64_t kFramesPerSecond = 60;
// Touch fingers are numbered from the mouse's number plus one, so in a live run they start at 1.
constexpr int kMouseFinger = 0;
// While a script plays, a person's mouse is a finger no script line can name, so that it never
// lifts or moves one the script holds down.
constexpr int kScriptedMouseFinger = ScriptReader::kMaxTouchId + 1;

// Programs started for the player (the browser opener), reaped between frames.
std::vector<pid_t>& startedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

// Runs a program with arguments, without a shell, and does not wait for it.
void spawnDetached(const std::vector<std::string>& arguments) {
    // The pointers lead into the caller's strings, which stay alive until posix_spawnp has
    // returned. The list must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so anything but 0 means that no child was
    // started and there is nothing to reap later.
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
                                  // With WNOHANG, waitpid gives 0 while the program still runs,
                                  // which keeps it in the list. Its pid (ended and now collected)
                                  // or -1 (no such child) both drop the entry.
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               pids.end());
}

}  // namespace

std::string playerDataFolder(const RunOptions& options) {
    // A folder named on the command line is used as it is: the move of an older store below never
    // touches it.
    if (!options.dataDir.empty()) return options.dataDir;
    char* pref = SDL_GetPrefPath("", "tidyhouse");
    // SDL returns null when it has no folder to offer. The text is copied before SDL's buffer is
    // freed, and an empty result falls back to the system's temporary folder.
    std::string folder = pref ? pref : "";
    SDL_free(pref);
    if (folder.empty()) folder = (fs::temp_directory_path() / "tidyhouse").string();
    // Earlier builds kept the store one folder deeper ("tidyhouse/tidyhouse/"): a player's
    // progress there moves up once, with its write-ahead log.
    const fs::path old = fs::path(folder) / "tidyhouse" / "settings.db";
    const fs::path now = fs::path(folder) / "settings.db";
    std::error_code error;
    // The old store moves only when no new one exists, so newer progress is never overwritten. The
    // error_code overloads keep a failed check or move from throwing; the folder is returned
    // either way.
    if (fs::exists(old, error) && !fs::exists(now, error)) {
        fs::rename(old, now, error);
        // The log can hold commits that the database file does not have yet, and it is found by
        // the database's name. It therefore follows only after the database itself has moved.
        if (!error && fs::exists(old.string() + "-wal", error))
            fs::rename(old.string() + "-wal", now.string() + "-wal", error);
    }
    return folder;
}

namespace {

// Answers the game's calls to the Java activity, keyed by method name and JNI signature: "()Z"
// takes nothing and returns a boolean, "(I)V" takes an int and returns nothing. The table is
// cleared first, so no answers from before remain. Two of the answers hold a reference to
// standIns, which must be alive whenever they are called.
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
    // The comparison is exact: even a known address with an extra slash at the end is refused and
    // only logged.
    if (address != build::kStoreUrl && address != build::kDeveloperUrl &&
        address != build::kPrivacyUrl) {
        platform::log("desktop: not opening an address the app does not know");
        return;
    }
    spawnDetached({"xdg-open", address});
}

// CannotAsk is kept apart from No, so that loop() can put the question in the window instead of
// dropping it.
enum class ExitAnswer { Yes, No, CannotAsk };

// Blocks until the dialog is answered. Escape picks button 0 and Return button 1; any result other
// than 1 counts as No, so leaving the game needs a clear yes.
ExitAnswer askExit(SDL_Window* parent) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent,  "Tidy House", "Exit?",
                                 SDL_arraysize(buttons),     buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        // No dialog on this desktop (no zenity, no X fonts): the window asks itself.
        static bool told = false;
        // The notice goes out once per process, although every later attempt that fails still
        // returns CannotAsk.
        if (!told)
            std::fprintf(stderr,
                         "tidyhouse: the exit dialog cannot be shown (%s); the window asks "
                         "instead (no on the left, yes on the right)\n",
                         SDL_GetError());
        told = true;
        return ExitAnswer::CannotAsk;
    }
    return chosen == 1 ? ExitAnswer::Yes : ExitAnswer::No;
}

}  // namespace

// The options are held by reference, like the driver by pointer, so both must outlive the run.
DesktopRun::DesktopRun(const RunOptions& options, const DesktopDriver* driver)
    : m_options(options), m_driver(driver) {}

// Defined here because the header only forward-declares Compositor, and the unique_ptr needs the
// full type to delete it.
DesktopRun::~DesktopRun() = default;

int DesktopRun::run() {
    // Both hints are set before SDL starts. Without them SDL could report one touch a second time
    // as a mouse, or one click a second time as a finger, and the game would see two presses.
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
    // No window exists yet at this point, so SDL is shut down directly rather than through quit().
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
    // A screenshot path alone is enough to hand the run to the script player. That way skips
    // setUp(), m_session and loop() altogether.
    if (!m_options.scriptPath.empty() || !m_options.screenshotPath.empty()) {
        const int status = playScript();
        quit();
        return status;
    }
    // The services must be in place before the game launches, and the game is torn down before
    // quit() takes away the window and SDL.
    setUp();
    m_session.launch();
    loop();
    m_session.tearDown();
    quit();
    return kExitDone;
}

// A scripted run never calls setUp(), so this callback is where it gets its sound.
void DesktopRun::servicesReady() {
    platform::AudioEngine::instance().setBackend(platform::SdlMixerBackend::open());
}

// Called by the script player after each frame; the result says whether to go on. The frame is
// drawn first, then waiting events are handled, so a click made now reaches the game before the
// next frame. The driver is asked last, and a run that has ended does not wait out its 1/60 s.
bool DesktopRun::frameDone(std::uint64_t frame) {
    m_frame = frame;
    draw();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (m_driver && m_driver->afterFrame && !m_driver->afterFrame(m_frame, m_window.id())) {
        m_running = false;
    }
    if (m_running) keepPace();
    return m_running;
}

void DesktopRun::quit() {
    // The window goes first, while the SDL video system it belongs to is still up.
    m_window.close();
    SDL_Quit();
}

int DesktopRun::playScript() {
    // Set before the player starts, since it changes the mouse's finger number and makes handle()
    // ignore focus changes.
    m_scripted = true;
    ScriptPlayer player(m_options, this);
    return player.run(std::cout, std::cerr);
}

// Real time in a scripted run: each frame waits for its 1/60 s. A script skips no frame:
// a few frames behind run at once, after a longer stall the pace starts again from now.
void DesktopRun::keepPace() {
    if (m_options.fast) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = std::max<Uint64>(1, frequency / kFramesPerSecond);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A deadline of 0 marks the first call. Three frames late, the old deadline stays and the next
    // frames run without a wait until they catch up; more than four frames late, the lost time is
    // dropped.
    if (m_deadline == 0 || now > m_deadline + frameTicks * Uint64(kMaxCatchUpFrames))
        m_deadline = now;
    // The deadline advances by whole frames from the last deadline, not from the time of waking,
    // so small oversleeps do not add up.
    m_deadline += frameTicks;
    for (Uint64 at = now; at < m_deadline; at = SDL_GetPerformanceCounter()) {
        // The wait is rounded down to whole milliseconds but is at least 1, so the loop neither
        // spins nor sleeps far past the deadline. With 16.6 ms left it sleeps 16, then 1.
        SDL_Delay(Uint32(std::max<Uint64>(1, (m_deadline - at) * 1000 / frequency)));
    }
}

void DesktopRun::setUp() {
    if (!m_options.tracePath.empty()) {
        platform::log(
            "desktop: without a script the window writes no trace; give one with "
            "--script, or use --headless");
    }
    platform::setTraceObserver(&m_standIns);
    platform::seedRandom(m_options.seed);
    platform::useRealWallClock();
    // A folder that cannot be created does not throw here; the store is still asked to open its
    // file in it.
    std::error_code ignored;
    const std::string data = playerDataFolder(m_options);
    fs::create_directories(data, ignored);
    platform::SettingsStore::instance().open((fs::path(data) / "settings.db").string());
    const fs::path source = TIDYHOUSE_SOURCE_DIR;
    platform::Resources::instance().setRoot(
        m_options.resourcesDir.empty() ? (source / "resources").string() : m_options.resourcesDir);
    // The picture table is optional, and it is read from the source tree even when the command
    // line names another resources folder.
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

void DesktopRun::toBackground() {
    // Minimizing can bring several events, such as focus lost and then minimized. The flag lets
    // the first one through, so the game is told once.
    if (m_background) return;
    m_background = true;
    if (auto* app = platform::Application::getInstance()) app->applicationDidEnterBackground();
}
void DesktopRun::toForeground() {
    // Focus and shown events also come when the window first opens. They do nothing then, because
    // the game was never sent to the background.
    if (!m_background) return;
    m_background = false;
    m_lastTick = SDL_GetPerformanceCounter();  // the time away does not count
    if (auto* app = platform::Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

void DesktopRun::finger(Uint32 type, int id, const Vec2& phone) {
    platform::EventDispatcher& touches = *platform::Director::getInstance()->getEventDispatcher();
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) {
        if (m_standIns.m_exitQuestion) {
            // The window's own exit question: no on the left half, yes on the right.
            m_standIns.m_exitQuestion = false;
            // With a width of 640, x = 320 and above means yes and ends the run. Anything to the
            // left only takes the question away.
            if (phone.x >= float(m_options.windowWidth) / 2) m_running = false;
            m_swallowed.push_back(id);
            return;
        }
        if (m_standIns.covered()) {
            m_standIns.click();
            m_swallowed.push_back(id);
            return;
        }
        touches.touchDown(id, phone);
        return;
    }
    // The game never saw this finger go down, so its moves must not reach it either. The release
    // is held back too and clears the entry, which frees the number for a new press.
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

int DesktopRun::mouseFinger() const {
    return m_scripted ? kScriptedMouseFinger : kMouseFinger;
}

// Gives SDL's arbitrary finger ids small numbers that stay the same while the finger is down. In a
// live run two fingers get 1 and 2; if the first lifts, the next new finger gets 1 again. In a
// scripted run the numbers start above kScriptedMouseFinger, out of the script's reach.
int DesktopRun::fingerId(SDL_FingerID finger, bool release) {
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
    // The number is copied before the entry is erased, so the caller can still report the release
    // under it.
    const int id = it->second;
    if (release) m_fingers.erase(it);
    return id;
}

void DesktopRun::handle(const SDL_Event& event) {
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
            // Mouse events that SDL derives from touches are dropped here as well, and buttons
            // other than the left do nothing.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) m_mouseHeld = true;
            if (event.type == SDL_MOUSEBUTTONUP) {
                // A release whose press this window did not see is ignored; the game would
                // otherwise get a lift without a touch.
                if (!m_mouseHeld) break;
                m_mouseHeld = false;
            }
            finger(event.type, mouseFinger(), m_window.phonePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A mouse moving with no button held is not a finger on the screen, so the game hears
            // nothing of it.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseHeld) break;
            finger(event.type, mouseFinger(), m_window.phonePoint(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.type, fingerId(event.tfinger.fingerId, event.type == SDL_FINGERUP),
                   m_window.phonePointOfFinger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_KEYUP:
            // The game gets the press and the release together when the key comes up. A held key
            // repeats its key-down events but comes up once, so one stroke is one back press.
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

// Runs game frames at a fixed step against real time. owed is the time that has passed but has not
// been played yet; each frame pays off 1/60 s of it.
void DesktopRun::loop() {
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    // Read after the launch, so the time spent loading is not owed as frames.
    m_lastTick = SDL_GetPerformanceCounter();
    double owed = kFrameSeconds;  // the first frame runs at once
    while (m_running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (!m_running) break;
        if (m_background) {
            // The null pointer leaves an arriving event in the queue for handle(). The wait ends
            // at the first event or after 100 ms, so an idle game uses little processor time.
            SDL_WaitEventTimeout(nullptr, 100);  // no frames while away
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        owed += double(now - m_lastTick) / ticksPerSecond;
        m_lastTick = now;
        // In fast mode one frame is always due, so the wait below is never reached.
        if (m_options.fast) owed = std::max(owed, kFrameSeconds);
        if (owed < kFrameSeconds) {
            // With 10 ms owed, 6.67 are missing: this sleeps 6, and a later pass sleeps the
            // minimum of 1. Each pass measures the time again, so an inexact sleep corrects
            // itself.
            SDL_Delay(Uint32(std::max(1.0, (kFrameSeconds - owed) * 1000)));
            continue;
        }
        // After a stall of 0.5 s, four frames run and about 0.43 s is still owed. The cut below
        // leaves one frame of that, and the rest is skipped.
        for (int i = 0; i < kMaxCatchUpFrames && owed >= kFrameSeconds && m_running; ++i) {
            owed -= kFrameSeconds;
            platform::Director::getInstance()->mainLoop();
            ++m_frame;
            m_standIns.afterFrame(m_frame);
            if (m_driver && m_driver->afterFrame && !m_driver->afterFrame(m_frame, m_window.id())) {
                m_running = false;
            }
        }
        owed = std::min(owed, kFrameSeconds);
        if (m_standIns.m_exitAsked) {
            // Cleared before asking, so one request from the game brings up one question.
            m_standIns.m_exitAsked = false;
            const ExitAnswer answer = askExit(nullptr);
            if (answer == ExitAnswer::Yes) m_running = false;
            if (answer == ExitAnswer::CannotAsk) m_standIns.m_exitQuestion = true;
            // The dialog took the focus for a moment; that is not going to the background.
            SDL_PumpEvents();
            // Pumping first brings the dialog's pending focus events into the queue, where this
            // can drop them. Left there, they would reach handle() on the next pass and send the
            // game to the background.
            SDL_FlushEvent(SDL_WINDOWEVENT);
            // The time the dialog stood open is not owed as frames.
            m_lastTick = SDL_GetPerformanceCounter();
        }
        draw();
        reapPrograms();
    }
}

void DesktopRun::draw() {
    const platform::Rect visible = platform::Compositor::visibleRect();
    // At the window's own pixels unless the command line names a scale, so that pictures
    // are drawn sharp rather than stretched.
    const float scale =
        m_options.renderScaleGiven ? m_options.renderScale : m_window.pixelsPerUnit(visible.size);
    // The buffer is made again only when the visible frame or the scale has changed, for example
    // after the window was resized. The null check covers the first draw.
    if (!m_frameBuffer || m_frameFor != visible || m_frameScale != scale) {
        m_frameBuffer = platform::Compositor::forVisibleFrame(scale);
        m_frameFor = visible;
        m_frameScale = scale;
    }
    m_frameBuffer->drawRunningScene();
    m_window.show(*m_frameBuffer, m_standIns);
}

}  // namespace hosts
