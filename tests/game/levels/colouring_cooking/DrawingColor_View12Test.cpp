// The colouring page: when the completion is stored, the fills a colour pick and a lock must
// not make, the picture panel, stickers and the picture list, and fills under the ad scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/levels/colouring_cooking/DrawingColor_View12.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Color4B;
using platform::Vec2;

struct DrawingColor_View12Access {
    using Page = DrawingColor_View12;
    static SpriteFloodFill* fill(Page& p) { return p.m_fill; }
    static platform::RenderTexture* paint(Page& p) { return p.m_paint.texture(); }
    static platform::Sprite* picturePanel(Page& p) { return p.m_picturePanel; }
    static platform::ScrollView* list(Page& p) { return p.m_list; }
    static platform::Sprite* thumb(Page& p, int u) { return p.m_thumbs[std::size_t(u - 1)]; }
    static platform::Node* sticker(Page& p, int n) {
        return p.m_frame.gameLayer()->getChildByTag(Page::kStickerTagBase + n);
    }
    static int selectedSticker(Page& p) { return p.m_selectedSticker; }
};

namespace {

using A = DrawingColor_View12Access;
using roomstest::Bench;

constexpr Vec2 kTab[] = {{95, 240}, {185, 240}, {275, 240}, {365, 240}, {455, 240}, {545, 240}};
constexpr Vec2 kColour[] = {{82, 361}, {202, 361}, {322, 361}, {442, 361}, {562, 361}};
constexpr Vec2 kPencilHome{503, 612};
constexpr Vec2 kRing{320, 568};     // inside the placeholder picture's ring
constexpr Vec2 kTopLeft{200, 900};  // the region up and left of the ring
constexpr float kThumbY = 126;      // thumbnails once the list has scrolled to its start

struct Page {
    explicit Page(Bench& b) : bench(b) {
        b.h().run(DrawingColor_View12::createScene());
        page = b.level<DrawingColor_View12>();
        b.wait(3.1f);
    }
    void tab(int n) {
        bench.tap(kTab[n - 1]);
        bench.wait(0.6f);
    }
    void colour(int b) {
        bench.tap(kColour[b - 1]);
        bench.wait(0.6f);
    }
    // Texel of the page under a game-layer point (the page fills the design frame).
    Color4B texel(Vec2 p) const {
        return A::fill(*page)->mutableTexture()->pixelAt(int(p.x), int(1136 - p.y));
    }
    std::uint8_t paintAlpha(Vec2 p) const {
        platform::Image* image = A::paint(*page)->newImage();
        const std::uint8_t a =
            image->getData()[(std::size_t(1136 - 1 - int(p.y)) * 640 + std::size_t(p.x)) * 4 + 3];
        image->release();
        return a;
    }
    int stored() const {
        const auto writes = bench.h().trace().linesOf("settingBool");
        return int(std::count(writes.begin(), writes.end(), "settingBool LevelComplate_11 true"));
    }
    Bench& bench;
    DrawingColor_View12* page = nullptr;
};

struct KeyCase {
    const char* name;
    std::function<void(Page&)> play;
    int stored;  // writes of the completion key
};
const KeyCase kKeyCases[] = {
    {"TabsAlone",
     [](Page& p) {
         for (int t = 1; t <= 6; ++t) p.tab(t);
     },
     0},
    {"EraserTapsAndDrags",
     [](Page& p) {
         p.tab(5);
         p.bench.tap(kRing);
         p.bench.drag({100, 700}, {500, 700}, 20);
     },
     0},
    {"PencilPickedUpNotMoved",
     [](Page& p) {
         p.tab(2);
         p.colour(1);
         p.bench.down(kPencilHome);
         p.bench.up(kPencilHome);
     },
     0},
    {"PencilFirstMove",
     [](Page& p) {
         p.tab(2);
         p.colour(1);
         p.bench.drag(kPencilHome, {300, 800}, 10);
     },
     1},
    {"BucketColourPickIsTheFirstFillAttempt",
     [](Page& p) {
         p.tab(1);
         p.colour(3);
     },
     1},
    {"ManyFillsStrokesAndStickers",
     [](Page& p) {
         p.tab(1);
         p.colour(1);
         p.bench.tap(kRing);
         p.bench.tap(kTopLeft);
         p.tab(3);
         p.colour(2);
         p.bench.drag(kPencilHome, {300, 800}, 10);
         p.bench.wait(0.7f);
         p.tab(4);
         p.bench.tap(kColour[0]);
     },
     1},
};

class CompletionKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CompletionKey, StoredOncePerVisitAtTheFirstFillStrokeOrStickerNeverByTheEraser) {
    Bench b(11);
    Page p(b);
    GetParam().play(p);
    b.wait(0.7f);
    EXPECT_EQ(p.stored(), GetParam().stored);
    EXPECT_EQ(b.h().trace().linesOf("effect play cheer.mp3").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Visits, CompletionKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(ColouringPage, TheBucketsColourPickFillsNothingButAFillInTheWindowDoes) {
    Bench b(11);
    Page p(b);
    p.tab(1);
    const Color4B under = p.texel(kColour[0]);
    ASSERT_EQ(under, (Color4B{255, 255, 255, 255})) << "a region that reaches the window";
    p.colour(1);  // the touch that picks the colour is a fill attempt at the button's point
    EXPECT_EQ(p.texel(kColour[0]), under) << "no fill starts under the button strip";
    p.colour(3);
    EXPECT_EQ(p.stored(), 1);
    EXPECT_EQ(p.texel(kRing), (Color4B{255, 255, 255, 255}));
    b.tap(kRing);
    EXPECT_EQ(p.texel(kRing), (Color4B{6, 20, 178, 255}));
    EXPECT_EQ(p.texel(kTopLeft), (Color4B{255, 255, 255, 255})) << "the ring bounds the region";
}

TEST(ColouringPage, AnEraserDragBegunUnderTheLockErasesNothing) {
    Bench b(11);
    Page p(b);
    p.tab(2);
    p.colour(2);
    b.drag(kPencilHome, {150, 800}, 6);
    b.drag({150, 800}, {500, 800}, 1);  // not held: the pencil is away, nothing happens
    b.wait(0.7f);
    // Draw a stroke along y 850, then erase mode and the picture list's opening lock.
    b.down(kPencilHome);
    b.path(kPencilHome, {150, 898}, 4);
    b.path({150, 898}, {500, 898}, 20);
    b.up({500, 898});
    b.wait(0.7f);
    const Vec2 onStroke{350, 850};  // the thin pencil paints 48 units below the finger
    ASSERT_GT(p.paintAlpha(onStroke), 0);
    p.tab(5);
    p.tab(6);  // keeps eraser mode; the list's 1.05 s lock starts once the panel is open
    b.wait(0.1f);
    b.drag({150, 850}, {500, 850}, 20);
    EXPECT_GT(p.paintAlpha(onStroke), 0) << "a drag begun under the lock erases nothing";
    b.wait(1.2f);
    b.drag({150, 850}, {500, 850}, 20);
    EXPECT_EQ(p.paintAlpha(onStroke), 0) << "after the lock the eraser rubs the stroke out";
}

TEST(ColouringPage, ATabTappedWhileThePicturePanelOpensLeavesItClosed) {
    Bench b(11);
    Page p(b);
    b.tap(kTab[5]);
    b.wait(0.2f);
    b.tap(kTab[0]);
    b.wait(2.0f);
    EXPECT_EQ(A::picturePanel(*p.page)->getScaleY(), 0.0f);
    EXPECT_FALSE(A::list(*p.page)->isTouchEnabled());
    p.tab(6);
    b.wait(1.2f);
    EXPECT_EQ(A::picturePanel(*p.page)->getScaleY(), 1.0f);
    EXPECT_TRUE(A::list(*p.page)->isTouchEnabled());
}

struct StickerMove {
    const char* name;
    Vec2 to;
    bool follows;  // inside the moving box, edges excluded
};
const StickerMove kStickerMoves[] = {
    {"Inside", {300, 700}, true},     {"LeftEdge", {43, 700}, false},
    {"RightEdge", {595, 700}, false}, {"BottomEdge", {300, 438}, false},
    {"TopEdge", {300, 917}, false},   {"JustInside", {44, 916}, true},
    {"FarOut", {620, 1000}, false},
};

class StickerBox : public ::testing::TestWithParam<StickerMove> {};

TEST_P(StickerBox, AHeldStickerFollowsOnlyInsideTheMovingBox) {
    Bench b(11);
    Page p(b);
    p.tab(4);
    b.tap(kColour[0]);
    b.wait(0.6f);
    platform::Node* sticker = A::sticker(*p.page, 1);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getScale(), 1.0f) << "grown in 0.5 s";
    const Vec2 at = sticker->getPosition();
    b.down(at);
    b.path(at, {300, 700}, 4);
    b.path({300, 700}, GetParam().to, 1);
    EXPECT_EQ(sticker->getPosition(), GetParam().follows ? GetParam().to : Vec2(300, 700));
    b.up(GetParam().to);
    b.wait(0.6f);
    EXPECT_EQ(sticker->getColor(), (platform::Color3B{200, 200, 200})) << "a released sticker";
}

INSTANTIATE_TEST_SUITE_P(Points, StickerBox, ::testing::ValuesIn(kStickerMoves),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(ColouringPage, OverlappingStickersTheFirstPlacedIsPickedAndTheOtherKeepsItsColours) {
    Bench b(11);
    Page p(b);
    p.tab(4);
    b.tap(kColour[0]);
    b.wait(0.4f);
    b.tap(kColour[4]);
    b.wait(0.6f);
    platform::Node* first = A::sticker(*p.page, 1);
    platform::Node* second = A::sticker(*p.page, 2);
    second->setPosition(first->getPosition() + Vec2(20, 0));
    b.down(first->getPosition() + Vec2(15, 0));
    EXPECT_EQ(A::selectedSticker(*p.page), 1);
    b.up(first->getPosition() + Vec2(15, 0));
    b.wait(0.6f);
    EXPECT_EQ(second->getColor(), platform::Color3B::WHITE);
    // Neither the eraser nor a picture switch removes stickers.
    p.tab(5);
    b.drag({100, 700}, {500, 700}, 10);
    EXPECT_NE(A::sticker(*p.page, 2), nullptr);
}

TEST(ColouringPage, ThePictureListChoosesOnTapsOnlyWhenOpenAndKeepsStrokes) {
    Bench b(11);
    Page p(b);
    const Vec2 thumb3{60 + 60 + 226, kThumbY};
    // Folded: nothing to choose.
    b.tap(thumb3);
    b.wait(0.2f);
    EXPECT_EQ(A::thumb(*p.page, 3)->getNumberOfRunningActions(), 0u);
    // A fill and a stroke, then the list.
    p.tab(1);
    p.colour(1);
    b.tap(kRing);
    p.tab(2);
    p.colour(2);
    b.drag(kPencilHome, {300, 900}, 10);
    b.wait(0.7f);
    const Vec2 onStroke{250, 852};
    ASSERT_GT(p.paintAlpha(onStroke), 0);
    p.tab(6);
    b.tap(thumb3);  // during the 1.05 s opening lock: ignored
    b.wait(0.1f);
    EXPECT_EQ(A::thumb(*p.page, 3)->getNumberOfRunningActions(), 0u);
    b.wait(1.2f);
    b.drag(thumb3, thumb3 + Vec2(40, 0), 4);  // a scroll, not a tap
    b.wait(0.1f);
    EXPECT_EQ(A::thumb(*p.page, 3)->getNumberOfRunningActions(), 0u);
    A::list(*p.page)->setContentOffset({0, 0});
    b.tap(thumb3);
    EXPECT_GT(A::thumb(*p.page, 3)->getNumberOfRunningActions(), 0u) << "the chosen one pulses";
    EXPECT_EQ(p.texel(kRing), (Color4B{255, 255, 255, 255})) << "fills are gone";
    EXPECT_GT(p.paintAlpha(onStroke), 0) << "strokes stay";
    b.wait(1.6f);
    b.tap(thumb3);  // the pulsing thumbnail cannot be chosen again
    b.wait(0.1f);
    EXPECT_FALSE(b.h().trace().linesOf("effect play Tap Button.mp3").empty());
}

TEST(ColouringPage, FillsUnderTheAdScaleLandUnderTheFingerAndTheScaleComesBack) {
    Bench b(11);
    Page p(b);
    platform::SettingsStore::instance().setFloat("AdScale", 0.91f);
    b.h().runningScene()->setScaleY(0.91f);
    p.tab(1);
    p.colour(2);
    // The finger's point on the squashed frame: a game-layer point times the scene's scale.
    b.h().tap({kTopLeft.x, kTopLeft.y * 0.91f});
    b.h().tick();
    EXPECT_EQ(p.texel(kTopLeft), (Color4B{255, 0, 80, 255}));
    EXPECT_EQ(p.texel(kRing), (Color4B{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(b.h().runningScene()->getScaleY(), 0.91f);
}

}  // namespace

namespace {

struct TouchOrderCase {
    const char* name;
    std::function<void(Page&)> play;
    std::function<void(Page&)> check;
};
const TouchOrderCase kTouchOrder[] = {
    {"NothingCountsUnderTheOpeningLock",
     [](Page& p) {
         // A fresh page whose 3 s lock is still running.
         p.bench.h().run(DrawingColor_View12::createScene());
         p.page = p.bench.level<DrawingColor_View12>();
         p.bench.wait(2.5f);
         p.bench.tap(kTab[0]);
         p.bench.wait(0.6f);
         p.bench.tap(kColour[0]);
     },
     [](Page& p) { EXPECT_EQ(p.stored(), 0) << "the tab was ready, but the lock held"; }},
    {"TheRockingTabCannotBeTappedAgain",
     [](Page& p) {
         p.tab(1);
         p.colour(1);           // armed
         p.bench.tap(kTab[0]);  // rocking: not a tab tap, but the armed bucket fills there
     },
     [](Page& p) {
         EXPECT_EQ(p.bench.h().trace().linesOf("effect play ColorFill.mp3").size(), 2u);
     }},
    {"GrowingButtonsCannotBeTapped",
     [](Page& p) {
         p.bench.tap(kTab[1]);
         p.bench.wait(0.2f);
         p.bench.tap(kColour[0]);  // still growing
         p.bench.wait(0.6f);
     },
     [](Page& p) {
         EXPECT_TRUE(p.bench.h().trace().linesOf("effect play Tap Button.mp3").size() == 1);
     }},
    {"TheChosenEraserTabFillsItsOwnPointWhite",
     [](Page& p) {
         p.tab(1);
         p.colour(1);
         p.bench.tap(kRing);
         p.tab(5);
         p.bench.tap(kTab[4]);  // rocking tab 5: an eraser fill at its point (under the strip)
         p.bench.tap(kRing);
     },
     [](Page& p) {
         EXPECT_EQ(p.texel(kRing), (Color4B{255, 255, 255, 255}));
     }},
    {"AfterTab5ThenTab6TheButtonsDoNotReact",
     [](Page& p) {
         p.tab(5);
         p.tab(6);
         p.bench.wait(1.2f);
         p.bench.tap(kColour[0]);
     },
     [](Page& p) {
         // Tab taps only: no colour tap, no sticker.
         EXPECT_EQ(p.bench.h().trace().linesOf("effect play Tap Button.mp3").size(), 2u);
         EXPECT_EQ(p.stored(), 0);
     }},
};

class TouchOrder : public ::testing::TestWithParam<TouchOrderCase> {};

TEST_P(TouchOrder, LocksTabsAndButtonsAnswerAsThePageWants) {
    Bench b(11);
    Page p(b);
    GetParam().play(p);
    GetParam().check(p);
}

INSTANTIATE_TEST_SUITE_P(Page, TouchOrder, ::testing::ValuesIn(kTouchOrder),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
