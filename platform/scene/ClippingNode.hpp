#pragma once
#include "platform/scene/Node.hpp"

namespace platform {

// Children are drawn only where the stencil's alpha is above the threshold (or, inverted,
// only where it is not).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingNode() = default;
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace platform
