#pragma once
// Reads a run script: one command a line, '#' starts a comment. Any bytes either parse or give
// one "FILE:LINE: what is wrong" message.
#include <optional>
#include <string>
#include <string_view>

#include "hosts/play/ScriptCommand.hpp"

namespace hosts {

class ScriptReader {
public:
    // Longest wait or frame count one line may ask for: a day of frames.
    static constexpr std::int64_t kMaxFrames = 24LL * 60 * 60 * 60;
    // Most events one moves/path/drag line may make.
    static constexpr std::int64_t kMaxEvents = 100000;
    // Touch points beyond this many design units from the origin are refused.
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr int kMaxTouchId = 9;
    // Largest script file read: far beyond any playthrough, short of what a mistake (a picture
    // or /dev/zero given as the script) would feed in.
    static constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

    static std::optional<Script> parse(std::string_view text, const std::string& fileName,
                                       std::string& error);
    // A path, or "-" for standard input (its messages say "stdin"). A missing file, a folder,
    // an unreadable file and one over kMaxScriptBytes give one message naming the file.
    static std::optional<Script> readFile(const std::string& path, std::string& error);
};

}  // namespace hosts
