#pragma once
// Test bench for the room levels: a harness on a phone window with the game's layout globals
// fixed for that window and the picture table loaded (its sizes decide what can be reached),
// plus gestures made the way a child makes them, given in game-layer points.
#include <cstdlib>
#include <string>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "platform/Platform.hpp"
#include "platform/render/Screenshot.hpp"
#include "tests/support/Harness.hpp"

namespace roomstest {

struct Window {
    const char* name;
    platform::Size pixels;
};
// The two windows every task must be completable on.
inline constexpr Window kWindows[] = {{"Phone640x1136", {640, 1136}},
                                      {"Tall1080x2340", {1080, 2340}}};

inline ScreenLayout layoutFor(platform::Size pixels) {
    resetGlobals();
    return ScreenLayout::forWindow(pixels);
}

class Bench {
public:
    explicit Bench(int level, platform::Size pixels = {640, 1136})
        : m_layout(layoutFor(pixels)), m_harness(pixels, m_layout.policy) {
        m_layout.applyToGlobals();
        WhichLevel = level;
        const char* source = std::getenv("TIDYHOUSE_SOURCE_DIR");
        const std::string root = source != nullptr ? source : ".";
        platform::Resources::instance().setRoot(root + "/resources");
        platform::Resources::instance().loadPictureTable(root + "/assets/pictures.tsv");
    }
    ~Bench() { resetGlobals(); }

    testsupport::Harness& h() { return m_harness; }

    // The running level layer (the scene's only child), once run() has been called.
    template <class Level>
    Level* level() const {
        platform::Scene* scene = m_harness.runningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Level*>(scene->getChildren().front());
    }

    // A game-layer point on the visible frame: where the finger goes.
    platform::Vec2 screen(platform::Vec2 game) const {
        return {game.x + GameLayerPositionX, game.y + GameLayerPositionY};
    }

    void wait(float seconds) { m_harness.wait(seconds); }
    void tap(platform::Vec2 game) {
        m_harness.tap(screen(game));
        m_harness.tick();
    }
    void down(platform::Vec2 game) {
        m_harness.down(screen(game));
        m_harness.tick();
    }
    void up(platform::Vec2 game) {
        m_harness.up(screen(game));
        m_harness.tick();
    }
    // Moves to `game` in `steps` even steps from `from`, a frame after each.
    void path(platform::Vec2 from, platform::Vec2 game, int steps = 8) {
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            m_harness.move(screen(from + (game - from) * t));
            m_harness.tick();
        }
    }
    // `moves` small strokes (2 units either side) about `game`, a frame after each.
    void rub(platform::Vec2 game, int moves) {
        for (int i = 0; i < moves; ++i) {
            m_harness.move(screen(game + platform::Vec2(i % 2 == 0 ? -1.0f : 1.0f, 0)));
            m_harness.tick();
        }
    }
    // With TIDYHOUSE_SHOTS set to a folder, the frame as it is now goes there as NAME.png (for
    // looking at a stage of a playthrough); otherwise nothing.
    void shot(const std::string& name) const {
        const char* folder = std::getenv("TIDYHOUSE_SHOTS");
        if (folder == nullptr) return;
        const std::string window = std::to_string(int(m_layout.windowPixels.width)) + "x" +
                                   std::to_string(int(m_layout.windowPixels.height));
        platform::saveScreenshot(std::string(folder) + "/" + name + "_" + window + ".png");
    }
    // Down at `from`, along to `to`, up there.
    void drag(platform::Vec2 from, platform::Vec2 to, int steps = 8) {
        down(from);
        path(from, to, steps);
        up(to);
    }

private:
    ScreenLayout m_layout;
    testsupport::Harness m_harness;
};

}  // namespace roomstest
