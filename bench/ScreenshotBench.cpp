// One screenshot of a level as the playthrough scripts take them: the running scene drawn
// on a 640 x 1136 window and written as a PNG file. Goal: under 8 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/levels/LevelScenes.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Scene.hpp"

namespace {

namespace fs = std::filesystem;

// Builds the level and runs it once, then times saveScreenshot alone: every iteration draws the
// same running scene, since no frame passes between shots, and writes to the same path.
void BM_LevelScreenshot(benchmark::State& state) {
    const int level = int(state.range(0));
    if (!isLevelBuilt(level)) {
        state.SkipWithError("level not built");
        return;
    }
    const fs::path source = TIDYHOUSE_SOURCE_DIR;
    platform::Resources::instance().setRoot((source / "resources").string());
    platform::Resources::instance().loadPictureTable((source / "assets" / "pictures.tsv").string());
    platform::Director* director = platform::Director::getInstance();
    // Levels run one after another in one process, so each begins with a reset director and its
    // own window size and view.
    director->reset();
    platform::GLView::setDefaultFrameSize(platform::Size(640, 1136));
    platform::GLView* view = platform::GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, platform::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    platform::Scene* scene = createLevelScene(level);
    if (!scene) {
        state.SkipWithError("level scene not made");
        return;
    }
    director->runWithScene(scene);
    // Sixty untimed frames let the scene get going before the first shot.
    for (int i = 0; i < 60; ++i) director->mainLoop();
    // The process id keeps two benchmark processes running at once from writing the same file.
    const std::string file =
        (fs::temp_directory_path() / ("tidyhouse-shot-" + std::to_string(getpid()) + ".png"))
            .string();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!platform::saveScreenshot(file)) {
            state.SkipWithError("the screenshot was not written");
            break;
        }
    }
    // With an error code these file calls report failure instead of throwing, so the resets below
    // still run.
    std::error_code error;
    bytes = fs::file_size(file, error);
    state.counters["file_KiB"] = double(bytes) / 1024.0;
    fs::remove(file, error);
    director->reset();
    platform::TextureCache::instance().reset();
}

}  // namespace

// Both ends count: levels 1, 2, 3 and 4.
BENCHMARK(BM_LevelScreenshot)->Unit(benchmark::kMillisecond)->DenseRange(1, 4);
