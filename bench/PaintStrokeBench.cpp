// One painting move event of level 14 (the iron's brush at scale 2.5, erasing) over 100 units
// of a 640 x 1136 paint texture: goal under 2 ms on one core, within 1.15 times the same 100
// stamps composited straight through pixman (BM_PixmanSameStamps), and no allocation per stamp
// (the allocs_per_stamp counter counts operator new calls across a move). A full-width swipe
// (640 stamps) and a wild 100,000-unit move are reported too.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/RenderTexture.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"

namespace {

using namespace platform;

constexpr levels::BrushStamp kIron{.scale = {2.5f, 2.5f}, .erase = true};
constexpr Vec2 kFrom{270, 568};

struct Canvas {
    Canvas() {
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
        paint.create(layer, {640, 1136}, {320, 568}, 2);
        paint.texture()->clear(1, 1, 1, 1);  // an opaque capture to erase from
    }
    ~Canvas() { Director::getInstance()->reset(); }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    levels::PaintTexture paint;
};

void strokes(benchmark::State& state, Vec2 from, Vec2 to) {
    Canvas canvas;
    long stamps = 0, news = 0;
    for (auto _ : state) {
        canvas.paint.startStroke(from);
        const long before = bench::allocationCount();
        stamps += canvas.paint.strokeTo(to, kIron);
        news += bench::allocationCount() - before;
        benchmark::DoNotOptimize(canvas.paint.texture());
    }
    state.counters["stamps_per_move"] = double(stamps) / double(state.iterations());
    state.counters["allocs_per_move"] = double(news) / double(state.iterations());
    state.counters["allocs_per_stamp"] = double(news) / double(stamps);
}

void BM_PaintMoveEvent(benchmark::State& state) {
    strokes(state, kFrom, kFrom + Vec2(100, 0));
}

void BM_PaintFullWidthSwipe(benchmark::State& state) {
    strokes(state, {0, 568}, {640, 568});
}

// A wild move event of 100,000 units across the texture: only the stamps that touch it are
// drawn, so it costs about what a full-width swipe costs.
void BM_PaintWildMove(benchmark::State& state) {
    strokes(state, {-50000, 568}, {50000, 568});
}

// The same 100 stamps, recorded once, replayed on pixman without the paint texture's work.
void BM_PixmanSameStamps(benchmark::State& state) {
    Canvas canvas;
    Texture2D& pixels = *canvas.paint.texture()->getTexture();
    RefPtr<Sprite> stamp(Sprite::create(kIron.picture));
    stamp->setScale(kIron.scale.x, kIron.scale.y);
    stamp->setBlendFunc(BlendFunc::ERASE);
    std::vector<Compositor::RecordedComposite> list;
    {
        Compositor recorder(pixels);
        recorder.recordInto(&list);
        for (int i = 0; i < 100; ++i) {
            stamp->setPosition(kFrom + Vec2(float(i), 0));
            recorder.drawNode(*stamp, AffineTransform::identity());
        }
        recorder.recordInto(nullptr);
    }
    const int w = pixels.getPixelsWide(), h = pixels.getPixelsHigh();
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.premultipliedPixels(), w * 4);
    for (auto _ : state) {
        for (const Compositor::RecordedComposite& c : list) {
            auto* source = static_cast<pixman_image_t*>(c.source);
            if (c.transformed) {
                pixman_transform_t t;
                for (int r = 0; r < 3; ++r) {
                    for (int col = 0; col < 3; ++col) t.matrix[r][col] = c.transform[r][col];
                }
                pixman_image_set_transform(source, &t);
                pixman_image_set_filter(source, pixman_filter_t(c.filter), nullptr, 0);
                pixman_image_set_repeat(source, pixman_repeat_t(c.repeat));
            }
            pixman_image_composite32(pixman_op_t(c.op), source,
                                     static_cast<pixman_image_t*>(c.mask), target, c.srcX, c.srcY,
                                     c.maskX, c.maskY, c.dstX, c.dstY, c.width, c.height);
            if (c.transformed) pixman_image_set_transform(source, nullptr);
        }
        benchmark::DoNotOptimize(pixels.premultipliedPixels());
    }
    state.counters["composites"] = double(list.size());
    pixman_image_unref(target);
    Compositor::releaseRecorded(list);
}

}  // namespace

BENCHMARK(BM_PaintMoveEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanSameStamps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullWidthSwipe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWildMove)->Unit(benchmark::kMicrosecond);
