#pragma once
// A running scene on the test harness for action tests: nodes added through the fixture are
// running, so their actions step on every tick (1/60 s).
#include <gtest/gtest.h>

#include "platform/director/Director.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/support/Harness.hpp"

namespace actiontest {

// Counts its destructions, so tests can tell when the tree and the action manager let go.
class CountedNode : public platform::Node {
public:
    static CountedNode* create(int* destroyed) {
        auto* node = new CountedNode();
        node->m_destroyed = destroyed;
        node->autorelease();
        return node;
    }
    ~CountedNode() override {
        if (m_destroyed) ++*m_destroyed;
    }

private:
    int* m_destroyed = nullptr;
};

class ActionFixture : public ::testing::Test {
protected:
    ActionFixture() { m_harness.run(platform::Scene::create()); }

    platform::Scene* scene() const { return m_harness.runningScene(); }
    platform::Node* addNode() {
        platform::Node* node = platform::Node::create();
        scene()->addChild(node);
        return node;
    }
    platform::Sprite* addSprite() {
        platform::Sprite* sprite = platform::Sprite::create();
        scene()->addChild(sprite);
        return sprite;
    }
    void tick(int frames = 1) { m_harness.tick(frames); }

    // Destructions of CountedNodes; outlives the harness, which frees what is left at the end.
    int m_destroyed = 0;
    testsupport::Harness m_harness;
};

}  // namespace actiontest
