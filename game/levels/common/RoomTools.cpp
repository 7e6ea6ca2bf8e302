/*
 * Adds the room tools' behaviour to a chain that is already built, by setting three of its hooks.
 */
#include "game/levels/common/RoomTools.hpp"

namespace levels {

void useRoomTools(ToolChain& tools, LevelFrame& frame) {
    tools.tool(1)->setAnchorPoint({1, 0});
    // The hooks keep these pointers, so chain and frame must live as long as the hooks can run.
    ToolChain* chain = &tools;
    LevelFrame* f = &frame;
    tools.hooks.picked = [f](int t) {
        if (t == 2) f->hitSprite()->setScale(kRoomTowelHitScale);
    };
    const auto still = [chain](int t) {
        chain->tool(t)->stopAllActions();
        chain->tool(t)->setRotation(0);
    };
    tools.hooks.released = still;
    tools.hooks.finishing = [f, still](int t) {
        f->hitSprite()->setScale(1.0f);
        still(t);
    };
}

}  // namespace levels
