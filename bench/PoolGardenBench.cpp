// The pool and the garden: a frame with each close-up open on a 1080 x 2340 phone (the rings
// drawn above it, the chair's 25 drops showing, the particles running), composited; goal: median
// under 2 ms. One move event of the chair's dryer over its drops and of the garden's jug over its
// roses; goal: under 5 us and no allocation (the counter "allocations" per move). Each level's
// playthrough headless; goal: 1000 times real time or more (the counter "realTimes").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/pool_garden/ChairPopup.hpp"
#include "game/levels/pool_garden/GardenClean_View8.hpp"
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"
#include "hosts/play/HeadlessRunner.hpp"
#include "platform/Platform.hpp"
#include "platform/render/Compositor.hpp"

// What the benchmarks reach inside the close-ups.
struct PopupAccess {
    static levels::WaterDrops& drops(ChairPopup& p) { return p.m_drops; }
    static int& step(ChairPopup& p) { return p.m_step; }
    static levels::PopupPanelTool& tool(ChairPopup& p, int n) {
        return p.m_tools[std::size_t(n - 1)];
    }
};
struct PoolAccess {
    static ChairPopup& chair(SwimmingPoolClean_View7& l) { return l.m_chairPopup; }
    static levels::LevelFrame& frame(SwimmingPoolClean_View7& l) { return l.m_frame; }
};
struct GardenAccess {
    static levels::LevelFrame& frame(GardenClean_View8& l) { return l.m_frame; }
    static void offerJug(GardenClean_View8& l) {
        l.m_task.enter(GardenClean_View8::Task::Tools);
        l.m_currentTool = 7;
        l.m_tools[6]->stopAllActions();
        l.m_tools[6]->setPosition(509, 323);
        l.m_tools[6]->setOpacity(levels::kReady);
    }
    static void jugMoveAt(GardenClean_View8& l, platform::Vec2 gp) { l.movedTool(gp); }
    static void pickJug(GardenClean_View8& l) { l.beganTool({509, 323}); }
    static platform::Sprite* growth(GardenClean_View8& l, int n) {
        return l.m_roseGrowth[std::size_t(n - 1)];
    }
};

namespace {

namespace fs = std::filesystem;
using namespace platform;

void frames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop();
}

// A 1080 x 2340 phone with the game's layout, and the level's scene running.
template <class Level>
Level* startLevel() {
    Director* director = Director::getInstance();
    director->reset();
    resetGlobals();
    GLView::setDefaultFrameSize(Size(1080, 2340));
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    ScreenLayout::forWindow({1080, 2340}).applyToGlobals();
    seedRandom(1);
    Scene* scene = Level::createScene();
    director->runWithScene(scene);
    frames(200);  // past the first lock
    return dynamic_cast<Level*>(scene->getChildren()[0]);
}

void compositeFrames(benchmark::State& state) {
    auto frame = Compositor::forVisibleFrame();
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
}

// 0, 1, 2: the chair, crack and tub close-ups of the pool; 3, 4, 5: the tree, bench and house
// close-ups of the garden.
void BM_CloseUpFrame(benchmark::State& state) {
    const int which = int(state.range(0));
    if (which < 3) {
        SwimmingPoolClean_View7* pool = startLevel<SwimmingPoolClean_View7>();
        if (which == 0) pool->ChairPopupOpen();
        if (which == 1) pool->SwimingPoolPopupOpen();
        if (which == 2) pool->TubPopupOpen();
        frames(150);
        levels::LevelFrame& frame = PoolAccess::frame(*pool);
        frame.setIndicatorsGlobalZ(10);
        for (int n = 1; n <= 3; ++n) frame.showIndicator(n, {200.0f + 100 * float(n), 650}, 0);
        if (which == 0) PopupAccess::drops(PoolAccess::chair(*pool)).showAll();
    } else {
        GardenClean_View8* garden = startLevel<GardenClean_View8>();
        if (which == 3) garden->TreePopupOpen();
        if (which == 4) garden->BenchPopupOpen();
        if (which == 5) garden->HousePopupOpen();
        frames(150);
        GardenAccess::frame(*garden).showIndicatorTurning(1, {316, 635}, 3, 5);
    }
    frames(30);
    compositeFrames(state);
}

void BM_ChairDryerMove(benchmark::State& state) {
    SwimmingPoolClean_View7* pool = startLevel<SwimmingPoolClean_View7>();
    pool->ChairPopupOpen();
    frames(90);
    ChairPopup& chair = PoolAccess::chair(*pool);
    PopupAccess::tool(chair, 1).useUp();
    PopupAccess::step(chair) = 3;
    PopupAccess::tool(chair, 3).makeReady(1.0f);
    PopupAccess::drops(chair).showAll();
    chair.beganAt({466, 430});
    // Over the chair between the drops: every drop is tested, none is dried (the step goes on).
    const Vec2 at{560, 900};
    const long before = bench::allocationCount();
    for (auto _ : state) chair.movedAt(at);
    state.counters["allocations"] =
        double(bench::allocationCount() - before) / double(state.iterations());
}

void BM_GardenJugMove(benchmark::State& state) {
    GardenClean_View8* garden = startLevel<GardenClean_View8>();
    GardenAccess::offerJug(*garden);
    GardenAccess::pickJug(*garden);
    const Vec2 overBothRoses{318, 506};
    const long before = bench::allocationCount();
    for (auto _ : state) {
        GardenAccess::jugMoveAt(*garden, overBothRoses);
        GardenAccess::growth(*garden, 1)->setScale(0);  // it keeps growing, never grown
    }
    state.counters["allocations"] =
        double(bench::allocationCount() - before) / double(state.iterations());
}

// The level's playthrough (screenshots left out) played headless; realTimes = simulated
// seconds per second taken.
void playthrough(benchmark::State& state, const char* script) {
    const char* source = std::getenv("TIDYHOUSE_SOURCE_DIR");
    const fs::path from = fs::path(source != nullptr ? source : ".") /
                          "tests/game/levels/pool_garden/scripts" / script;
    std::ifstream in(from);
    if (!in) {
        state.SkipWithError("run from the source folder or set TIDYHOUSE_SOURCE_DIR");
        return;
    }
    std::string dir = (fs::temp_directory_path() / "tidyhouse-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::ostringstream kept;
    double simulated = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot", 0) == 0) continue;
        if (line.rfind("wait ", 0) == 0) simulated += std::stod(line.substr(5));
        kept << line << '\n';
    }
    const fs::path scriptPath = fs::path(dir) / "playthrough.script";
    std::ofstream(scriptPath) << kept.str();
    hosts::RunOptions options;
    options.headless = true;
    options.scriptPath = scriptPath.string();
    std::ostringstream out, err;
    // Nothing of the close-up benchmarks' phone stays behind.
    Director::getInstance()->reset();
    GLView::setDefaultFrameSize(Size(640, 1136));
    resetGlobals();
    for (auto _ : state) {
        hosts::HeadlessRunner runner(options);
        if (runner.run(out, err) != hosts::HeadlessRunner::kExitDone) {
            state.SkipWithError("the playthrough failed");
            break;
        }
    }
    state.counters["realTimes"] =
        benchmark::Counter(simulated * double(state.iterations()), benchmark::Counter::kIsRate);
    std::error_code error;
    fs::remove_all(dir, error);
}

void BM_PoolPlaythrough(benchmark::State& state) {
    playthrough(state, "level7_640x1136.script");
}

void BM_GardenPlaythrough(benchmark::State& state) {
    playthrough(state, "level8_640x1136.script");
}

}  // namespace

BENCHMARK(BM_CloseUpFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChairDryerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenJugMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolPlaythrough)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GardenPlaythrough)->Unit(benchmark::kMillisecond);
