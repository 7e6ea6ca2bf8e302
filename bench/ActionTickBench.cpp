// One tick of the action manager over a scene of 500 sprites, each pulsing forever between two
// scales (the game's most common idle animation). Goal: under 50 microseconds on one core.
#include <benchmark/benchmark.h>

#include "platform/actions/ActionManager.hpp"
#include "platform/actions/Actions.hpp"
#include "platform/core/Ref.hpp"
#include "platform/director/Director.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"

namespace {

constexpr int kSprites = 500;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void BM_ActionTick500PulsingSprites(benchmark::State& state) {
    platform::Director* director = platform::Director::getInstance();
    director->reset();
    platform::Scene* scene = platform::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();  // the scene is running from here on
    for (int i = 0; i < kSprites; ++i) {
        platform::Sprite* sprite = platform::Sprite::create();
        scene->addChild(sprite);
        // Staggered starts, so the sprites are spread over the pulse rather than in step.
        sprite->setScale(1.0f + 0.0002f * float(i));
        sprite->runAction(platform::RepeatForever::create(platform::Sequence::create(
            platform::ScaleTo::create(0.5f, 1.1f), platform::ScaleTo::create(0.5f, 1.0f))));
    }
    platform::AutoreleasePool::instance().drain();
    platform::ActionManager* actions = director->getActionManager();
    for (auto _ : state) {
        actions->update(kFrameSeconds);
        benchmark::DoNotOptimize(scene);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    director->reset();
}

}  // namespace

BENCHMARK(BM_ActionTick500PulsingSprites)->Unit(benchmark::kMicrosecond);
