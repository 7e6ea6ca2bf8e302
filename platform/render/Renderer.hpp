#pragma once
// Draws node trees. Node::visit walks a subtree (children by local z, creation order breaking
// ties) and submits each visible node; the renderer then draws the submitted nodes in global-z
// order (stable), calling Node::draw with the node's full transform. Implemented by the
// compositor (pixman).
#include "platform/core/Geometry.hpp"

namespace platform {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void submit(Node& node, const AffineTransform& nodeToWorld) = 0;
};

}  // namespace platform
