/*
 * Runs a colouring page on which a child fills regions, draws with two pencils, places stickers,
 * erases or changes the picture. A tab tap sets the tool or mode, a button tap then picks a colour
 * or drops a sticker, and later touches on the page act on that state. Fills change the picture's
 * own pixels, strokes go to a separate paint texture above it, and stickers are nodes found again
 * by tag. An inverted mask hides whatever spills outside the white box. Short input locks keep new
 * touches out while some of the animations play.
 */
#include "game/levels/colouring_cooking/DrawingColor_View12.hpp"

#include <cstdio>
#include <string>

#include "game/app/Globals.hpp"
#include "game/levels/common/AdScaleLift.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::addSprite;
using levels::play;

namespace {

// Bucket fill colours and thin-pencil brush colours, by colour index 1 to 5.
constexpr Color3B kFillColours[] = {
    {206, 0, 0}, {255, 0, 80}, {6, 20, 178}, {75, 2, 138}, {34, 178, 213}};
// Read with m_colour - 1, as is the fill table: colour 4 takes element 3, {0, 190, 142} here and
// {75, 2, 138} for the bucket.
constexpr Color3B kBrushColours[] = {
    {248, 247, 110}, {223, 2, 2}, {187, 0, 188}, {0, 190, 142}, {14, 53, 176}};

constexpr const char* kFillSound = "ColorFill.mp3";

// Shared by the white box, the mask's stencil and the box inside the mask; they must stay aligned
// or the mask would cut into the page.
constexpr Vec2 kCanvasAt{321, 681};
constexpr Vec2 kFrameAt{320, 622};
constexpr Vec2 kStripAt{321, 366};
constexpr Vec2 kPicturePanelAt{320, 181};
constexpr Vec2 kBottomPanelAt{320, 288};
// Button i stands at 82 + 120 * (i - 1), so button 5 is at x = 562.
constexpr float kFirstButtonX = 82, kButtonStep = 120, kButtonY = 311;
// Tab i stands at 95 + 90 * (i - 1), so tab 6 is at x = 545. The y is the height before the
// opening drop; after it the tabs rest at 240.
constexpr float kFirstTabX = 95, kTabStep = 90, kTabY = 360;
constexpr float kTabDrop = 120;  // the tabs come down this far when the page opens
constexpr Vec2 kPencilHome{503, 612};
constexpr Vec2 kPencilAway{1503, 612};  // 1000 units right of home

constexpr int kPageZ = 0;
constexpr int kPaintZ = 1;
constexpr int kStickerZ = 2;
constexpr int kMaskZ = 3;
// Equal to kMaskZ, so the order of adding decides: the panels are added after the mask and
// therefore draw over it.
constexpr int kPanelZ = 3;
constexpr int kButtonZ = 4;
// Above paint and stickers, so the picture's lines stay visible whatever is put on the page.
constexpr int kOutlineZ = 5;
constexpr int kPencilZ = 10;
constexpr int kListZ = 20;
constexpr float kPraiseGlobalZ = 15;

// Stamps: the thin pencil's tinted brush and the glitter pencil's turned glitter land down
// and left of the finger; the eraser's brush lies under it.
constexpr Vec2 kThinPencilOffset{-50, -48};
constexpr Vec2 kGlitterOffset{-50, -65};
constexpr float kEraserScale = 0.8f;
constexpr float kPencilGrip = 40;  // a held pencil is drawn this far right of the finger
constexpr float kThinPencilScale = 0.2f;
constexpr float kGlitterScale = 1.0f;

// Busy locks, seconds.
constexpr float kPencilReleaseLock = 0.6f;
constexpr float kStickerLock = 0.3f;
// Slightly longer than the one-second scroll of kListScrollSeconds, so the list accepts touches
// only once that scroll has ended.
constexpr float kListOpenLock = 1.05f;
// Serves twice in switchPicture(): as the input lock and as the delay before the fill layer's
// fade.
constexpr float kSwitchLock = 1.5f;
constexpr float kStrokeGate = 0.3f;  // "ColorFill.mp3" at most this often while drawing

// Stickers appear in the placement area and follow the finger inside the moving box.
constexpr float kStickerMinX = 56, kStickerMaxX = 571, kStickerMinY = 455, kStickerMaxY = 912;
// Spans x 43 to 595 and y 438 to 917. The random placement range lies wholly inside it, so a new
// sticker starts at a point that a drag could also reach.
constexpr Rect kStickerBox{{43, 438}, {595 - 43, 917 - 438}};  // edges excluded
constexpr std::uint8_t kStickerRest = 200;                     // released stickers keep this tint

// The picture list inside the picture panel.
constexpr Vec2 kListAt{20, -30};
// The content is 1130 - 485 = 645 units wider than the view, which is the full scroll distance.
constexpr float kListWidth = 485, kListContentWidth = 1130;
// Thumb centres in content coordinates: the first at 60, the second at 173, the third at 286.
constexpr float kFirstThumbX = 60, kThumbStep = 113;
constexpr float kListScrollSeconds = 1.0f;

constexpr float kGrowSeconds = 0.5f;
constexpr float kTabRock = 20;  // degrees, 1 s each way

// The pattern must hold exactly two %d. A result longer than 63 characters would be cut short, not
// overflow the buffer.
std::string twoNumbers(const char* family, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, family, a, b);
    return name;
}

std::string oneNumber(const char* family, int a) {
    char name[64];
    std::snprintf(name, sizeof name, family, a);
    return name;
}

// Strict comparisons on all four sides: with kStickerBox, x = 43 is refused and x = 44 passes if y
// fits too.
bool insideOpen(const Rect& box, Vec2 p) {
    return p.x > box.getMinX() && p.x < box.getMaxX() && p.y > box.getMinY() && p.y < box.getMaxY();
}

// Callers set the scale to 0 first, since the action starts from the node's present scale. The
// ease overshoots 1 before settling. Each call builds a new action because a running action
// belongs to one node.
FiniteTimeAction* growFromNothing() {
    return EaseBackOut::create(ScaleTo::create(kGrowSeconds, 1.0f));
}

}  // namespace

Scene* DrawingColor_View12::createScene() {
    return levels::wrapLevelInScene<DrawingColor_View12>();
}

// The order matters: the build steps take the game layer from m_frame, so begin() comes first.
// buildPage() adds the mask before the panels that share its z, and buildPictureList() needs the
// panel made by buildPanels().
bool DrawingColor_View12::init() {
    if (!Layer::init()) return false;
    m_currentTool = Bucket;
    m_colour = 1;
    m_brushScale = 1.0f;

    m_frame.begin(this);
    buildPage();
    buildPanels();
    buildPictureList();
    m_frame.addPraiseParticle({320, 550}, kPraiseGlobalZ);

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

// Box, plain picture and fill layer share one z and so draw in the order added, which puts the
// fill layer over the plain picture.
void DrawingColor_View12::buildPage() {
    Layer* game = m_frame.gameLayer();
    m_background = m_frame.addBackground("V12_Background.png", /*particle=*/"");
    m_canvas = addSprite(game, "V12_WhiteBox.png", kCanvasAt, kPageZ);
    MaskSprite("V12_WhiteBox.png", kCanvasAt, "V12_Background.png", levels::kSceneCentre);
    m_plainPicture = addSprite(game, "V12_UseImage_1.png", levels::kSceneCentre, kPageZ);
    // The fill works on decoded pixels, so this image must always be the same picture that
    // m_plainPicture shows.
    m_decoded.initWithImageFile("V12_UseImage_1.png");
    // May come back null; the page then still works, but fillAt() and switchPicture() skip the
    // fill layer.
    m_fill = SpriteFloodFill::create(&m_decoded);
    if (m_fill != nullptr) {
        m_fill->setPosition(levels::kSceneCentre);
        game->addChild(m_fill, kPageZ);
    }
    m_outline = addSprite(game, "DrawingSubView_StokeImg_1.png", levels::kSceneCentre, kOutlineZ);
    addSprite(game, "V12_WhiteBox_Frame.png", kFrameAt, kOutlineZ);
}

// Everything here starts out of use: buttons at scale 0, both panels at zero height, tabs at
// waiting opacity and pencils off to the right. ViewStart() and tapTab() bring them in.
void DrawingColor_View12::buildPanels() {
    Layer* game = m_frame.gameLayer();
    m_strip = addSprite(game, "V12_WhiteBox_SubPanel.png", kStripAt, kButtonZ);
    for (int i = 1; i <= kColourCount; ++i) {
        Sprite* button =
            addSprite(game, twoNumbers("V12_SubThumb_%d_%d.png", 1, i),
                      {kFirstButtonX + kButtonStep * float(i - 1), kButtonY}, kButtonZ);
        // Anchored at the bottom centre, so a button grows upward from y = 311.
        button->setAnchorPoint({0.5f, 0});
        button->setScale(0);
        m_buttons[std::size_t(i - 1)] = button;
    }
    m_picturePanel = addSprite(game, "V12_PicturThumb_Panel.png", kPicturePanelAt, kPanelZ);
    // Anchored at the top edge, so growing scaleY unrolls the panel downward.
    m_picturePanel->setAnchorPoint({0.5f, 1});
    m_picturePanel->setScaleY(0);
    m_bottomPanel = addSprite(game, "V12_BottomPnl.png", kBottomPanelAt, kPanelZ);
    m_bottomPanel->setAnchorPoint({0.5f, 1});
    m_bottomPanel->setScaleY(0);
    for (int i = 1; i <= kTabCount; ++i) {
        Sprite* tab = addSprite(game, oneNumber("V12_MainThumb_%d.png", i),
                                {kFirstTabX + kTabStep * float(i - 1), kTabY}, kPanelZ);
        // began() accepts a tab only when isReady() holds for it; ViewStart() sets the ready
        // opacity after the drop.
        tab->setOpacity(levels::kWaiting);
        m_tabs[std::size_t(i - 1)] = tab;
    }
    for (int i = 1; i <= 3; ++i) {
        m_pencils[std::size_t(i - 1)] = addSprite(
            game, twoNumbers("V12_UseColor_Pencile_%d_%d.png", i, 1), kPencilAway, kPencilZ);
    }
    // The paint texture covers the design frame; strokes land at their game-layer points.
    if (!m_paint.create(game, screenSize, levels::kSceneCentre, kPaintZ)) {
        log("DrawingColor_View12: no paint texture; pencils and eraser draw nothing");
    }
}

void DrawingColor_View12::buildPictureList() {
    const Size panel = m_picturePanel->getContentSize();
    m_list = ScrollView::create(Size(kListWidth, 1.5f * panel.height));
    m_list->setDirection(ScrollView::Direction::Horizontal);
    m_list->setContentSize(Size(kListContentWidth, panel.height));
    m_list->setAnchorPoint({0, 0});
    m_list->setPosition(kListAt);
    // Stays off until the opening scroll has finished, so a finger cannot fight the animation.
    m_list->setTouchEnabled(false);
    // As a child of the panel the list scales with it, so a panel of zero height hides the thumbs
    // too.
    m_picturePanel->addChild(m_list, kListZ);
    for (int i = 1; i <= kPictureCount; ++i) {
        Sprite* thumb = Sprite::create(oneNumber("V12_PictureThumb_%d.png", i));
        thumb->setAnchorPoint({0.5f, 0});
        thumb->setPosition(kFirstThumbX + kThumbStep * float(i - 1), panel.height / 2);
        m_list->addChild(thumb);
        m_thumbs[std::size_t(i - 1)] = thumb;
    }
}

// Draws the content everywhere except under the stencil. With the white box as stencil, the
// background copy covers fills, paint and stickers outside the box and leaves the page inside it
// open.
void DrawingColor_View12::MaskSprite(const char* stencilPicture, Vec2 stencilAt,
                                     const char* content, Vec2 contentAt) {
    Sprite* stencil = Sprite::create(stencilPicture);
    stencil->setPosition(stencilAt);
    Sprite* cover = Sprite::create(content);
    cover->setPosition(contentAt);
    Sprite* box = Sprite::create("V12_WhiteBox.png");
    box->setPosition(kCanvasAt);
    box->setScale(levels::layoutScale());
    // A second call replaces the earlier mask instead of stacking another. The new one would then
    // be added after the panels and, at equal z, draw above them.
    if (m_mask != nullptr) {
        m_mask->removeFromParentAndCleanup(true);
        m_mask = nullptr;
    }
    m_mask = ClippingNode::create();
    m_mask->setInverted(true);
    // With threshold 0, only stencil pixels with some opacity count, so transparent parts of the
    // stencil picture do not open the mask.
    m_mask->setAlphaThreshold(0);
    m_mask->addChild(cover);
    m_mask->addChild(box);
    Node* holder = Node::create();
    holder->addChild(stencil);
    m_mask->setStencil(holder);
    m_frame.gameLayer()->addChild(m_mask, kMaskZ);
}

// Unrolls the bottom panel for half a second, then drops the tabs by 120 with one full turn for
// another half second. Tabs turn ready only at the end, so they cannot be chosen while falling.
void DrawingColor_View12::ViewStart() {
    play(levels::sounds::kPanelEntry);
    m_bottomPanel->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(kGrowSeconds, 1.0f, 1.0f)), CallFunc::create([this] {
            play(levels::sounds::kToolEntry);
            for (Sprite* tab : m_tabs) {
                tab->runAction(Sequence::create(
                    Spawn::create(
                        RotateBy::create(kGrowSeconds, 360),
                        EaseBackOut::create(MoveBy::create(kGrowSeconds, Vec2(0, -kTabDrop)))),
                    CallFunc::create([tab] { tab->setOpacity(levels::kReady); })));
            }
        })));
}

void DrawingColor_View12::Random_Vocal() {
    m_frame.randomVocal();
}

// The busy state is read once, when the finger goes down. A touch begun during a lock stays
// ignored after the lock ends, and a touch that starts a lock itself still gets its moves and its
// release.
bool DrawingColor_View12::onTouchBegan(Touch* touch, Event* event) {
    m_touchIgnored = m_frame.isBusy();
    return LevelScene::onTouchBegan(touch, event);
}

void DrawingColor_View12::onTouchMoved(Touch* touch, Event* event) {
    if (!m_touchIgnored) LevelScene::onTouchMoved(touch, event);
}

void DrawingColor_View12::onTouchEnded(Touch* touch, Event* event) {
    if (!m_touchIgnored) LevelScene::onTouchEnded(touch, event);
    // Cleared after the test above, so the next touch is judged afresh.
    m_touchIgnored = false;
}

// The blocks run one after another on the same touch, and each sees the state left by those before
// it. Tapping the eraser tab, for example, also enters the eraser block at that point, where
// fillAt() decides whether the page changes.
void DrawingColor_View12::began(const levels::LevelTouch& t) {
    const Vec2 q = t.game;

    for (int i = 1; i <= kTabCount; ++i) {
        Sprite* tab = m_tabs[std::size_t(i - 1)];
        // The selected tab rocks without end, so the test for running actions also stops it from
        // being chosen twice.
        if (levels::contains(tab, q) && tab->getNumberOfRunningActions() == 0 &&
            levels::isReady(tab)) {
            tapTab(i);
            break;
        }
    }
    // The eraser has no choices of its own, so the buttons left over from the earlier tab must not
    // react.
    if (!m_eraserMode) {
        for (int b = 1; b <= kColourCount; ++b) {
            Sprite* button = m_buttons[std::size_t(b - 1)];
            // Refuses a button that is still growing in, and also the chosen colour, which keeps
            // pulsing.
            if (levels::contains(button, q) && button->getNumberOfRunningActions() == 0) {
                play(levels::sounds::kTap);
                if (m_stickerMode) {
                    placeSticker(b);
                } else {
                    tapColour(b);
                }
                break;
            }
        }
    }
    if ((m_currentTool == ThinPencil || m_currentTool == GlitterPencil) &&
        levels::contains(pencil(), q)) {
        // The tag is what makes moved() draw and ended() release; a finger that misses the pencil
        // draws nothing.
        pencil()->setTag(levels::kDragged);
        m_paint.startStroke(q);
    }
    // Stays armed after a fill, so one colour can fill many regions until a tab is tapped.
    if (m_fillArmed && m_currentTool == Bucket) {
        play(kFillSound);
        storeCompletionOnce();
        const Color3B c = kFillColours[m_colour - 1];
        fillAt(q, Color4B{c.r, c.g, c.b, 255});
    }
    // Erasing works on two layers: the stroke removes paint along the finger's path, while the
    // white fill resets the region under the first touch. Stickers are not affected.
    if (m_eraserMode) {
        m_paint.startStroke(q);
        play(kFillSound);
        fillAt(q, Color4B{255, 255, 255, 255});
    }
    if (m_stickerMode && m_stickerCount >= 1) pickSticker(q);
}

// Tabs 1 to 3 change the tool; tabs 4 and 5 change only the mode and keep m_currentTool. The
// picture tab changes neither, but like every tab it disarms the bucket, so a colour must be
// picked again before filling.
void DrawingColor_View12::tapTab(int tab) {
    play(levels::sounds::kTap);
    closePictureList();
    m_fillArmed = false;
    if (tab <= 3) {
        m_eraserMode = m_stickerMode = false;
        m_currentTool = tab;
        // Sets the stamp size that drawAt() uses: 0.2 for the thin pencil, full size for glitter.
        if (tab == ThinPencil) m_brushScale = kThinPencilScale;
        if (tab == GlitterPencil) m_brushScale = kGlitterScale;
    } else if (tab == 4) {
        m_stickerMode = true;
        m_eraserMode = false;
    } else if (tab == 5) {
        m_eraserMode = true;
        m_stickerMode = false;
    } else {
        openPictureList();
    }
    if (tab >= 4) pencil()->runAction(MoveTo::create(kGrowSeconds, kPencilAway));
    // Stops the earlier tab's rocking and straightens it, or it would stay tilted by up to 20
    // degrees.
    for (Sprite* t : m_tabs) {
        t->stopAllActions();
        t->setRotation(0);
    }
    play(levels::sounds::kToolEntry);
    for (int i = 1; i <= kColourCount; ++i) {
        Sprite* button = m_buttons[std::size_t(i - 1)];
        button->setRotation(0);
        button->stopAllActions();
        if (tab == 5) continue;  // the eraser leaves the buttons as they were
        // The picture is named by tab and position: tab 3, button 2 gives V12_SubThumb_3_2.png.
        button->setTexture(twoNumbers("V12_SubThumb_%d_%d.png", tab, i));
        button->setScale(0);
        button->runAction(growFromNothing());
    }
    // With the pencils parked away from home, the next colour tap finds the current one missing
    // and slides it in.
    for (Sprite* p : m_pencils) p->setPosition(kPencilAway);
    // Started after the loop that stops all tabs, otherwise the loop would cancel it.
    m_tabs[std::size_t(tab - 1)]->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(1.0f, kTabRock), RotateBy::create(1.0f, -kTabRock))));
}

// b becomes the index for fill colour, brush tint and glitter picture, so it must stay within 1 to
// 5.
void DrawingColor_View12::tapColour(int b) {
    if (m_currentTool == Bucket) m_fillArmed = true;
    m_colour = b;
    // Clears the previous choice first, so a single button pulses and the others rest at full
    // size.
    for (Sprite* button : m_buttons) {
        button->setScale(1);
        button->stopAllActions();
    }
    m_buttons[std::size_t(b - 1)]->runAction(RepeatForever::create(
        Sequence::create(EaseBackOut::create(ScaleTo::create(levels::kPulseSeconds, 1.05f)),
                         EaseBackIn::create(ScaleTo::create(levels::kPulseSeconds, 1.0f)))));
    pencil()->setTexture(twoNumbers("V12_UseColor_Pencile_%d_%d.png", m_currentTool, b));
    // The bucket fills by touch and brings in no pencil. A pencil already at home is left alone,
    // so changing colour does not restart the slide.
    if ((m_currentTool == ThinPencil || m_currentTool == GlitterPencil) &&
        !(pencil()->getPosition() == kPencilHome)) {
        pencil()->runAction(EaseBackOut::create(MoveTo::create(kGrowSeconds, kPencilHome)));
    }
}

void DrawingColor_View12::fillAt(Vec2 q, Color4B colour) {
    // Fills start only in the canvas window the child sees (the white box above the button
    // strip): elsewhere the page is hidden, and a region reached from under the buttons, as by
    // the bucket's colour pick, could run on into the window.
    if (m_fill == nullptr || !levels::contains(m_canvas, q) || levels::contains(m_strip, q)) return;
    levels::AdScaleLift lift;
    // The touch is in game-layer coordinates; adding the layer's position turns it into the point
    // the fill expects.
    m_fill->fillFromPoint(q + Vec2(GameLayerPositionX, GameLayerPositionY), colour);
}

// Called by filling, drawing and sticker placing, whichever comes first. The flag is never cleared
// here, so changing the picture does not store completion again.
void DrawingColor_View12::storeCompletionOnce() {
    if (m_completionStored) return;
    m_completionStored = true;
    m_frame.storeCompletion();
}

// Each tap adds a new sticker at a random spot. The lock of 0.3 s spaces out the taps but ends
// before the half-second growth does.
void DrawingColor_View12::placeSticker(int b) {
    storeCompletionOnce();
    m_frame.lockInput(kStickerLock);
    // Counting up before use gives the tags base + 1, base + 2 and so on without gaps, which lets
    // pickSticker() find them by counting.
    const int n = ++m_stickerCount;
    Sprite* sticker = Sprite::create(oneNumber("V12_UseSticker_%d.png", b));
    const float x = randomReal(kStickerMinX, kStickerMaxX);
    const float y = randomReal(kStickerMinY, kStickerMaxY);
    sticker->setPosition(x, y);
    m_frame.gameLayer()->addChild(sticker, kStickerZ);
    sticker->setScale(0);
    sticker->runAction(growFromNothing());
    sticker->setTag(kStickerTagBase + n);
    m_frame.praiseAt(sticker->getPosition());
    Random_Vocal();
}

// Walks the stickers in the order they were placed and stops at the first one hit, so one touch
// never holds two.
void DrawingColor_View12::pickSticker(Vec2 q) {
    for (int n = 1; n <= m_stickerCount; ++n) {
        Node* sticker = m_frame.gameLayer()->getChildByTag(kStickerTagBase + n);
        if (sticker == nullptr || !levels::contains(sticker, q)) continue;
        m_stickerHeld = true;
        play(levels::sounds::kTap);
        m_selectedSticker = n;
        levels::blinkDark(sticker, levels::kPulseSeconds, kStickerRest);
        return;
    }
}

// A touch must have grabbed the pencil or a sticker to move it, whereas the eraser follows any
// finger while its mode is on.
void DrawingColor_View12::moved(const levels::LevelTouch& t) {
    const Vec2 q = t.game;
    if (levels::isDragged(pencil())) drawAt(q);
    if (m_eraserMode) erase(q);
    if (m_stickerMode && m_stickerHeld && m_selectedSticker >= 1) moveSticker(q);
}

void DrawingColor_View12::drawAt(Vec2 q) {
    storeCompletionOnce();
    // Finger, pencil and stamp are kept apart so the hand does not hide the mark: for a finger at
    // (300, 600) the pencil stands at (340, 600) and a thin stroke lands at (250, 552).
    pencil()->setPosition(q.x + kPencilGrip, q.y);
    levels::soundGate(pencil(), kStrokeGate, kFillSound);
    // Must outlive the stroke call, because brush.picture points into this string.
    const std::string glitter = oneNumber("V12_Glitter_%d.png", m_colour);
    levels::BrushStamp brush{.scale = {m_brushScale, m_brushScale}};
    // began() lets only the thin and glitter pencils be dragged, so the other branch is always
    // glitter.
    if (m_currentTool == ThinPencil) {
        brush.tint = kBrushColours[m_colour - 1];
        brush.offset = kThinPencilOffset;
    } else {
        brush.picture = glitter.c_str();
        brush.offset = kGlitterOffset;
        brush.randomTurn = true;
    }
    m_paint.strokeTo(q, brush);
    levels::restoreAdScale();
}

void DrawingColor_View12::erase(Vec2 q) {
    // Limits the sound to once per 0.3 s, since moves arrive far more often. The pencil serves as
    // the gate's node although it is not drawn with here.
    levels::soundGate(pencil(), kStrokeGate, kFillSound);
    m_paint.strokeTo(q, levels::BrushStamp{.scale = {kEraserScale, kEraserScale}, .erase = true});
    levels::restoreAdScale();
}

// A point outside the box is skipped, not clamped: the sticker waits at its last accepted place
// and jumps to the finger when it comes back in.
void DrawingColor_View12::moveSticker(Vec2 q) {
    if (!insideOpen(kStickerBox, q)) return;
    Node* sticker = m_frame.gameLayer()->getChildByTag(kStickerTagBase + m_selectedSticker);
    if (sticker != nullptr) sticker->setPosition(q);
}

// The pencil is released first, and its lock makes tapPictureList() return, so letting go of a
// pencil cannot also choose a picture.
void DrawingColor_View12::ended(const levels::LevelTouch& t) {
    if (levels::isDragged(pencil())) releasePencil();
    if (m_stickerMode && m_stickerHeld && m_selectedSticker >= 1) releaseSticker();
    tapPictureList(t.touch);
}

// The 0.6 s lock outlasts the half-second slide, so the pencil is back home before a new touch can
// grab it.
void DrawingColor_View12::releasePencil() {
    m_frame.lockInput(kPencilReleaseLock);
    pencil()->setTag(levels::kNotDragged);
    play(levels::sounds::kToolEntry);
    pencil()->runAction(EaseBackIn::create(MoveTo::create(kGrowSeconds, kPencilHome)));
}

void DrawingColor_View12::releaseSticker() {
    m_stickerHeld = false;
    Node* sticker = m_frame.gameLayer()->getChildByTag(kStickerTagBase + m_selectedSticker);
    if (sticker == nullptr) return;
    // Ends the blinking first, so that it does not compete with the tint that settles the sticker
    // at 200.
    sticker->stopAllActions();
    sticker->runAction(
        TintTo::create(levels::kPulseSeconds, kStickerRest, kStickerRest, kStickerRest));
}

void DrawingColor_View12::openPictureList() {
    m_picturePanel->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(kGrowSeconds, 1.0f, 1.0f)), CallFunc::create([this] {
            // Begins at the far right, offset 485 - 1130 = -645, and then scrolls back to 0, so
            // the child sees the whole row pass by.
            m_list->setContentOffset(Vec2(-(kListContentWidth - kListWidth), 0));
            // Runs on the background node, so stopping the panel's actions does not cut this
            // sequence short.
            m_background->runAction(Sequence::create(
                CallFunc::create(
                    [this] { m_list->setContentOffsetInDuration(Vec2(0, 0), kListScrollSeconds); }),
                DelayTime::create(kListOpenLock),
                CallFunc::create([this] { m_list->setTouchEnabled(true); })));
        })));
}

void DrawingColor_View12::closePictureList() {
    // A panel still opening stops where it is and closes with the rest.
    m_picturePanel->stopAllActions();
    // Zero height hides the list and also makes tapPictureList() refuse touches.
    m_picturePanel->setScaleY(0);
}

void DrawingColor_View12::tapPictureList(Touch* touch) {
    // A finger that travelled this far was scrolling, so it selects nothing.
    if (m_beginPoint.distance(m_currentPoint) >= levels::kTapDistance) return;
    // The list answers only on the open panel (a closed one has no height to convert into).
    if (!(m_picturePanel->getScaleY() > 0) || m_frame.isBusy()) return;
    const Vec2 inPanel = m_picturePanel->convertTouchToNodeSpace(touch);
    // Thumbs scrolled out of view still have positions in the content; this test keeps them from
    // being hit outside the visible window.
    if (!Rect(kListAt, m_list->getViewSize()).containsPoint(inPanel)) return;
    // Subtracting the offset turns a view position into a content position: with the list scrolled
    // to -113, a tap at x = 60 becomes 173, the centre of the second thumb.
    const Vec2 inList = m_list->convertTouchToNodeSpace(touch) - m_list->getContentOffset();
    for (int u = 1; u <= kPictureCount; ++u) {
        Sprite* thumb = m_thumbs[std::size_t(u - 1)];
        // The chosen thumb pulses, so it fails the idle test and its picture is not reloaded.
        if (levels::contains(thumb, inList) && thumb->getNumberOfRunningActions() == 0) {
            switchPicture(u);
            return;
        }
    }
}

// Plain picture, outline and decoded image must all change to the same number, or fills would
// follow borders other than those on screen. Paint strokes and stickers are left in place.
void DrawingColor_View12::switchPicture(int u) {
    for (Sprite* thumb : m_thumbs) {
        thumb->stopAllActions();
        thumb->setScale(1);
    }
    m_thumbs[std::size_t(u - 1)]->runAction(RepeatForever::create(
        Sequence::create(EaseBackOut::create(ScaleTo::create(levels::kPulseSeconds, 0.95f)),
                         EaseBackIn::create(ScaleTo::create(levels::kPulseSeconds, 1.0f)))));
    play(levels::sounds::kTap);
    m_frame.lockInput(kSwitchLock);
    const std::string picture = oneNumber("V12_UseImage_%d.png", u);
    m_plainPicture->setTexture(picture);
    m_frame.praiseAt(m_plainPicture->getPosition());
    m_outline->setTexture(oneNumber("DrawingSubView_StokeImg_%d.png", u));
    // Has to come before the fill layer is initialised again, as that reads its pixels from this
    // image.
    m_decoded.initWithImageFile(picture);
    m_outline->setOpacity(255);
    if (m_fill != nullptr) {
        m_fill->initWithImage(&m_decoded);
        m_fill->runAction(
            Sequence::create(DelayTime::create(kSwitchLock), FadeTo::create(0.3f, 255)));
    }
    // Two of the five equally likely draws speak, so a voice is asked for on about 40 percent of
    // the switches.
    const int draw = randomInt(1, 5);
    if (draw == 1 || draw == 3) Random_Vocal();
}
