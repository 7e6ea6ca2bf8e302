// The picture table: placeholder sizes and kinds by name or %d family.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Resources.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;

class ResourcesTest : public ::testing::Test {
protected:
    ~ResourcesTest() override { Resources::instance().clearPictureTable(); }
    bool load(const std::string& text) {
        { std::ofstream(m_dir.file("pictures.tsv")) << text; }
        Resources::instance().clearPictureTable();
        return Resources::instance().loadPictureTable(m_dir.file("pictures.tsv"));
    }
    testsupport::Harness m_harness;
    rendertest::TempDir m_dir{"table"};
};

bool same(const PictureInfo& a, const PictureInfo& b) {
    return a.width == b.width && a.height == b.height && a.kind == b.kind;
}

TEST_F(ResourcesTest, ReadsNamesFamiliesAndKindsAndSkipsBadLines) {
    ASSERT_TRUE(
        load("name\twidth\theight\tkind\n"
             "# a comment\n"
             "Exact.png\t10\t20\n"
             "V1_WallDirt_%d.png\t30\t40\tdim\n"
             "Brush.png\t8\t8\tbrush\r\n"
             "Bad kind.png\t8\t8\tsparkly\n"
             "Bad size.png\t0\t8\n"
             "Huge.png\t99999\t8\n"
             "Letters.png\tten\t8\n"
             "Short.png\t8\n"
             "Two_%d_%d.png\t8\t8\n"
             "\t8\t8\n"
             "Colour_%d.png\t5\t6\tlineart\n"
             "Lines_%d.png\t5\t6\toutline\n"));
    const std::size_t bad = 7;
    EXPECT_EQ(m_harness.trace().logLines().size(), bad);
    struct Case {
        const char* name;
        PictureInfo expected;
    };
    const Case cases[] = {
        {"Exact.png", {10, 20, PlaceholderKind::Box}},
        {"V1_WallDirt_3.png", {30, 40, PlaceholderKind::Dim}},
        {"V1_WallDirt_12.png", {30, 40, PlaceholderKind::Dim}},
        {"Brush.png", {8, 8, PlaceholderKind::Brush}},
        {"Colour_1.png", {5, 6, PlaceholderKind::LineArt}},
        {"Lines_2.png", {5, 6, PlaceholderKind::Outline}},
        // Not members of the family: no number, letters, or a longer name.
        {"V1_WallDirt_.png", {}},
        {"V1_WallDirt_x.png", {}},
        {"V1_WallDirt_3.png.png", {}},
        {"Bad kind.png", {}},
        {"Bad size.png", {}},
        {"Unknown.png", {64, 64, PlaceholderKind::Box}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(Resources::instance().pictureInfo(c.name), c.expected)) << c.name;
    }
}

TEST_F(ResourcesTest, LaterRowsOverrideEarlierOnes) {
    ASSERT_TRUE(load("A.png\t1\t1\nA.png\t2\t3\nF_%d.png\t4\t4\nF_%d.png\t5\t5\tclear\n"));
    EXPECT_TRUE(same(Resources::instance().pictureInfo("A.png"), {2, 3, PlaceholderKind::Box}));
    EXPECT_TRUE(same(Resources::instance().pictureInfo("F_7.png"), {5, 5, PlaceholderKind::Clear}));
}

TEST_F(ResourcesTest, ALabelColumnGivesTheWordsAndAFamilyItsNumber) {
    ASSERT_TRUE(
        load("House_%d.png\t150\t150\tbox\tHOUSE %d\nReset.png\t150\t80\tbox\tRESET\n"
             "Plain.png\t10\t10\n"));
    const struct {
        const char* name;
        const char* label;
        bool row;
    } cases[] = {{"House_12.png", "HOUSE 12", true},
                 {"Reset.png", "RESET", true},
                 {"Plain.png", "", true},
                 {"Unknown.png", "", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::instance().pictureLabel(c.name), c.label) << c.name;
        EXPECT_EQ(Resources::instance().hasPictureRow(c.name), c.row) << c.name;
    }
}

TEST_F(ResourcesTest, OutlineRowsFrameTargetsOnThePlaceholder) {
    ASSERT_TRUE(
        load("Fridge.png\t40\t40\n"
             "outline\tFridge.png\t10\t30\t10\t8\n"  // centre (10, 30) from the bottom
             "outline\tFridge.png\tx\t30\t10\t8\n"   // skipped: not a number
             "outline\tFridge.png\t10\t30\n"));      // skipped: too few
    const std::vector<PictureOutline> outlines =
        Resources::instance().pictureOutlines("Fridge.png");
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(m_harness.trace().logLines().size(), 2u);
    const std::vector<std::uint8_t> rgba =
        PlaceholderArt::draw("Fridge.png", Resources::instance().pictureInfo("Fridge.png"));
    const auto red = [&](int x, int y) { return rgba[(std::size_t(y) * 40 + std::size_t(x)) * 4]; };
    // The frame's top-left corner is at (5, 40 - 34) in rows counted from the top; its inside
    // and the rest of the box keep the fill.
    EXPECT_NE(red(5, 6), red(30, 36));
    EXPECT_EQ(red(10, 10), red(30, 36));
    EXPECT_EQ(red(10, 30), red(30, 36));
}

TEST_F(ResourcesTest, WindowRowsMakeABoxSeeThroughInsideAThinFrame) {
    // Two overlapping windows in a 40 x 40 box: (12, 28) 14 x 10 and (20, 24) 10 x 10, centre
    // and size with y from the bottom; the bad rows are logged and skipped.
    ASSERT_TRUE(
        load("Wall.png\t40\t40\n"
             "window\tWall.png\t12\t28\t14\t10\n"
             "window\tWall.png\t20\t24\t10\t10\n"
             "window\tWall.png\t12\t28\t14\n"
             "window\tWall.png\t12\t-\t14\t10\n"));
    EXPECT_EQ(m_harness.trace().logLines().size(), 2u);
    EXPECT_EQ(Resources::instance().pictureWindows("Wall.png").size(), 2u);
    EXPECT_TRUE(Resources::instance().pictureOutlines("Wall.png").empty());
    const std::vector<std::uint8_t> rgba =
        PlaceholderArt::draw("Wall.png", Resources::instance().pictureInfo("Wall.png"));
    const Color3B fill = PlaceholderArt::colorForName("Wall.png");
    enum Look { Fill, Frame, Clear };
    const auto look = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(std::size_t(y) * 40 + std::size_t(x)) * 4];
        if (p[3] == 0) return Clear;
        return p[0] == fill.r && p[1] == fill.g && p[2] == fill.b ? Fill : Frame;
    };
    // Rows from the top: the first window spans x 5..18, y 7..16; the second x 15..24,
    // y 11..20. Each has a 3-pixel frame; the insides are clear, together, and the label
    // (x 5..34, y 15..24) is cleared where a window covers it.
    struct Case {
        int x, y;
        Look expected;
    };
    const Case cases[] = {
        {12, 12, Clear},  // inside the first
        {20, 16, Clear},  // inside the second
        {15, 12, Clear},  // the second's frame where it crosses the first's inside
        {5, 12, Frame},  {6, 12, Frame},  {7, 12, Frame}, {8, 12, Clear},  // the left edge
        {12, 16, Frame},                   // the first's bottom edge outside the second
        {24, 16, Frame}, {20, 20, Frame},  // the second's own edges
        {4, 12, Fill},   {30, 30, Fill},  {12, 28, Fill},  // the box around them
    };
    for (const Case& c : cases) EXPECT_EQ(look(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ResourcesTest, AnUnreadableTableIsLoggedAndKeepsDefaults) {
    Resources::instance().clearPictureTable();
    EXPECT_FALSE(Resources::instance().loadPictureTable(m_dir.file("absent.tsv")));
    EXPECT_EQ(m_harness.trace().logLines().size(), 1u);
}

TEST_F(ResourcesTest, TheShippedTableSizesTheSharedPictures) {
    Resources::instance().clearPictureTable();  // the checkout's table is read on first use
    struct Case {
        const char* name;
        PictureInfo expected;
    };
    const Case cases[] = {
        {"SidePanel.png", {140, 1100, PlaceholderKind::Box}},
        {"Dummy.png", {20, 20, PlaceholderKind::Clear}},
        {"Transprant.png", {640, 1136, PlaceholderKind::Dim}},
        {"Sv_Brush.png", {64, 64, PlaceholderKind::Brush}},
        {"V1_Background.png", {640, 1136, PlaceholderKind::Box}},
        {"V13_Background_2.png", {640, 1136, PlaceholderKind::Box}},
        {"Anything_Else.png", {64, 64, PlaceholderKind::Box}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(Resources::instance().pictureInfo(c.name), c.expected)) << c.name;
    }
}

TEST_F(ResourcesTest, FindsOnlyFilesThatExist) {
    { std::ofstream(m_dir.file("here.png")) << "x"; }
    Resources::instance().setRoot(m_dir.path());
    EXPECT_EQ(Resources::instance().find("here.png"), m_dir.file("here.png"));
    EXPECT_EQ(Resources::instance().find("gone.png"), std::nullopt);
    EXPECT_EQ(Resources::instance().find(""), std::nullopt);
    EXPECT_EQ(Resources::instance().find(m_dir.file("here.png")), m_dir.file("here.png"));
    Resources::instance().setRoot("resources");
}

}  // namespace
