// Levels 9, 10 and 12. BM_LakeNetMove: one touch-moved event of the lake's net stage (18
// drifting spots to test, six fish swimming) on a 1080 x 2340 phone; goals under 2 us and no
// allocation per event (allocs_per_event). BM_PlaythroughHeadless: each level's playthrough
// script headless; goal at least 1000 times real time (the realtime_factor counter). The
// lake's frame itself is BM_CompositeRealLevelFrame/9 (goal: median under 2 ms).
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
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"
#include "hosts/play/HeadlessRunner.hpp"
#include "platform/Platform.hpp"

// The lake's net, offered and held, as its stage would have it.
struct LakeClean_View9Access {
    static void offerNet(LakeClean_View9& l) {
        l.m_task.enter(LakeClean_View9::Task::Tools);
        l.m_currentTool = LakeClean_View9::Net;
        platform::Sprite* net = l.tool(LakeClean_View9::Net);
        net->stopAllActions();
        net->setPosition({617, 647});
        net->setOpacity(levels::kReady);
    }
    static bool netHeld(LakeClean_View9& l) {
        return l.tool(LakeClean_View9::Net)->getTag() == levels::kDragged;
    }
};

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr Size kPhone{1080, 2340};

// A touch at a game-layer point (the touch's own units are the visible frame's, top-left).
void place(Touch& touch, Vec2 game) {
    const float visibleHeight = ViewResolutionSize.height;
    touch.moveTo({game.x + GameLayerPositionX, visibleHeight - (game.y + GameLayerPositionY)});
}

void BM_LakeNetMove(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    resetGlobals();
    const ScreenLayout layout = ScreenLayout::forWindow(kPhone);
    layout.applyToGlobals();
    GLView::setDefaultFrameSize(kPhone);
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, layout.policy);
    director->setOpenGLView(view);
    seedRandom(1);
    Scene* scene = LakeClean_View9::createScene();
    if (scene == nullptr) {
        state.SkipWithError("the lake was not built");
        return;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 4 * 60; ++i) director->mainLoop();  // past the first busy lock
    auto* lake = dynamic_cast<LakeClean_View9*>(scene->getChildren().front());
    LakeClean_View9Access::offerNet(*lake);
    Touch touch(0, {0, 0});
    Event event;
    place(touch, {567, 597});  // the net's grip
    lake->onTouchBegan(&touch, &event);
    if (!LakeClean_View9Access::netHeld(*lake)) {
        state.SkipWithError("the net was not picked up");
        return;
    }
    // Over open water: the hit sprite tests all 18 spots and catches none.
    const Vec2 a{330, 1000}, b{336, 1004};
    place(touch, a);
    lake->onTouchMoved(&touch, &event);  // the net's sound gate starts its wait here
    AutoreleasePool::instance().drain();
    long events = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        place(touch, (events & 1) != 0 ? a : b);
        lake->onTouchMoved(&touch, &event);
        ++events;
    }
    state.counters["allocs_per_event"] =
        events > 0 ? double(bench::allocationCount() - before) / double(events) : 0;
    director->reset();
    resetGlobals();
}

// The simulated time of a trace's last line ({"t":SECONDS,...}).
double lastTraceSeconds(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    const std::size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::atof(last.c_str() + at + 4);
}

void BM_PlaythroughHeadless(benchmark::State& state) {
    const int level = int(state.range(0));
    const fs::path script = fs::path(TIDYHOUSE_SOURCE_DIR) /
                            "tests/game/levels/lake_doll_doghouse/scripts" /
                            ("level" + std::to_string(level) + "_640x1136.script");
    std::string dir = (fs::temp_directory_path() / "tidyhouse-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The script as the playthrough test plays it, without its screenshots (pictures for a
    // person to look at, not part of the run's cost).
    const fs::path played = fs::path(dir) / "played.script";
    {
        std::ifstream in(script);
        std::ofstream out(played);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("screenshot", 0) != 0) out << line << '\n';
        }
    }
    hosts::RunOptions options;
    options.headless = true;
    options.scriptPath = played.string();
    options.tracePath = (fs::path(dir) / "trace.jsonl").string();
    options.dataDir = (fs::path(dir) / "data").string();
    std::ostringstream out, err;
    double simulated = 0;
    for (auto _ : state) {
        resetGlobals();  // a fresh launch: the level-select list scrolled back to its top
        fs::remove_all(options.dataDir);
        hosts::HeadlessRunner runner(options);
        if (runner.run(out, err) != hosts::HeadlessRunner::kExitDone) {
            state.SkipWithError("the playthrough failed");
            break;
        }
        simulated += lastTraceSeconds(options.tracePath);
    }
    state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    std::error_code error;
    fs::remove_all(dir, error);
}

}  // namespace

BENCHMARK(BM_LakeNetMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaythroughHeadless)->Unit(benchmark::kMillisecond)->Arg(9)->Arg(10)->Arg(12);
