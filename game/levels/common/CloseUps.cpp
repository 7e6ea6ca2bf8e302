#include "game/levels/common/CloseUps.hpp"

#include "game/screens/SceneFlow.hpp"

namespace levels {

void pushCloseUp(platform::Scene* (*create)(), const char* skipped) {
    platform::Scene* scene = create != nullptr ? create() : nullptr;
    if (scene == nullptr) {
        platform::log("%s", skipped);
        return;
    }
    SceneFlow::pushScene(scene);  // does nothing once home has begun
}

}  // namespace levels
