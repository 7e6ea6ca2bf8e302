#pragma once
// The level-to-scene table: the scene that starts level 1 to 14, or nullptr when that level's
// scene is not available (its layer failed to initialise, or the level is not built).
namespace platform {
class Scene;
}

platform::Scene* createLevelScene(int level);
bool isLevelBuilt(int level);
