#pragma once
// A trace observer for tests: every report becomes one readable line, in order, e.g.
// "sceneChanged RoomClean_View1 1", "transitionStarted fade 1 LevelScreen", "log text".
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Trace.hpp"

namespace testsupport {

class TraceRecorder : public platform::TraceObserver {
public:
    const std::vector<std::string>& lines() const { return m_lines; }
    // Only the lines that start with the given word ("sceneChanged", "log", "effect" ...).
    std::vector<std::string> linesOf(const std::string& kind) const;
    // (layer class, stack depth) of every scene that became the running one.
    const std::vector<std::pair<std::string, int>>& sceneChanges() const { return m_scenes; }
    const std::vector<std::string>& logLines() const { return m_logs; }
    void clear();

    void sceneChanged(const std::string& layerClass, int depth) override;
    void transitionStarted(const std::string& kind, float seconds,
                           const std::string& toLayerClass) override;
    void music(const std::string& op, const std::string& name, bool loop) override;
    void volume(const std::string& channel, float value) override;
    void effect(const std::string& op, const std::string& name, bool loop, unsigned id) override;
    void settingBool(const std::string& key, bool value) override;
    void settingInt(const std::string& key, int value) override;
    void settingFloat(const std::string& key, float value) override;
    void settingsFlushed() override;
    void javaCall(const std::string& method, const std::string& signature, bool found,
                  const std::string& result) override;
    void adCall(const std::string& target, const std::string& call) override;
    void urlOpened(const std::string& address) override;
    void logLine(const std::string& text) override;
    void dispatchEnabled(bool enabled) override;

private:
    std::vector<std::string> m_lines;
    std::vector<std::pair<std::string, int>> m_scenes;
    std::vector<std::string> m_logs;
};

}  // namespace testsupport
