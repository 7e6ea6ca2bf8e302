// The colouring page's costs. Flood fill of one 640 x 1136 line picture (a white page with a
// black-outlined 67 x 67 square): the whole page outside the square (about 722k texels) and
// the square itself (4489 texels), each refilled in alternating colours, upload included.
// Goal: at or below OpenCV's 4-connected zero-tolerance cv::floodFill on an 8-bit three-channel
// copy of the same pixels, in both cases, and no allocation during a fill (allocs_per_fill).
// One 30-unit move into the paint texture: thin pencil and eraser under 0.2 ms, glitter under
// 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.hpp"
#include "game/levels/colouring_cooking/SpriteFloodFill.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/render/Image.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Scene.hpp"

#if TIDYHOUSE_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace platform;

constexpr int kW = 640, kH = 1136;
constexpr int kSquareLeft = 100, kSquareTop = 100, kSquareInside = 67;
constexpr Vec2 kOutsidePoint{20, 20};  // texel column, row: the page around the square
constexpr Vec2 kInsidePoint{kSquareLeft + 10, kSquareTop + 10};  // inside the square

std::vector<std::uint8_t> linePicture() {
    std::vector<std::uint8_t> rgba(std::size_t(kW) * kH * 4, 255);
    const auto black = [&](int x, int y) {
        std::uint8_t* p = rgba.data() + (std::size_t(y) * kW + std::size_t(x)) * 4;
        p[0] = p[1] = p[2] = 0;
    };
    const int l = kSquareLeft - 1, r = kSquareLeft + kSquareInside;
    const int t = kSquareTop - 1, b = kSquareTop + kSquareInside;
    for (int x = l; x <= r; ++x) black(x, t), black(x, b);
    for (int y = t; y <= b; ++y) black(l, y), black(r, y);
    return rgba;
}

struct Stage {
    Stage() {
        Director* director = Director::getInstance();
        director->reset();
        GLView::setDefaultFrameSize(Size(640, 1136));
        GLView* view = GLView::create("bench");
        view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
        director->setOpenGLView(view);
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->mainLoop();
    }
    ~Stage() { Director::getInstance()->reset(); }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// World point over texel (column, row) of the page placed at the design frame's centre.
Vec2 over(Vec2 texel) {
    return {texel.x + 0.5f, float(kH) - texel.y - 0.5f};
}

void fills(benchmark::State& state, Vec2 texel) {
    Stage stage;
    const std::vector<std::uint8_t> pixels = linePicture();
    Image image;
    image.initWithRawData(pixels.data(), kW, kH);
    SpriteFloodFill* page = SpriteFloodFill::create(&image);
    page->setPosition(320, 568);
    stage.layer->addChild(page);
    const Color4B colours[] = {{206, 0, 0, 255}, {6, 20, 178, 255}};
    long news = 0;
    int n = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        page->fillRegionAt(over(texel), colours[n++ % 2]);
        news += bench::allocationCount() - before;
        benchmark::DoNotOptimize(page->mutableTexture());
    }
    state.counters["allocs_per_fill"] = double(news) / double(state.iterations());
}

void BM_FloodFillWholePage(benchmark::State& state) {
    fills(state, kOutsidePoint);
}
void BM_FloodFillSmallRegion(benchmark::State& state) {
    fills(state, kInsidePoint);
}

#if TIDYHOUSE_BENCH_OPENCV
void openCvFills(benchmark::State& state, Vec2 texel) {
    const std::vector<std::uint8_t> rgba = linePicture();
    cv::Mat page(kH, kW, CV_8UC3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = rgba.data() + (std::size_t(y) * kW + std::size_t(x)) * 4;
            page.at<cv::Vec3b>(y, x) = cv::Vec3b(p[2], p[1], p[0]);
        }
    }
    const cv::Scalar colours[] = {cv::Scalar(0, 0, 206), cv::Scalar(178, 20, 6)};
    int n = 0;
    for (auto _ : state) {
        cv::floodFill(page, cv::Point(int(texel.x), int(texel.y)), colours[n++ % 2], nullptr,
                      cv::Scalar(0, 0, 0), cv::Scalar(0, 0, 0), 4);
        benchmark::DoNotOptimize(page.data);
    }
}
void BM_OpenCvFloodFillWholePage(benchmark::State& state) {
    openCvFills(state, kOutsidePoint);
}
void BM_OpenCvFloodFillSmallRegion(benchmark::State& state) {
    openCvFills(state, kInsidePoint);
}
BENCHMARK(BM_OpenCvFloodFillWholePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvFloodFillSmallRegion)->Unit(benchmark::kMicrosecond);
#endif

// One move event of 30 units with a colouring tool's stamp.
void moves(benchmark::State& state, const levels::BrushStamp& brush) {
    Stage stage;
    levels::PaintTexture paint;
    paint.create(stage.layer, {640, 1136}, {320, 568}, 1);
    paint.texture()->clear(1, 1, 1, 1);
    const Vec2 from{300, 600};
    long stamps = 0;
    for (auto _ : state) {
        paint.startStroke(from);
        stamps += paint.strokeTo(from + Vec2(30, 0), brush);
        benchmark::DoNotOptimize(paint.texture());
    }
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations());
}

void BM_ThinPencilMove(benchmark::State& state) {
    moves(state, {.tint = {248, 247, 110}, .offset = {-50, -48}, .scale = {0.2f, 0.2f}});
}
void BM_EraserMove(benchmark::State& state) {
    moves(state, {.scale = {0.8f, 0.8f}, .erase = true});
}
void BM_GlitterMove(benchmark::State& state) {
    moves(state, {.picture = "V12_Glitter_1.png", .offset = {-50, -65}, .randomTurn = true});
}

}  // namespace

BENCHMARK(BM_FloodFillWholePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFillSmallRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThinPencilMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraserMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlitterMove)->Unit(benchmark::kMicrosecond);
