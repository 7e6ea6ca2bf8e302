#pragma once
// The decoration stage shared by most levels: the main tool button, the side panel with five
// category thumbnails, and the sub panel with its vertical scroll list of ten design
// thumbnails. A level builds it once and calls the steps from its handlers:
//
//   m_deco.build(gameLayer, kDecoLook);                 // everything folded and hidden
//   stage start:    m_deco.openSidePanel(m_frame, levels::PanelOpening::Grow);
//   touch began:    if (int c = m_deco.chooseCategory(p, m_frame, [this] { SubPanelcome(); }))
//   SubPanelcome:   m_deco.bringSubPanelIn(m_chosenCategory, m_frame);
//   touch began:    if (m_deco.pressMainToolButton(p, m_frame)) m_deco.reopenSidePanel();
//   touch ended:    if (int n = m_deco.designAt(touch, m_beginPoint, m_currentPoint, m_frame))
//                       { m_deco.markDesignChosen(n); ... the level's own effect ... }
//
// Or the whole step in one call per handler, with the level's effect as a hook:
//
//   m_deco.watchSlots(m_slots);
//   m_deco.onDesignTaken = [this](int c, int n, float listY) { ...; slot(c)->setOpacity(255); };
//   m_deco.onAllDecorated = [this] { m_frame.completeLevel(); m_frame.openSettingPanel(); };
//   touch began:    m_deco.began(t.game, m_frame);
//   touch ended:    m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
#include <array>
#include <functional>
#include <span>
#include <string>

#include "game/levels/common/LevelFrame.hpp"

namespace levels {

// Pictures and z-orders of one level's decoration panel.
struct DecorationLook {
    const char* mainToolButton = "MainToolButton_1.png";
    const char* categoryFamily = "V1_MainPanelThumb_%d.png";  // %d = category 1..5
    const char* buildDesignFamily = "V1_SubThumb_1_%d.png";   // %d = design 1..10
    const char* designFamily = "V1_SubThumb_%d_%d.png";       // (category, design)
    int buttonZ = kPanelZ;
    int sidePanelZ = 0;
    int categoryZ = 0;
    int subPanelZ = kPanelZ;
    // How many category thumbnails the side panel holds (the fish tank has four) and where
    // they rest: the first at this y, each next one this far below.
    // 0: a single design list with no categories, brought in with bringSubPanelIn(0, ...).
    int categoryCount = 5;
    float firstCategoryY = 774;
    float categorySpacing = 120;
    // The side panel's own picture and height (the cupcake's "V13_Deco_SidePnl.png" at 654).
    const char* sidePanelPicture = "SidePanel.png";
    float sidePanelY = 532;
};

// How the category thumbnails appear when the stage opens: growing from scale 0 with the
// entry clip (levels 1 and 2), sliding onto their slots while fading in (the kitchen and later
// levels), or growing and only then fading in to ready (the washroom).
enum class PanelOpening { Grow, Slide, GrowThenReady };

class DecorationPanel {
public:
    static constexpr int kCategories = 5;
    static constexpr int kDesigns = 10;
    static constexpr float kListViewHeight = 590;
    static constexpr float kListContentHeight = 1200;

    void build(platform::Node* gameLayer, const DecorationLook& look);

    // Stage start: 2 s lock; the side panel opens (0.5 s wait, "Panel Entry.mp3", 0.5 s ease
    // back-out) and the thumbnails appear one after the other.
    void openSidePanel(LevelFrame& frame, PanelOpening opening);
    // The same opening with no lock of its own, after `waitSeconds` instead of 0.5 s (the
    // kitchen and the washroom open their panel this way).
    void openSidePanelWithoutLock(float waitSeconds, PanelOpening opening);
    // The first visible ready thumbnail under the point is chosen (returns 1..5, 0 for none):
    // the thumbnails gather on it, the side panel folds, and after 1 s subPanelCome runs
    // (input locked 3 s in all).
    int chooseCategory(platform::Vec2 point, LevelFrame& frame, std::function<void()> subPanelCome);
    // SubPanelcome: the list to its top, the designs of the category, the sub panel slides in;
    // on arrival the list scrolls to its end, then (1.05 s) list touch on and button shown.
    // Category 0 (a single list): the designs keep their pictures and the button stays hidden.
    void bringSubPanelIn(int category, LevelFrame& frame);
    // Main tool button under the point (visible, ready): 2.1 s lock, tap clip, the button hides
    // after 0.3 s, the sub panel leaves 1000 units right. Returns whether it was pressed.
    bool pressMainToolButton(platform::Vec2 point, LevelFrame& frame);
    // After the button: the side panel opens again and the thumbnails return to their slots.
    void reopenSidePanel();
    // The design tap of a touch that ended: a tap (begin and end less than 10 apart, level
    // units), inside the list's window, input free; returns the ready design 1..10 under it.
    int designAt(platform::Touch* touch, platform::Vec2 beginPoint, platform::Vec2 endPoint,
                 const LevelFrame& frame) const;
    // Tap clip is the level's; this marks design n chosen: the others ready again, n at 254
    // rocking forever and pressed once.
    void markDesignChosen(int n);
    // Design n (0: none) of `category` (0: none chosen yet) is taken: "Tap Button.mp3", input
    // locked 1.5 s and n marked chosen. False, with nothing done, unless both are given.
    bool takeDesign(int n, int category, LevelFrame& frame);
    // The touch's y in the list's own coordinates (where a flying copy starts).
    float listY(platform::Touch* touch) const;
    // A half-size copy of the chosen design starts at the sub panel's x, `rise` above `listY`,
    // on the layer the panel was built on, and flies to `to` in 0.5 s while growing to full
    // size; then `landed` runs and the copy goes. It flies at local z `z` of that layer.
    void flyDesignCopy(const std::string& picture, float listY, float rise, platform::Vec2 to,
                       std::function<void()> landed, int z = 0) const;
    // The outdoor levels' flight: a full-size copy at z 1 that does not grow, starting `rise`
    // above `listY` (300 at the pool, 200 for the garden's bench) and flying to `to` in 0.5 s;
    // then `landed` runs and the copy goes.
    void flyFullSizeCopy(const std::string& picture, float listY, float rise, platform::Vec2 to,
                         std::function<void()> landed) const;

    // ---- The step in one call per handler ----
    // Touch began: a ready category thumbnail under the point is chosen (onCategoryChosen,
    // then after 1 s its designs come in on the sub panel), or the main tool button is
    // pressed (onMainToolButton, by default the side panel opens again).
    void began(platform::Vec2 point, LevelFrame& frame);
    // Touch ended: a tap on a ready design of the chosen category takes it (tap clip, 1.5 s
    // lock, chosen mark) and onDesignTaken gives it to the level; once every watched slot is
    // ready, onAllDecorated runs (only once).
    void ended(platform::Touch* touch, platform::Vec2 beginPoint, platform::Vec2 endPoint,
               LevelFrame& frame);
    // The slots (or category marks) whose readiness ends the step.
    void watchSlots(std::span<platform::Sprite* const> slots) { m_watched = slots; }
    std::function<void(int category)> onCategoryChosen;
    // The level's effect of design n of category c: give the picture to the category's slot
    // (set it, or fly a copy from listY) and mark the slot ready.
    std::function<void(int category, int design, float listY)> onDesignTaken;
    std::function<void()> onMainToolButton;
    std::function<void()> onAllDecorated;
    int chosenCategory() const { return m_chosen; }
    bool allDecorated() const { return m_allDecorated; }

    platform::Sprite* mainToolButton() const { return m_mainToolButton; }
    platform::Sprite* sidePanel() const { return m_sidePanel; }
    platform::Sprite* categoryThumb(int k) const { return m_categories[std::size_t(k - 1)]; }
    platform::Vec2 categorySlot(int k) const { return m_slots[std::size_t(k - 1)]; }
    int categoryCount() const { return m_look.categoryCount; }
    platform::Sprite* subPanel() const { return m_subPanel; }
    platform::ScrollView* list() const { return m_list; }
    platform::Sprite* designThumb(int n) const { return m_designs[std::size_t(n - 1)]; }
    platform::Size listViewSize() const { return m_viewSize; }
    platform::Size listContentSize() const { return m_contentSize; }

private:
    DecorationLook m_look;
    platform::Node* m_gameLayer = nullptr;
    platform::Sprite* m_mainToolButton = nullptr;
    platform::Sprite* m_sidePanel = nullptr;
    std::array<platform::Sprite*, kCategories> m_categories{};
    std::array<platform::Vec2, kCategories> m_slots{};
    platform::Sprite* m_subPanel = nullptr;
    platform::ScrollView* m_list = nullptr;
    std::array<platform::Sprite*, kDesigns> m_designs{};
    platform::Size m_viewSize;
    platform::Size m_contentSize;
    std::span<platform::Sprite* const> m_watched;
    int m_chosen = 0;
    bool m_allDecorated = false;
};

}  // namespace levels
