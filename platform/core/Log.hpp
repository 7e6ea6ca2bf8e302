#pragma once
// The log sink: the engine's debug log, standard output and the Android log all end here.
#include <functional>
#include <string>

namespace platform {

enum class LogChannel { Debug, Stdout, Android };

// printf-style line to the engine's debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(LogChannel channel, const std::string& text);
// Android log line with priority (3 = debug) and tag.
void androidLog(int priority, const char* tag, const char* text);

// Where log lines go; the default writes them to standard error.
using LogSink = std::function<void(LogChannel, const std::string&)>;
void setLogSink(LogSink sink);

}  // namespace platform
