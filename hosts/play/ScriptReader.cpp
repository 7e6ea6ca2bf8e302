/*
 * Turns script text into a list of checked commands, or into one message about the first thing
 * wrong. readFile gathers the bytes of a file or of standard input within a size limit and hands
 * them to ScriptReader::parse, which cuts them into lines, drops comments and splits each line
 * into words. A LineParser made for that line picks the command by its first word, checks the
 * number of arguments before reading them, and fills a ScriptCommand. Failure travels back as
 * false or nullopt while the message goes into the caller's error string, so the first bad line
 * ends the whole parse.
 */
#include "hosts/play/ScriptReader.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

namespace hosts {

namespace {

// Turns the seconds of a wait into frames. TraceWriter.cpp holds its own 60 for the opposite
// conversion; if only one of them changes, "wait 1" no longer moves the trace time by 1.000.
constexpr double kFramesPerSecond = 60.0;
constexpr std::int64_t kMaxBannerPixels = 10000;
// Wall-clock values beyond this many seconds (about 30 000 years) are refused.
constexpr std::int64_t kMaxClockSeconds = 1000000000000LL;

using Words = std::vector<std::string_view>;

// A carriage return counts as blank, so lines ending in CR LF split like lines ending in LF. The
// newline is absent because lines are already cut at it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the line, not copies, so the script text must outlive them. No stored
// word is empty, which lets later code call front() on a word without a check.
Words splitWords(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Blanks at the end of a line leave start at line.size(), and this test keeps them from
        // adding an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A word as it can be shown in a message: printable ASCII kept, other bytes as \xNN.
std::string shown(std::string_view word) {
    // The limit counts bytes of the word, not characters shown: 40 unprintable bytes become 160
    // characters before the dots.
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // Without the unsigned type, a byte such as 0xe9 could be negative where char is signed,
        // and would print as more than two hex digits.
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

// The word in single quotes, as messages show it.
std::string quoted(std::string_view word) {
    std::string out(1, '\'');
    out += shown(word);
    out += '\'';
    return out;
}

// from_chars takes no leading plus, so one is removed here. The second test refuses "++5" as well
// as a lone "+".
bool parseDouble(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '+') return false;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    // The end pointer must reach the end of the word, so "1.5x" fails although its start is a
    // number. from_chars also accepts "inf" and "nan"; isfinite turns those away, and range checks
    // in the callers rely on that.
    return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
           std::isfinite(out);
}

// Same rules as parseDouble for whole types: "+7" gives 7, "12.5" fails because reading stops at
// the point, and a value too large for Whole fails with an error code instead of wrapping.
template <class Whole>
bool parseWhole(std::string_view word, Whole& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '+') return false;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// Printable, no quotes or backslashes: names of methods, units, keys, classes.
bool isPlainName(std::string_view word) {
    for (char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        // Starting at 0x21 refuses the space and the control characters; stopping before 0x7f
        // refuses DEL and every byte of a multi-byte UTF-8 character.
        if (c < 0x21 || c >= 0x7f || c == '"' || c == '\\') return false;
    }
    return !word.empty();
}

// Parses the words of one line. It keeps references to the file name and the error string, so both
// must outlive it, and words must hold at least the command name. The helpers return true or go
// through fail, so they chain with && and the first failure stops the rest.
class LineParser {
public:
    LineParser(const std::string& fileName, int line, Words words, std::string& error)
        : m_fileName(fileName), m_line(line), m_words(std::move(words)), m_error(error) {}

    std::optional<ScriptCommand> parse();

private:
    // Returns false so that a caller can report and leave in one statement. It overwrites the
    // message, so once a check has failed no later one may run; the tests on ok in parse() see to
    // that.
    bool fail(const std::string& what) {
        m_error = m_fileName + ":" + std::to_string(m_line) + ": " + what;
        return false;
    }
    // The command takes between least and most words after its name.
    bool arity(std::size_t least, std::size_t most, const char* usage) {
        // The command name is not counted. This check has to come before the helpers that index
        // m_words, since most of them do no bounds check of their own.
        const std::size_t given = m_words.size() - 1;
        if (given >= least && given <= most) return true;
        return fail(std::string(given < least ? "too few" : "too many") +
                    " words; usage: " + usage);
    }
    bool coordinate(std::size_t index, float& out) {
        double value = 0;
        // The limit is tested on the double, before narrowing, so a value just past it cannot
        // round back into range as a float.
        if (!parseDouble(m_words[index], value) ||
            std::fabs(value) > static_cast<double>(ScriptReader::kMaxCoordinate))
            return fail(quoted(m_words[index]) + " is not a coordinate (a number within " +
                        std::to_string(static_cast<int>(ScriptReader::kMaxCoordinate)) +
                        " design units)");
        out = static_cast<float>(value);
        return true;
    }
    bool whole(std::size_t index, std::int64_t least, std::int64_t most, const char* what,
               std::int64_t& out) {
        // Both bounds are allowed values. out may already hold the refused number when this fails,
        // which does no harm because parse() then drops the command.
        if (!parseWhole(m_words[index], out) || out < least || out > most)
            return fail(quoted(m_words[index]) + " is not " + what + " (a whole number " +
                        std::to_string(least) + " to " + std::to_string(most) + ")");
        return true;
    }
    // The one helper that accepts an index past the last word: it succeeds and leaves out as it
    // was, so commands with an optional finger can call it either way.
    bool touchId(std::size_t index, int& out) {
        if (index >= m_words.size()) return true;  // finger 0 unless given
        std::int64_t id = 0;
        if (!whole(index, 0, ScriptReader::kMaxTouchId, "a finger id", id)) return false;
        out = static_cast<int>(id);
        return true;
    }
    bool plainName(std::size_t index, const char* what, std::string& out) {
        if (!isPlainName(m_words[index]))
            return fail(quoted(m_words[index]) + " is not " + what +
                        " (printable, no quotes or backslashes)");
        out = m_words[index];
        return true;
    }
    bool settingValue(std::size_t typeIndex, std::size_t valueIndex, platform::SettingEntry& out);
    bool expectedValue(std::size_t index, std::string& out);

    const std::string& m_fileName;
    int m_line;
    Words m_words;
    std::string& m_error;
};

// Reads a type word and a value word into out. The type decides which field is filled: intValue
// for bool (1 or 0) and int, floatValue for float.
bool LineParser::settingValue(std::size_t typeIndex, std::size_t valueIndex,
                              platform::SettingEntry& out) {
    const std::string_view type = m_words[typeIndex];
    const std::string_view value = m_words[valueIndex];
    if (type == "bool") {
        out.type = platform::SettingType::Bool;
        if (value != "true" && value != "false")
            return fail("a bool setting is true or false, not " + quoted(value));
        out.intValue = value == "true" ? 1 : 0;
    } else if (type == "int") {
        out.type = platform::SettingType::Int;
        // The limits of int are tested separately because the parse alone only proves that the
        // number fits the type of intValue.
        if (!parseWhole(value, out.intValue) || out.intValue < std::numeric_limits<int>::min() ||
            out.intValue > std::numeric_limits<int>::max())
            return fail("an int setting is a whole number that fits 32 bits, not " + quoted(value));
    } else if (type == "float") {
        out.type = platform::SettingType::Float;
        double parsed = 0;
        // Checked before the cast below, since converting a double outside the range of float is
        // undefined.
        if (!parseDouble(value, parsed) || std::fabs(parsed) > std::numeric_limits<float>::max())
            return fail("a float setting is a finite number, not " + quoted(value));
        // Going through float drops the digits a float cannot hold, so 0.1 is stored as about
        // 0.100000001, the value a float setting would have.
        out.floatValue = static_cast<double>(static_cast<float>(parsed));
    } else {
        return fail("setting type is bool, int or float, not " + quoted(type));
    }
    return true;
}

// The number is parsed only to prove that it is one. The text is kept as written, so "1.50" stays
// "1.50" and the comparison is left to whoever runs the command.
bool LineParser::expectedValue(std::size_t index, std::string& out) {
    const std::string_view value = m_words[index];
    double number = 0;
    if (value != "true" && value != "false" && !parseDouble(value, number))
        return fail("expected value is true, false or a number, not " + quoted(value));
    out = value;
    return true;
}

// Each branch sets the kind and runs its checks left to right, keeping the outcome in ok. A failed
// command may be half filled, but it is not returned.
std::optional<ScriptCommand> LineParser::parse() {
    ScriptCommand c;
    c.line = m_line;
    const std::string_view name = m_words[0];
    bool ok = false;
    if (name == "wait") {
        c.kind = CommandKind::Frames;
        double seconds = 0;
        // 5184000 frames at 60 a second make 86400 seconds, so the longest wait gives the same
        // count as the longest "frames" line.
        const double longest = static_cast<double>(ScriptReader::kMaxFrames) / kFramesPerSecond;
        ok = arity(1, 1, "wait SECONDS");
        if (ok && (!parseDouble(m_words[1], seconds) || seconds < 0 || seconds > longest))
            ok = fail(quoted(m_words[1]) + " is not a time to wait (seconds, 0 to " +
                      std::to_string(static_cast<long long>(longest)) + ")");
        // Whole frames, rounded up; the rounding to a millionth of a frame keeps 0.1 s at six
        // frames although 0.1 * 60 is a hair above 6 in binary.
        if (ok)
            c.count = static_cast<std::int64_t>(
                std::ceil(std::round(seconds * kFramesPerSecond * 1e6) / 1e6));
    } else if (name == "frames") {
        c.kind = CommandKind::Frames;
        ok = arity(1, 1, "frames N") &&
             whole(1, 0, ScriptReader::kMaxFrames, "a frame count", c.count);
    } else if (name == "down" || name == "move" || name == "up") {
        c.kind = name == "down"   ? CommandKind::Down
                 : name == "move" ? CommandKind::Move
                                  : CommandKind::Up;
        const std::string usage = std::string(name) + " X Y [ID]";
        ok = arity(2, 3, usage.c_str()) && coordinate(1, c.x1) && coordinate(2, c.y1) &&
             touchId(3, c.touchId);
    } else if (name == "tap") {
        c.kind = CommandKind::Tap;
        ok = arity(2, 2, "tap X Y") && coordinate(1, c.x1) && coordinate(2, c.y1);
    } else if (name == "moves") {
        c.kind = CommandKind::Moves;
        ok = arity(3, 4, "moves X Y N [ID]") && coordinate(1, c.x1) && coordinate(2, c.y1) &&
             whole(3, 1, ScriptReader::kMaxEvents, "an event count", c.count) &&
             touchId(4, c.touchId);
    } else if (name == "path" || name == "drag") {
        const bool drag = name == "drag";
        c.kind = drag ? CommandKind::Drag : CommandKind::Path;
        // drag takes exactly five arguments, so index 6 is past its last word and touchId keeps
        // the default finger; path may name one there.
        ok = (drag ? arity(5, 5, "drag X1 Y1 X2 Y2 N") : arity(5, 6, "path X1 Y1 X2 Y2 N [ID]")) &&
             coordinate(1, c.x1) && coordinate(2, c.y1) && coordinate(3, c.x2) &&
             coordinate(4, c.y2) &&
             whole(5, 1, ScriptReader::kMaxEvents, "an event count", c.count) &&
             touchId(6, c.touchId);
    } else if (name == "key") {
        c.kind = CommandKind::KeyBack;
        ok = arity(1, 1, "key back");
        if (ok && m_words[1] != "back")
            ok = fail("the only key is back, not " + quoted(m_words[1]));
    } else if (name == "background" || name == "foreground") {
        c.kind = name == "background" ? CommandKind::Background : CommandKind::Foreground;
        ok = arity(0, 0, name == "background" ? "background" : "foreground");
    } else if (name == "clock") {
        ok = arity(1, 1, "clock SECONDS | clock +SECONDS");
        if (ok) {
            // The sign picks the meaning: "clock 30" sets the clock and "clock +30" moves it on by
            // 30 seconds. parseWhole skips the plus, so both give 30.
            const bool advance = m_words[1].front() == '+';
            c.kind = advance ? CommandKind::ClockAdvance : CommandKind::ClockSet;
            ok = whole(1, 0, kMaxClockSeconds, advance ? "seconds to add" : "a clock in seconds",
                       c.seconds);
        }
    } else if (name == "java") {
        c.kind = CommandKind::Java;
        ok = arity(3, 3, "java METHOD SIGNATURE true|false|void|missing") &&
             plainName(1, "a method name", c.name) && plainName(2, "a signature", c.signature);
        // front() is valid here because plainName has refused an empty word. Only the opening
        // bracket and the presence of a closing one are checked, not the types between them.
        if (ok && (c.signature.front() != '(' || c.signature.find(')') == std::string::npos))
            ok = fail(quoted(m_words[2]) + " is not a JNI signature such as ()Z or (I)V");
        if (ok) {
            c.answer = m_words[3];
            if (c.answer != "true" && c.answer != "false" && c.answer != "void" &&
                c.answer != "missing")
                ok = fail("a Java method answers true, false, void or is missing, not " +
                          quoted(m_words[3]));
        }
    } else if (name == "native") {
        c.kind = CommandKind::Native;
        ok = arity(1, 1, "native NAME") && plainName(1, "a native method name", c.name);
    } else if (name == "ad") {
        ok = arity(2, 3,
                   "ad UNIT available yes|no | ad UNIT received|failed|present|dismiss|"
                   "willdismiss | ad banner-height PIXELS");
        // The number of words separates the forms, and this one comes first because "ad
        // banner-height 50" has as many words as "ad UNIT received". With three words,
        // banner-height is therefore never taken as a unit.
        if (ok && m_words.size() == 3 && m_words[1] == "banner-height") {
            c.kind = CommandKind::AdBannerHeight;
            ok = whole(2, 0, kMaxBannerPixels, "a banner height in pixels", c.count);
        } else if (ok && m_words.size() == 4) {
            c.kind = CommandKind::AdAvailable;
            ok = plainName(1, "an ad unit", c.name);
            if (ok && m_words[2] != "available")
                ok = fail("expected 'available' after the unit, not " + quoted(m_words[2]));
            if (ok && m_words[3] != "yes" && m_words[3] != "no")
                ok = fail("availability is yes or no, not " + quoted(m_words[3]));
            c.flag = ok && m_words[3] == "yes";
        } else if (ok) {
            c.kind = CommandKind::AdCallback;
            ok = plainName(1, "an ad unit", c.name);
            const std::string_view cb = m_words[2];
            if (ok && cb != "received" && cb != "failed" && cb != "present" && cb != "dismiss" &&
                cb != "willdismiss")
                ok = fail(
                    "an ad callback is received, failed, present, dismiss or willdismiss, "
                    "not " +
                    quoted(cb));
            if (ok) c.answer = cb;
        }
    } else if (name == "set") {
        c.kind = CommandKind::Set;
        // The value is checked after its type word, and the key is copied into the setting
        // afterwards so that the entry is complete by itself.
        ok = arity(3, 3, "set KEY bool|int|float VALUE") && plainName(1, "a setting key", c.name) &&
             settingValue(2, 3, c.setting);
        c.setting.key = c.name;
    } else if (name == "screenshot") {
        c.kind = CommandKind::Screenshot;
        ok = arity(1, 1, "screenshot FILE") && plainName(1, "a file name", c.name);
    } else if (name == "expect") {
        // This wide check only makes m_words[1] readable. Each form then counts again, so "expect
        // setting KEY" passes here and fails below with the usage of its own form.
        ok = arity(2, 3, "expect setting KEY VALUE | expect scene NAME");
        if (ok && m_words[1] == "setting") {
            c.kind = CommandKind::ExpectSetting;
            ok = arity(3, 3, "expect setting KEY VALUE") && plainName(2, "a setting key", c.name) &&
                 expectedValue(3, c.answer);
        } else if (ok && m_words[1] == "scene") {
            c.kind = CommandKind::ExpectScene;
            ok = arity(2, 2, "expect scene NAME") && plainName(2, "a class name", c.name);
        } else if (ok) {
            ok = fail("expect checks a setting or a scene, not " + quoted(m_words[1]));
        }
    } else {
        ok = fail("unknown command " + quoted(name));
    }
    if (!ok) return std::nullopt;
    return c;
}

}  // namespace

// Returns every command in script order, or nullopt with error set at the first bad line. error is
// left alone on success, and an empty text gives a script with no commands.
std::optional<Script> ScriptReader::parse(std::string_view text, const std::string& fileName,
                                          std::string& error) {
    Script script;
    script.fileName = fileName;
    int lineNumber = 0;
    std::size_t start = 0;
    // A byte-order mark that some editors put at the start of a UTF-8 file.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        std::string_view line = text.substr(start, end - start);
        // The cut is made at the first # wherever it stands, even inside a word: "tap 10 20#left"
        // reads as "tap 10 20". No argument can contain that character.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        Words words = splitWords(line);
        if (!words.empty()) {
            // Blank and comment lines make no parser but have been counted, so the number in a
            // message matches what an editor shows.
            LineParser parser(fileName, lineNumber, std::move(words), error);
            auto command = parser.parse();
            if (!command) return std::nullopt;
            script.commands.push_back(std::move(*command));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return script;
}

// The file is judged before it is opened, then read whole, then parsed. The commands come back
// only after the complete text has passed.
std::optional<Script> ScriptReader::readFile(const std::string& path, std::string& error) {
    const bool standardInput = path == "-";
    const std::string shownName = standardInput ? "stdin" : path;
    std::error_code code;
    if (!standardInput) {
        // The error_code form reports trouble through the status instead of throwing.
        const auto status = std::filesystem::status(path, code);
        if (!std::filesystem::exists(status)) {
            error = path + ": no such file";
            return std::nullopt;
        }
        // Opening a folder as a stream can succeed on Linux and fail only at the first read, so it
        // is caught here with a clearer message.
        if (std::filesystem::is_directory(status)) {
            error = path + ": is a folder, not a script";
            return std::nullopt;
        }
    }
    std::ifstream file;
    if (!standardInput) {
        file.open(path, std::ios::binary);
        if (!file) {
            error = path + ": the script cannot be read (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
    }
    std::istream& in = standardInput ? std::cin : file;
    // Read in pieces up to the limit, so that an endless file (/dev/zero) ends the read too.
    std::string text;
    char buffer[64 * 1024];
    // Reading goes on at exactly the limit, because only one more byte shows that the script is
    // too large. The text can pass the limit by at most one buffer.
    while (in && text.size() <= kMaxScriptBytes) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and marks the stream as failed, yet gcount() still
        // tells how many bytes arrived, and they must be kept.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > kMaxScriptBytes) {
        error = shownName + ": the script is larger than " +
                std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    // Only bad() means a read error here; fail() is also set by an ordinary end of file.
    if (in.bad()) {
        error = shownName + ": the script cannot be read";
        return std::nullopt;
    }
    return parse(text, shownName, error);
}

}  // namespace hosts
