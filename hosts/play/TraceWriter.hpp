#pragma once
// Writes what the platform reports as JSON lines: keys t (simulated seconds, 3 decimals), f
// (frame number), ev, then the event's own fields, always in the same order.
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/Trace.hpp"

namespace hosts {

class TraceWriter : public platform::TraceObserver {
public:
    explicit TraceWriter(std::ostream& out) : m_out(out) {}

    // The frame now running (or last run); events are stamped with it.
    void setFrame(std::uint64_t frame) { m_frame = frame; }
    std::uint64_t frame() const { return m_frame; }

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

    // JSON text of a string (quoted and escaped; bytes that are not UTF-8 become U+FFFD).
    static std::string quote(const std::string& text);
    // Shortest text that reads back as the same float; null when not finite.
    static std::string number(float value);

private:
    // Starts a line with t, f and ev; fields follow as ,"key":value; end() closes it.
    std::string begin(const char* event) const;
    void end(std::string& line);

    std::ostream& m_out;
    std::uint64_t m_frame = 0;
};

}  // namespace hosts
