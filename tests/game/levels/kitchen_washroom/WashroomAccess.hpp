#pragma once
// Test access to level 4 and its three close-up scenes, and the child's way through them.
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/kitchen_washroom/GendiCleanPopupV4.hpp"
#include "game/levels/kitchen_washroom/ToiletCleanPopupV4.hpp"
#include "game/levels/kitchen_washroom/TubCleanPopupV4.hpp"
#include "game/levels/kitchen_washroom/WashRoomClean_View4.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenBench.hpp"

struct WashRoomClean_View4Access {
    using Task = WashRoomClean_View4::Task;
    WashRoomClean_View4& room;

    static WashRoomClean_View4* of(platform::Scene* scene) {
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<WashRoomClean_View4*>(scene->getChildren().front());
    }

    levels::LevelFrame& frame() { return room.m_frame; }
    levels::TrashTask& trash() { return room.m_trashTask; }
    levels::DecorationPanel& deco() { return room.m_deco; }
    platform::Layer* gameLayer() { return room.m_gameLayer; }
    platform::Layer* toolLayer() { return room.m_toolLayer; }
    platform::Layer* wallLayer() { return room.m_wallPopup.layer(); }
    platform::Sprite* background() { return room.m_background; }
    platform::Sprite* rightArrow() { return room.m_rightArrow; }
    platform::Sprite* leftArrow() { return room.m_leftArrow; }
    platform::Sprite* arrowHint() { return room.m_arrowHint; }
    platform::Sprite* hitSprite() { return room.m_hitSprite; }
    platform::Sprite* fixItem(int k) { return room.m_fixItems[std::size_t(k - 1)]; }
    platform::Sprite* setItem(int j) { return room.m_setItems[std::size_t(j - 1)]; }
    platform::Sprite* silhouette(int j) { return room.m_silhouettes[std::size_t(j - 1)]; }
    platform::Sprite* tool(int k) { return room.m_tools.tool(k); }
    platform::Sprite* puddle(int i) { return room.m_puddles[std::size_t(i - 1)]; }
    platform::Sprite* snow(int i) { return room.m_snowPatches[std::size_t(i - 1)]; }
    platform::Sprite* dust(int i) { return room.m_dustSpots[std::size_t(i - 1)]; }
    platform::Sprite* crack(int i) { return room.m_wallCracks[std::size_t(i - 1)]; }
    platform::Sprite* floorDirt(int i) { return room.m_floorDirt[std::size_t(i - 1)]; }
    platform::Sprite* wallTrigger() { return room.m_wallTrigger; }
    platform::Sprite* wallPiece(int k) { return room.m_wallPieces[std::size_t(k - 1)]; }
    platform::Sprite* wallFitting(int k) { return room.m_wallFittings[std::size_t(k - 1)]; }
    platform::Sprite* target(int t) { return room.m_targets[std::size_t(t)]; }
    platform::Sprite* marker(int c) { return room.m_categoryMarkers[std::size_t(c - 1)]; }
    platform::ParticleSystem* fallingStars() { return room.m_fallingStars; }
    Task task() const { return room.m_task; }
    int panStep() const { return room.m_panStep; }
    levels::InScenePopup& wallPopup() { return room.m_wallPopup; }
    void closeWall() { room.wallClosingStep(); }
    // Tool t at its home and ready, as if its turn had come.
    void offerTool(int t) {
        room.m_task.enter(Task::Tools);
        room.m_tools.offer(t);
        platform::Sprite* s = room.m_tools.tool(t);
        s->stopAllActions();
        s->setPosition(room.m_tools.home(t));
        s->setOpacity(levels::kReady);
    }
    // The tool task counts in the tool chain, every other task in the task chain.
    int progress() const {
        return room.m_task == Task::Tools ? room.m_tools.done() : room.m_task.progress();
    }
    int currentTool() const { return room.m_tools.current(); }
    bool popupOpen() const { return room.m_wallPopup.isOpen(); }
    bool levelDone() const { return room.m_deco.allDecorated(); }
};

namespace washroomtest {

using kitchentest::Bench;
using platform::Vec2;

// The layer of a scene made by one of the scene-creation functions.
template <class Layer>
Layer* layerOf(platform::Scene* scene) {
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Layer*>(scene->getChildren().front());
}

// A level stand-in under a pushed close-up scene.
inline platform::Scene* coveredScene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(platform::Layer::create());
    return scene;
}

inline int timesPlayed(const testsupport::TraceRecorder& trace, const std::string& clip) {
    int times = 0;
    for (const std::string& line : trace.linesOf("effect")) {
        if (line.rfind("effect play " + clip + " ", 0) == 0) ++times;
    }
    return times;
}

// Where the finger goes so that a tool's hit sprite lands on a spot (the inverse of the
// tool's hit offset).
inline constexpr Vec2 kSprayFinger{100, -140};
inline constexpr Vec2 kLiftFinger{0, -50};
inline constexpr Vec2 kHookFinger{80, -50};  // the tub's cleaner and the toilet brush

// Holds the current tool over each spot in turn for `moves` small strokes.
template <class Spots>
void workSpots(Bench& b, WashroomPopupScene& p, int count, Spots spot, Vec2 finger, int moves) {
    for (int i = 1; i <= count; ++i) {
        if (p.tool(p.popupStep())->getOpacity() != levels::kReady) break;
        b.rub(Bench::screenOf(p.tool(p.popupStep())), Bench::screenOf(spot(i)) + finger, moves);
    }
}

// Spray, then the scrubber, then (but for the tub, which has its germs between) the towel.
inline void playSprayAndScrubber(Bench& b, WashroomPopupScene& p, Vec2 scrubberFinger) {
    workSpots(
        b, p, p.spraySpotCount(), [&](int i) { return p.spraySpot(i); }, kSprayFinger, 40);
    b.h().wait(2.1f);  // out in 1 s, the next tool in 1 s
    workSpots(
        b, p, p.spraySpotCount(), [&](int i) { return p.spraySpot(i); }, scrubberFinger, 40);
    b.h().wait(1.1f);
}

inline void playTowel(Bench& b, WashroomPopupScene& p) {
    workSpots(
        b, p, p.towelDustCount(), [&](int i) { return p.towelDust(i); }, kLiftFinger, 250);
    b.h().wait(1.1f);
}

inline void tapGerms(Bench& b, TubCleanPopupV4& tub) {
    b.h().wait(0.6f);
    for (int k = 1; k <= TubCleanPopupV4::kGermCount; ++k) {
        b.tapAt(Bench::screenOf(tub.germ(k)));
        b.h().wait(1.05f);  // each tap locks input for 1 s
    }
}

}  // namespace washroomtest
