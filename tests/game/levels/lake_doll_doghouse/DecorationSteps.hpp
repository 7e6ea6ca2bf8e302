#pragma once
// Steps the decoration tests of levels 9, 10 and 12 share: one design of a category taken the
// way a child takes it (category thumbnail, design 7 of the scrolled list, main tool button),
// and how often a clip played.
#include <algorithm>
#include <string>

#include "game/levels/common/LevelLayout.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace lakedolltest {

// Category k's thumbnail on the open side panel; design 7 once the list has scrolled to its
// end; the main tool button.
inline platform::Vec2 categoryPoint(int k) {
    return {levels::rightEdgeX(579), 774 - 120 * float(k - 1)};
}
inline platform::Vec2 designSevenPoint() {
    return {levels::rightEdgeX(579), 532 - 550 + 10 + 430};
}
inline platform::Vec2 mainToolButtonPoint() {
    return {levels::rightEdgeX(577), 896};
}

// With the side panel open: category k, design 7, and back to the categories.
inline void decorate(roomstest::Bench& b, int category) {
    b.tap(categoryPoint(category));
    b.wait(3.2f);
    b.tap(designSevenPoint());
    b.wait(1.7f);
    b.tap(mainToolButtonPoint());
    b.wait(3.6f);
}

// Picks a tool up at `grip` twice (a few moves, let go between): its looping clip starts at
// each pick and every effect stops at each release. Returns whether both held.
inline bool loopRestartsAtEachPick(roomstest::Bench& b, platform::Vec2 grip,
                                   const std::string& clip);

inline int timesPlayed(roomstest::Bench& b, const std::string& clip) {
    const auto effects = b.h().trace().linesOf("effect");
    return int(std::count_if(effects.begin(), effects.end(), [&](const std::string& line) {
        return line.rfind("effect play " + clip, 0) == 0;
    }));
}

inline bool loopRestartsAtEachPick(roomstest::Bench& b, platform::Vec2 grip,
                                   const std::string& clip) {
    bool held = true;
    for (int pick = 1; pick <= 2; ++pick) {
        b.down(grip);
        b.path(grip, grip + platform::Vec2(3, 3), 3);
        held = held && timesPlayed(b, clip) == pick;
        const auto stops = b.h().trace().linesOf("effect stopall").size();
        b.up(grip + platform::Vec2(3, 3));
        held = held && b.h().trace().linesOf("effect stopall").size() > stops;
        b.wait(0.7f);
    }
    return held;
}

}  // namespace lakedolltest
