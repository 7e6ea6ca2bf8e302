/*
 * Picks events and fields out of the trace by plain text search rather than by parsing JSON. The
 * field readers and sceneNames match a quoted key directly followed by its colon and value, so
 * they rely on a trace written without spaces there.
 */
#include "tests/support/RunnerTrace.hpp"

#include <cstdlib>
#include <sstream>
#include <utility>

namespace testsupport {

std::vector<std::string> traceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> found;
    for (std::string& line : traceLines(text)) {
        if (line.find(needle) != std::string::npos) found.push_back(std::move(line));
    }
    return found;
}

std::vector<std::string> sceneNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        if (line.find("\"ev\":\"scene\"") != std::string::npos)
            names.push_back(stringField(line, "name"));
    }
    return names;
}

// The value runs to the next quote, or to the end of the line when none follows.
std::string stringField(const std::string& line, const std::string& key) {
    const std::string opening = "\"" + key + "\":\"";
    const std::size_t at = line.find(opening);
    if (at == std::string::npos) return {};
    const std::size_t from = at + opening.size();
    return line.substr(from, line.find('"', from) - from);
}

// atof stops at the first character that cannot belong to a number, so 4.100,"f":246 reads as 4.1.
double numberField(const std::string& line, const std::string& key) {
    const std::string opening = "\"" + key + "\":";
    const std::size_t at = line.find(opening);
    return at == std::string::npos ? 0 : std::atof(line.c_str() + at + opening.size());
}

}  // namespace testsupport
