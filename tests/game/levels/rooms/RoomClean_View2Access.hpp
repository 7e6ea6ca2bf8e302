/*
 * Opens the private state of level 2 to its tests through static functions that take the level by
 * reference. Most return sprites or parts for reading and touching, while a few push the level
 * straight into a later stage. Numbered items count from 1 here and are shifted to the containers'
 * zero-based index, without a range check.
 */
#pragma once
// Test access to level 2 (the living room).
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/rooms/RoomClean_View2.hpp"
#include "platform/Platform.hpp"

struct RoomClean_View2Access {
    using L = RoomClean_View2;
    using Sprite = platform::Sprite;
    using Vec2 = platform::Vec2;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static levels::TrashTask& trash(L& l) { return l.m_trash; }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
    static Sprite* chandelier(L& l) { return l.m_chandelier; }
    static Sprite* tool(L& l, int t) { return l.m_tools.tool(t); }
    static int currentTool(L& l) { return l.m_tools.current(); }
    static int targetCount(L& l, int t) { return int(l.m_tools.targets(t).size()); }
    static Sprite* target(L& l, int t, int j) { return l.m_tools.targets(t)[std::size_t(j - 1)]; }
    static Sprite* coat(L& l, int j) { return l.m_coats[std::size_t(j - 1)]; }
    static Sprite* slot(L& l, int c) { return l.m_slots[std::size_t(c - 1)]; }
    static Sprite* piece(L& l, int k) { return l.m_pieces[std::size_t(k - 1)]; }
    static Sprite* silhouette(L& l, int k) { return l.m_silhouettes[std::size_t(k - 1)]; }
    static Sprite* whiteKey(L& l, int k) { return l.m_whiteKeys[std::size_t(k - 1)]; }
    static Sprite* blackKey(L& l, int k) { return l.m_blackKeys[std::size_t(k - 1)]; }
    static bool decorationDone(L& l) { return l.m_deco.allDecorated(); }
    static void showKeys(L& l) { l.showKeys(); }
    static void setTask(L& l, L::Task task) { l.m_task.enter(task); }
    // Enters the tools stage with tool t ready at its home. The order matters: offer comes first,
    // then its running actions are stopped, as a move still in progress would override the
    // position set here.
    static void offerTool(L& l, int t) {
        l.m_task.enter(L::Task::Tools);
        l.m_tools.offer(t);
        Sprite* s = tool(l, t);
        s->stopAllActions();
        s->setPosition(home(t));
        s->setOpacity(levels::kReady);
    }
    static Vec2 home(int t) {
        constexpr Vec2 homes[] = {{393, 491}, {453, 532}, {406, 536}, {375, 488},
                                  {424, 505}, {387, 468}, {354, 429}};
        return homes[t - 1];
    }
};
