/*
 * Gives tests direct hold of the level's internal members, so they can inspect it and start from a
 * chosen state without playing up to it. Most functions just hand out a part or a sprite of the
 * level passed in, while setTask and offerTool change its state. The struct keeps no state of its
 * own.
 */
#pragma once
// Test access to level 1 (the bedroom).
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/rooms/RoomClean_View1.hpp"
#include "platform/Platform.hpp"

struct RoomClean_View1Access {
    using L = RoomClean_View1;
    using Sprite = platform::Sprite;
    using Vec2 = platform::Vec2;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static levels::TrashTask& trash(L& l) { return l.m_trash; }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
    static levels::InScenePopup& popup(L& l) { return l.m_popup; }
    static int currentTool(L& l) { return l.m_tools.current(); }
    static int chosenPiece(L& l) { return l.m_chosenPiece; }
    static Sprite* cupboard(L& l) { return l.m_cupboard; }
    // Pieces are numbered from 1 and stored from 0, so k = 1 is the first element. k = 0 would
    // wrap to a huge index.
    static Sprite* toy(L& l, int k) { return l.m_toys[std::size_t(k - 1)]; }
    static Sprite* silhouette(L& l, int k) { return l.m_silhouettes[std::size_t(k - 1)]; }
    static Sprite* fixItem(L& l, int k) { return l.m_fixItems[std::size_t(k - 1)]; }
    // The tool number is passed on unshifted, unlike the array lookups around it.
    static Sprite* tool(L& l, int t) { return l.m_tools.tool(t); }
    static Sprite* wallStain(L& l, int k) { return l.m_wallStains[std::size_t(k - 1)]; }
    static Sprite* cobweb(L& l, int k) { return l.m_cobwebs[std::size_t(k - 1)]; }
    static Sprite* floorStain(L& l, int k) { return l.m_floorStains[std::size_t(k - 1)]; }
    static Sprite* drop(L& l, int k) { return l.m_drops[std::size_t(k - 1)]; }
    static Sprite* mirror(L& l) { return l.m_mirrorStain; }
    static Sprite* pillow(L& l) { return l.m_pillow; }
    static Sprite* pillowDesign(L& l, int k) { return l.m_pillowDesigns[std::size_t(k - 1)]; }
    static Sprite* doneButton(L& l) { return l.m_doneButton; }
    static Sprite* slot(L& l, int k) { return l.m_slots[std::size_t(k - 1)]; }
    // Puts tool t at its home, ready, as if its turn had come.
    static void setTask(L& l, L::Task task) { l.m_task.enter(task); }
    // The task is entered before the tool is offered. Stopping the actions comes before placing,
    // as a slide still running would carry the tool off its home.
    static void offerTool(L& l, int t) {
        l.m_task.enter(L::Task::Tools);
        l.m_tools.offer(t);
        Sprite* s = tool(l, t);
        s->stopAllActions();
        s->setPosition(homeOf(t));
        s->setOpacity(levels::kReady);
    }
    // Valid for t from 1 to 5, with no range check: t = 3 gives (136, 100).
    static Vec2 homeOf(int t) {
        constexpr Vec2 homes[] = {{511, 548}, {455, 573}, {136, 100}, {463, 573}, {474, 568}};
        return homes[t - 1];
    }
};
