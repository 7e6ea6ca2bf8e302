#pragma once
// Where the app's pictures, sounds and particle files are found, and the placeholder table.
#include <optional>
#include <string>

namespace platform {

enum class PlaceholderKind { Box, Dim, Clear, Brush, LineArt };

struct PictureInfo {
    int width = 64;
    int height = 64;
    PlaceholderKind kind = PlaceholderKind::Box;
};

class Resources {
public:
    static Resources& instance();
    void setRoot(const std::string& directory);
    const std::string& root() const { return m_root; }
    // Full path of a resource when the file exists.
    std::optional<std::string> find(const std::string& name) const;
    // Loads the picture table (name or %d family, width, height[, kind]); bad lines are
    // logged and skipped.
    bool loadPictureTable(const std::string& path);
    PictureInfo pictureInfo(const std::string& name) const;

private:
    std::string m_root = "resources";
};

}  // namespace platform
