/*
 * Flattens each report into one line of space-separated words, the kind first, and appends it to a
 * shared list, so the order between different kinds of report is kept. Scene changes and log texts
 * are also stored in lists of their own, which spare tests from splitting lines. linesOf selects
 * by the first word, so the words written here are what tests compare against.
 */
#include "tests/support/TraceRecorder.hpp"

#include <cstdio>

namespace testsupport {

namespace {

// Shortest form of a number that reads back the same ("1", "0.03").
std::string number(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so the float nearest to 0.03
    // prints as 0.03 and not as 0.0299999993.
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

const char* yesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The kind must be the whole first word: "setting" does not match "settingBool sound true". A line
// equal to the kind also counts, which is how "settingsFlushed", written without fields, is found.
// The size comparison comes first so that the character after the kind is read only when there is
// one.
std::vector<std::string> TraceRecorder::linesOf(const std::string& kind) const {
    std::vector<std::string> found;
    for (const std::string& line : m_lines) {
        if (line.compare(0, kind.size(), kind) == 0 &&
            (line.size() == kind.size() || line[kind.size()] == ' ')) {
            found.push_back(line);
        }
    }
    return found;
}

// All three lists are emptied together, so that the scene and log lists keep matching the lines.
void TraceRecorder::clear() {
    m_lines.clear();
    m_scenes.clear();
    m_logs.clear();
}

void TraceRecorder::sceneChanged(const std::string& layerClass, int depth) {
    m_scenes.emplace_back(layerClass, depth);
    m_lines.push_back("sceneChanged " + layerClass + " " + std::to_string(depth));
}

void TraceRecorder::transitionStarted(const std::string& kind, float seconds,
                                      const std::string& toLayerClass) {
    m_lines.push_back("transitionStarted " + kind + " " + number(seconds) + " " + toLayerClass);
}

void TraceRecorder::music(const std::string& op, const std::string& name, bool loop) {
    m_lines.push_back("music " + op + " " + name + " " + yesNo(loop));
}

void TraceRecorder::volume(const std::string& channel, float value) {
    m_lines.push_back("volume " + channel + " " + number(value));
}

void TraceRecorder::effect(const std::string& op, const std::string& name, bool loop, unsigned id) {
    m_lines.push_back("effect " + op + " " + name + " " + yesNo(loop) + " " + std::to_string(id));
}

void TraceRecorder::settingBool(const std::string& key, bool value) {
    m_lines.push_back("settingBool " + key + " " + yesNo(value));
}

void TraceRecorder::settingInt(const std::string& key, int value) {
    m_lines.push_back("settingInt " + key + " " + std::to_string(value));
}

void TraceRecorder::settingFloat(const std::string& key, float value) {
    m_lines.push_back("settingFloat " + key + " " + number(value));
}

void TraceRecorder::settingsFlushed() {
    m_lines.push_back("settingsFlushed");
}

// The result goes last, so spaces inside it do not shift the fields before it.
void TraceRecorder::javaCall(const std::string& method, const std::string& signature, bool found,
                             const std::string& result) {
    m_lines.push_back("javaCall " + method + " " + signature + " " + yesNo(found) + " " + result);
}

void TraceRecorder::adCall(const std::string& target, const std::string& call) {
    m_lines.push_back("adCall " + target + " " + call);
}

void TraceRecorder::urlOpened(const std::string& address) {
    m_lines.push_back("urlOpened " + address);
}

// The plain text goes to the log list, while the line's first word is "log", which is the kind to
// pass to linesOf.
void TraceRecorder::logLine(const std::string& text) {
    m_logs.push_back(text);
    m_lines.push_back("log " + text);
}

void TraceRecorder::dispatchEnabled(bool enabled) {
    // The std::string is needed because two C strings cannot be joined with +.
    m_lines.push_back(std::string("dispatchEnabled ") + yesNo(enabled));
}

}  // namespace testsupport
