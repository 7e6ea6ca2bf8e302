#include "game/levels/LevelScenes.hpp"

// Each level's class adds its include and its case line below as the level lands (and takes
// its number out of the README's list of levels not yet playable).
#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"
#include "game/levels/kitchen_washroom/WashRoomClean_View4.hpp"
#include "game/levels/rooms/RoomClean_View1.hpp"
#include "game/levels/rooms/RoomClean_View2.hpp"
// #include "game/levels/fishtank_hall/FishGlassClean_View5.hpp"
// #include "game/levels/fishtank_hall/HallClean_View6.hpp"
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"
// #include "game/levels/pool_garden/GardenClean_View8.hpp"
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"
// #include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"
#include "game/levels/colouring_cooking/DrawingColor_View12.hpp"
// #include "game/levels/lake_doll_doghouse/DogHouseClean_View11.hpp"
#include "game/levels/colouring_cooking/CookingStar_View13.hpp"
#include "game/levels/main_room/MainRoomClean_View14.hpp"

namespace {

using SceneFactory = platform::Scene* (*)();

// The scene-creation function of level 1 to 14. The class numbers of levels 11 and 12 differ
// from their level numbers; the stored keys follow the level number.
SceneFactory levelSceneFactory(int level) {
    switch (level) {
        case 1:
            return &RoomClean_View1::createScene;
        case 2:
            return &RoomClean_View2::createScene;
        case 3:
            return &KitchenClean_View3::createScene;
        case 4:
            return &WashRoomClean_View4::createScene;
        // case 5: return &FishGlassClean_View5::createScene;
        // case 6: return &HallClean_View6::createScene;
        case 7:
            return &SwimmingPoolClean_View7::createScene;
        // case 8: return &GardenClean_View8::createScene;
        case 9:
            return &LakeClean_View9::createScene;
        // case 10: return &DolliClean_View10::createScene;
        case 11:
            return &DrawingColor_View12::createScene;
        // case 12: return &DogHouseClean_View11::createScene;
        case 13:
            return &CookingStar_View13::createScene;
        case 14:
            return &MainRoomClean_View14::createScene;
        default:
            return nullptr;
    }
}

}  // namespace

platform::Scene* createLevelScene(int level) {
    SceneFactory factory = levelSceneFactory(level);
    return factory != nullptr ? factory() : nullptr;
}

bool isLevelBuilt(int level) {
    return levelSceneFactory(level) != nullptr;
}
