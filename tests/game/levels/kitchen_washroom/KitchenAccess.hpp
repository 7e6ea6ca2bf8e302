/*
 * Wraps a running kitchen level so that tests can read its live state and nodes. A test passes the
 * running scene to the static lookup, then builds the wrapper around the level it gets back.
 * Nothing is cached, so each call shows the level as it is at that moment.
 */
#pragma once
// Test access to level 3 (the kitchen).
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"
#include "platform/Platform.hpp"

struct KitchenClean_View3Access {
    using Task = KitchenClean_View3::Task;
    // Held by reference: the wrapper must not be used after its level is destroyed.
    KitchenClean_View3& level;

    static KitchenClean_View3* of(platform::Scene* scene) {
        // The count check must come first, since front() on an empty list is undefined.
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        // Gives null when the first child is another type, such as while the fridge scene runs.
        return dynamic_cast<KitchenClean_View3*>(scene->getChildren().front());
    }

    levels::LevelFrame& frame() { return level.m_frame; }
    levels::TrashTask& trash() { return level.m_trashTask; }
    levels::DecorationPanel& deco() { return level.m_deco; }
    platform::Sprite* towel() { return level.m_towel.tool(1); }
    // Numbers start at 1, so spot(1) reads element 0; passing 0 would wrap to a huge index.
    platform::Sprite* spot(int n) { return level.m_dustSpots[std::size_t(n - 1)]; }
    platform::Sprite* fixItem(int k) { return level.m_fixItems[std::size_t(k - 1)]; }
    platform::Sprite* movable(int t) { return level.m_movableItems[std::size_t(t - 1)]; }
    platform::Sprite* silhouette(int t) { return level.m_silhouettes[std::size_t(t - 1)]; }
    platform::Sprite* pipelineTrigger() { return level.m_pipelineTrigger; }
    platform::Sprite* fridgeTrigger() { return level.m_fridgeTrigger; }
    platform::Layer* popupLayer() { return level.m_popup.layer(); }
    platform::Sprite* trayPipe(int k) { return level.m_trayPipes[std::size_t(k - 1)]; }
    platform::Sprite* fittedPipe(int k) { return level.m_fittedPipes[std::size_t(k - 1)]; }
    platform::Sprite* slot(int c) { return level.m_decorationSlots[std::size_t(c - 1)]; }
    platform::Sprite* tapHint() { return level.m_tapHint; }
    bool popupOpen() const { return level.m_popup.isOpen(); }
    int popupStep() const { return level.m_popupStep; }
    Task task() const { return level.m_task; }
    void closePipeline() { level.pipelineClosingStep(); }
};
