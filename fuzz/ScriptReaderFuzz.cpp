// Any bytes given to the script reader either parse or give one "FILE:LINE: what is wrong"
// message; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/play/ScriptReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = hosts::ScriptReader::parse(text, "fuzz.txt", error);
    if (script) {
        // A parse names no error and keeps every command inside the reader's limits.
        if (!error.empty()) std::abort();
        for (const auto& command : script->commands) {
            if (command.line < 1) std::abort();
            if (command.count < 0 || command.count > hosts::ScriptReader::kMaxFrames) std::abort();
            if (command.touchId < 0 || command.touchId > hosts::ScriptReader::kMaxTouchId)
                std::abort();
        }
    } else if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
