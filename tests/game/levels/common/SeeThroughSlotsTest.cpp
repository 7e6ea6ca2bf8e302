// Decoration slots that lie under a background, water or a table: the real pictures are
// see-through there, and so are their placeholders ("window" rows of assets/pictures.tsv).
// Each level is played to its completion by its own playthrough script; in the frame shot
// after the last design is placed, the design the script chose for each of these slots must
// show: most of a square around the slot's centre has that design's box fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Image.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "tests/support/RunnerProcess.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

struct HiddenSlot {
    const char* design;  // the design the script places in the slot
    int x, y;            // the slot's centre in design points, y from the bottom
};

struct Level {
    const char* name;        // "level7"
    const char* scripts;     // folder of its playthrough scripts under tests/game/levels
    const char* screenshot;  // the shot taken once every design is placed
    std::vector<HiddenSlot> slots;
};

const Level kLevels[] = {
    {"level2", "rooms", "level2_8_complete.png", {{"V2_UseItms_5_7.png", 331, 753}}},
    {"level3", "kitchen_washroom", "level3_8_complete.png", {{"V3_UseItms_5_6.png", 299, 186}}},
    {"level7",
     "pool_garden",
     "level7_9_complete.png",
     {{"V7_Deco_UseItms_1_6.png", 320, 454}, {"V7_Deco_UseItms_2_6.png", 326, 792}}},
    {"level8",
     "pool_garden",
     "level8_10_complete.png",
     {{"V8_Decoration_UseItm_3_6.png", 320, 989}, {"V8_Decoration_UseItm_4_6.png", 312, 837}}},
    {"level12",
     "lake_doll_doghouse",
     "level12_8_complete.png",
     {{"V11_Deco_UseItms_5_7.png", 314, 686}}},
    // Not a slot: the main tool button, under the list's panel once a category's list is in.
    {"level2", "rooms", "level2_7_designs.png", {{"MainToolButton_2.png", 577, 896}}},
};

void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

class SeeThroughSlots : public ::testing::TestWithParam<Level> {};

TEST_P(SeeThroughSlots, EveryDesignPlacedUnderACoverShowsThroughIt) {
    const Level& level = GetParam();
    constexpr int kFrameHeight = 1136;  // the 640 x 1136 window draws one pixel a point
    const fs::path script = RunnerProcess::sourceDir() / "tests/game/levels" / level.scripts /
                            "scripts" / (std::string(level.name) + "_640x1136.script");
    const fs::path folder =
        RunnerProcess::scratchFolder(std::string("seethrough_") + level.screenshot);
    const RunnerProcess::Played played =
        RunnerProcess::game(TIDYHOUSE_EXE).play(script, "640x1136", folder);
    ASSERT_EQ(played.exitCode, 0) << played.output;

    platform::Image frame;
    std::string error;
    ASSERT_TRUE(frame.loadPngFile((folder / level.screenshot).string(), error)) << error;
    ASSERT_EQ(frame.getHeight(), kFrameHeight);
    for (const HiddenSlot& slot : level.slots) {
        // A square around the slot's centre: most of it is the fill of one design's box (the
        // rest its label); a cover in front would show its own fill there instead.
        constexpr int kHalf = 12;
        const platform::Color3B fill = platform::PlaceholderArt::colorForName(slot.design);
        int count = 0;
        for (int y = kFrameHeight - slot.y - kHalf; y < kFrameHeight - slot.y + kHalf; ++y) {
            for (int x = slot.x - kHalf; x < slot.x + kHalf; ++x) {
                const std::uint8_t* p =
                    frame.getData() +
                    (std::size_t(y) * std::size_t(frame.getWidth()) + std::size_t(x)) * 4;
                if (p[0] == fill.r && p[1] == fill.g && p[2] == fill.b) ++count;
            }
        }
        EXPECT_GE(count, (2 * kHalf) * (2 * kHalf) / 2)
            << level.name << ": " << slot.design << " does not show at (" << slot.x << ", "
            << slot.y << ")";
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, SeeThroughSlots, ::testing::ValuesIn(kLevels),
                         [](const auto& test) {
                             const std::string shot = test.param.screenshot;
                             return std::string(test.param.name) + "_" +
                                    shot.substr(shot.find('_') + 1,
                                                shot.rfind('.') - shot.find('_') - 1);
                         });

}  // namespace
