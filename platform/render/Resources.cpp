/*
 * Resolves a name to a file under the root folder, and looks up the size, kind, label, outlines
 * and windows a tab-separated table gives for its placeholder. Rows go to maps keyed by the exact
 * name or, for a name with %d, to a list of prefix and suffix pairs. A lookup first makes sure a
 * table was read, so a caller's own table replaces the default one only when loaded before the
 * first lookup; loaded later, it adds to it. pictureInfo, hasPictureRow and pictureLabel share the
 * search in rowOf and so agree on the row.
 */
#include "platform/render/Resources.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.hpp"
#include "platform/render/PictureLimits.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& path) {
    // With an error code the test gives false for a path that cannot be examined, where the other
    // overload would throw.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// No text means a box, so the kind column may be left out or empty; an unknown word gives nothing,
// and the loader then skips the row.
std::optional<PlaceholderKind> parseKind(const std::string& text) {
    if (text.empty() || text == "box") return PlaceholderKind::Box;
    if (text == "dim") return PlaceholderKind::Dim;
    if (text == "clear") return PlaceholderKind::Clear;
    if (text == "brush") return PlaceholderKind::Brush;
    if (text == "lineart") return PlaceholderKind::LineArt;
    if (text == "outline") return PlaceholderKind::Outline;
    return std::nullopt;
}

// A whole positive pixel count no larger than a picture side (8192).
std::optional<int> parseSize(const std::string& text) {
    // Five digits at most keep the value within int for atoi: 99999 still converts and is then
    // refused by the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (char c : text) {
        // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can
        // be. Signs, spaces and decimal points fail here too.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int value = std::atoi(text.c_str());
    if (value < 1 || value > kMaxPictureSide) return std::nullopt;
    return value;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline yields no field after a final tab, so it is added here: "a\tb\t" gives three fields,
    // the last one empty.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

bool allDigits(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

Resources& Resources::instance() {
    static Resources resources;
    return resources;
}

// Affects later find calls, and the search for the default table as long as none was read, since
// that also looks beside the root.
void Resources::setRoot(const std::string& directory) {
    m_root = directory;
}

// Judges the text alone, without touching the disk. Whole path parts are compared, so "a/../b" is
// refused while "..b" is allowed.
bool Resources::isContainedName(const std::string& name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const fs::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> Resources::find(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    const fs::path path(name);
    if (path.is_absolute()) {
        if (isFile(path)) return name;
        return std::nullopt;
    }
    const fs::path inRoot = fs::path(m_root) / path;
    if (isFile(inRoot)) return inRoot.string();
    return std::nullopt;
}

// Gives false only when the file cannot be opened; a skipped row does not change the result.
bool Resources::loadPictureTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log("Resources: picture table %s cannot be read", path.c_str());
        return false;
    }
    // Set only once the file is open, so a failed call made before any lookup still leaves the
    // default table to be read.
    m_tableLoaded = true;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A file with CRLF line ends leaves the carriage return on the last field, where "64\r"
        // would fail as a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitTabs(line);
        // Only the very first line can be the header; further down, "name" is an ordinary picture
        // name.
        if (lineNumber == 1 && !fields.empty() && fields[0] == "name") continue;  // header
        const auto bad = [&](const char* why) {
            log("Resources: %s line %d skipped (%s)", path.c_str(), lineNumber, why);
        };
        // Taken before the field count check below, because these rows have six fields and a
        // picture row at most five.
        if (!fields.empty() && (fields[0] == "outline" || fields[0] == "window")) {
            std::optional<int> numbers[4];
            // The loop stops at the first bad number, so all four are set wherever they are
            // dereferenced. x and y pass through parseSize as well and must therefore be at least
            // 1.
            bool ok = fields.size() == 6 && !fields[1].empty();
            for (int i = 0; ok && i < 4; ++i) {
                numbers[i] = parseSize(fields[std::size_t(i) + 2]);
                ok = numbers[i].has_value();
            }
            if (!ok) {
                bad(fields[0] == "outline"
                        ? "an outline is: outline, picture, x, y, width, height (whole numbers)"
                        : "a window is: window, picture, x, y, width, height (whole numbers)");
                continue;
            }
            constexpr std::size_t kMostOutlines = 64;
            // These rows append, where picture rows replace: a second outline for a picture joins
            // the first. Beyond 64 for one picture, further rows are ignored.
            auto& outlines = (fields[0] == "outline" ? m_outlines : m_windows)[fields[1]];
            if (outlines.size() < kMostOutlines)
                outlines.push_back({*numbers[0], *numbers[1], *numbers[2], *numbers[3]});
            continue;
        }
        if (fields.size() < 3 || fields.size() > 5) {
            bad("expected name, width, height, an optional kind and an optional label");
            continue;
        }
        const std::string& name = fields[0];
        if (name.empty()) {
            bad("empty name");
            continue;
        }
        const std::optional<int> width = parseSize(fields[1]);
        const std::optional<int> height = parseSize(fields[2]);
        if (!width || !height) {
            bad("width and height must be whole numbers from 1 to 8192");
            continue;
        }
        // Two sides that are each within the limit can still multiply to too many pixels.
        if (!pictureSizeAllowed(*width, *height)) {
            bad("more pixels than a picture may have");
            continue;
        }
        const std::optional<PlaceholderKind> kind = parseKind(fields.size() >= 4 ? fields[3] : "");
        if (!kind) {
            bad("kind must be box, dim, clear, brush, lineart or outline");
            continue;
        }
        constexpr std::size_t kLongestLabel = 40;
        const std::string label = fields.size() == 5 ? fields[4].substr(0, kLongestLabel) : "";
        const PictureInfo info{*width, *height, *kind};
        const std::size_t marker = name.find("%d");
        if (marker == std::string::npos) {
            // Both maps are written even when the label is empty, so that a later row also
            // replaces the label of an earlier one.
            m_pictures[name] = info;
            m_labels[name] = label;
            continue;
        }
        // The first % must be the one of the only %d: "50%_%d" is refused because its first %
        // stands at 2 and the marker at 4. A name without %d, such as "50%.png", was already
        // stored as a plain name.
        if (name.find("%d", marker + 2) != std::string::npos ||
            name.find('%', marker + 2) != std::string::npos || name.find('%') != marker) {
            bad("a family has exactly one %d");
            continue;
        }
        // "piece_%d.png" is split into the prefix "piece_" and the suffix ".png".
        Family family{name.substr(0, marker), name.substr(marker + 2), info, label};
        // A repeated family is changed in place and keeps its position in the list, which decides
        // its rank in rowOf.
        bool replaced = false;
        for (Family& existing : m_families) {
            if (existing.prefix == family.prefix && existing.suffix == family.suffix) {
                existing.info = info;
                existing.label = label;
                replaced = true;
            }
        }
        if (!replaced) m_families.push_back(family);
    }
    return true;
}

void Resources::clearPictureTable() {
    m_pictures.clear();
    m_labels.clear();
    m_outlines.clear();
    m_windows.clear();
    m_families.clear();
    m_tableLoaded = false;
}

// The first candidate that exists wins: the folder named by the environment variable, the working
// directory, beside the resource root, then the source tree.
std::optional<std::string> Resources::defaultPictureTable() {
    std::vector<fs::path> candidates;
    if (const char* source = std::getenv("TIDYHOUSE_SOURCE_DIR")) {
        candidates.push_back(fs::path(source) / "assets" / "pictures.tsv");
    }
    candidates.push_back(fs::path("assets") / "pictures.tsv");
    candidates.push_back(fs::path(instance().m_root) / ".." / "assets" / "pictures.tsv");
    // The checkout this file was built from: platform/render/Resources.cpp is three levels down.
    candidates.push_back(fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets" /
                         "pictures.tsv");
    for (const fs::path& candidate : candidates) {
        if (isFile(candidate)) return candidate.string();
    }
    return std::nullopt;
}

void Resources::ensureTable() const {
    if (m_tableLoaded) return;
    // Lets the const lookups read the table on first need. A table that is found but cannot be
    // opened is not tried again until clearPictureTable.
    Resources& self = const_cast<Resources&>(*this);
    self.m_tableLoaded = true;  // one attempt, one log line at most
    if (const std::optional<std::string> table = defaultPictureTable()) {
        self.loadPictureTable(*table);
    } else {
        log("Resources: no assets/pictures.tsv found; placeholders are 64x64 boxes");
    }
}

PictureInfo Resources::pictureInfo(const std::string& name) const {
    return rowOf(name).value_or(PictureInfo{});
}

bool Resources::hasPictureRow(const std::string& name) const {
    return rowOf(name).has_value();
}

std::string Resources::pictureLabel(const std::string& name) const {
    std::string label;
    // rowOf writes the label only when a row matches, so an unknown name gives an empty one.
    rowOf(name, &label);
    return label;
}

std::vector<PictureOutline> Resources::pictureOutlines(const std::string& name) const {
    ensureTable();
    // Matched by the exact name only: an outline row for "piece_%d.png" does not apply to
    // "piece_3.png".
    const auto it = m_outlines.find(name);
    return it == m_outlines.end() ? std::vector<PictureOutline>{} : it->second;
}

std::vector<PictureOutline> Resources::pictureWindows(const std::string& name) const {
    ensureTable();
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? std::vector<PictureOutline>{} : it->second;
}

std::optional<PictureInfo> Resources::rowOf(const std::string& name, std::string* label) const {
    ensureTable();
    // A row of the exact name goes before every family, whatever the order in the table.
    if (const auto it = m_pictures.find(name); it != m_pictures.end()) {
        if (label) label->assign(m_labels.count(name) ? m_labels.at(name) : std::string());
        return it->second;
    }
    // Later families win, so that a level's own rows can refine a shared one.
    for (auto it = m_families.rbegin(); it != m_families.rend(); ++it) {
        const Family& family = *it;
        // At least one character must be left for the number. This also keeps prefix and suffix
        // from overlapping and the subtractions below from wrapping around.
        if (name.size() <= family.prefix.size() + family.suffix.size()) continue;
        if (name.compare(0, family.prefix.size(), family.prefix) != 0) continue;
        if (name.compare(name.size() - family.suffix.size(), family.suffix.size(), family.suffix) !=
            0) {
            continue;
        }
        // For "piece_12.png" with prefix "piece_" and suffix ".png" this is 12 - 6 - 4 = 2, the
        // characters "12".
        const std::size_t digits = name.size() - family.prefix.size() - family.suffix.size();
        if (allDigits(name, family.prefix.size(), name.size() - family.suffix.size())) {
            if (label) {
                *label = family.label;
                // The number is copied as text, so leading zeros stay: "Piece %d" becomes "Piece
                // 07" for "piece_07.png". Only the first %d of a label is replaced.
                if (const auto at = label->find("%d"); at != std::string::npos)
                    label->replace(at, 2, name.substr(family.prefix.size(), digits));
            }
            return family.info;
        }
    }
    return std::nullopt;
}

}  // namespace platform
