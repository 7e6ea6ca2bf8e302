// Compositing a level-like frame for a 1080 x 2340 phone (640 x 1387 design units): a
// 640 x 1136 background, 150 sprites (a fifth scaled or turned, 20 at partial opacity) and two
// particle systems, at three frame sizes (the argument): the design frame (render scale 1), the
// phone's own pixels (1080 x 2341) and a 1440 x 3120 phone's own pixels (1440 x 3121).
// Goals at the phone's own pixels: a frame under 1.5 ms median, within 1.2 times the frame
// fill floor (BM_FrameFillFloor) plus pixman alone on the same prepared list of composites
// (BM_PixmanPreparedDrawList); 600 sprites (BM_CompositeManySprites) under 8 ms; real level
// frames under 1.2 ms. BM_LevelSceneTextures reports the texture memory of a real level scene.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/levels/LevelScenes.hpp"
#include "platform/core/Ref.hpp"
#include "platform/device/Random.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"

namespace {

using namespace platform;

constexpr int kSprites = 150;
constexpr int kPictureKinds = 12;  // distinct 64 x 64 pictures among the sprites
constexpr int kTurnedTag = 7;

// The frame sizes measured: a phone window and the render scale its frame is drawn at.
struct FrameCase {
    float windowWidth, windowHeight, renderScale;
};
constexpr FrameCase kFrameCases[] = {
    {1080, 2340, 1},        // the design frame, 640 x 1387
    {1080, 2340, 1.6875f},  // the phone's own pixels, 1080 x 2341
    {1440, 3120, 2.25f},    // a larger phone's own pixels, 1440 x 3121
};

const FrameCase& frameCase(const benchmark::State& state, int argument = 0) {
    return kFrameCases[std::size_t(state.range(argument))];
}

void phoneWindow(const FrameCase& frame = kFrameCases[0]) {
    Director* director = Director::getInstance();
    director->reset();
    GLView::setDefaultFrameSize(Size(frame.windowWidth, frame.windowHeight));
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
}

Texture2D* drawn(const std::string& name, PictureInfo info) {
    const std::vector<std::uint8_t> rgba = PlaceholderArt::draw(name, info);
    auto* texture = new Texture2D();
    texture->initWithData(rgba.data(), info.width, info.height);
    texture->autorelease();
    return texture;
}

// The frame's content: built once, the particles run for a second, then left still.
Scene* levelLikeScene(const FrameCase& frameSize, int sprites = kSprites) {
    const int turnedCount = sprites / 5;
    const int fadedCount = sprites * 2 / 15;
    phoneWindow(frameSize);
    seedRandom(1);
    Scene* scene = Scene::create();
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* background =
        Sprite::createWithTexture(drawn("Bench_Background.png", {640, 1136, PlaceholderKind::Box}));
    background->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(background);
    std::vector<Texture2D*> pictures;
    for (int i = 0; i < kPictureKinds; ++i) {
        // A third of the pictures have soft alpha, like cut-out art.
        const PlaceholderKind kind = i % 3 == 0 ? PlaceholderKind::Brush : PlaceholderKind::Box;
        pictures.push_back(drawn("Bench_Item_" + std::to_string(i) + ".png", {64, 64, kind}));
    }
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(pictures[std::size_t(i % kPictureKinds)]);
        sprite->setPosition(float(40 + (i * 97) % 560), float(80 + (i * 181) % 1200));
        if (i < turnedCount) {
            sprite->setTag(kTurnedTag);
            sprite->setRotation(float(7 * i));
            sprite->setScale(0.8f + 0.02f * float(i));
        } else if (i < turnedCount + fadedCount) {
            sprite->setOpacity(160);
        }
        scene->addChild(sprite, i % 5);
    }
    for (const Vec2 at : {Vec2(200, 400), Vec2(450, 800)}) {
        ParticleSystem* sparks = ParticleSystem::create("bench-missing.plist");
        sparks->setPosition(at);
        sparks->setDuration(-1);  // emitting steadily, not the default's short burst
        scene->addChild(sparks, 10);
        for (int frame = 0; frame < 60; ++frame) sparks->update(1.0f / 60);
    }
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
    return scene;
}

void BM_CompositeLevelFrame(benchmark::State& state) {
    levelLikeScene(frameCase(state));
    auto frame = Compositor::forVisibleFrame(frameCase(state).renderScale);
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    state.counters["width"] = frame->width();
    state.counters["height"] = frame->height();
    Director::getInstance()->reset();
}

// The same frame squeezed by the ad scale (0.91): every picture is scaled, none is copied.
void BM_CompositeLevelFrameAdScale(benchmark::State& state) {
    Scene* scene = levelLikeScene(frameCase(state));
    scene->setScaleY(0.91f);
    auto frame = Compositor::forVisibleFrame(frameCase(state).renderScale);
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    Director::getInstance()->reset();
}

// The worst case for kept renderings: every turned sprite turns a little each frame.
void BM_CompositeLevelFrameAllTurning(benchmark::State& state) {
    Scene* scene = levelLikeScene(frameCase(state));
    std::vector<Node*> turned;
    for (Node* child : scene->getChildren()) {
        if (child->getTag() == kTurnedTag) turned.push_back(child);
    }
    auto frame = Compositor::forVisibleFrame(frameCase(state).renderScale);
    for (auto _ : state) {
        for (Node* node : turned) node->setRotation(node->getRotation() + 1.5f);
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    state.counters["turning"] = double(turned.size());
    Director::getInstance()->reset();
}

// The same composites, recorded from one frame, replayed on pixman without the tree walk.
void BM_PixmanPreparedDrawList(benchmark::State& state) {
    levelLikeScene(frameCase(state));
    auto frame = Compositor::forVisibleFrame(frameCase(state).renderScale);
    std::vector<Compositor::RecordedComposite> list;
    // Recorded from a steady frame: turned pictures are kept from the second frame on.
    frame->drawRunningScene();
    frame->drawRunningScene();
    frame->recordInto(&list);
    frame->drawRunningScene();
    frame->recordInto(nullptr);
    const int w = frame->width(), h = frame->height();
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
    for (auto _ : state) {
        // The list holds the compositor's clear to black too, where it made one.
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
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["composites"] = double(list.size());
    pixman_image_unref(target);
    Compositor::releaseRecorded(list);
    Director::getInstance()->reset();
}

// The least any frame costs: writing each of its pixels once.
void BM_FrameFillFloor(benchmark::State& state) {
    levelLikeScene(frameCase(state));
    auto frame = Compositor::forVisibleFrame(frameCase(state).renderScale);
    std::vector<std::uint32_t> pixels(std::size_t(frame->width()) * std::size_t(frame->height()));
    std::uint32_t word = 0xFF000000u;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), word++);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    Director::getInstance()->reset();
}

// Many sprites at the phone's own pixels (the argument: how many, a fifth turned): twelve
// pictures shared by all, so that turned copies of one picture meet in the kept renderings.
void BM_CompositeManySprites(benchmark::State& state) {
    const FrameCase& native = kFrameCases[1];
    levelLikeScene(native, int(state.range(0)));
    auto frame = Compositor::forVisibleFrame(native.renderScale);
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    Director::getInstance()->reset();
}

// Texture memory of a real level (the argument): the most held while the scene is built and
// its first second of frames (with their drawing) runs. Reported as counters, in mebibytes.
void BM_LevelSceneTextures(benchmark::State& state) {
    const int level = int(state.range(0));
    if (!isLevelBuilt(level)) {
        state.SkipWithError("level not built");
        return;
    }
    for (auto _ : state) {
        phoneWindow();
        TextureCache::instance().reset();
        const std::size_t before = Texture2D::liveBytes();
        Texture2D::resetPeakBytes();
        if (Scene* scene = createLevelScene(level)) {
            Director::getInstance()->runWithScene(scene);
            auto frame = Compositor::forVisibleFrame();
            for (int i = 0; i < 60; ++i) {
                Director::getInstance()->mainLoop();
                frame->drawRunningScene();
            }
        }
        state.counters["peak_MiB"] = double(Texture2D::peakBytes() - before) / (1024.0 * 1024.0);
        state.counters["cached_textures"] = double(TextureCache::instance().size());
        Director::getInstance()->reset();
        TextureCache::instance().reset();
    }
}

// One frame of a real level (the first argument) after its first second, placeholders and
// all, at a frame size (the second).
void BM_CompositeRealLevelFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    if (!isLevelBuilt(level)) {
        state.SkipWithError("level not built");
        return;
    }
    const FrameCase& size = frameCase(state, 1);
    phoneWindow(size);
    Scene* scene = createLevelScene(level);
    if (!scene) {
        state.SkipWithError("level scene not made");
        return;
    }
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 60; ++i) Director::getInstance()->mainLoop();
    auto frame = Compositor::forVisibleFrame(size.renderScale);
    for (auto _ : state) {
        frame->drawRunningScene();
        benchmark::DoNotOptimize(frame->premultipliedPixels());
    }
    Director::getInstance()->reset();
    TextureCache::instance().reset();
}

}  // namespace

BENCHMARK(BM_CompositeRealLevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 14, 1), {0, 1}});
BENCHMARK(BM_CompositeLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->DenseRange(0, 2);
BENCHMARK(BM_CompositeLevelFrameAdScale)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Arg(0)
    ->Arg(1);
BENCHMARK(BM_CompositeLevelFrameAllTurning)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Arg(0)
    ->Arg(1);
BENCHMARK(BM_PixmanPreparedDrawList)->Unit(benchmark::kMillisecond)->MinTime(1.0)->DenseRange(0, 2);
BENCHMARK(BM_FrameFillFloor)->Unit(benchmark::kMillisecond)->DenseRange(0, 2);
BENCHMARK(BM_CompositeManySprites)->Unit(benchmark::kMillisecond)->Arg(150)->Arg(300)->Arg(600);
BENCHMARK(BM_LevelSceneTextures)->Unit(benchmark::kMillisecond)->Iterations(1)->DenseRange(1, 14);
