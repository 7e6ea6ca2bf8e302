/*
 * Lets level 14's tests start a room on a bench, jump to a chosen step and look at the sprites,
 * popups and paint textures behind it. A test first calls runLevel, then hands the returned layer
 * to the access struct of that room. What comes back is the room's own object, not a copy, so
 * changing it changes the running room. Nothing here keeps a room or sprite alive, so the pointers
 * are good only as long as the scene is.
 */
#pragma once
// What level 14's tests reach inside the two rooms, and a room run on a test bench.
#include "game/levels/main_room/MainRoomClean_View14.hpp"
#include "game/levels/main_room/SubRoomClean_View14.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenBench.hpp"

struct MainRoomAccess {
    using M = MainRoomClean_View14;
    static levels::LevelFrame& frame(M& m) { return m.m_frame; }
    static levels::PaintTexture& dressPaint(M& m) { return m.m_dressPaint; }
    static levels::PaintTexture& wallPaint(M& m) { return m.m_wallPaint; }
    static levels::InScenePopup& dressPopup(M& m) { return m.m_dressPopup; }
    static levels::InScenePopup& wallPopup(M& m) { return m.m_wallPopup; }
    static levels::InScenePopup& standPopup(M& m) { return m.m_standPopup; }
    // Pieces are numbered from 1, so item 2 is m_items[1]. There is no range check, and n = 0
    // would wrap round to a huge index; wallThumb, hole and cobweb count the same way.
    static platform::Sprite* item(M& m, int n) { return m.m_items[std::size_t(n - 1)]; }
    static platform::Sprite* dirtyDress(M& m) { return m.m_dirtyDress; }
    static platform::Sprite* stand(M& m) { return m.m_silhouettes[1]; }
    static platform::Sprite* wallCrack(M& m) { return m.m_wallCrack; }
    static platform::Sprite* mirror(M& m) { return m.m_mirror; }
    static platform::Sprite* washedDress(M& m) { return m.m_washedDress; }
    static platform::Sprite* ironedDress(M& m) { return m.m_ironedDress; }
    static platform::Sprite* iron(M& m) { return m.m_iron; }
    static platform::Sprite* wall(M& m) { return m.m_wall; }
    static platform::Sprite* wallThumb(M& m, int n) { return m.m_wallThumbs[std::size_t(n - 1)]; }
    static platform::Sprite* hole(M& m, int n) { return m.m_holes[std::size_t(n - 1)]; }
    static int heldItem(const M& m) { return m.m_heldItem; }
    // The enter functions call the room's own step changes directly, so a test can skip the tasks
    // that lead up to them.
    static void enterSetItems(M& m) { m.enterSetItems(); }
    static void enterWall(M& m) { m.enterWall(); }
    static void enterMirror(M& m) { m.enterMirror(); }
    static void enterTools(M& m) { m.enterTools(); }
    static platform::Sprite* cobwebTool(M& m) { return m.m_tools.tool(1); }
    static platform::Sprite* colourTool(M& m) { return m.m_colourTool; }
    static platform::Sprite* hand(M& m) { return m.m_frame.handHint(); }
    static platform::Sprite* cobweb(M& m, int n) { return m.m_cobwebs[std::size_t(n - 1)]; }
    static platform::Sprite* welder(M& m) { return m.m_standTools[0]; }
    static platform::ParticleSystem* welding(M& m) { return m.m_welding; }
};

struct SubRoomAccess {
    using S = SubRoomClean_View14;
    static levels::LevelFrame& frame(S& s) { return s.m_frame; }
    static levels::PaintTexture& paint(S& s) { return s.m_paint; }
    static levels::InScenePopup& popup(S& s) { return s.m_popup; }
    static levels::CoverageProbes& probes(S& s) { return s.m_probes; }
    static platform::Sprite* object(S& s, int k) { return s.m_objects[std::size_t(k - 1)]; }
    static platform::Sprite* crack(S& s, int n) { return s.m_cracks[std::size_t(n - 1)]; }
    static platform::Sprite* crackStand(S& s) { return s.m_crackStand; }
    // Indexed by popup step, not by tool order on screen: step 2, cement, is m_popupTools[1].
    static platform::Sprite* popupTool(S& s, int step) {
        return s.m_popupTools[std::size_t(step - 1)];
    }
    static platform::Sprite* popupHit(S& s) { return s.m_popupHit; }
    static int heldItem(const S& s) { return s.m_heldItem; }
    static void enterObjects(S& s) { s.enterObjects(); }
    static void openPopup(S& s) { s.CrackPopupOpen(); }
    // The popup open on step `step` (2 cement, 3 colour), its tool ready at home.
    static void toStep(S& s, int step) {
        s.m_popupStep = step;
        s.m_captured = false;
        platform::Sprite* tool = popupTool(s, step);
        // An action still running on the tool would go on changing the position or opacity set
        // below.
        tool->stopAllActions();
        // The move is relative to where the tool stands, so it must still be parked 1000 units to
        // the right of home. A second call for the same step would carry it another 1000 to the
        // left.
        tool->setPosition(s.m_popupTools[std::size_t(step - 1)]->getPosition() -
                          platform::Vec2(1000, 0));
        tool->setOpacity(levels::kReady);
    }
};

namespace mainroomtest {

// The room's scene running on the bench (WhichLevel 14); its level layer.
template <class Level>
Level* runLevel(kitchentest::Bench& b) {
    // Set before the scene is created, so that anything reading this global during creation sees
    // 14. It keeps that value after the call.
    WhichLevel = 14;
    b.h().run(Level::createScene());
    // Relies on the level layer being the scene's first child; the cast gives null if that child
    // is of another type.
    return dynamic_cast<Level*>(b.h().runningScene()->getChildren().front());
}

}  // namespace mainroomtest
