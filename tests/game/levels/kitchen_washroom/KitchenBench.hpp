#pragma once
// Test bench for the kitchen and its fridge: a harness on a phone window with the game's
// layout globals fixed for that window, the picture table loaded (its sizes decide what can be
// reached), and gestures made the way a child makes them, at node positions.
#include <cstdlib>
#include <string>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/screens/SceneFlow.hpp"
#include "platform/Platform.hpp"
#include "tests/support/Harness.hpp"

namespace kitchentest {

struct Window {
    const char* name;
    platform::Size pixels;
};
// The windows every task must be completable on.
// A wide one as well: there the panels sit three edge insets (105 units) further right.
inline constexpr Window kWindows[] = {{"Phone640x1136", {640, 1136}},
                                      {"Tall1080x2340", {1080, 2340}},
                                      {"Wide1200x1600", {1200, 1600}}};

inline ScreenLayout layoutFor(platform::Size pixels) {
    resetGlobals();
    return ScreenLayout::forWindow(pixels);
}

class Bench {
public:
    explicit Bench(platform::Size pixels = {640, 1136})
        : m_layout(layoutFor(pixels)), m_harness(pixels, m_layout.policy) {
        m_layout.applyToGlobals();
        WhichLevel = 3;
        const char* source = std::getenv("TIDYHOUSE_SOURCE_DIR");
        const std::string root = source != nullptr ? source : ".";
        platform::Resources::instance().setRoot(root + "/resources");
        platform::Resources::instance().loadPictureTable(root + "/assets/pictures.tsv");
    }
    ~Bench() {
        SceneFlow::reset();
        resetGlobals();
    }

    testsupport::Harness& h() { return m_harness; }
    const ScreenLayout& layout() const { return m_layout; }

    // Where a node's position lies on the visible frame (the point a finger touches).
    static platform::Vec2 screenOf(const platform::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A point of a node's parent space on the visible frame.
    static platform::Vec2 screenOf(const platform::Node* parent, platform::Vec2 local) {
        return parent->convertToWorldSpace(local);
    }

    // Finger down at `from`, `moves` even steps to `to` with a frame after each, then up.
    void drag(platform::Vec2 from, platform::Vec2 to, int moves = 12) {
        m_harness.drag(from, to, moves, /*framesPerStep=*/1);
    }
    // Finger down at `from`, straight to `at`, then `moves` small strokes there, then up.
    void rub(platform::Vec2 from, platform::Vec2 at, int moves) {
        m_harness.down(from);
        m_harness.tick();
        for (int i = 0; i < moves; ++i) {
            m_harness.move(at + platform::Vec2(i % 2 == 0 ? -2.0f : 2.0f, 0));
            m_harness.tick();
        }
        m_harness.up(at);
        m_harness.tick();
    }
    // The child of `parent` drawn at local z-order `z` (the settings panel's buttons).
    static platform::Node* childAtZ(const platform::Node* parent, int z) {
        for (platform::Node* child : parent->getChildren()) {
            if (child->getLocalZOrder() == z) return child;
        }
        return nullptr;
    }
    void tapAt(platform::Vec2 point) {
        m_harness.tap(point);
        m_harness.tick();
    }

private:
    ScreenLayout m_layout;
    testsupport::Harness m_harness;
};

}  // namespace kitchentest
