// The flood-fill sprite: regions, outlines, edges, placement, storage and a comparison with a
// plain breadth-first fill on seeded random pictures.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "game/levels/colouring_cooking/SpriteFloodFill.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Color4B;
using platform::Vec2;
using Rows = std::vector<std::string>;

// Letters of the small pictures below.
struct Letter {
    char letter;
    Color4B colour;
};
// The letters '.', ',' and 'h' share white and differ only in alpha (255, 90 and 7), and '#' and
// 'o' are both black, one opaque and one clear. That lets the pictures show whether a fill looks
// at alpha. The letter 'k' is the colour a near-black fill ends up as.
constexpr Letter kLetters[] = {
    {'.', {255, 255, 255, 255}}, {'#', {0, 0, 0, 255}},     {'o', {0, 0, 0, 0}},
    {',', {255, 255, 255, 90}},  {'r', {206, 0, 0, 255}},   {'b', {6, 20, 178, 255}},
    {'k', {20, 15, 15, 255}},    {'h', {255, 255, 255, 7}},
};
// Red, blue and white equal the letters 'r', 'b' and '.', alpha included, so a texel filled with
// them reads back as that letter.
constexpr Color4B kRed{206, 0, 0, 255};
constexpr Color4B kBlue{6, 20, 178, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The width comes from the first row, so the picture needs at least one row and all rows must be
// equally long. The image is autoreleased, so callers don't release it.
platform::Image* imageOf(const Rows& rows) {
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char c : row) {
            // A character missing from kLetters gets a colour that no letter has, so a typing slip
            // in a picture shows up as '?' in rowsOf.
            Color4B colour{1, 2, 3, 4};
            for (const Letter& l : kLetters) {
                if (l.letter == c) colour = l.colour;
            }
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    auto* image = new platform::Image();
    image->initWithRawData(rgba.data(), int(rows[0].size()), int(rows.size()));
    image->autorelease();
    return image;
}

// Reads the texture back into letters so that a failed comparison prints as a picture. The match
// is exact in all four channels; any other colour gives '?', which no expected picture contains.
Rows rowsOf(const SpriteFloodFill& sprite) {
    const platform::MutableTexture* t = sprite.mutableTexture();
    Rows rows;
    for (int y = 0; y < t->getPixelsHigh(); ++y) {
        std::string row;
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            char letter = '?';
            for (const Letter& l : kLetters) {
                if (l.colour == t->pixelAt(x, y)) letter = l.letter;
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// The sprite placed so that world units are texel units: texel (x, y) under (x + 0.5, H - y - 0.5).
SpriteFloodFill* placed(const Rows& rows) {
    SpriteFloodFill* sprite = SpriteFloodFill::create(imageOf(rows));
    sprite->setPosition(float(rows[0].size()) / 2, float(rows.size()) / 2);
    return sprite;
}
// Aims at the middle of a texel, away from rounding at its borders. Rows count down from the top
// while world y counts up: in a picture of 4 rows, texel (0, 0) is at (0.5, 3.5).
Vec2 atTexel(const Rows& rows, int x, int y) {
    return {float(x) + 0.5f, float(rows.size()) - float(y) - 0.5f};
}

struct FillCase {
    const char* name;
    Rows picture;
    std::vector<std::pair<Vec2, Color4B>> fills;  // texel (x, y) and colour, in order
    Rows expected;
};
// The fills of a case run in order on one sprite, so later ones meet what earlier ones painted. In
// the near-black case both 10 and 15 per channel come out as 'k', and since 'k' isn't pure black,
// the red fill can still recolour it. In the own-colour case white over ',' leaves the colour
// alone but lifts alpha from 90 to 255, giving '.'.
const FillCase kFillCases[] = {
    {"CornerTouchingRegionsStaySeparate",
     {"..#..", "..#..", "###..", "....."},
     {{{0, 0}, kRed}},
     {"rr#..", "rr#..", "###..", "....."}},
    {"ARegionReachingTheBorderFillsToEveryEdge",
     {".....", ".#.#.", "....."},
     {{{2, 1}, kRed}},
     {"rrrrr", "r#r#r", "rrrrr"}},
    {"AlphaTakesNoPartAndFilledTexelsTakeTheFillAlpha",
     {"..,,#", ",h..#", "#####"},
     {{{0, 0}, kRed}},
     {"rrrr#", "rrrr#", "#####"}},
    {"TheRegionsOwnColourOnlySetsAlpha",
     {",,#..", ",.#.."},
     {{{0, 0}, kWhite}},
     {"..#..", "..#.."}},
    {"AFilledRegionRecoloursAsAWhole",
     {"..#..", "..#.."},
     {{{0, 0}, kRed}, {{1, 1}, kBlue}},
     {"bb#..", "bb#.."}},
    {"NearBlackPaintsNotQuiteBlackThatFillsAgain",
     {"..#..", "..#.."},
     {{{0, 0}, {10, 10, 10, 255}}, {{3, 0}, {15, 15, 15, 255}}, {{0, 1}, kRed}},
     {"rr#kk", "rr#kk"}},
    {"OutlinesAndTransparentBlackFillNothing",
     {"..#oo", "..#oo"},
     {{{2, 0}, kRed}, {{4, 1}, kRed}},
     {"..#oo", "..#oo"}},
    {"ARegionOfOneColourInsideAnotherIsLeftAlone",
     {".....", ".rrr.", ".r.r.", ".rrr.", "....."},
     {{{0, 0}, kBlue}},
     {"bbbbb", "brrrb", "br.rb", "brrrb", "bbbbb"}},
};

class FillTable : public ::testing::TestWithParam<FillCase> {};

// Compares the whole picture, so paint that leaks out of the region fails as surely as a texel
// left unpainted.
TEST_P(FillTable, PaintsExactlyTheRegionUnderThePoint) {
    testsupport::Harness h;
    const FillCase& c = GetParam();
    SpriteFloodFill* sprite = placed(c.picture);
    for (const auto& [texel, colour] : c.fills) {
        sprite->fillFromPoint(atTexel(c.picture, int(texel.x), int(texel.y)), colour);
    }
    EXPECT_EQ(rowsOf(*sprite), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Regions, FillTable, ::testing::ValuesIn(kFillCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Points on or beyond the picture's edges, for a 640 x 1136 page placed as the colouring page
// places it (centred at (320, 568) at scale 1): the right and bottom edges are outside.
struct EdgeCase {
    const char* name;
    Vec2 point;
    bool fills;
};
// The page covers x 0 to 640 and y 0 to 1136. Point x 0 is column 0, but x 640 would be column
// 640, one past the last. With y flipped, 1136 is row 0 and 0 would be row 1136, also one past.
// The points half a unit outside matter because a plain cast to int turns -0.5 into 0, which would
// pass for the first column.
const EdgeCase kEdgeCases[] = {
    {"RightEdge", {640, 500}, false},      {"BottomEdge", {300, 0}, false},
    {"LeftEdge", {0, 500}, true},          {"TopEdge", {300, 1136}, true},
    {"JustLeftOfIt", {-0.5f, 500}, false}, {"JustAboveIt", {300, 1136.5f}, false},
    {"BottomRow", {300, 0.5f}, true},      {"Inside", {320, 568}, true},
};

class EdgeTable : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTable, OnlyPointsOverTheTexelsFill) {
    testsupport::Harness h;
    const EdgeCase& c = GetParam();
    // One white region covers the page, so a fill that starts at any texel also reaches (5, 5),
    // and that single texel tells whether the point was accepted.
    const Rows page(1136, std::string(640, '.'));
    SpriteFloodFill* sprite = SpriteFloodFill::create(imageOf(page));
    sprite->setPosition(320, 568);
    sprite->fillFromPoint(c.point, kRed);
    EXPECT_EQ(sprite->mutableTexture()->pixelAt(5, 5) == kRed, c.fills);
}

INSTANTIATE_TEST_SUITE_P(Points, EdgeTable, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(FloodFillPlacement, APictureElsewhereAndScaledIsReadInItsOwnSpace) {
    testsupport::Harness h;
    // 200 x 100: a white left half and a white right half split by a black column at x 100.
    Rows picture(100, std::string(100, '.') + "#" + std::string(99, '.'));
    SpriteFloodFill* sprite = SpriteFloodFill::create(imageOf(picture));
    platform::Node* parent = platform::Node::create();
    parent->setPosition(1000, 40);
    parent->addChild(sprite);
    sprite->setPosition(500, 300);
    sprite->setScale(2.0f);
    // The picture spans x 300 .. 700 and y 200 .. 400 of the parent; world adds (1000, 40).
    int column = -1, row = -1;
    // World (1301, 439) is (301, 399) in the parent: one unit in from the left and top edges,
    // which at scale 2 is half a texel, so column 0 and row 0.
    ASSERT_TRUE(sprite->texelAt({1000 + 301, 40 + 399}, column, row));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    // The opposite corner: (699 - 300) / 2 = 199.5 gives column 199, and (400 - 201) / 2 = 99.5
    // gives row 99.
    ASSERT_TRUE(sprite->texelAt({1000 + 699, 40 + 201}, column, row));
    EXPECT_EQ(column, 199);
    EXPECT_EQ(row, 99);
    // Exactly on the right edge the division gives column 200, and on the bottom edge below it
    // gives row 100; both are one past the end.
    EXPECT_FALSE(sprite->texelAt({1000 + 700, 40 + 300}, column, row));
    EXPECT_FALSE(sprite->texelAt({1000 + 500, 40 + 200}, column, row));
    EXPECT_FALSE(sprite->texelAt({500, 300}, column, row)) << "parent-space point, not world";
    // This point is column 175, row 75. The black column at 100 runs through all 100 rows, so the
    // fill can't get round it and the left half must stay white.
    sprite->fillFromPoint({1000 + 650, 40 + 250}, kRed);  // the right half
    const platform::MutableTexture* t = sprite->mutableTexture();
    EXPECT_EQ(t->pixelAt(150, 50), kRed);
    EXPECT_EQ(t->pixelAt(50, 50), kWhite);
}

struct StorageCase {
    int width, height;
    bool taken;
    std::size_t ranges;  // room of the range stack
};
// The expected room is half the width, rounded up, times the height, since runs in a row need a
// gap between them: 640 x 1136 gives 320 * 1136 = 363520, and a width of 1 still needs one run per
// row. A side of 2049 is refused, whichever side it is.
const StorageCase kStorageCases[] = {
    {1, 1, true, 1},           {1, 2000, true, 2000}, {2000, 1, true, 1000},
    {640, 1136, true, 363520}, {2049, 10, false, 0},  {10, 2049, false, 0},
};

class StorageTable : public ::testing::TestWithParam<StorageCase> {};

TEST_P(StorageTable, SizedPerPictureAndTooLargeRefusedWithOneLine) {
    testsupport::Harness h;
    const StorageCase& c = GetParam();
    std::vector<std::uint8_t> rgba(std::size_t(c.width) * std::size_t(c.height) * 4, 255);
    platform::Image image;
    image.initWithRawData(rgba.data(), c.width, c.height);
    // Counted before the call so that only lines logged by create itself are compared.
    const std::size_t linesBefore = h.trace().logLines().size();
    SpriteFloodFill* sprite = SpriteFloodFill::create(&image);
    EXPECT_EQ(sprite != nullptr, c.taken);
    EXPECT_EQ(h.trace().logLines().size() - linesBefore, c.taken ? 0u : 1u);
    if (sprite == nullptr) return;
    EXPECT_EQ(sprite->rangeCapacity(), c.ranges);
    // A full fill of the whole picture: a chequered row pattern needs the most runs.
    sprite->setPosition(float(c.width) / 2, float(c.height) / 2);
    // Starts at the top left texel; the check then reads the bottom right one, so the fill has to
    // cross the full width and height.
    sprite->fillFromPoint({0.5f, float(c.height) - 0.5f}, kRed);
    EXPECT_EQ(sprite->mutableTexture()->pixelAt(c.width - 1, c.height - 1), kRed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StorageTable, ::testing::ValuesIn(kStorageCases),
                         [](const auto& tp) {
                             return std::to_string(tp.param.width) + "x" +
                                    std::to_string(tp.param.height);
                         });

TEST(FloodFillPictures, ASwitchDiscardsEveryFillAndARefusalFillsNothing) {
    testsupport::Harness h;
    const Rows first{"..#..", "..#.."};
    SpriteFloodFill* sprite = placed(first);
    sprite->fillFromPoint(atTexel(first, 0, 0), kRed);
    // Loads a second picture into the same sprite after a fill. The result must equal the new
    // picture exactly, with no red carried over.
    EXPECT_TRUE(sprite->initWithImage(imageOf({"#....", "#...."})));
    EXPECT_EQ(rowsOf(*sprite), (Rows{"#....", "#...."}));
    platform::Image empty;
    // A refused picture also drops the one before it: the texture becomes null, and a fill after
    // that must do nothing.
    EXPECT_FALSE(sprite->initWithImage(&empty));
    EXPECT_EQ(sprite->mutableTexture(), nullptr);
    sprite->fillFromPoint(atTexel(first, 0, 0), kRed);  // nothing to fill, no crash
    EXPECT_EQ(SpriteFloodFill::create(nullptr), nullptr);
}

// The plain breadth-first fill the sprite must agree with.
void referenceFill(std::vector<Color4B>& pixels, int w, int h, int sx, int sy, Color4B colour) {
    // The limit of 15 is inclusive and must hold for all three channels. The sprite makes the same
    // swap, so both sides have to change together.
    if (colour.r <= 15 && colour.g <= 15 && colour.b <= 15) colour = {20, 15, 15, 255};
    // Taken as a copy because the start texel is overwritten in the first round of the loop.
    const Color4B target = pixels[std::size_t(sy * w + sx)];
    if (target.r == 0 && target.g == 0 && target.b == 0) return;
    const auto same = [&](const Color4B& c) {
        return c.r == target.r && c.g == target.g && c.b == target.b;
    };
    // Needed when the fill has the region's own colour: painted texels would still match the
    // target and be queued again without end.
    std::vector<bool> seen(pixels.size(), false);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    seen[std::size_t(sy * w + sx)] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        pixels[std::size_t(y * w + x)] = colour;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            // Checked before the index is computed, since x - 1 at column 0 would otherwise land
            // on the end of the previous row.
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const std::size_t i = std::size_t(n[1] * w + n[0]);
            if (seen[i] || !same(pixels[i])) continue;
            // Marked when queued, not when painted, so a texel reached from two neighbours enters
            // the queue once.
            seen[i] = true;
            queue.emplace_back(n[0], n[1]);
        }
    }
}

// The seed is fixed and numbers are drawn with a plain remainder instead of a library
// distribution, so the same pictures come up on each standard library.
TEST(FloodFillRandom, AgreesWithABreadthFirstFillOn200SeededPictures) {
    testsupport::Harness h;
    std::mt19937 random(20261227);
    // A few colours so that regions of one colour meet and touch at corners; black outlines.
    const Color4B palette[] = {{0, 0, 0, 255},   {255, 255, 255, 255}, {255, 255, 255, 40},
                               {206, 0, 0, 255}, {6, 20, 178, 255},    {0, 0, 0, 0}};
    for (int picture = 0; picture < 200; ++picture) {
        const int w = 1 + int(random() % 40), hgt = 1 + int(random() % 40);
        std::vector<Color4B> pixels(std::size_t(w * hgt));
        // Uses the first 2 to 6 palette entries; with 2, the picture is only black and white.
        const unsigned colours = 2 + unsigned(random() % 5);
        for (Color4B& p : pixels) p = palette[random() % colours];
        std::vector<std::uint8_t> rgba;
        for (const Color4B& c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        platform::Image image;
        image.initWithRawData(rgba.data(), w, hgt);
        SpriteFloodFill* sprite = SpriteFloodFill::create(&image);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(float(w) / 2, float(hgt) / 2);
        // The fills build on each other in both the sprite and the reference pixels, so later ones
        // start from regions that earlier ones joined or recoloured.
        for (int fill = 0; fill < 4; ++fill) {
            const int x = int(random() % unsigned(w)), y = int(random() % unsigned(hgt));
            const Color4B colour = palette[random() % 6];
            // Alpha is forced to 255 because some palette entries are partly or fully clear. The
            // two black entries go through the near-black swap.
            referenceFill(pixels, w, hgt, x, y, Color4B{colour.r, colour.g, colour.b, 255});
            sprite->fillFromPoint({float(x) + 0.5f, float(hgt - y) - 0.5f},
                                  Color4B{colour.r, colour.g, colour.b, 255});
            for (int i = 0; i < w * hgt; ++i) {
                ASSERT_EQ(sprite->mutableTexture()->pixelAt(i % w, i / w), pixels[std::size_t(i)])
                    << "picture " << picture << " fill " << fill << " texel " << i % w << ","
                    << i / w;
            }
        }
    }
}

}  // namespace
