#pragma once
// What the shell's tests share: the game's own process-wide state reset beside the platform's
// (the harness resets the platform), and a launch as the start hook and the host make it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GameApplication.hpp"
#include "game/app/Globals.hpp"
#include "game/bridge/AdNetwork.hpp"
#include "game/screens/SceneFlow.hpp"
#include "platform/Platform.hpp"
#include "tests/support/Harness.hpp"

namespace shelltest {

inline void resetGame() {
    resetGlobals();
    SceneFlow::reset();
    AdNetwork::getInstance()->reset();
}

// A harness with the game's state reset; launch() runs the application's launch sequence and
// one frame, after which the splash screen is running.
class Shell {
public:
    explicit Shell(platform::Size window = platform::Size(640, 1136))
        : m_harness(std::make_unique<testsupport::Harness>(window)) {
        resetGame();
    }
    ~Shell() {
        m_app.reset();
        m_harness.reset();
        resetGame();
    }

    testsupport::Harness& h() { return *m_harness; }
    GameApplication& app() { return *m_app; }

    void launch() {
        m_app = std::make_unique<GameApplication>();
        m_app->initGLContextAttrs();
        m_app->applicationDidFinishLaunching();
        m_harness->tick();
    }

    // Runs frames for `seconds`, stamping every new trace line with the simulated time of the
    // frame that produced it (lines made between frames get the time of the frame before).
    void runFor(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            stamp();
            m_harness->tick();
            stamp();
        }
    }
    // The simulated time of the first stamped line that starts with prefix, or -1.
    double timeOf(const std::string& prefix) {
        stamp();
        for (const auto& [time, line] : m_timeline)
            if (line.rfind(prefix, 0) == 0) return time;
        return -1;
    }
    int countOf(const std::string& prefix) {
        stamp();
        int n = 0;
        for (const auto& entry : m_timeline)
            if (entry.second.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Forgets the stamped lines (the trace keeps its own).
    void clearTimeline() {
        stamp();
        m_timeline.clear();
    }

    // The class of the running scene's layer ("" when none).
    std::string running() const {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        return scene != nullptr ? scene->layerClassName() : std::string();
    }

    // Runs frames until the running scene's layer is of the given class, at most `seconds`.
    bool waitFor(const std::string& layerClass, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (running() == layerClass && !platform::Director::getInstance()->isInTransition())
                return true;
            m_harness->tick();
        }
        return running() == layerClass;
    }

    // The first layer of the running scene, as T (nullptr when it is another class).
    template <class T>
    T* layer() const {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

private:
    void stamp() {
        const auto& lines = m_harness->trace().lines();
        if (lines.size() < m_stamped) m_stamped = 0;  // the trace was cleared
        for (; m_stamped < lines.size(); ++m_stamped)
            m_timeline.emplace_back(m_harness->simulatedSeconds(), lines[m_stamped]);
    }

    std::unique_ptr<testsupport::Harness> m_harness;
    std::vector<std::pair<double, std::string>> m_timeline;
    std::size_t m_stamped = 0;
    std::unique_ptr<GameApplication> m_app;
};

// Lines of the trace that start with one of the given words, in order.
inline std::vector<std::string> linesOf(const testsupport::TraceRecorder& trace,
                                        const std::vector<std::string>& kinds) {
    std::vector<std::string> found;
    for (const std::string& line : trace.lines()) {
        for (const std::string& kind : kinds) {
            if (line.compare(0, kind.size(), kind) == 0 &&
                (line.size() == kind.size() || line[kind.size()] == ' ')) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

}  // namespace shelltest
