/*
 * Formats log lines and sends them all through logLine, which passes each one to the replaceable
 * sink and then to the trace observer. The sink sits in a function-local static, so it is ready
 * even for a call made during static initialisation.
 */
#include "platform/core/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/Trace.hpp"

namespace platform {

namespace {

void writeToStandardError(LogChannel /*channel*/, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

LogSink& currentSink() {
    static LogSink sink = writeToStandardError;
    return sink;
}

// Logcat's letter for an Android priority (2 verbose ... 7 fatal).
char priorityLetter(int priority) {
    // The two leading question marks make the priority itself the index: 3 gives D, 6 gives E.
    static constexpr char kLetters[] = "??VDIWEF";
    return priority >= 2 && priority <= 7 ? kLetters[priority] : '?';
}

}  // namespace

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, and it reads a copy because a va_list cannot be walked twice.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A formatting error gives a negative length and, like an empty result, still logs an empty
    // line.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    logLine(LogChannel::Debug, text);
}

void logLine(LogChannel channel, const std::string& text) {
    if (currentSink()) currentSink()(channel, text);
    trace().logLine(text);
}

void androidLog(int priority, const char* tag, const char* text) {
    std::string line;
    line += priorityLetter(priority);
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    line += text ? text : "";
    logLine(LogChannel::Android, line);
}

void setLogSink(LogSink sink) {
    currentSink() = sink ? std::move(sink) : LogSink(writeToStandardError);
}

}  // namespace platform
