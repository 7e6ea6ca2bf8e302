#pragma once
// The decoration list of levels 5 and 6 tapped as a child does: the side panel open, category
// 1 chosen, the list in; then a design tapped, and a second one touched while the first one's
// 1.5 s lock still runs and lifted after it.
#include <gtest/gtest.h>

#include "game/app/Globals.hpp"
#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace fishtankhalltest {

// Where design n of the list is, in the game layer.
inline platform::Vec2 designPoint(const levels::DecorationPanel& deco, int n) {
    const platform::Sprite* design = deco.designThumb(n);
    const platform::Size size = design->getContentSize();
    const platform::Vec2 world = design->convertToWorldSpace({size.width / 2, size.height / 2});
    return world - platform::Vec2(GameLayerPositionX, GameLayerPositionY);
}

// A touch that begins under the lock and ends after it is a tap of its own: design 7 is the
// one chosen last afterwards.
inline void tapHeldAcrossALock(roomstest::Bench& b, levels::DecorationPanel& deco) {
    deco.openSidePanelWithoutLock(0.0f, levels::PanelOpening::Slide);
    b.wait(1.5f);
    b.tap(deco.categoryThumb(1)->getPosition());
    b.wait(4.0f);
    b.tap(designPoint(deco, 8));
    ASSERT_EQ(deco.designThumb(8)->getOpacity(), levels::kWaiting);
    b.wait(0.5f);
    const platform::Vec2 seven = designPoint(deco, 7);
    b.down(seven);  // 1 s of the lock left
    b.wait(1.2f);
    b.up(seven);
    EXPECT_EQ(deco.designThumb(7)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(deco.designThumb(8)->getOpacity(), levels::kReady);
}

}  // namespace fishtankhalltest
