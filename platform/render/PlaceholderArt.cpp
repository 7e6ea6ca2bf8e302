/*
 * Paints RGBA pixels for pictures that have none, in a style chosen by the picture's table row.
 * PlaceholderArt::draw allocates a transparent buffer and passes it to one painter, and the
 * painters write into it in place. The boxed style takes its colour from a hash of the name and
 * its label, outlines and windows from Resources, so equal inputs give equal pixels. Text goes
 * through a small built-in bitmap font that can also be used directly. Apart from the pixels, a
 * process-wide set remembers which names were already announced.
 */
#include "platform/render/PlaceholderArt.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace platform {

namespace {

// One letter: five rows of three columns, the top row in the highest bits.
struct Glyph {
    // Letters are stored in upper case only, because glyphFor raises its input before comparing.
    char letter;
    std::uint16_t rows;
};

// Each row must fit in three bits, or it would spill into the row above. The top left dot ends up
// in bit 14 and the bottom right one in bit 0.
constexpr std::uint16_t glyphBits(unsigned r0, unsigned r1, unsigned r2, unsigned r3, unsigned r4) {
    return std::uint16_t((r0 << 12) | (r1 << 9) | (r2 << 6) | (r3 << 3) | r4);
}

// Rows written as 3-bit binary numbers (0b101 is "# #").
constexpr Glyph kFont[] = {
    {'A', glyphBits(0b010, 0b101, 0b111, 0b101, 0b101)},
    {'B', glyphBits(0b110, 0b101, 0b110, 0b101, 0b110)},
    {'C', glyphBits(0b011, 0b100, 0b100, 0b100, 0b011)},
    {'D', glyphBits(0b110, 0b101, 0b101, 0b101, 0b110)},
    {'E', glyphBits(0b111, 0b100, 0b110, 0b100, 0b111)},
    {'F', glyphBits(0b111, 0b100, 0b110, 0b100, 0b100)},
    {'G', glyphBits(0b011, 0b100, 0b101, 0b101, 0b011)},
    {'H', glyphBits(0b101, 0b101, 0b111, 0b101, 0b101)},
    {'I', glyphBits(0b111, 0b010, 0b010, 0b010, 0b111)},
    {'J', glyphBits(0b001, 0b001, 0b001, 0b101, 0b010)},
    {'K', glyphBits(0b101, 0b101, 0b110, 0b101, 0b101)},
    {'L', glyphBits(0b100, 0b100, 0b100, 0b100, 0b111)},
    {'M', glyphBits(0b101, 0b111, 0b111, 0b101, 0b101)},
    {'N', glyphBits(0b110, 0b101, 0b101, 0b101, 0b101)},
    {'O', glyphBits(0b010, 0b101, 0b101, 0b101, 0b010)},
    {'P', glyphBits(0b110, 0b101, 0b110, 0b100, 0b100)},
    {'Q', glyphBits(0b010, 0b101, 0b101, 0b110, 0b011)},
    {'R', glyphBits(0b110, 0b101, 0b110, 0b101, 0b101)},
    {'S', glyphBits(0b011, 0b100, 0b010, 0b001, 0b110)},
    {'T', glyphBits(0b111, 0b010, 0b010, 0b010, 0b010)},
    {'U', glyphBits(0b101, 0b101, 0b101, 0b101, 0b111)},
    {'V', glyphBits(0b101, 0b101, 0b101, 0b101, 0b010)},
    {'W', glyphBits(0b101, 0b101, 0b111, 0b111, 0b101)},
    {'X', glyphBits(0b101, 0b101, 0b010, 0b101, 0b101)},
    {'Y', glyphBits(0b101, 0b101, 0b010, 0b010, 0b010)},
    {'Z', glyphBits(0b111, 0b001, 0b010, 0b100, 0b111)},
    {'0', glyphBits(0b111, 0b101, 0b101, 0b101, 0b111)},
    {'1', glyphBits(0b010, 0b110, 0b010, 0b010, 0b111)},
    {'2', glyphBits(0b110, 0b001, 0b010, 0b100, 0b111)},
    {'3', glyphBits(0b110, 0b001, 0b010, 0b001, 0b110)},
    {'4', glyphBits(0b101, 0b101, 0b111, 0b001, 0b001)},
    {'5', glyphBits(0b111, 0b100, 0b110, 0b001, 0b110)},
    {'6', glyphBits(0b011, 0b100, 0b111, 0b101, 0b111)},
    {'7', glyphBits(0b111, 0b001, 0b010, 0b010, 0b010)},
    {'8', glyphBits(0b111, 0b101, 0b111, 0b101, 0b111)},
    {'9', glyphBits(0b111, 0b101, 0b111, 0b001, 0b110)},
    {'_', glyphBits(0b000, 0b000, 0b000, 0b000, 0b111)},
    {'-', glyphBits(0b000, 0b000, 0b111, 0b000, 0b000)},
    {'.', glyphBits(0b000, 0b000, 0b000, 0b000, 0b010)},
    {' ', glyphBits(0b000, 0b000, 0b000, 0b000, 0b000)},
    {'?', glyphBits(0b110, 0b001, 0b010, 0b000, 0b010)},
};

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// One blank column separates letters, and one blank row separates lines below.
constexpr int kAdvance = kGlyphWidth + 1;
constexpr int kLineAdvance = kGlyphHeight + 1;

std::uint16_t glyphFor(char c) {
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kFont) {
        if (glyph.letter == upper) return glyph.rows;
    }
    // Characters without a glyph show as a question mark, so a multi-byte UTF-8 character gives
    // one per byte. The recursion ends only because '?' is itself in the table.
    return glyphFor('?');
}

// Replaces the pixel without blending, and drops positions outside the picture, so callers may
// draw across the edges.
void put(std::vector<std::uint8_t>& rgba, int width, int height, int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// FNV-1a: a stable hash, so a name keeps its colour from run to run.
std::uint32_t hashName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Hashes the byte value, so names with bytes above 127 give the same result whether char
        // is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::uint8_t scaled(std::uint8_t v, float factor) {
    // Rounds and then limits to a byte: 224 at 0.55 is 123.2 and becomes 123.
    return std::uint8_t(std::clamp(std::lround(float(v) * factor), 0L, 255L));
}

std::string labelOf(const std::string& name) {
    std::string label = name;
    const std::size_t slash = label.find_last_of('/');
    if (slash != std::string::npos) label = label.substr(slash + 1);
    // "ui/play.png" becomes "play". A name that is just ".png" stays whole, as the size must
    // exceed 4, and the ending is matched in lower case only.
    if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0) {
        label.resize(label.size() - 4);
    }
    return label;
}

void drawLabel(std::vector<std::uint8_t>& rgba, int w, int h, const std::string& name,
               const std::string& givenLabel, int edge, const Color4B& ink);

// Paints in layers that cover each other: box, outlines, label, window frames, window openings.
// Changing the order changes what stays visible.
void drawBox(std::vector<std::uint8_t>& rgba, int w, int h, const std::string& name,
             const std::string& givenLabel) {
    const Color3B fill = PlaceholderArt::colorForName(name);
    const Color4B inside{fill.r, fill.g, fill.b, 255};
    const Color4B border{scaled(fill.r, 0.55f), scaled(fill.g, 0.55f), scaled(fill.b, 0.55f), 255};
    const Color4B ink{scaled(fill.r, 0.25f), scaled(fill.g, 0.25f), scaled(fill.b, 0.25f), 255};
    // The border grows with the shorter side: 256 x 64 gets 2 pixels, and anything under 64 gets
    // 1.
    const int edge = std::max(1, std::min(w, h) / 32);
    // Two kinds of rows: border only, and border-fill-border; each is built once and copied.
    const std::size_t rowBytes = std::size_t(w) * 4;
    std::vector<std::uint8_t> borderRow(rowBytes), fillRow(rowBytes);
    const auto set = [](std::vector<std::uint8_t>& row, int x, const Color4B& c) {
        std::uint8_t* p = row.data() + std::size_t(x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int x = 0; x < w; ++x) {
        set(borderRow, x, border);
        set(fillRow, x, x < edge || x >= w - edge ? border : inside);
    }
    for (int y = 0; y < h; ++y) {
        const bool onBorder = y < edge || y >= h - edge;
        std::copy(onBorder ? borderRow.begin() : fillRow.begin(),
                  onBorder ? borderRow.end() : fillRow.end(),
                  rgba.begin() + std::ptrdiff_t(std::size_t(y) * rowBytes));
    }
    // Targets the real picture has painted in: an ink frame each.
    for (const PictureOutline& o : Resources::instance().pictureOutlines(name)) {
        // Outlines give their centre with y counted from the bottom, while rows count from the
        // top. In a picture 100 high, y = 30 and height 20 give top = 100 - 40 = 60, so rows 60 to
        // 79.
        const int left = o.x - o.width / 2, top = h - (o.y + o.height / 2);
        constexpr int line = 3;  // pixels: a thin frame, as a drawn outline
        for (int y = top; y < top + o.height; ++y) {
            for (int x = left; x < left + o.width; ++x) {
                const bool frame = y < top + line || y >= top + o.height - line ||
                                   x < left + line || x >= left + o.width - line;
                // The loops cover the whole outline, even where it leaves the picture, so each
                // pixel is checked here.
                if (frame && x >= 0 && y >= 0 && x < w && y < h) {
                    std::uint8_t* p =
                        rgba.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                    p[0] = ink.r, p[1] = ink.g, p[2] = ink.b, p[3] = ink.a;
                }
            }
        }
    }
    // Windows the real picture is see-through in: every frame first, then every inside
    // cleared, so that overlapping windows read as one opening. The label is written before
    // them, so that a window clears the letters it covers.
    const std::vector<PictureOutline> windows = Resources::instance().pictureWindows(name);
    drawLabel(rgba, w, h, name, givenLabel, edge, ink);
    constexpr int windowLine = 3;  // pixels, as an outline's frame
    for (const PictureOutline& o : windows) {
        // The same conversion from centre and upward y as for outlines. The whole window is inked
        // here, and the next pass leaves only the frame.
        const int left = o.x - o.width / 2, top = h - (o.y + o.height / 2);
        for (int y = std::max(0, top); y < std::min(h, top + o.height); ++y) {
            for (int x = std::max(0, left); x < std::min(w, left + o.width); ++x) {
                put(rgba, w, h, x, y, ink);
            }
        }
    }
    for (const PictureOutline& o : windows) {
        // The opening is 3 pixels smaller on each side, so a window 40 wide opens 34. One of 6 or
        // less in either direction has no opening of its own and stays solid ink.
        const int left = o.x - o.width / 2 + windowLine;
        const int top = h - (o.y + o.height / 2) + windowLine;
        for (int y = std::max(0, top); y < std::min(h, top + o.height - 2 * windowLine); ++y) {
            for (int x = std::max(0, left); x < std::min(w, left + o.width - 2 * windowLine); ++x) {
                put(rgba, w, h, x, y, Color4B{0, 0, 0, 0});
            }
        }
    }
}

void drawLabel(std::vector<std::uint8_t>& rgba, int w, int h, const std::string& name,
               const std::string& givenLabel, int edge, const Color4B& ink) {
    // The label: one line as large as fits (up to 4x, 6x for a table's own label), else wrapped
    // lines at 1x, else none.
    const std::string label = givenLabel.empty() ? labelOf(name) : givenLabel;
    if (label.empty()) return;
    // Leaves the border and one more pixel free on both sides. It can be negative for tiny
    // pictures, and then nothing fits.
    const int roomW = w - 2 * edge - 2;
    const int roomH = h - 2 * edge - 2;
    // A label of the table's (a house number, a button's word) may be larger: it is meant to be
    // read at phone size.
    for (int scale = givenLabel.empty() ? 4 : 6; scale >= 1; --scale) {
        const int textW = PlaceholderArt::textWidth(label.size(), scale);
        if (textW <= roomW && kGlyphHeight * scale <= roomH) {
            PlaceholderArt::drawText(rgba, w, h, label, (w - textW) / 2,
                                     (h - kGlyphHeight * scale) / 2, scale, ink);
            return;
        }
    }
    // n letters take 4n - 1 pixels, as the last has no gap after it, hence the + 1: a room of 30
    // holds 7 letters (27 pixels), while 8 would need 31.
    const int perLine = (roomW + 1) / kAdvance;
    if (perLine < 1) return;
    // Rounded up, so a shorter last line is counted too.
    const std::size_t lines = (label.size() + std::size_t(perLine) - 1) / std::size_t(perLine);
    const int textH = int(lines) * kLineAdvance - 1;
    // Too many lines means no label at all, not a cut one.
    if (textH > roomH) return;
    int y = (h - textH) / 2;
    // substr shortens the last line by itself, and each line is centred by its own width.
    for (std::size_t i = 0; i < label.size(); i += std::size_t(perLine)) {
        const std::string line = label.substr(i, std::size_t(perLine));
        const int lineW = PlaceholderArt::textWidth(line.size(), 1);
        PlaceholderArt::drawText(rgba, w, h, line, (w - lineW) / 2, y, 1, ink);
        y += kLineAdvance;
    }
}

void drawBrush(std::vector<std::uint8_t>& rgba, int w, int h) {
    // A white spot whose alpha falls smoothly from the centre to nothing at the edge.
    const float cx = float(w) / 2, cy = float(h) / 2;
    // The shorter half side keeps the spot round in a picture that is not square. It is at least
    // 0.5, since draw() passes sides of 1 or more, so the divisions below hold.
    const float radius = std::min(cx, cy);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) + 0.5f - cx) / radius;
            const float dy = (float(y) + 0.5f - cy) / radius;
            const float r2 = dx * dx + dy * dy;
            // Both the value and its slope reach zero at the rim, so no edge shows. At half the
            // radius r2 is 0.25, the falloff 0.5625 and the alpha 143.
            const float falloff = r2 >= 1 ? 0.0f : (1 - r2) * (1 - r2);
            put(rgba, w, h, x, y, Color4B{255, 255, 255, std::uint8_t(std::lround(255 * falloff))});
        }
    }
}

void drawLineArt(std::vector<std::uint8_t>& rgba, int w, int h, bool regionsWhite) {
    // White regions split by hard black lines: a frame, a ring and a cross, so that a colouring
    // tool has several closed regions to fill. Every pixel is pure black or pure white (or, for
    // the outline drawn over the coloured picture, transparent).
    const Color4B kWhite = regionsWhite ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    constexpr Color4B kBlack{0, 0, 0, 255};
    // At least 2, because the cross test compares pixel centres with half the width: in a picture
    // with even sides the centres nearest the middle are 0.5 away, and a 1-pixel line would match
    // none of them.
    const int line = std::max(2, std::min(w, h) / 40);
    const float cx = float(w) / 2, cy = float(h) / 2;
    const float ring = float(std::min(w, h)) * 0.3f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const bool frame = x < line || y < line || x >= w - line || y >= h - line;
            const bool onRing = std::fabs(distance - ring) < float(line) / 2;
            // The arms start outside the ring, so the ring's inside stays one region while the
            // space around it is split into four.
            const bool cross = distance > ring &&
                               (std::fabs(dx) < float(line) / 2 || std::fabs(dy) < float(line) / 2);
            // No smoothing at the line edges: a grey pixel would be neither line nor region to a
            // fill.
            put(rgba, w, h, x, y, frame || onRing || cross ? kBlack : kWhite);
        }
    }
}

}  // namespace

Color3B PlaceholderArt::colorForName(const std::string& name) {
    // A pastel hue from the name: value 0.88, saturation 0.45.
    const std::uint32_t h = hashName(name);
    // The hue in sixths of the colour circle, from 0 to just below 6; its whole part picks the
    // case below, with default as the last sixth.
    const float hue = float(h % 360u) / 60.0f;
    const float value = 0.88f, saturation = 0.45f;
    const float chroma = value * saturation;
    // The weaker of the two active channels, rising and falling across each pair of sixths. For 90
    // degrees the hue is 1.5, the chroma 0.396 and this 0.198.
    const float second = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0:
            r = chroma, g = second;
            break;
        case 1:
            r = second, g = chroma;
            break;
        case 2:
            g = chroma, b = second;
            break;
        case 3:
            g = second, b = chroma;
            break;
        case 4:
            r = second, b = chroma;
            break;
        default:
            r = chroma, b = second;
            break;
    }
    // Lifts all channels so that the strongest equals value. The 90 degree example ends as (174,
    // 224, 123). No sum exceeds 0.88, so the byte conversion needs no limit.
    const float m = value - chroma;
    const auto byte = [m](float c) { return std::uint8_t(std::lround((c + m) * 255)); };
    return Color3B{byte(r), byte(g), byte(b)};
}

namespace {

// Built on first use, so it is ready even if called while other static objects are still being set
// up.
std::set<std::string>& announcedNames() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

bool PlaceholderArt::announceOnce(const std::string& name) {
    // insert reports whether the name was new, so the check and the remembering are one step.
    return announcedNames().insert(name).second;
}

void PlaceholderArt::forgetAnnounced() {
    // Each name counts as new again after this.
    announcedNames().clear();
}

int PlaceholderArt::textWidth(std::size_t letters, int scale) {
    // Without this, an empty text would get a negative width, since the formula takes off the gap
    // after the last letter. Four letters at scale 3 give (16 - 1) * 3 = 45.
    if (letters == 0) return 0;
    return (int(letters) * kAdvance - 1) * scale;
}

// x and y are the top left of the first letter. Unlit dots leave the background as it is, and
// parts outside the picture are dropped by put. Line breaks are not handled; drawLabel passes one
// line at a time.
void PlaceholderArt::drawText(std::vector<std::uint8_t>& rgba, int width, int height,
                              const std::string& text, int x, int y, int scale,
                              const Color4B& color) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t rows = glyphFor(text[i]);
        const int left = x + int(i) * kAdvance * scale;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                // Follows the packing in glyphBits: row 0, column 0 reads bit 14, and row 4,
                // column 2 reads bit 0.
                const int bit = (kGlyphHeight - 1 - row) * kGlyphWidth + (kGlyphWidth - 1 - column);
                if (!((rows >> bit) & 1)) continue;
                // Each lit dot becomes a square of scale x scale pixels.
                for (int sy = 0; sy < scale; ++sy) {
                    for (int sx = 0; sx < scale; ++sx) {
                        put(rgba, width, height, left + column * scale + sx, y + row * scale + sy,
                            color);
                    }
                }
            }
        }
    }
}

std::vector<std::uint8_t> PlaceholderArt::draw(const std::string& name, const PictureInfo& info) {
    // Sides below 1 are raised to 1, so the result holds at least one pixel; its length follows
    // these raised sides, not the ones in info.
    const int w = std::max(1, info.width);
    const int h = std::max(1, info.height);
    // Zero bytes are transparent black, so the painters need to touch only what should show.
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4, 0);
    switch (info.kind) {
        case PlaceholderKind::Box:
            drawBox(rgba, w, h, name, Resources::instance().pictureLabel(name));
            break;
        case PlaceholderKind::Dim:
            // Touches only the alpha bytes, at 3, 7, 11 and so on; the colour stays black, giving
            // an even dark veil.
            for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = kDimAlpha;
            break;
        case PlaceholderKind::Clear:
            break;  // all transparent
        case PlaceholderKind::Brush:
            drawBrush(rgba, w, h);
            break;
        case PlaceholderKind::LineArt:
            drawLineArt(rgba, w, h, true);
            break;
        case PlaceholderKind::Outline:
            // The same lines as LineArt at the same size, with clear regions, so the two match
            // pixel for pixel when laid over each other.
            drawLineArt(rgba, w, h, false);
            break;
    }
    return rgba;
}

}  // namespace platform
