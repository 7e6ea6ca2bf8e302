/*
 * Turns the command line into a RunOptions, or into one line of error text. parseRunOptions()
 * walks the words once, handing values to small parsers that accept a text only if all of it fits,
 * and stops at the first mistake. Rules that involve several options wait until the loop is over,
 * so the order of the options does not matter to them. Words quoted in messages pass through
 * shown(), which keeps the message on one line.
 */
#include "hosts/play/RunOptions.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace hosts {

namespace {

// Largest window side accepted, in pixels.
constexpr int kMaxWindowSide = 16384;
// The phone the window stands for when --window is not given.
constexpr int kDesktopWindowWidth = 720;
// This default does not go through isPortraitPhone(), so a new pair has to satisfy it by itself:
// 720 * 5 = 3600 is at least 1280 * 2 = 2560.
constexpr int kDesktopWindowHeight = 1280;
// Largest render scale: 8 pixels per design unit is already a 5120-pixel-wide frame.
constexpr float kMaxRenderScale = 8;
// Latest --screenshot-at: a day of simulated time, as long as a script may wait.
constexpr double kMaxScreenshotSeconds = 24.0 * 60 * 60;

// A word as a one-line message shows it: printable ASCII kept, other bytes as \xNN, long words
// cut short.
std::string shown(std::string_view word) {
    // The limit counts bytes of the word, not of the result. As one byte can turn into four
    // characters, the longest result is 60 * 4 + 3 = 243 characters.
    constexpr std::size_t kLongest = 60;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // The unsigned type matters: where char is signed, a byte above 0x7f would be negative and
        // print as more than two hex digits.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (word.size() > kLongest) out += "...";
    return out;
}

// A finite decimal number, the whole text.
bool parseNumber(std::string_view text, double& out) {
    // strtod needs a text that ends in a zero byte, which a string_view does not promise, hence
    // the copy.
    const std::string copy(text);
    if (copy.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5s" leaves end short of the text's
    // end and is refused. The isfinite() test refuses "inf", "nan" and values too large for a
    // double.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Reads a whole number that must fill the text and fit T. A number out of range fails instead of
// wrapping, and for an unsigned T so does a minus sign. On "12a" the result is false although out
// has already become 12, so callers must not use out after a failure.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (*begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first lower-case x: "720x1280" gives 720 and 1280. With "720x1280x2" the second
// part is "1280x2", which parseWhole() refuses, and a missing side is an empty text, refused as
// well.
bool parseWindow(std::string_view text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    return parseWhole(text.substr(0, cross), width) && parseWhole(text.substr(cross + 1), height) &&
           width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// The screens are laid out for a phone held upright: on a landscape or square window their
// buttons fall outside the frame, and on one narrower than 2:5 the game is a strip.
bool isPortraitPhone(int width, int height) {
    // Cross-multiplied to compare the ratio exactly in whole numbers. For a height of 1280 the
    // limit is 2560, so a width of 512 (2560) passes and 500 (2500) does not.
    return width < height && std::int64_t(width) * 5 >= std::int64_t(height) * 2;
}

}  // namespace

std::optional<RunOptions> parseRunOptions(int argc, const char* const* argv, std::string& error) {
    RunOptions options;
    bool windowGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry reads as an empty word and ends up as an unknown option.
        const std::string_view arg = argv[i] ? argv[i] : "";
        // Options that take a value read the next word.
        auto value = [&](std::string_view& out) {
            // Takes the next word whatever it looks like: in "--script --fast" the script's path
            // is "--fast". Moving i forward keeps the loop from reading the value as an option.
            if (i + 1 >= argc || !argv[i + 1]) {
                error = "option " + shown(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--dump-settings") {
            options.dumpSettings = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--script") {
            // The error text was already set by value(). An empty word is accepted and means the
            // same as leaving the option out. When an option is repeated, the last one wins.
            if (!value(v)) return std::nullopt;
            options.scriptPath = v;
        } else if (arg == "--trace") {
            if (!value(v)) return std::nullopt;
            options.tracePath = v;
        } else if (arg == "--data") {
            if (!value(v)) return std::nullopt;
            options.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            options.resourcesDir = v;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            // The sides are written straight into options, which is harmless on failure because
            // the function then returns nothing.
            if (!parseWindow(v, options.windowWidth, options.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT in pixels (1 to " +
                        std::to_string(kMaxWindowSide) + "), not '" + shown(v) + "'";
                return std::nullopt;
            }
            if (!isPortraitPhone(options.windowWidth, options.windowHeight)) {
                error = "--window " + shown(v) +
                        ": the game is played in portrait: give a window taller than wide, up "
                        "to 2:5, such as 720x1280";
                return std::nullopt;
            }
            // Set only after both checks, and needed because 640x1136 given by hand cannot be told
            // from the default by its value.
            windowGiven = true;
        } else if (arg == "--render-scale") {
            if (!value(v)) return std::nullopt;
            double scale = 0;
            // The upper limit itself is allowed: 8 passes and 8.1 does not. The check is made on
            // the double, before narrowing to float.
            if (!parseNumber(v, scale) || !(scale > 0) || scale > double(kMaxRenderScale)) {
                error = "--render-scale wants pixels per design unit (above 0, at most 8), not '" +
                        shown(v) + "'";
                return std::nullopt;
            }
            options.renderScale = float(scale);
            options.renderScaleGiven = true;
        } else if (arg == "--screenshot-at") {
            std::string_view file;
            // The two calls run from left to right, so SECONDS is read before FILE. If either is
            // missing, this message replaces the general one from value().
            if (!value(v) || !value(file)) {
                error = "--screenshot-at needs SECONDS and FILE";
                return std::nullopt;
            }
            double seconds = 0;
            if (!parseNumber(v, seconds) || seconds < 0 || seconds > kMaxScreenshotSeconds) {
                error = "--screenshot-at wants a simulated time in seconds (0 to 86400), not '" +
                        shown(v) + "'";
                return std::nullopt;
            }
            // An empty path means that no screenshot was asked for, so letting it through would
            // drop the request silently.
            if (file.empty()) {
                error = "--screenshot-at needs a FILE to write";
                return std::nullopt;
            }
            options.screenshotAtSeconds = seconds;
            options.screenshotPath = file;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // The range comes from the type of options.seed: "-1" fails, and so does a number
            // above the maximum that the message names.
            if (!parseWhole(v, options.seed)) {
                error = "--seed wants a whole number from 0 to " +
                        std::to_string(std::numeric_limits<unsigned>::max()) + ", not '" +
                        shown(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--clock") {
            if (!value(v)) return std::nullopt;
            // The field is signed, so parseWhole() lets "-5" through and the second test has to
            // refuse it.
            if (!parseWhole(v, options.clockSeconds) || options.clockSeconds < 0) {
                error =
                    "--clock wants whole seconds since 1970 (0 or more), not '" + shown(v) + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + shown(arg) + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the pair is refused whichever of the two options came first.
    if (!options.screenshotPath.empty() && !options.scriptPath.empty()) {
        error = "--screenshot-at is for runs without a script; put a screenshot line in it";
        return std::nullopt;
    }
    const bool scripted = !options.scriptPath.empty() || !options.screenshotPath.empty();
    // Only free play in the window gets the larger phone. "tidyhouse --fast" runs at 720x1280,
    // "--script a.txt" stays at 640x1136 even with a window, and a size given with --window is
    // left alone.
    if (!options.headless && !scripted && !windowGiven) {
        options.windowWidth = kDesktopWindowWidth;
        options.windowHeight = kDesktopWindowHeight;
    }
    return options;
}

std::string runUsage() {
    // The numbers in this text are typed by hand. They repeat the defaults in RunOptions and the
    // limits above, so a change to either has to be made here too.
    return "usage: tidyhouse [--headless] [--script FILE] [--trace FILE] [--window WxH]\n"
           "                 [--data DIR] [--resources DIR] [--seed N] [--clock SECONDS]\n"
           "                 [--fast] [--render-scale S] [--screenshot-at SECONDS FILE]\n"
           "                 [--dump-settings] [--verbose] [--help]\n"
           "\n"
           "Starts the house-cleaning game. Without --headless it opens a window; with a\n"
           "script too, the window plays the script as headless would and shows every frame.\n"
           "\n"
           "  --headless        run without a window, as fast as possible\n"
           "  --script FILE     drive the run with a script (touches, time, answers, checks)\n"
           "  --trace FILE      write what happens as JSON lines (scenes, sounds, settings...)\n"
           "  --window WxH      the phone's size in pixels, held upright: taller than wide,\n"
           "                    up to 2:5 (default 720x1280 in the window, 640x1136 headless\n"
           "                    and when a script or screenshot is played); the desktop\n"
           "                    window itself may have any shape and shows it scaled to fit\n"
           "  --data DIR        player's data folder holding the stored settings\n"
           "                    (default: a fresh temporary folder, removed at the end;\n"
           "                    the window without a script keeps the player's own folder,\n"
           "                    ~/.local/share/tidyhouse/ or $XDG_DATA_HOME/tidyhouse/)\n"
           "  --resources DIR   pictures, sounds and particle files (default: resources/)\n"
           "  --seed N          seed of the random engine (default 1)\n"
           "  --clock SECONDS   wall clock at the start, Unix seconds (default 1800000000)\n"
           "  --fast            the window shows frames as fast as the machine goes\n"
           "                    (default: 60 a second, in real time)\n"
           "  --render-scale S  pixels per design unit of the frame and of screenshots\n"
           "                    (at most 8; default 1, and in the window its own pixels)\n"
           "  --screenshot-at SECONDS FILE\n"
           "                    without a script: write the frame at that simulated time as\n"
           "                    PNG, then end the run\n"
           "  --dump-settings   print the stored settings at the end (KEY TYPE VALUE)\n"
           "  --verbose         without --trace: every log line on standard error (else\n"
           "                    one line a scene counts its placeholder pictures)\n"
           "\n"
           "Exit status: 0 done; 1 a script's expect failed or an output (screenshot, trace)\n"
           "could not be written; 2 a bad command line or script; 130 and 143 stopped by\n"
           "SIGINT or SIGTERM. --script - reads the script from standard input.\n"
           "The script language is described in README.md.\n";
}

}  // namespace hosts
