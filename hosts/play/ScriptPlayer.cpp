/*
 * Turns a list of ScriptCommands into platform calls and an exit status. run goes through setUp,
 * the host-setup lines at the head of the script, the launch, checkNames and then the commands in
 * script order. Time passes in frame, the one place that calls the director's main loop, so a stop
 * by signal or host is noticed there and travels outward through m_stopped. Failed expects and
 * screenshots instead return false from execute with their text in m_failure. The platform
 * services are process-wide instances, so setUp puts them into a known state before anything reads
 * them.
 */
#include "hosts/play/ScriptPlayer.hpp"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

#include "BuildSettings.hpp"
#include "hosts/play/ScriptReader.hpp"
#include "hosts/play/TraceWriter.hpp"
#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"
#include "platform/audio/AudioEngine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/Random.hpp"
#include "platform/director/Application.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/SettingsStore.hpp"

namespace hosts {

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

// Fixes both the step of the fake clock in frame and the conversion of --screenshot-at seconds to
// frames; the two have to agree.
constexpr std::uint64_t kFramesPerSecond = 60;
// Lies inside the data folder, so settings last from run to run with --data and vanish with the
// temporary folder without it.
constexpr const char* kSettingsFile = "settings.db";

// The five static methods the game asks the activity for, with the answers it gives unless a
// script says otherwise: no network, no full-screen ad shown.
struct DefaultJavaMethod {
    const char* name;
    const char* signature;
    bool answer;
};
constexpr DefaultJavaMethod kDefaultJavaMethods[] = {
    {"allLoadAd", "()V", false},          {"displayAppLovinFullAd", "()Z", false},
    {"NetworkisConnected", "()Z", false}, {"AlertDialougeBox", "(I)V", false},
    {"callShare", "()V", false},
};

// Commands that run game code or let time pass; `set`, `java`, `ad ... available`,
// `ad banner-height` and `clock` lines before the first of them apply before the launch.
bool startsTheRun(CommandKind kind) {
    // Expects and screenshots return false, yet they are not host setup: they don't close the head
    // of the script, but wait for their turn after the launch. With "set", "expect scene", "set",
    // "wait", both sets apply before the launch. A kind that isn't listed counts as running, so
    // set lines after it stay behind the launch.
    switch (kind) {
        case CommandKind::Set:
        case CommandKind::Java:
        case CommandKind::AdAvailable:
        case CommandKind::AdBannerHeight:
        case CommandKind::ClockSet:
        case CommandKind::ClockAdvance:
        case CommandKind::ExpectSetting:
        case CommandKind::ExpectScene:
        case CommandKind::Screenshot:
            return false;
        default:
            return true;
    }
}

// run asks this twice, once to carry lines out before the launch and once to skip them afterwards,
// so each is done exactly once. The kinds here must also be listed as false in startsTheRun.
bool isHostSetup(CommandKind kind) {
    switch (kind) {
        case CommandKind::Set:
        case CommandKind::Java:
        case CommandKind::AdAvailable:
        case CommandKind::AdBannerHeight:
        case CommandKind::ClockSet:
        case CommandKind::ClockAdvance:
            return true;
        default:
            return false;
    }
}

// A word that matches none of the four tests comes out as WillDismiss, so a new callback needs a
// line of its own here.
platform::AdCallback adCallbackOf(const std::string& word) {
    if (word == "received") return platform::AdCallback::Received;
    if (word == "failed") return platform::AdCallback::Failed;
    if (word == "present") return platform::AdCallback::Present;
    if (word == "dismiss") return platform::AdCallback::Dismiss;
    return platform::AdCallback::WillDismiss;
}

// The pointer leads into the caller's vector and is good only as long as that vector lives
// unchanged; null means the key is absent.
const platform::SettingEntry* findEntry(const std::vector<platform::SettingEntry>& entries,
                                        const std::string& key) {
    for (const auto& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Whether a stored value is the one a script expects (true, false or a number as written).
bool matches(const platform::SettingEntry& entry, const std::string& expected) {
    // Both words become numbers, so "true" also matches an Int of 1, and "1" matches a Bool that
    // is set.
    const bool expectsBool = expected == "true" || expected == "false";
    const double wanted =
        expectsBool ? (expected == "true" ? 1.0 : 0.0) : std::atof(expected.c_str());
    switch (entry.type) {
        case platform::SettingType::Bool:
        case platform::SettingType::Int:
            return static_cast<double>(entry.intValue) == wanted;
        case platform::SettingType::Float:
            // Floats compare as the game stored them: at float precision.
            return static_cast<float>(entry.floatValue) == static_cast<float>(wanted);
    }
    return false;
}

// An empty result means failure; setUp tests for it.
std::string makeTemporaryFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp needs the six X at the very end and overwrites them in place with a unique suffix,
    // hence a writable string of its own and not a literal.
    std::string pattern = (base / "tidyhouse-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// What --screenshot-at asks for, as the two script lines "wait SECONDS" (whole frames, rounded
// up as a wait is) and "screenshot FILE".
Script screenshotScript(double seconds, const std::string& file) {
    Script script;
    script.fileName = "--screenshot-at";
    ScriptCommand wait;
    wait.kind = CommandKind::Frames;
    // Rounding to a millionth of a frame before ceil keeps floating-point noise from costing an
    // extra frame: 6.0000000001 becomes 6, not 7. A real fraction still rounds up: 0.51 s is 30.6
    // frames, so 31.
    wait.count = static_cast<std::int64_t>(
        std::ceil(std::round(seconds * double(kFramesPerSecond) * 1e6) / 1e6));
    ScriptCommand shot;
    shot.kind = CommandKind::Screenshot;
    shot.name = file;
    script.commands = {wait, shot};
    return script;
}

}  // namespace

ScriptPlayer::ScriptPlayer(RunOptions options, Host* host)
    : m_options(std::move(options)), m_host(host) {}

// After a finished run this does nothing, because run has already torn down and left m_writer
// null.
ScriptPlayer::~ScriptPlayer() {
    tearDown();
}

std::string ScriptPlayer::where(const ScriptCommand& command) const {
    if (command.line == 0) return m_script.fileName + ": ";  // made from the command line
    return m_script.fileName + ":" + std::to_string(command.line) + ": ";
}

namespace {

// A signal handler has no player at hand and may portably write little more than this type, so the
// flag is global and frame polls it.
volatile std::sig_atomic_t g_stopSignal = 0;

// The same file, or a file inside the folder (both may not exist yet).
bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent compares the files themselves and so sees through links, but it needs files that
    // exist; otherwise the normalized paths are compared.
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// Compares whole path components, not characters: /d/run/t.txt is inside /d/run, while
// /d/runner/t.txt differs at the third component. The folder itself counts as inside.
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path f = fs::weakly_canonical(file, error);
    const fs::path d = fs::weakly_canonical(folder, error);
    auto fi = f.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
        if (di->empty()) continue;  // the trailing separator of a folder
        if (fi == f.end() || *fi != *di) return false;
    }
    return true;
}

// How the script names an ad unit: by the build's unit name or by its part.
std::optional<std::string> adUnitOf(const std::string& word) {
    // The part and the build's own unit name give the same result, so resolving a name twice does
    // no harm.
    if (word == "banner" || word == build::kBannerUnit) return std::string(build::kBannerUnit);
    if (word == "interstitial" || word == build::kInterstitialUnit)
        return std::string(build::kInterstitialUnit);
    if (word == "rewarded" || word == build::kRewardedUnit)
        return std::string(build::kRewardedUnit);
    return std::nullopt;
}

// Lists the kinds that execute holds back while the app is in the background. A new kind that
// delivers input has to be added, or it would reach the game there.
bool touchesTheGame(CommandKind kind) {
    switch (kind) {
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Tap:
        case CommandKind::Moves:
        case CommandKind::Path:
        case CommandKind::Drag:
        case CommandKind::KeyBack:
        case CommandKind::AdCallback:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ScriptPlayer::noteScene(bool atEnd) {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    // Without a running scene the name is empty, which equals the initial m_scene, so frames
    // before the first scene print nothing.
    const std::string name = scene ? scene->layerClassName() : std::string();
    if (!atEnd && name == m_scene) return;
    m_scene = name;
    // The count rises only through the log sink that setUp installs when there is neither a trace
    // nor --verbose; in the other modes this stays silent. The new scene is remembered even when
    // there is nothing to report.
    if (m_placeholders == 0) return;
    std::cerr << "tidyhouse: " << (name.empty() ? std::string("launch") : name) << ": "
              << m_placeholders << " picture" << (m_placeholders == 1 ? "" : "s")
              << " drawn as placeholders; --verbose lists them\n";
    m_placeholders = 0;
}

void ScriptPlayer::requestStop(int signal) {
    // Only records the signal. The run ends once frame has finished a main loop, so commands that
    // take no frames still complete first.
    g_stopSignal = signal;
}

bool ScriptPlayer::checkNames(std::ostream& err) {
    const platform::NativeMethods& natives = platform::NativeMethods::instance();
    // Stops at the first bad name. The loop variable is a non-const reference because ad names are
    // rewritten in place; the number and order of commands stay as they are, which keeps run's
    // indexes valid.
    for (ScriptCommand& c : m_script.commands) {
        if (c.kind == CommandKind::Native && !natives.has(c.name)) {
            std::string names;
            for (const std::string& name : natives.names())
                names += (names.empty() ? "" : ", ") + name;
            err << where(c) << "'" << c.name
                << "' is not a native method the library offers; it offers: "
                << (names.empty() ? "none" : names) << "\n";
            return false;
        }
        if (c.kind == CommandKind::AdAvailable || c.kind == CommandKind::AdCallback) {
            const std::optional<std::string> unit = adUnitOf(c.name);
            if (!unit) {
                err << where(c) << "'" << c.name
                    << "' is not an ad unit; give banner, interstitial or rewarded (or the "
                       "unit's name: "
                    << build::kBannerUnit << ", " << build::kInterstitialUnit << ", "
                    << build::kRewardedUnit << ")\n";
                return false;
            }
            // The commands that execute carries out after this check pass the build's unit name on
            // to AdMob.
            c.name = *unit;
        }
    }
    return true;
}

bool ScriptPlayer::setUp(std::ostream& err) {
    // A script takes precedence over --screenshot-at. With neither, m_script stays empty and the
    // run launches the game without playing a command.
    if (!m_options.scriptPath.empty()) {
        std::string error;
        auto script = ScriptReader::readFile(m_options.scriptPath, error);
        if (!script) {
            err << error << "\n";
            return false;
        }
        m_script = std::move(*script);
    } else if (!m_options.screenshotPath.empty()) {
        m_script = screenshotScript(m_options.screenshotAtSeconds, m_options.screenshotPath);
    }
    if (!m_options.tracePath.empty()) {
        // Opening the trace empties it: it may not be what the run reads.
        if (!m_options.scriptPath.empty() && m_options.scriptPath != "-" &&
            samePath(m_options.tracePath, m_options.scriptPath)) {
            err << "tidyhouse: --trace '" << m_options.tracePath
                << "' is the script itself; give another file\n";
            return false;
        }
        if (!m_options.dataDir.empty() && isInside(m_options.tracePath, m_options.dataDir)) {
            err << "tidyhouse: --trace '" << m_options.tracePath
                << "' is inside the --data folder '" << m_options.dataDir
                << "'; give a file elsewhere\n";
            return false;
        }
        // Cleared so that a leftover error from an earlier call can't appear as the reason; if the
        // open sets none, the message goes without one.
        errno = 0;
        auto file = std::make_unique<std::ofstream>(m_options.tracePath, std::ios::binary);
        if (!*file) {
            err << "tidyhouse: cannot write the trace to '" << m_options.tracePath << "'"
                << (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()) << "\n";
            return false;
        }
        m_traceFile = std::move(file);
        m_writer = std::make_unique<TraceWriter>(*m_traceFile);
    } else {
        // A stream without a buffer discards what is written, so m_writer is never null after this
        // point and frame can use it unconditionally. Such a stream is in a failed state from the
        // start, which is why run checks for write errors only when a trace path was given.
        m_traceFile = std::make_unique<std::ostream>(nullptr);  // goes nowhere
        m_writer = std::make_unique<TraceWriter>(*m_traceFile);
    }

    if (std::error_code error;
        !m_options.resourcesDir.empty() && !fs::is_directory(m_options.resourcesDir, error)) {
        err << "tidyhouse: --resources '" << m_options.resourcesDir << "' is not a folder\n";
        return false;
    }
    m_dataDir = m_options.dataDir;
    if (m_dataDir.empty()) {
        m_dataDir = makeTemporaryFolder();
        // Marks only a folder made here for deletion; one given with --data is kept. The folder is
        // made after m_writer, which tearDown relies on as its sign that there is something to
        // undo.
        m_removeDataDir = !m_dataDir.empty();
        if (m_dataDir.empty()) {
            err << "tidyhouse: cannot make a temporary data folder\n";
            return false;
        }
    }

    // The order matters: the trace first so that nothing is missed, then the services the
    // game reads at launch.
    platform::setTraceObserver(m_writer.get());
    // With a trace, log lines are kept off standard error. With --verbose and no trace, no sink is
    // set here and the platform's own handling stays.
    if (!m_options.tracePath.empty()) {
        platform::setLogSink([](platform::LogChannel, const std::string&) {});
    } else if (!m_options.verbose) {
        // A missing picture is one line each in the trace; on standard error the pictures a
        // scene lacks are counted into one line (see noteScene).
        platform::setLogSink([this](platform::LogChannel, const std::string& text) {
            if (text.find(" placeholder") != std::string::npos &&
                (text.rfind("TextureCache: picture ", 0) == 0 ||
                 text.rfind("Image: picture ", 0) == 0)) {
                ++m_placeholders;
                return;
            }
            std::cerr << text << "\n";
        });
    }
    // Random numbers and wall clock start from the options and not from the machine, so the same
    // script can be repeated with the same result.
    platform::seedRandom(m_options.seed);
    platform::setFakeWallClock(m_options.clockSeconds);
    // Has to be open before run carries out the leading set lines, which write into it.
    platform::SettingsStore::instance().open((fs::path(m_dataDir) / kSettingsFile).string());
    const fs::path source = TIDYHOUSE_SOURCE_DIR;
    platform::Resources::instance().setRoot(
        m_options.resourcesDir.empty() ? (source / "resources").string() : m_options.resourcesDir);
    if (std::error_code error; fs::exists(source / "assets" / "pictures.tsv", error))
        platform::Resources::instance().loadPictureTable(
            (source / "assets" / "pictures.tsv").string());
    // The host's servicesReady comes later and may install a backend; clearing it after that call
    // would silence the host.
    platform::AudioEngine::instance().setBackend(nullptr);
    platform::AdMob::instance().reset();
    defineDefaultJavaMethods();
    platform::GLView::setDefaultFrameSize(platform::Size(
        static_cast<float>(m_options.windowWidth), static_cast<float>(m_options.windowHeight)));
    return true;
}

void ScriptPlayer::defineDefaultJavaMethods() {
    platform::JavaActivity& activity = platform::JavaActivity::instance();
    // Drops methods left by an earlier setup in the same process. The script's own java lines run
    // after this and change the answers from there.
    activity.clear();
    // Under the one class path the game is built with: a lookup with any other path finds
    // nothing, as on the phone.
    for (const auto& method : kDefaultJavaMethods) {
        // The int argument is ignored: a method gives the same answer on each call.
        const bool answer = method.answer;
        activity.define(build::kActivityClassPath, method.name, method.signature,
                        [answer](int) { return answer; });
    }
}

void ScriptPlayer::tearDown() {
    // Null either before setUp got as far as the writer, when no temporary folder exists yet, or
    // after an earlier teardown. That makes a second call harmless.
    if (!m_writer) return;
    // The session ends first, while the writer and data folder still exist. Then the writer goes
    // before the stream it was built on, and the folder last.
    m_session.tearDown();
    if (m_traceFile) m_traceFile->flush();
    m_writer.reset();
    m_traceFile.reset();
    if (m_removeDataDir) {
        std::error_code error;
        // The error_code form doesn't throw on a file system error, which matters because the
        // destructor comes through here.
        fs::remove_all(m_dataDir, error);
    }
}

void ScriptPlayer::frame(std::int64_t count) {
    platform::Director* director = platform::Director::getInstance();
    for (std::int64_t i = 0; i < count; ++i) {
        // Numbering starts at 1 and continues across commands. It is set before the main loop so
        // that what the frame traces carries its own number.
        m_writer->setFrame(++m_frame);
        director->mainLoop();
        // The fake wall clock runs with the simulated time, one second every 60 frames.
        if (m_frame % kFramesPerSecond == 0) platform::advanceFakeWallClock(1);
        noteScene(false);
        // A signal takes precedence over the host, whose frameDone isn't called for this frame.
        if (g_stopSignal != 0) {
            m_stopSignal = g_stopSignal;
            m_stopped = true;
            return;
        }
        if (m_host && !m_host->frameDone(m_frame)) {
            m_stopped = true;
            return;
        }
    }
}

bool ScriptPlayer::expectSetting(const ScriptCommand& command) {
    // Held in a local because findEntry returns a pointer into it, used until the end of the
    // method.
    const auto entries = platform::SettingsStore::instance().entries();
    const platform::SettingEntry* entry = findEntry(entries, command.name);
    // An absent key fails even when false or 0 is expected; it isn't read as a default.
    if (!entry) {
        m_failure = where(command) + "expect setting " + command.name + " " + command.answer +
                    ": the key is not stored";
        return false;
    }
    if (matches(*entry, command.answer)) return true;
    m_failure = where(command) + "expect setting " + command.name + " " + command.answer +
                ": stored " + platform::settingTypeName(entry->type) + " " +
                platform::settingValueText(*entry);
    return false;
}

bool ScriptPlayer::expectScene(const ScriptCommand& command) {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    const std::string running = scene ? scene->layerClassName() : std::string();
    if (running == command.name) return true;
    m_failure = where(command) + "expect scene " + command.name + ": the running scene is " +
                (scene ? "'" + running + "'" : std::string("none"));
    return false;
}

// True doesn't mean the script may go on: a command cut short by the host or a signal also returns
// true, and the caller has to look at m_stopped.
bool ScriptPlayer::execute(const ScriptCommand& c) {
    platform::EventDispatcher& touches = *platform::Director::getInstance()->getEventDispatcher();
    platform::SettingsStore& store = platform::SettingsStore::instance();
    if (m_inBackground && touchesTheGame(c.kind)) {
        // A phone sends an app in the background no touches, keys or ad callbacks; the time
        // the line takes still passes.
        if (!m_droppedNoted) {
            // Logged once per stretch in the background; the Background command rearms it.
            platform::logLine(platform::LogChannel::Debug,
                              where(c) +
                                  "the app is in the background: touches, keys and ad "
                                  "callbacks are not delivered until the next foreground line");
            m_droppedNoted = true;
        }
        // Spends as many frames as the command would in the foreground, so later lines keep their
        // frame numbers. A drag with count 10 takes 11: one after the touch down and ten for the
        // moves. Single touches, the back key and ad callbacks take none.
        frame(c.kind == CommandKind::Tap                                    ? 1
              : c.kind == CommandKind::Drag                                 ? c.count + 1
              : c.kind == CommandKind::Moves || c.kind == CommandKind::Path ? c.count
                                                                            : 0);
        return true;
    }
    switch (c.kind) {
        case CommandKind::Frames:
            frame(c.count);
            break;
        case CommandKind::Down:
            // Takes no frame itself; the same holds for a single move or up. Time passes only
            // through a later command.
            touches.touchDownDesign(c.touchId, Vec2(c.x1, c.y1));
            break;
        case CommandKind::Move:
            touches.touchMoveDesign(c.touchId, Vec2(c.x1, c.y1));
            break;
        case CommandKind::Up:
            touches.touchUpDesign(c.touchId, Vec2(c.x1, c.y1));
            break;
        case CommandKind::Tap:
            touches.touchDownDesign(c.touchId, Vec2(c.x1, c.y1));
            // Lets the game run once with the finger down. The up follows even if this frame ended
            // the run, so the finger isn't left down.
            frame();
            touches.touchUpDesign(c.touchId, Vec2(c.x1, c.y1));
            break;
        case CommandKind::Moves:
            // frame returns early on a stop but can't end this loop, hence the test of m_stopped;
            // without it each remaining pass would send a move and run another frame.
            for (std::int64_t i = 0; i < c.count && !m_stopped; ++i) {
                touches.touchMoveDesign(c.touchId, Vec2(c.x1, c.y1));
                frame();
            }
            break;
        case CommandKind::Path:
        case CommandKind::Drag: {
            if (c.kind == CommandKind::Drag) {
                touches.touchDownDesign(c.touchId, Vec2(c.x1, c.y1));
                frame();
            }
            // Starts at 1, so the first move is already one step along: from x 100 to 200 with
            // count 4 the moves land on 125, 150, 175 and 200. With count 0 the loop is skipped
            // and nothing is divided by zero.
            for (std::int64_t i = 1; i <= c.count && !m_stopped; ++i) {
                const float share = static_cast<float>(i) / static_cast<float>(c.count);
                // The last event lands exactly on the second point.
                const Vec2 at =
                    i == c.count ? Vec2(c.x2, c.y2)
                                 : Vec2(c.x1 + (c.x2 - c.x1) * share, c.y1 + (c.y2 - c.y1) * share);
                touches.touchMoveDesign(c.touchId, at);
                frame();
            }
            // Sent even after a stop, at the second point, wherever the moves had got to.
            if (c.kind == CommandKind::Drag) touches.touchUpDesign(c.touchId, Vec2(c.x2, c.y2));
            break;
        }
        case CommandKind::KeyBack:
            touches.keyPressed(platform::KeyCode::Back);
            touches.keyReleased(platform::KeyCode::Back);
            break;
        case CommandKind::Background:
            // From here on execute drops input until a Foreground command, though frames still run
            // and the clock still moves.
            m_inBackground = true;
            m_droppedNoted = false;
            if (auto* app = platform::Application::getInstance())
                app->applicationDidEnterBackground();
            break;
        case CommandKind::Foreground:
            m_inBackground = false;
            if (auto* app = platform::Application::getInstance())
                app->applicationWillEnterForeground();
            break;
        case CommandKind::ClockSet:
            platform::setFakeWallClock(c.seconds);
            break;
        case CommandKind::ClockAdvance:
            platform::advanceFakeWallClock(c.seconds);
            break;
        case CommandKind::Java:
            // "missing" removes the method, so a lookup fails, which differs from answering false.
            // Of the other words only "true" gives true; "false" and "void" both give false.
            if (c.answer == "missing") {
                platform::JavaActivity::instance().undefine(build::kActivityClassPath, c.name,
                                                            c.signature);
            } else {
                const bool answer = c.answer == "true";
                platform::JavaActivity::instance().define(build::kActivityClassPath, c.name,
                                                          c.signature,
                                                          [answer](int) { return answer; });
            }
            break;
        case CommandKind::Native:
            // checkNames has already passed this name after the launch; a method gone since then
            // is logged and doesn't fail the run.
            if (platform::NativeMethods::instance().has(c.name)) {
                platform::NativeMethods::instance().call(c.name);
            } else {
                platform::logLine(platform::LogChannel::Debug,
                                  "native " + c.name + ": the library offers no such method");
            }
            break;
        case CommandKind::AdAvailable:
            platform::AdMob::instance().setAvailable(c.name, c.flag);
            break;
        case CommandKind::AdCallback:
            platform::AdMob::instance().deliver(c.name, adCallbackOf(c.answer));
            break;
        case CommandKind::AdBannerHeight:
            platform::AdMob::instance().setBannerHeight(static_cast<int>(c.count));
            break;
        case CommandKind::Set:
            switch (c.setting.type) {
                case platform::SettingType::Bool:
                    // A Bool travels in intValue, where nonzero means true.
                    store.setBool(c.name, c.setting.intValue != 0);
                    break;
                case platform::SettingType::Int:
                    store.setInt(c.name, static_cast<int>(c.setting.intValue));
                    break;
                case platform::SettingType::Float:
                    store.setFloat(c.name, static_cast<float>(c.setting.floatValue));
                    break;
            }
            // A fixture is stored as if written long ago.
            store.flush();
            break;
        case CommandKind::Screenshot: {
            // A picture asked for and not written fails the run, as a failed expect does.
            std::string why;
            if (!platform::saveScreenshot(c.name, m_options.renderScale, &why)) {
                m_failure = where(c) + "screenshot " + c.name + ": " + why;
                return false;
            }
            break;
        }
        case CommandKind::ExpectSetting:
            return expectSetting(c);
        case CommandKind::ExpectScene:
            return expectScene(c);
    }
    return true;
}

int ScriptPlayer::run(std::ostream& out, std::ostream& err) {
    if (!setUp(err)) {
        tearDown();
        return kExitBadInput;
    }
    // A reference to the vector that checkNames edits, so the main loop sees the resolved ad
    // names.
    const auto& commands = m_script.commands;
    std::size_t firstRunning = 0;
    while (firstRunning < commands.size() && !startsTheRun(commands[firstRunning].kind))
        ++firstRunning;
    // Screenshots and expects in this stretch are passed over here and played by the main loop.
    for (std::size_t i = 0; i < firstRunning; ++i)
        if (isHostSetup(commands[i].kind)) execute(commands[i]);
    // Comes after the leading setup lines and before the launch, so the host finds the script's
    // settings and clock in place.
    if (m_host) m_host->servicesReady();
    m_session.launch();
    // The library's native methods are known once the game has started.
    if (!checkNames(err)) {
        tearDown();
        return kExitBadInput;
    }
    int status = kExitDone;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i < firstRunning && isHostSetup(commands[i].kind)) continue;  // done before launch
        // Tested before m_stopped: a failed expect decides the exit status, and only the first
        // failure is reported.
        if (!execute(commands[i])) {
            err << m_failure << "\n";
            status = kExitExpectFailed;
            break;
        }
        if (m_stopped) {
            if (m_stopSignal != 0) {
                err << where(commands[i]) << "stopped by "
                    << (m_stopSignal == SIGINT ? "SIGINT" : "SIGTERM")
                    << "; the rest is not played\n";
                // The shell convention for a death by signal: SIGINT (2) gives 130 and SIGTERM
                // (15) gives 143. A stop by the host leaves the status at done.
                status = 128 + m_stopSignal;
            } else {
                err << where(commands[i]) << "the run was ended here; the rest is not played\n";
            }
            break;
        }
    }
    if (m_writer && !m_options.tracePath.empty()) {
        // A trace that could not be written whole (a full disk) fails the run.
        errno = 0;
        // Buffered output may meet a full disk only now, so the stream is flushed before its state
        // is tested. An earlier failure keeps its status and this message is left out.
        m_traceFile->flush();
        if (!*m_traceFile && status == kExitDone) {
            err << "tidyhouse: cannot write the trace to '" << m_options.tracePath << "' ("
                << (errno ? std::strerror(errno) : "write failed") << ")\n";
            status = kExitExpectFailed;
        }
    }
    // Needs the running scene, so it comes before tearDown.
    noteScene(true);
    // Printed after failed or stopped runs too, and before tearDown, which may delete the data
    // folder.
    if (m_options.dumpSettings) {
        for (const auto& entry : platform::SettingsStore::instance().entries())
            out << entry.key << " " << platform::settingTypeName(entry.type) << " "
                << platform::settingValueText(entry) << "\n";
    }
    tearDown();
    return status;
}

}  // namespace hosts
