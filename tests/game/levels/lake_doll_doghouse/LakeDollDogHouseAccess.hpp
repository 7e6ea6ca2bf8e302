/*
 * Gives tests static functions that read or change the inner state of three levels, each taking
 * the level by reference and keeping nothing itself. Nodes that come in numbered sets are asked
 * for from 1, as the levels count them, and turned into indices from 0. The stage helpers write
 * the task and any choice first and then call the level's own method or place the tool, so the
 * level carries on from there with its usual code. They expect a level that is already built, and
 * tests normally let its opening lock pass before using them.
 */
#pragma once
// What the tests of levels 9, 10 and 12 reach inside the levels: their nodes, their state, and
// steps that put a level at a stage as if the child had played up to it.
#include <cstddef>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/lake_doll_doghouse/DogHouseClean_View11.hpp"
#include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"
#include "platform/Platform.hpp"

// Numbers start at 1 and are not checked. Passing 0 would turn -1 into the largest std::size_t and
// read far outside the set. The sprites returned are the level's own, so a test may move or fade
// them but must not delete them.
struct LakeClean_View9Access {
    using Sprite = platform::Sprite;
    using Vec2 = platform::Vec2;
    using L = LakeClean_View9;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
    static levels::InScenePopup& housePopup(L& l) { return l.m_housePopup; }
    static levels::InScenePopup& crackPopup(L& l) { return l.m_crackPopup; }
    static Sprite* fish(L& l, int k) { return l.m_fish[std::size_t(k - 1)]; }
    static Vec2 target(L& l, int k) { return l.m_fishTarget[std::size_t(k - 1)]; }
    // Returns a reference, unlike target above, so a test can overwrite the point a swim is taken
    // to start from.
    static Vec2& lastTarget(L& l, int k) { return l.m_fishLastTarget[std::size_t(k - 1)]; }
    static void swim(L& l, int k, Vec2 to) { l.swim(k, to); }
    static Sprite* tapTree(L& l, int k) { return l.m_tapTrees[std::size_t(k - 1)]; }
    static Sprite* wallCrack(L& l, int n) { return l.m_wallCracks[std::size_t(n - 1)]; }
    static Sprite* slot(L& l, int k) { return l.m_slots[std::size_t(k - 1)]; }
    static bool houseTapped(L& l) { return l.m_houseTapped; }
    // Changes the task alone. A stage that also needs its nodes brought in has to be started by
    // its own method, such as enterDecoration or enterTrees.
    static void setTask(L& l, L::Task task) { l.m_task.enter(task); }
    // The one counter serves several stages, planted trees and dried spots among them, so a value
    // has meaning only together with the current task. Tests set it after entering the stage.
    static void setProgress(L& l, int progress) { l.m_progress = progress; }
    static void enterDecoration(L& l) { l.enterDecoration(); }
    // Leaves the task as it is, whereas openCrack sets the task and the choice before opening.
    static void openHouse(L& l) { l.DirtPopupOpen(); }
    static Sprite* tool(L& l, int t) { return l.tool(t); }
    static Sprite* puddle(L& l, int k) { return l.m_puddles[std::size_t(k - 1)]; }
    static Sprite* cobweb(L& l, int k) { return l.m_cobwebs[std::size_t(k - 1)]; }
    static Sprite* dryerDirt(L& l, int k) { return l.m_dryerDirt[std::size_t(k - 1)]; }
    static Sprite* towelDust(L& l, int k) { return l.m_towelDust[std::size_t(k - 1)]; }
    static Sprite* stone(L& l) { return l.m_stone; }
    static Sprite* floatingDirt(L& l, int k) { return l.m_floatingDirt[std::size_t(k - 1)]; }
    static platform::ParticleSystem* dryerParticle(L& l) { return l.m_dryerParticle; }
    static Sprite* treePiece(L& l) { return l.m_treePiece; }
    static Sprite* houseTool(L& l, int s) { return l.m_houseTools[std::size_t(s - 1)]; }
    static void enterTrees(L& l) { l.enterTrees(); }
    static Sprite* stoneTree(L& l) { return l.m_stoneTree; }
    // Tool t at its home, ready, as if its turn had come.
    static void offerTool(L& l, int t) {
        l.m_task.enter(L::Task::Tools);
        l.m_currentTool = t;
        Sprite* s = tool(l, t);
        // A move or fade still running would carry on in the next frame and undo the position and
        // opacity set here.
        s->stopAllActions();
        s->setPosition(homeOf(t));
        s->setOpacity(levels::kReady);
    }
    static Vec2 homeOf(int t) {
        // Homes of tools 1 to 6, so t = 1 gives (617, 647). There is no range check; a new tool
        // needs its entry at the matching place.
        constexpr Vec2 homes[] = {{617, 647}, {458, 292}, {490, 291},
                                  {518, 288}, {499, 316}, {478, 306}};
        return homes[t - 1];
    }
    static void openCrack(L& l) {
        l.m_task.enter(L::Task::Cracks);
        // Must come before the popup opens, so that it opens for crack 1 as if that crack had been
        // tapped.
        l.m_crackChoice = 1;
        l.CrackPopupOpen();
    }
};

struct DolliClean_View10Access {
    using Sprite = platform::Sprite;
    using Vec2 = platform::Vec2;
    using L = DolliClean_View10;
    static Sprite* tool(L& l, int t) { return l.tool(t); }
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static Sprite* sprayDirt(L& l, int n) { return l.m_sprayDirt[std::size_t(n - 1)]; }
    static Sprite* drop(L& l, int n, int j) { return l.drop(n, j); }
    // The wheels are two separate members, not a set, so any number other than 1 gives the second
    // wheel.
    static Sprite* wheel(L& l, int n) { return n == 1 ? l.m_wheel1 : l.m_wheel2; }
    static Sprite* doorDust(L& l) { return l.m_doorDust; }
    static Sprite* slot(L& l, int k) { return l.m_slots[std::size_t(k - 1)]; }
    static levels::InScenePopup& doorPopup(L& l) { return l.m_doorPopup; }
    static levels::InScenePopup& floorPopup(L& l) { return l.m_floorPopup; }
    static Sprite* doorTool(L& l, int s) { return l.m_doorTools[std::size_t(s - 1)]; }
    static Sprite* floorTool(L& l, int s) { return l.m_floorTools[std::size_t(s - 1)]; }
    static platform::ProgressTimer* treeBar(L& l) { return l.m_treeBar; }
    static Sprite* doorCrack(L& l) { return l.m_doorCrack; }
    static void setTask(L& l, L::Task task) { l.m_task.enter(task); }
    static void enterDecoration(L& l) { l.enterDecoration(); }
    static void openDoor(L& l) {
        // The door's popup belongs to the Wheels task and the floor's to FloorCrack; each is
        // entered before its popup opens, so that the level accepts the work done there.
        l.m_task.enter(L::Task::Wheels);
        l.DoorCrackPopupOpen();
    }
    static void openFloor(L& l) {
        l.m_task.enter(L::Task::FloorCrack);
        l.FloorCrackPopupOpen();
    }
    // Tool t at its home, ready, as if its turn had come.
    static void offerTool(L& l, int t, Vec2 home) {
        // Works like the lake's version, but there is no table of homes for this level and the
        // caller passes the spot, for instance (535, 249) for the dirt spray.
        l.m_task.enter(L::Task::Tools);
        l.m_currentTool = t;
        Sprite* s = tool(l, t);
        s->stopAllActions();
        s->setPosition(home);
        s->setOpacity(levels::kReady);
    }
};

// Reaches into the level that the tests run as number 12, although its class name ends in 11.
struct DogHouseClean_View11Access {
    using Sprite = platform::Sprite;
    using Vec2 = platform::Vec2;
    using L = DogHouseClean_View11;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static Sprite* tool(L& l, int t) { return l.tool(t); }
    static Sprite* poo(L& l, int n) { return l.m_poos[std::size_t(n - 1)]; }
    static Sprite* tree(L& l, int n) { return l.m_trees[std::size_t(n - 1)]; }
    static Sprite* slot(L& l, int k) { return l.m_slots[std::size_t(k - 1)]; }
    static Sprite* scoopedPoo(L& l) { return l.m_scoopedPoo; }
    static bool carrying(L& l) { return l.m_carryingPoo; }
    static int progress(L& l) { return l.m_progress; }
    static void enterDecoration(L& l) { l.enterDecoration(); }
    // Tool t at its home, ready, as if its turn had come.
    static void offerTool(L& l, int t) {
        l.m_task.enter(L::Task::Tools);
        l.m_currentTool = t;
        // The scoop is used together with the trash, so the trash is brought back as well;
        // offering the scoop alone would leave the stage half set up.
        if (t == L::PooScoop) l.m_trash.comeBack();
        Sprite* s = tool(l, t);
        s->stopAllActions();
        s->setPosition(homeOf(t));
        s->setOpacity(levels::kReady);
    }
    static Vec2 homeOf(int t) {
        // Homes of tools 1 to 10, in the order of the tools' numbers.
        constexpr Vec2 homes[] = {{200, 79},  {539, 206}, {532, 374}, {318, 150}, {550, 314},
                                  {546, 287}, {550, 277}, {483, 191}, {498, 397}, {547, 264}};
        return homes[t - 1];
    }
    // Where a finger picks tool t up (two tools hang from a corner).
    static Vec2 gripOf(int t) {
        // These are points for the finger only. offerTool still places the sprite at homeOf, so a
        // press should use gripOf and a placement homeOf.
        if (t == L::CobwebTool) return {150, 129};
        if (t == L::TreeRemover) return {500, 354};
        return homeOf(t);
    }
};
