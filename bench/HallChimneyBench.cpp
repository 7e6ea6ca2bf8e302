// Level 6's chimney popup on a 1080 x 2340 phone, whose paint texture is 640 x 1387.
// BM_ChimneyMoveEvent: one move event of 40 units (begin, 40 erasing stamps at scale 0.5, end);
// goal: median under 100 us. BM_ChimneyJump: a 1300-unit jump (1300 stamps); goal under 2.5 ms.
// BM_ChimneyCapture: the glue step's capture (close-up and open crack); goal under 1 ms.
// BM_ChimneyStamp/640 and /1280: a stamp's cost on the texture and on one twice its size (goal:
// within 10 % of each other). BM_ChimneyOpenFrame: a frame of the hall with the chimney popup
// open mid-stroke; goal under 2 ms.
#include <benchmark/benchmark.h>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "game/levels/fishtank_hall/HallClean_View6.hpp"
#include "platform/Platform.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/TextureCache.hpp"

// The chimney popup opened and its glue held, as its stage would have it.
struct HallClean_View6Access {
    static HallChimneyPopup& chimney(HallClean_View6& l) { return l.m_chimney; }
    static void openChimney(HallClean_View6& l) { l.ChimanyPopupOpen(); }
};

namespace {

using namespace platform;

constexpr Size kPhone{1080, 2340};
constexpr levels::BrushStamp kGlue{.offset = {-75, 20}, .scale = {0.5f, 0.5f}, .erase = true};

void phone() {
    Director* director = Director::getInstance();
    director->reset();
    resetGlobals();
    const ScreenLayout layout = ScreenLayout::forWindow(kPhone);
    layout.applyToGlobals();
    GLView::setDefaultFrameSize(kPhone);
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, layout.policy);
    director->setOpenGLView(view);
}

struct Canvas {
    explicit Canvas(Size size) {
        phone();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop();
        paint.create(layer, size, {size.width / 2, size.height / 2}, 2);
        paint.texture()->clear(1, 1, 1, 1);  // an opaque capture to erase from
    }
    ~Canvas() {
        Director::getInstance()->reset();
        TextureCache::instance().reset();
    }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    levels::PaintTexture paint;
};

const Size kChimneyTexture{640, 1387};

void move(benchmark::State& state, float length) {
    Canvas canvas(kChimneyTexture);
    const Vec2 from{300, 614};
    long stamps = 0;
    for (auto _ : state) {
        canvas.paint.startStroke(from);
        stamps += canvas.paint.strokeTo(from + Vec2(length, 0), kGlue);
    }
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations());
}

void BM_ChimneyMoveEvent(benchmark::State& state) {
    move(state, 40);
}

void BM_ChimneyJump(benchmark::State& state) {
    Canvas canvas(kChimneyTexture);
    long stamps = 0;
    for (auto _ : state) {
        canvas.paint.startStroke({0, 100});
        stamps += canvas.paint.strokeTo({500, 1300}, kGlue);  // 1300 units
    }
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations());
}

void BM_ChimneyCapture(benchmark::State& state) {
    Canvas canvas(kChimneyTexture);
    Sprite* closeUp = Sprite::create("V6_ChimniPop_Popup.png");
    closeUp->setPosition(313, 549);
    canvas.layer->addChild(closeUp);
    Sprite* crack = Sprite::create("V6_ChimniPop_Crack_1.png");
    crack->setPosition(321, 614);
    canvas.layer->addChild(crack);
    Node* const nodes[] = {closeUp, crack};
    for (auto _ : state) {
        canvas.paint.capture(canvas.layer, nodes);
        benchmark::DoNotOptimize(canvas.paint.texture());
    }
}

// One stamp in the middle of a texture of 640 x 1387 (range 640) or twice that (1280).
void BM_ChimneyStamp(benchmark::State& state) {
    const float scale = float(state.range(0)) / 640.0f;
    Canvas canvas(Size(640 * scale, 1387 * scale));
    for (auto _ : state) {
        canvas.paint.stampAt({320 * scale, 614 * scale}, kGlue);
        benchmark::DoNotOptimize(canvas.paint.texture());
    }
}

void BM_ChimneyOpenFrame(benchmark::State& state) {
    phone();
    Scene* scene = HallClean_View6::createScene();
    if (scene == nullptr) {
        state.SkipWithError("the hall was not built");
        return;
    }
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < 4 * 60; ++i) director->mainLoop();  // past the first busy lock
    auto* hall = dynamic_cast<HallClean_View6*>(scene->getChildren().front());
    HallClean_View6Access::openChimney(*hall);
    for (int i = 0; i < 2 * 60; ++i) director->mainLoop();  // slid in
    HallChimneyPopup& chimney = HallClean_View6Access::chimney(*hall);
    chimney.capture();
    chimney.paint().startStroke({300, 600});
    chimney.paint().strokeTo({380, 630}, kGlue);  // mid-stroke: part of the crack erased
    auto frame = Compositor::forVisibleFrame();
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    director->reset();
    TextureCache::instance().reset();
}

}  // namespace

BENCHMARK(BM_ChimneyMoveEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChimneyJump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChimneyCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChimneyStamp)->Unit(benchmark::kMicrosecond)->Arg(640)->Arg(1280);
BENCHMARK(BM_ChimneyOpenFrame)->Unit(benchmark::kMillisecond);
