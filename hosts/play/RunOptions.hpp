#pragma once
// What the command line of `tidyhouse` asks for. Both hosts (headless and the window) read it.
#include <cstdint>
#include <optional>
#include <string>

namespace hosts {

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string scriptPath;  // empty: no script (headless runs the first frames only)
    std::string tracePath;   // empty: no trace file
    // Window frame in pixels. Without --window: 640x1136 headless and for scripted runs (a
    // script plays alike in either host), 720x1280 for play in the window.
    int windowWidth = 640;
    int windowHeight = 1136;
    std::string dataDir;       // empty: a fresh temporary folder
    std::string resourcesDir;  // empty: resources/ of the checkout
    unsigned seed = 1;
    std::int64_t clockSeconds = 1800000000;  // fake wall clock at the start (Unix seconds)
    bool dumpSettings = false;               // print the stored settings at the end
    bool verbose = false;                    // without --trace: every log line on standard error
    bool fast = false;  // the window: frames as fast as the machine goes, not 60 a second
    // Pixels per design unit of the composited frame (the window's and screenshots'), 1 to 8.
    float renderScale = 1;
    // Whether --render-scale was given; without it the window draws at its own pixels.
    bool renderScaleGiven = false;
    // --screenshot-at: with no script, the frame at this simulated time (seconds) is written
    // to screenshotPath as PNG and the run ends. Empty path: none.
    double screenshotAtSeconds = 0;
    std::string screenshotPath;
};

// Parses argv into options. On a bad command line returns nothing and sets error to one
// line saying what is wrong.
std::optional<RunOptions> parseRunOptions(int argc, const char* const* argv, std::string& error);

// The usage text printed by --help.
std::string runUsage();

}  // namespace hosts
