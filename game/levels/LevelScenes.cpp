#include "game/levels/LevelScenes.hpp"

#include <array>

// A level's class adds its include below and puts its createScene in its row of the table (and
// takes its number out of the README's list of levels not yet playable).
#include "game/levels/colouring_cooking/CookingStar_View13.hpp"
#include "game/levels/colouring_cooking/DrawingColor_View12.hpp"
#include "game/levels/fishtank_hall/FishGlassClean_View5.hpp"
#include "game/levels/fishtank_hall/HallClean_View6.hpp"
#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"
#include "game/levels/kitchen_washroom/WashRoomClean_View4.hpp"
#include "game/levels/lake_doll_doghouse/DogHouseClean_View11.hpp"
#include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"
#include "game/levels/main_room/MainRoomClean_View14.hpp"
#include "game/levels/pool_garden/GardenClean_View8.hpp"
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"
#include "game/levels/rooms/RoomClean_View1.hpp"
#include "game/levels/rooms/RoomClean_View2.hpp"

namespace {

using SceneFactory = platform::Scene* (*)();

// The scene-creation function of level 1 to 14 (row n - 1); nullptr for a level not built
// yet. The class numbers of levels 11 and 12 differ from their level numbers; the stored keys
// follow the level number.
constexpr std::array<SceneFactory, 14> kLevelScenes = {
    &RoomClean_View1::createScene,          // 1
    &RoomClean_View2::createScene,          // 2
    &KitchenClean_View3::createScene,       // 3
    &WashRoomClean_View4::createScene,      // 4
    &FishGlassClean_View5::createScene,     // 5
    &HallClean_View6::createScene,          // 6
    &SwimmingPoolClean_View7::createScene,  // 7
    &GardenClean_View8::createScene,        // 8
    &LakeClean_View9::createScene,          // 9
    &DolliClean_View10::createScene,        // 10
    &DrawingColor_View12::createScene,      // 11
    &DogHouseClean_View11::createScene,     // 12
    &CookingStar_View13::createScene,       // 13
    &MainRoomClean_View14::createScene,     // 14
};

SceneFactory levelSceneFactory(int level) {
    if (level < 1 || level > int(kLevelScenes.size())) return nullptr;
    return kLevelScenes[std::size_t(level - 1)];
}

}  // namespace

platform::Scene* createLevelScene(int level) {
    SceneFactory factory = levelSceneFactory(level);
    return factory != nullptr ? factory() : nullptr;
}

bool isLevelBuilt(int level) {
    return levelSceneFactory(level) != nullptr;
}
