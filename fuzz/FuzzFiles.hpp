#pragma once
// What the file readers' fuzz targets share: a folder of their own for the bytes under test,
// and a platform that logs nowhere (a fuzzer runs millions of inputs).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace fuzzfiles {

// A temporary folder for this process, made on first use.
inline const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidyhouse-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data,
                      std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void quiet() {
    platform::setLogSink([](platform::LogChannel, const std::string&) {});
    platform::setTraceObserver(nullptr);
}

}  // namespace fuzzfiles
