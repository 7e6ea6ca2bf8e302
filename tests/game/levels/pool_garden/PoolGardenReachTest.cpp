// Every target of the pool and the garden can be reached with the placeholder sizes of
// assets/pictures.tsv: for each one there is a finger inside the 640-wide frame (at y 100 or
// more on the game layer; anywhere on a close-up, whose points are not raised) that puts the
// tool's hit sprite on it. A placeholder too small or too far out must never leave a level
// unfinishable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Geometry.hpp"
#include "platform/render/Resources.hpp"

namespace {

using platform::Vec2;

struct Reach {
    const char* what;
    const char* picture;  // the target's picture (its box is the target)
    float scale;          // the target's scale (rings: 0.65 in the garden)
    std::vector<Vec2> places;
    Vec2 hitOffset;  // the hit sprite's centre from the finger
    Vec2 hitScale;   // times "Dummy.png"
    bool popup;      // a close-up: the finger's y is not raised
};

const char* kRing = "round_Indicator_Black.png";

std::vector<Reach> reaches() {
    return {
        // The pool.
        {"net / floating dirt",
         "V7_WaterDirt_1.png",
         1,
         {{179, 530}, {190, 379}, {451, 386}, {468, 535}, {380, 439}, {289, 425}, {210, 481}},
         {-65, -100},
         {1, 1},
         false},
        {"net / floating dirt (last looks)",
         "V7_WaterDirt_4.png",
         1,
         {{366, 371}, {387, 559}},
         {-65, -100},
         {1, 1},
         false},
        {"vacuum",
         "V7_Vaccume_Dirt_1.png",
         1,
         {{356, 116}, {278, 706}, {131, 145}, {561, 669}},
         {-100, -50},
         {1, 1},
         false},
        {"brush",
         "V7_BrushDirt_1.png",
         1,
         {{590, 508}, {280, 300}, {307, 613}},
         {-50, 30},
         {1, 1},
         false},
        {"wiper",
         "V7_FloorWater_1.png",
         0.2f,
         {{149, 53}, {568, 271}, {362, 709}},
         {-50, -60},
         {1, 1},
         false},
        {"pool items",
         "V7_UseMoveItm_1.png",
         1,
         {{79, 695}, {33, 768}, {305, 844}, {242, 893}, {360, 901}},
         {0, 50},
         {1, 1},
         false},
        {"crack filler", "V7_PoolPop_Crack_1.png", 1, {{166, 605}}, {0, 100}, {1, 1}, true},
        {"crack smoother", "V7_PoolPop_Crack_2.png", 1, {{166, 605}}, {0, 50}, {1, 1}, true},
        {"tub cream",
         "V7_TubPop_WhiteColor_1.png",
         1,
         {{341, 629}, {279, 749}, {418, 737}},
         {-70, 10},
         {1, 1},
         true},
        {"tub towels",
         "V7_TubPop_CreakColor_1.png",
         1,
         {{341, 629}, {279, 749}, {418, 737}},
         {0, 50},
         {1, 1},
         true},
        {"chair spray and dryer",
         "Chair_WaterDrop.png",
         1,
         {{294, 758}, {426, 490}, {194, 567}, {411, 745}, {200, 543}},
         {-70, 100},
         {2, 2},
         true},
        {"chair sponge", "V7_Chair_Bubble.png", 1, {{286, 630}}, {0, 50}, {1, 1}, true},
        // The garden.
        {"garden brush",
         "V8_BrushDirt_1.png",
         1,
         {{181, 606}, {180, 520}},
         {-50, 30},
         {1, 1},
         false},
        {"axe",
         "V8_CutTree_1.png",
         1,
         {{32, 628}, {132, 472}, {548, 705}},
         {-65, 65},
         {1, 1},
         false},
        {"crack remover's dip",
         "common_ArrowIndication.png",
         0.7f,
         {{120, 220}},
         {-65, -30},
         {1, 1},
         false},
        {"crack remover", kRing, 0.65f, {{440, 373}, {270, 257}}, {-65, -30}, {1, 1}, false},
        {"broom",
         "V8_DirtCleaner_Dirt_1.png",
         1,
         {{80, 713}, {408, 738}, {396, 211}, {219, 202}},
         {-100, -150},
         {1, 1},
         false},
        {"shovel",
         kRing,
         0.65f,
         {{524, 445}, {428, 252}, {409, 100}, {317, 163}, {164, 295}, {49, 172}},
         {-100, -150},
         {1, 1},
         false},
        {"tree remover",
         kRing,
         0.65f,
         {{419, 174}, {241, 93}, {103, 221}, {316, 348}},
         {-120, 25},
         {1, 1},
         false},
        {"garden objects", "V8_SetObj_1.png", 1, {{328, 753}, {51, 645}}, {0, 50}, {1, 1}, false},
        {"tree spray",
         "Chair_WaterDrop.png",
         1,
         {{296, 516}, {452, 593}, {192, 581}, {317, 725}, {262, 469}},
         {-70, 130},
         {2.5f, 2.5f},
         true},
        {"tree towel",
         "Chair_WaterDrop.png",
         1,
         {{296, 516}, {452, 593}, {192, 581}},
         {0, 50},
         {1, 1},
         true},
        {"tree jug",
         "V8_TreePop_SingleFlower.png",
         1,
         {{322, 572}, {222, 511}, {435, 523}, {211, 611}, {319, 677}, {424, 612}},
         {-180, -40},
         {1, 1},
         true},
        {"house towel", "V8_HousePop_TowelDirt.png", 1, {{326, 615}}, {0, 50}, {1, 1}, true},
        {"house dryer", "V8_HousePop_DryerDirt.png", 1, {{293, 676}}, {-50, 80}, {1, 1}, true},
    };
}

// The roses: their box starts at their foot (anchor at the bottom) and the jug's hit sprite is
// five times as wide.
const Reach kRoses{
    "jug / roses", "V8_WaterRose_1.png", 1, {{138, 421}, {439, 548}}, {-180, -40}, {5, 1}, false};

// Whether some finger in the frame puts a hit box of `hit` size at finger + offset onto `box`.
bool reachable(platform::Rect box, platform::Size hit, Vec2 offset, bool popup) {
    // Hit centres that overlap the box (edges included).
    const float loX = box.origin.x - hit.width / 2,
                hiX = box.origin.x + box.size.width + hit.width / 2;
    const float loY = box.origin.y - hit.height / 2,
                hiY = box.origin.y + box.size.height + hit.height / 2;
    // Fingers: x in [0, 640], y in [100 (0 in a close-up), 1136].
    const float fingerLoY = popup ? 0 : 100;
    return std::max(loX, 0 + offset.x) <= std::min(hiX, 640 + offset.x) &&
           std::max(loY, fingerLoY + offset.y) <= std::min(hiY, 1136 + offset.y);
}

TEST(PoolGardenReach, EveryTargetHasAFingerInTheFrameThatPutsTheHitSpriteOnIt) {
    auto& resources = platform::Resources::instance();
    const platform::PictureInfo dummy = resources.pictureInfo("Dummy.png");
    std::vector<Reach> all = reaches();
    all.push_back(kRoses);
    for (const Reach& r : all) {
        const platform::PictureInfo info = resources.pictureInfo(r.picture);
        const float w = float(info.width) * r.scale, h = float(info.height) * r.scale;
        const platform::Size hit(float(dummy.width) * r.hitScale.x,
                                 float(dummy.height) * r.hitScale.y);
        const bool foot = std::string(r.picture).rfind("V8_WaterRose", 0) == 0;
        for (const Vec2 at : r.places) {
            const platform::Rect box(at.x - w / 2, foot ? at.y : at.y - h / 2, w, h);
            EXPECT_TRUE(reachable(box, hit, r.hitOffset, r.popup))
                << r.what << " at (" << at.x << ", " << at.y << "): " << r.picture << " " << w
                << " x " << h;
        }
    }
}

TEST(PoolGardenReach, TheCheckRefusesATargetOutOfReach) {
    // A 20 x 20 spot at the right edge cannot be met by a hit sprite 100 left of the finger.
    EXPECT_FALSE(reachable(platform::Rect(600, 500, 20, 20), {20, 20}, {-100, 0}, false));
    // ... nor one below y 100 by a hit sprite that rides at the finger.
    EXPECT_FALSE(reachable(platform::Rect(300, 20, 20, 20), {20, 20}, {0, 40}, false));
    EXPECT_TRUE(reachable(platform::Rect(300, 20, 20, 20), {20, 20}, {0, 40}, true));
}

}  // namespace
