/*
 * Gives tests direct handles on the members of the pool and garden levels and their close-ups, so
 * a test can start from a chosen state instead of playing up to it. PopupAccess takes the close-up
 * on each call, while PoolAccess and GardenAccess are built around one level and keep a reference
 * to it. A test usually puts the level into a task or offers a tool first, then sends touches and
 * reads the sprites back through the same accessor. Numbered accessors count from 1 and subtract 1
 * for the array index.
 */
#pragma once
// What the pool and garden tests reach inside the levels and their close-ups for the states a
// test starts from.
#include <array>

#include "game/levels/pool_garden/ChairPopup.hpp"
#include "game/levels/pool_garden/GardenClean_View8.hpp"
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"
#include "game/levels/pool_garden/TreePopup.hpp"

// Reaches into the close-ups for the states a test starts from.
struct PopupAccess {
    // Returned by reference, so a test can write the progress as well as read it.
    static int& progress(ChairPopup& p) { return p.m_progress; }
    static int& step(ChairPopup& p) { return p.m_step; }
    static levels::WaterDrops& drops(ChairPopup& p) { return p.m_drops; }
    static levels::PopupPanelTool& tool(ChairPopup& p, int n) {
        // n = 1 reads element 0. n must be at least 1, because 0 would turn into the largest
        // size_t value.
        return p.m_tools[std::size_t(n - 1)];
    }
    static int& step(TreePopup& p) { return p.m_step; }
    static levels::WaterDrops& drops(TreePopup& p) { return p.m_drops; }
    static int& progress(TreePopup& p) { return p.m_progress; }
};

// The close-ups each level keeps.
struct PoolAccess {
    explicit PoolAccess(SwimmingPoolClean_View7& level) : l(level) {}
    static std::array<const levels::InScenePopup*, 3> popups(SwimmingPoolClean_View7& l) {
        return {&l.m_chairPopup.popup(), &l.m_crackPopup.popup(), &l.m_tubPopup.popup()};
    }
    // The net ready at its home slot, the task on the tools.
    void offerNet() {
        l.m_task.enter(SwimmingPoolClean_View7::Task::Tools);
        l.m_currentTool = 1;
        platform::Sprite* net = l.m_tools[0];
        // An action still running could overwrite the position and opacity set next, so it is
        // stopped first.
        net->stopAllActions();
        net->setPosition(613, 522);
        net->setOpacity(levels::kReady);
    }
    platform::Sprite* floating(int n) const { return l.m_floatingDirt[std::size_t(n - 1)]; }
    platform::Sprite* netCopy(int n) const { return l.m_netCopies[std::size_t(n - 1)]; }
    platform::Sprite* slot(int n) const { return l.m_slots[std::size_t(n - 1)]; }
    platform::Sprite* silhouette(int n) const { return l.m_silhouettes[std::size_t(n - 1)]; }
    platform::Sprite* item(int n) const { return l.m_items[std::size_t(n - 1)]; }
    levels::LevelFrame& frame() { return l.m_frame; }
    levels::DecorationPanel& deco() { return l.m_deco; }
    int progress() const { return l.m_task.progress(); }
    void enter(SwimmingPoolClean_View7::Task task) { l.m_task.enter(task); }
    void applyDesign(int c, int d) { l.applyDesign(c, d, 500); }
    void enterDrain() { l.enterDrain(); }
    void enterPoolCrack() { l.enterPoolCrack(); }
    bool crackPopupOpen() const { return l.m_crackPopup.isOpen(); }

    // Not owned: the level must outlive this accessor.
    SwimmingPoolClean_View7& l;
};
struct GardenAccess {
    explicit GardenAccess(GardenClean_View8& level) : l(level) {}
    static std::array<const levels::InScenePopup*, 3> popups(GardenClean_View8& l) {
        return {&l.m_treePopup.popup(), &l.m_benchPopup.popup(), &l.m_housePopup.popup()};
    }
    // The current tool at its home slot, ready and still.
    void offerTool(int tool) {
        l.m_task.enter(GardenClean_View8::Task::Tools);
        l.m_currentTool = tool;
        // The parameter hides the method of the same name, so this-> is needed to call it.
        platform::Sprite* sprite = this->tool(tool);
        sprite->stopAllActions();
        sprite->setPosition(toolHome(tool));
        sprite->setOpacity(levels::kReady);
    }
    static platform::Vec2 toolHome(int tool) {
        constexpr platform::Vec2 homes[] = {{529, 300}, {578, 422}, {518, 303}, {611, 455},
                                            {530, 455}, {626, 314}, {509, 323}};
        // Takes 1 to 7; tool 3 gives {518, 303}. This is where the sprite is placed, not always
        // where a finger grips it: GardenSpots presses tools 2 and 4 at other points.
        return homes[tool - 1];
    }
    platform::Sprite* tool(int n) const { return l.m_tools[std::size_t(n - 1)]; }
    // Setting this leaves the load sprite's opacity alone, so a test that needs a full load also
    // sets load() to 255.
    bool& loaded() { return l.m_loaded; }
    platform::Sprite* load() const { return l.m_load; }
    platform::Sprite* crack(int n) const { return l.m_cracks[std::size_t(n - 1)]; }
    platform::Sprite* brushDirt(int n) const { return l.m_brushDirt[std::size_t(n - 1)]; }
    platform::Sprite* cutTree(int n) const { return l.m_cutTrees[std::size_t(n - 1)]; }
    platform::Sprite* broomDirt(int n) const { return l.m_broomDirt[std::size_t(n - 1)]; }
    platform::Sprite* rose(int n) const { return l.m_roses[std::size_t(n - 1)]; }
    platform::Sprite* growth(int n) const { return l.m_roseGrowth[std::size_t(n - 1)]; }
    // The fifth slot, the same sprite that slot(5) returns.
    platform::Sprite* bench() const { return l.m_slots[4]; }
    platform::Sprite* slot(int n) const { return l.m_slots[std::size_t(n - 1)]; }
    levels::LevelFrame& frame() { return l.m_frame; }
    GardenClean_View8::Task task() const { return l.m_task.current(); }
    void enter(GardenClean_View8::Task task) { l.m_task.enter(task); }
    bool benchOpened() const { return l.m_benchOpened; }
    bool& houseReady() { return l.m_houseReady; }
    BenchPopup& benchPopup() { return l.m_benchPopup; }
    HousePopup& housePopup() { return l.m_housePopup; }
    void applyDesign(int c, int d) { l.applyDesign(c, d, 500); }
    levels::ProgressReveal& pathReveal() { return l.m_pathReveal; }

    GardenClean_View8& l;
};
