// Launch to the first frame, as a player starts the game: `tidyhouse --headless` as a fresh
// process with a fresh data folder (the first launch, which writes the stored defaults) and a
// script of one frame. Goal: under 15 ms median. BM_BuildLevelScene: one level scene built
// with no picture loaded yet (the level-select tap to a scene ready to draw). Goal: under
// 10 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ChildProcess.hpp"
#include "game/levels/LevelScenes.hpp"
#include "platform/core/Ref.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Scene.hpp"

namespace {

namespace fs = std::filesystem;

void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "tidyhouse-launch-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string script = (fs::path(dir) / "one-frame.txt").string();
    std::ofstream(script) << "frames 1\n";
    const std::string data = (fs::path(dir) / "data").string();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code error;
        fs::remove_all(data, error);
        state.ResumeTiming();
        const bench::ChildRun run =
            bench::runChild({TIDYHOUSE_EXE, "--headless", "--script", script, "--data", data});
        if (run.exitCode != 0) {
            state.SkipWithError("the launch failed");
            break;
        }
        peak = run.peakMiB;
    }
    state.counters["peak_MiB"] = peak;
    std::error_code error;
    fs::remove_all(dir, error);
}

void phoneWindow(float width, float height) {
    platform::Director* director = platform::Director::getInstance();
    director->reset();
    platform::GLView::setDefaultFrameSize(platform::Size(width, height));
    platform::GLView* view = platform::GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, platform::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
}

void BM_BuildLevelScene(benchmark::State& state) {
    const int level = int(state.range(0));
    if (!isLevelBuilt(level)) {
        state.SkipWithError("level not built");
        return;
    }
    const fs::path source = TIDYHOUSE_SOURCE_DIR;
    platform::Resources::instance().setRoot((source / "resources").string());
    platform::Resources::instance().loadPictureTable((source / "assets" / "pictures.tsv").string());
    for (auto _ : state) {
        state.PauseTiming();
        phoneWindow(1080, 2340);
        platform::TextureCache::instance().reset();
        state.ResumeTiming();
        platform::Scene* scene = createLevelScene(level);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        if (scene) platform::Director::getInstance()->runWithScene(scene);
        platform::Director::getInstance()->reset();
        state.ResumeTiming();
    }
    platform::TextureCache::instance().reset();
}

}  // namespace

BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_BuildLevelScene)->Unit(benchmark::kMillisecond)->DenseRange(1, 14);
