#pragma once
// Where the app's pictures, sounds and particle files are found, and the placeholder table.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// LineArt: white regions split by black lines; Outline: the same lines on transparent.
enum class PlaceholderKind { Box, Dim, Clear, Brush, LineArt, Outline };

struct PictureInfo {
    int width = 64;
    int height = 64;
    PlaceholderKind kind = PlaceholderKind::Box;
};

// A target a level's real background has painted in (where a piece goes), outlined on the
// placeholder so a person can play without the art: centre and size in the picture's pixels,
// y from its bottom edge (as the game places nodes).
struct PictureOutline {
    int x = 0, y = 0, width = 0, height = 0;
};

class Resources {
public:
    static Resources& instance();
    void setRoot(const std::string& directory);
    const std::string& root() const { return m_root; }
    // Whether a name read from a file (not written in the game's code) stays inside the
    // resources folder: relative, without "..".
    static bool isContainedName(const std::string& name);
    // Full path of a resource when the file exists.
    std::optional<std::string> find(const std::string& name) const;
    // Loads the picture table (name or %d family, width, height[, kind[, label]], or
    // "outline"/"window", picture, x, y, width, height); bad lines are
    // logged and skipped. Rows add to (and override) what earlier tables gave.
    bool loadPictureTable(const std::string& path);
    // Size and kind of the placeholder for a picture; the table of the checkout is read on
    // first use when none was loaded.
    PictureInfo pictureInfo(const std::string& name) const;
    // Whether a row (of the name, or of a family it belongs to) gives the picture's size.
    bool hasPictureRow(const std::string& name) const;
    // The words its placeholder box shows when the row gives them (a family's "%d" becomes
    // the picture's number); empty: the box shows the picture's name.
    std::string pictureLabel(const std::string& name) const;
    // The outlines the table gives for a picture ("outline" rows), in table order.
    std::vector<PictureOutline> pictureOutlines(const std::string& name) const;
    // The see-through windows the table gives for a box picture ("window" rows): where the real
    // picture lets what lies under it show (a slot under a background, under water). The box is
    // transparent inside each, with a thin ink frame along the window's own edge.
    std::vector<PictureOutline> pictureWindows(const std::string& name) const;
    // Forgets every table row (tests); the next lookup reads the default table again.
    void clearPictureTable();
    // The checkout's assets/pictures.tsv, when it can be found.
    static std::optional<std::string> defaultPictureTable();

private:
    struct Family {
        std::string prefix;  // text before %d
        std::string suffix;  // text after %d
        PictureInfo info;
        std::string label;
    };
    void ensureTable() const;
    // The row of the name or of its family, and that family's number ("" for a name's own row).
    std::optional<PictureInfo> rowOf(const std::string& name, std::string* label = nullptr) const;

    std::string m_root = "resources";
    std::map<std::string, PictureInfo> m_pictures;
    std::map<std::string, std::string> m_labels;
    std::map<std::string, std::vector<PictureOutline>> m_outlines;
    std::map<std::string, std::vector<PictureOutline>> m_windows;
    std::vector<Family> m_families;
    bool m_tableLoaded = false;
};

}  // namespace platform
