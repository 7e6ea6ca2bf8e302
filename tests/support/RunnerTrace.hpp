#pragma once
// Reading the runner's JSON-lines trace in tests: one event a line, keys t (seconds), f
// (frame), ev, then the event's own fields, e.g.
// {"t":4.100,"f":246,"ev":"scene","name":"MainScreen","depth":1}.
#include <string>
#include <vector>

namespace testsupport {

// The trace cut into its lines, without the line ends.
std::vector<std::string> traceLines(const std::string& text);
// The lines of the trace that hold `needle`, in order.
std::vector<std::string> linesWith(const std::string& text, const std::string& needle);
// The layer classes of the scene events, in the order the scenes ran.
std::vector<std::string> sceneNames(const std::vector<std::string>& lines);
// The text of the line's string field `key` (MainScreen for "name" above); empty without one.
std::string stringField(const std::string& line, const std::string& key);
// The line's number field `key` (4.1 for "t" above); 0 without one.
double numberField(const std::string& line, const std::string& key);

}  // namespace testsupport
