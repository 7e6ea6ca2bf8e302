/*
 * Writes each reported event as one JSON object on a line of its own. Every event method follows
 * the same path: begin() opens the object with the time and frame, the method appends its fields,
 * and end() closes it and sends it to the stream. Text from outside passes through quote() and
 * floats through number(), which keeps each line valid JSON whatever the values are. The time
 * comes from the frame last given to setFrame, not from a clock, so setFrame must be called before
 * the events of a frame are reported.
 */
#include "hosts/play/TraceWriter.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "BuildSettings.hpp"

namespace hosts {

namespace {

// Whole-number type, so that the time in begin() is worked out without floating-point drift.
constexpr std::uint64_t kFramesPerSecond = 60;

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t utf8Length(const std::string& text, std::size_t i) {
    // Leads 0x80 to 0xc1 and those above 0xf4 cannot start a valid sequence and give 0. ASCII
    // gives 0 too; quote() deals with it before calling.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, minimum = 0x80, code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, minimum = 0x800, code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // Must precede the loop, which reads text[i + k] without another check. A sequence cut off by
    // the end of the text counts as invalid.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0u) != 0x80u) return 0;
        // Each following byte adds six bits: for e2 82 ac the code grows from 0x2 to 0x82 to
        // 0x20ac.
        code = (code << 6) | (next & 0x3fu);
    }
    // The minimum refuses a character written with more bytes than it needs, such as e0 80 80. The
    // other tests refuse f4 90 80 80, which is past the last code point, and ed a0 80, which is
    // half of a surrogate pair.
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

// Walks the bytes once. Valid UTF-8 is copied unchanged, and characters that would break the
// string or the line are escaped.
std::string TraceWriter::quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            // The escape is six characters and a closing zero, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            const std::size_t length = utf8Length(text, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
                continue;
            }
            out.append(text, i, length);
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string TraceWriter::number(float value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is always a point. It writes no closing
    // zero, which is why the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TraceWriter::begin(const char* event) const {
    // Milliseconds of simulated time, rounded to the nearest.
    const std::uint64_t millis = (m_frame * 1000 + kFramesPerSecond / 2) / kFramesPerSecond;
    // snprintf cuts whatever does not fit, so event names must stay short. The name is also
    // written without escaping; the callers here pass plain literals.
    char head[96];
    // Frame 1 gives (1000 + 30) / 60 = 17 and prints 0.017; frame 90 gives 1500 and prints 1.500.
    // The %03 keeps the leading zeros of the milliseconds.
    std::snprintf(head, sizeof head, "{\"t\":%llu.%03llu,\"f\":%llu,\"ev\":\"%s\"",
                  static_cast<unsigned long long>(millis / 1000),
                  static_cast<unsigned long long>(millis % 1000),
                  static_cast<unsigned long long>(m_frame), event);
    return head;
}

void TraceWriter::end(std::string& line) {
    line += "}\n";
    // The line goes out in one piece and is not flushed here, so when it reaches its destination
    // depends on the stream.
    m_out << line;
}

void TraceWriter::sceneChanged(const std::string& layerClass, int depth) {
    std::string line = begin("scene");
    line += ",\"name\":" + quote(layerClass) + ",\"depth\":" + std::to_string(depth);
    end(line);
}

void TraceWriter::transitionStarted(const std::string& kind, float seconds,
                                    const std::string& toLayerClass) {
    std::string line = begin("transition");
    line += ",\"kind\":" + quote(kind) + ",\"seconds\":" + number(seconds) +
            ",\"to\":" + quote(toLayerClass);
    end(line);
}

void TraceWriter::music(const std::string& op, const std::string& name, bool loop) {
    std::string line = begin("music");
    line += ",\"op\":" + quote(op) + ",\"name\":" + quote(name) +
            ",\"loop\":" + (loop ? "true" : "false");
    end(line);
}

void TraceWriter::volume(const std::string& channel, float value) {
    std::string line = begin("volume");
    line += ",\"channel\":" + quote(channel) + ",\"value\":" + number(value);
    end(line);
}

void TraceWriter::effect(const std::string& op, const std::string& name, bool loop, unsigned id) {
    std::string line = begin("effect");
    line += ",\"op\":" + quote(op) + ",\"name\":" + quote(name) +
            ",\"loop\":" + (loop ? "true" : "false") + ",\"id\":" + std::to_string(id);
    end(line);
}

void TraceWriter::settingBool(const std::string& key, bool value) {
    std::string line = begin("setting");
    line += ",\"key\":" + quote(key) + ",\"type\":\"bool\",\"value\":" + (value ? "true" : "false");
    end(line);
}

void TraceWriter::settingInt(const std::string& key, int value) {
    std::string line = begin("setting");
    line += ",\"key\":" + quote(key) + ",\"type\":\"int\",\"value\":" + std::to_string(value);
    end(line);
}

void TraceWriter::settingFloat(const std::string& key, float value) {
    std::string line = begin("setting");
    line += ",\"key\":" + quote(key) + ",\"type\":\"float\",\"value\":" + number(value);
    end(line);
}

void TraceWriter::settingsFlushed() {
    std::string line = begin("flush");
    end(line);
}

// result is written as a JSON string even when it reads true or false, so a reader must compare
// text.
void TraceWriter::javaCall(const std::string& method, const std::string& signature, bool found,
                           const std::string& result) {
    std::string line = begin("java");
    line += ",\"method\":" + quote(method) + ",\"signature\":" + quote(signature) +
            ",\"found\":" + (found ? "true" : "false") + ",\"result\":" + quote(result);
    end(line);
}

void TraceWriter::adCall(const std::string& target, const std::string& call) {
    // The ad units are build settings, kept out of traces: a unit is named by its part. The
    // plug-ins' modules and the unnamed banner-height question keep their names.
    const bool unit =
        !target.empty() && target != "admob" && target != "unityads" && target != "common";
    // A target that is none of the known units becomes "other", so an unexpected unit does not
    // reach the trace either.
    const std::string written = !unit                                ? target
                                : target == build::kBannerUnit       ? "banner"
                                : target == build::kInterstitialUnit ? "interstitial"
                                : target == build::kRewardedUnit     ? "rewarded"
                                                                     : "other";
    std::string line = begin("ad");
    line += ",\"target\":" + quote(written) + ",\"call\":" + quote(call);
    end(line);
}

// As with ad units, an address that matches no setting is reduced to "other" and its text is not
// written.
void TraceWriter::urlOpened(const std::string& address) {
    // The addresses are build settings, kept out of traces: the line names the page.
    const char* page = address == build::kStoreUrl       ? "store"
                       : address == build::kDeveloperUrl ? "developer"
                       : address == build::kPrivacyUrl   ? "privacy"
                                                         : "other";
    std::string line = begin("url");
    line += ",\"page\":" + quote(page);
    end(line);
}

// quote() escapes newlines, so a log text of several lines still takes one line of the trace.
void TraceWriter::logLine(const std::string& text) {
    std::string line = begin("log");
    line += ",\"text\":" + quote(text);
    end(line);
}

void TraceWriter::dispatchEnabled(bool enabled) {
    std::string line = begin("dispatch");
    // The std::string is needed because two character pointers cannot be joined with +.
    line += std::string(",\"enabled\":") + (enabled ? "true" : "false");
    end(line);
}

}  // namespace hosts
