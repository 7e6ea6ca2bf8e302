#pragma once
// Test access to the fridge popup scene, and the child's way through it.
#include "game/levels/kitchen_washroom/FridgeCleanPopupV3.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenBench.hpp"

struct FridgeCleanPopupV3Access {
    using Task = FridgeCleanPopupV3::Task;
    FridgeCleanPopupV3& fridge;

    // The fridge layer of a scene made by FridgeCleanPopupV3::createScene.
    static FridgeCleanPopupV3* of(platform::Scene* scene) {
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<FridgeCleanPopupV3*>(scene->getChildren().front());
    }

    levels::LevelFrame& frame() { return fridge.m_frame; }
    levels::TrashTask& trash() { return fridge.m_trashTask; }
    platform::Sprite* towel() { return fridge.m_towel.tool(1); }
    platform::Sprite* spot(int i) { return fridge.m_dustSpots[std::size_t(i - 1)]; }
    platform::Sprite* vegetable(int n) { return fridge.m_vegetables[std::size_t(n - 1)]; }
    platform::Sprite* silhouette(int n) { return fridge.m_silhouettes[std::size_t(n - 1)]; }
    platform::Sprite* background() { return fridge.m_background; }
    int popupStep() const { return fridge.m_popupStep; }
    // The towel counts its spots in its tool chain, every other task in the task chain.
    int progress() const {
        return fridge.m_task == Task::Towel ? fridge.m_towel.done() : fridge.m_task.progress();
    }
    Task task() const { return fridge.m_task; }
};

namespace kitchentest {

constexpr float kTrashLift = 60;  // a held piece rides this far above the finger
constexpr float kToolLift = 50;   // towel, items and the hit sprite
// Move events that wear a full dust spot (255) down to cleared (at 10 or less).
constexpr int kMovesToClearSpot = 245;

// How often a sound effect was started.
inline int timesPlayed(const testsupport::TraceRecorder& trace, const std::string& clip) {
    int times = 0;
    for (const std::string& line : trace.linesOf("effect")) {
        if (line.rfind("effect play " + clip + " ", 0) == 0) ++times;
    }
    return times;
}

// Every trash piece onto the arrow hint (the drop box), one drag each.
inline void binAllTrash(Bench& b, levels::TrashTask& trash, levels::LevelFrame& frame) {
    for (int n = 1; n <= trash.count(); ++n) {
        const platform::Vec2 arrow = Bench::screenOf(frame.arrowHint());
        b.drag(Bench::screenOf(trash.piece(n)), arrow - platform::Vec2(0, kTrashLift));
        b.h().wait(0.1f);
    }
}

inline void playFridgeTrash(Bench& b, FridgeCleanPopupV3Access& a) {
    binAllTrash(b, a.trash(), a.frame());
    b.h().wait(3.3f);  // last landing 0.6 s, dustbin out 1.5 s, towel in 1 s
}

inline void playFridgeTowel(Bench& b, FridgeCleanPopupV3Access& a) {
    for (int i = 1; i <= FridgeCleanPopupV3::kDustCount; ++i) {
        b.rub(Bench::screenOf(a.towel()), Bench::screenOf(a.spot(i)) - platform::Vec2(0, kToolLift),
              kMovesToClearSpot + 5);
    }
    b.h().wait(1.7f);  // towel out 1 s, first vegetable in 0.5 s
}

// Places vegetables from the current step up to and including `last`.
inline void placeVegetables(Bench& b, FridgeCleanPopupV3Access& a, int last) {
    for (int n = a.popupStep(); n <= last; ++n) {
        b.drag(Bench::screenOf(a.vegetable(n)),
               Bench::screenOf(a.silhouette(n)) - platform::Vec2(0, kToolLift));
        b.h().wait(0.7f);
    }
}

}  // namespace kitchentest
