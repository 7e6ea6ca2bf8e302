/*
 * Forwards enter, exit and cleanup by hand to a stencil that the tree walks of Node do not reach,
 * and exits the old stencil and enters the new one when it is swapped while running.
 */
#include "platform/scene/ClippingNode.hpp"

namespace platform {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = new ClippingNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

bool ClippingNode::init() {
    return Node::init();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    // The stencil is not a child, but it lives (enters, runs its actions, exits) with this node.
    if (m_stencil && m_running) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    // The old stencil has to finish its exit before this line, because the reset may drop its last
    // reference.
    m_stencil.reset(stencil);
    if (m_stencil && m_running) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

}  // namespace platform
