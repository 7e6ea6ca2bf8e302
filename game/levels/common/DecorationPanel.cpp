/*
 * Runs a two-step choice: a category from the side panel, then a design from the scrolling list on
 * the sub panel. Opacity doubles as state: a thumbnail or button answers a touch only at kReady,
 * and kWaiting shuts it out until a later step restores it. Control passes from step to step
 * through callbacks inside timed actions, which hold pointers to the panel and the frame, so both
 * must outlive those actions. build has to run first, since the other steps use its sprites
 * unchecked.
 */
#include "game/levels/common/DecorationPanel.hpp"

#include <algorithm>
#include <utility>

#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TrashTask.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kButtonX = 577;
constexpr float kButtonY = 896;
constexpr float kPanelX = 579;
constexpr float kPanelY = 532;
// How far to the right the sub panel rests while out of use. The way in ends at an absolute x and
// the way out adds this distance, so a full round trip ends where build put the panel.
constexpr float kSubPanelAway = 1000;
constexpr float kListBottomGap = 10;
constexpr float kListWidthTrim = 20;
constexpr float kFirstDesignY = 1150;
constexpr float kDesignSpacing = 120;
constexpr float kScrollSeconds = 1.0f;
constexpr float kOpenLock = 2.0f;
constexpr float kButtonLock = 2.1f;
constexpr float kButtonPulse = 0.9f;
}  // namespace

void DecorationPanel::build(Node* gameLayer, const DecorationLook& look) {
    m_look = look;
    m_gameLayer = gameLayer;
    m_mainToolButton = Sprite::create(look.mainToolButton);
    m_mainToolButton->setPosition(rightEdgeX(kButtonX), kButtonY);
    m_mainToolButton->setVisible(false);
    gameLayer->addChild(m_mainToolButton, look.buttonZ);
    pulse(m_mainToolButton, kButtonPulse);

    m_sidePanel = Sprite::create(look.sidePanelPicture);
    m_sidePanel->setPosition(rightEdgeX(kPanelX), look.sidePanelY);
    m_sidePanel->setScaleX(0);
    gameLayer->addChild(m_sidePanel, look.sidePanelZ);

    // The thumbnail and slot arrays hold kCategories entries, so the stored count is clamped to
    // stay inside them: 7 becomes 5 and -1 becomes 0. The loops below and in the later steps go by
    // the stored count, not by the caller's.
    m_look.categoryCount = std::clamp(look.categoryCount, 0, kCategories);
    for (int k = 1; k <= m_look.categoryCount; ++k) {
        const Vec2 slot(rightEdgeX(kPanelX),
                        look.firstCategoryY - look.categorySpacing * float(k - 1));
        // The slot is kept apart from the sprite because a choice moves the thumbnails together,
        // and reopening needs the place each one came from.
        m_slots[std::size_t(k - 1)] = slot;
        Sprite* thumb = Sprite::create(pictureName(look.categoryFamily, k));
        thumb->setPosition(slot);
        thumb->setVisible(false);
        gameLayer->addChild(thumb, look.categoryZ);
        m_categories[std::size_t(k - 1)] = thumb;
    }

    m_subPanel = Sprite::create("SidePanel.png");
    m_subPanel->setPosition(rightEdgeX(kPanelX) + kSubPanelAway, kPanelY);
    gameLayer->addChild(m_subPanel, look.subPanelZ);

    const float panelWidth = m_subPanel->getContentSize().width;
    m_contentSize = Size(panelWidth - kListWidthTrim, kListContentHeight);
    m_viewSize = Size(panelWidth, kListViewHeight);
    m_list = ScrollView::create(m_viewSize);
    m_list->setDirection(ScrollView::Direction::Vertical);
    m_list->setContentSize(m_contentSize);
    m_list->setPosition(0, kListBottomGap);
    m_list->setAnchorPoint({0, 0});
    m_list->setTouchEnabled(false);
    m_subPanel->addChild(m_list);
    // Offset 590 - 1200 = -610 lines up the top of the content with the top of the window; offset
    // 0 shows the bottom end.
    m_list->setContentOffsetInDuration(Vec2(0, kListViewHeight - kListContentHeight),
                                       kScrollSeconds);

    for (int n = 1; n <= kDesigns; ++n) {
        Sprite* design = Sprite::create(pictureName(look.buildDesignFamily, n));
        // Designs run downwards from y 1150 in steps of 120, so the tenth lies at 1150 - 1080 =
        // 70, still inside the 1200 high content.
        design->setPosition(m_contentSize.width / 2 + 10,
                            kFirstDesignY - kDesignSpacing * float(n - 1));
        m_list->addChild(design);
        m_designs[std::size_t(n - 1)] = design;
    }
}

void DecorationPanel::openSidePanel(LevelFrame& frame, PanelOpening opening) {
    frame.lockInput(kOpenLock);
    openSidePanelWithoutLock(0.5f, opening);
}

void DecorationPanel::openSidePanelWithoutLock(float waitSeconds, PanelOpening opening) {
    m_sidePanel->runAction(Sequence::create(
        DelayTime::create(waitSeconds), CallFunc::create([] { play(sounds::kPanelEntry); }),
        EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)), CallFunc::create([this, opening] {
            // Grow sets its own starting scale of 0. The other two openings animate from whatever
            // position, scale and opacity the thumbnails have at that moment, and build leaves
            // them on their slots at full scale, so a level that wants to see the movement must
            // set the starting state beforehand.
            for (int k = 1; k <= m_look.categoryCount; ++k) {
                Sprite* thumb = categoryThumb(k);
                thumb->setVisible(true);
                if (opening == PanelOpening::Grow) {
                    thumb->setScale(0);
                    thumb->runAction(
                        Sequence::create(DelayTime::create(0.1f * float(k)),
                                         CallFunc::create([] { play(sounds::kToolEntry); }),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))));
                } else if (opening == PanelOpening::Slide) {
                    thumb->runAction(Sequence::create(DelayTime::create(0.2f * float(k)),
                                                      MoveTo::create(0.3f, categorySlot(k)),
                                                      FadeTo::create(0.5f, kReady)));
                } else {
                    thumb->runAction(
                        Sequence::create(DelayTime::create(0.2f * float(k)),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                         FadeTo::create(0.5f, kReady)));
                }
            }
        })));
}

int DecorationPanel::chooseCategory(Vec2 point, LevelFrame& frame,
                                    std::function<void()> subPanelCome) {
    int chosen = 0;
    for (int k = 1; k <= m_look.categoryCount; ++k) {
        Sprite* thumb = categoryThumb(k);
        if (thumb->isVisible() && thumb->getOpacity() == kReady &&
            thumb->getBoundingBox().containsPoint(point)) {
            chosen = k;
            break;
        }
    }
    if (chosen == 0) return 0;
    play(sounds::kTap);
    for (int k = 1; k <= m_look.categoryCount; ++k) {
        Sprite* thumb = categoryThumb(k);
        // Set on every thumbnail, not just the chosen one, so that no second category can be
        // picked while the panel folds.
        thumb->setOpacity(kWaiting);
        // The delay depends on the chosen category and is the same for all thumbnails. For
        // category 5 they start at 0.5 s and arrive at 0.8 s, before they are hidden at 1 s.
        thumb->runAction(Sequence::create(DelayTime::create(0.1f * float(chosen)),
                                          MoveTo::create(0.3f, categorySlot(chosen))));
    }
    // A design taken earlier may still be rocking at kWaiting. Without this reset the same place
    // in the next category's list would start tilted and refuse the tap.
    for (Sprite* design : m_designs) {
        design->setOpacity(kReady);
        design->stopAllActions();
        design->setRotation(0);
    }
    m_sidePanel->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                                for (int k = 1; k <= m_look.categoryCount; ++k)
                                                    categoryThumb(k)->setVisible(false);
                                            }),
                                            ScaleTo::create(0.3f, 0.0f, 1.0f)));
    // The callback fires at 1 s, as the side panel begins to fold. The closing delay does no work
    // of its own; it keeps this sequence running on the background until 3 s.
    frame.background()->runAction(Sequence::create(DelayTime::create(1.0f),
                                                   CallFunc::create([subPanelCome] {
                                                       if (subPanelCome) subPanelCome();
                                                   }),
                                                   DelayTime::create(2.0f)));
    return chosen;
}

void DecorationPanel::bringSubPanelIn(int category, LevelFrame& frame) {
    // List touch stays off while the code itself moves the content, so a finger cannot work
    // against the scroll.
    m_list->setTouchEnabled(false);
    m_list->setContentOffsetInDuration(Vec2(0, kListViewHeight - kListContentHeight),
                                       kScrollSeconds);
    for (int n = 1; n <= kDesigns; ++n) {
        // Category 0 has no picture family of its own, so its designs keep the textures given in
        // build.
        if (category > 0) designThumb(n)->setTexture(pictureName(m_look.designFamily, category, n));
    }
    play(sounds::kToolEntry);
    Sprite* background = frame.background();
    m_subPanel->runAction(Sequence::create(
        EaseBackOut::create(
            MoveTo::create(0.5f, Vec2(rightEdgeX(kPanelX), m_subPanel->getPositionY()))),
        CallFunc::create([this, background, category] {
            background->runAction(
                Sequence::create(CallFunc::create([this] {
                                     // Scrolling on to offset 0 runs the whole list past the
                                     // player. It takes 1 s, and the 1.05 s delay after it lets
                                     // the movement finish before touch comes back.
                                     m_list->setContentOffsetInDuration(Vec2(0, 0), kScrollSeconds);
                                 }),
                                 DelayTime::create(1.05f), CallFunc::create([this, category] {
                                     m_list->setTouchEnabled(true);
                                     if (category > 0) m_mainToolButton->setVisible(true);
                                 })));
        })));
}

bool DecorationPanel::pressMainToolButton(Vec2 point, LevelFrame& frame) {
    if (!m_mainToolButton->isVisible() || m_mainToolButton->getOpacity() != kReady ||
        !m_mainToolButton->getBoundingBox().containsPoint(point)) {
        return false;
    }
    frame.lockInput(kButtonLock);
    play(sounds::kTap);
    m_mainToolButton->setOpacity(kWaiting);
    Sprite* button = m_mainToolButton;
    // The opacity is restored only once the button is hidden. Until then kWaiting blocks a second
    // press, and afterwards invisibility does, until bringSubPanelIn shows the button again.
    button->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create(),
                                       CallFunc::create([button] { button->setOpacity(kReady); })));
    // The target is relative to the present position, so the panel must have finished sliding in;
    // pressed halfway, it would come to rest at a different place.
    m_subPanel->runAction(EaseBackIn::create(
        MoveTo::create(0.5f, m_subPanel->getPosition() + Vec2(kSubPanelAway, 0))));
    return true;
}

void DecorationPanel::reopenSidePanel() {
    // Counted from this call, the panel is open at 1.5 s. Thumbnail k then needs 0.2 * k + 0.8 s
    // more, so the first is ready at 2.5 s and the fifth at 3.3 s.
    m_sidePanel->runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([] { play(sounds::kPanelEntry); }),
        EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)), CallFunc::create([this] {
            for (int k = 1; k <= m_look.categoryCount; ++k) {
                Sprite* thumb = categoryThumb(k);
                thumb->setVisible(true);
                // The 0.5 s fade from 254 to 255 shows nothing; what matters is that the
                // thumbnail is ready only when it ends (a rounded fade would reach 255 halfway).
                thumb->runAction(
                    Sequence::create(DelayTime::create(0.2f * float(k)),
                                     CallFunc::create([] { play(sounds::kToolEntry); }),
                                     MoveTo::create(0.3f, categorySlot(k)), DelayTime::create(0.5f),
                                     CallFunc::create([thumb] { thumb->setOpacity(kReady); })));
            }
        })));
}

int DecorationPanel::designAt(Touch* touch, Vec2 beginPoint, Vec2 endPoint,
                              const LevelFrame& frame) const {
    // A longer movement is a scroll of the list, not a choice.
    if (beginPoint.distance(endPoint) >= kTapDistance) return 0;
    const Vec2 inPanel = m_subPanel->convertTouchToNodeSpace(touch);
    // Designs scrolled out of the window still have boxes in the content, so a touch outside the
    // window must be refused here. The list is a child of the sub panel, hence the test in that
    // panel's coordinates.
    if (!Rect(m_list->getPosition(), m_viewSize).containsPoint(inPanel)) return 0;
    if (frame.isBusy()) return 0;
    // Subtracting the offset turns a point in the window into one in the content. With the list at
    // its top (offset -610), a touch at y 540 becomes 1150, the centre of the first design.
    const Vec2 inContent = m_list->convertTouchToNodeSpace(touch) - m_list->getContentOffset();
    for (int n = 1; n <= kDesigns; ++n) {
        Sprite* design = designThumb(n);
        if (design->getOpacity() == kReady && design->getBoundingBox().containsPoint(inContent)) {
            return n;
        }
    }
    return 0;
}

bool DecorationPanel::takeDesign(int n, int category, LevelFrame& frame) {
    // Zero from designAt (no design hit) or from a category not chosen yet ends here, so callers
    // can pass both on unchecked.
    if (n < 1 || n > kDesigns || category < 1 || category > m_look.categoryCount) return false;
    play(sounds::kTap);
    frame.lockInput(1.5f);
    markDesignChosen(n);
    return true;
}

void DecorationPanel::markDesignChosen(int n) {
    for (Sprite* design : m_designs) {
        design->setOpacity(kReady);
        // Stopping comes before the scale and rotation are set, because a design interrupted in
        // mid-press or mid-rock would otherwise stay shrunk or tilted.
        design->stopAllActions();
        design->setScale(1.0f);
        design->setRotation(0);
    }
    Sprite* chosen = designThumb(n);
    chosen->setOpacity(kWaiting);
    // Rocking and pressing are two separate actions that run together: one turns 30 degrees and
    // back every 2 s without end, the other changes only the scale and is over after 0.6 s.
    chosen->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(1.0f, 30), RotateBy::create(1.0f, -30))));
    chosen->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.3f, 0.8f)),
                                       ScaleTo::create(0.3f, 1.0f)));
}

float DecorationPanel::listY(Touch* touch) const {
    // The scroll offset is left in, unlike in designAt, so this is the height within the visible
    // window however far the list has moved.
    return m_list->convertTouchToNodeSpace(touch).y;
}

void DecorationPanel::flyDesignCopy(const std::string& picture, float listY, float rise, Vec2 to,
                                    std::function<void()> landed, int z) const {
    Sprite* copy = Sprite::create(picture);
    copy->setScale(0.5f);
    // The copy goes on the game layer, which also holds the sub panel, so the panel's x can be
    // used as it is. listY is measured inside the list, and `rise` has to make up the difference
    // in height.
    copy->setPosition(m_subPanel->getPositionX(), listY + rise);
    m_gameLayer->addChild(copy, z);
    copy->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 1.0f)),
                         CallFunc::create(std::move(landed)), RemoveSelf::create()));
}

void DecorationPanel::flyFullSizeCopy(const std::string& picture, float listY, float rise, Vec2 to,
                                      std::function<void()> landed) const {
    Sprite* copy = Sprite::create(picture);
    copy->setPosition(m_subPanel->getPositionX(), listY + rise);
    m_gameLayer->addChild(copy, 1);
    copy->runAction(Sequence::create(MoveTo::create(0.5f, to), CallFunc::create(std::move(landed)),
                                     RemoveSelf::create()));
}

}  // namespace levels

namespace levels {

void DecorationPanel::began(Vec2 point, LevelFrame& frame) {
    LevelFrame* f = &frame;
    // The callback runs about 1 s later and reads m_chosen then, so the assignment below is in
    // time for it.
    if (const int c = chooseCategory(point, frame, [this, f] { bringSubPanelIn(m_chosen, *f); })) {
        m_chosen = c;
        if (onCategoryChosen) onCategoryChosen(c);
    }
    if (!pressMainToolButton(point, frame)) return;
    if (onMainToolButton) {
        onMainToolButton();
    } else {
        reopenSidePanel();
    }
}

void DecorationPanel::ended(Touch* touch, Vec2 beginPoint, Vec2 endPoint, LevelFrame& frame) {
    const int n = designAt(touch, beginPoint, endPoint, frame);
    if (!takeDesign(n, m_chosen, frame)) return;
    if (onDesignTaken) onDesignTaken(m_chosen, n, listY(touch));
    // Readiness is tested right after the hook returns. A slot that the hook marks only when a
    // flying copy lands is not seen by this tap and counts at the next one taken. With no watched
    // slots the step never ends by itself.
    if (m_allDecorated || m_watched.empty() || !allReady(m_watched)) return;
    // Set before the hook runs, so taking further designs cannot finish the step twice.
    m_allDecorated = true;
    if (onAllDecorated) onAllDecorated();
}

}  // namespace levels
