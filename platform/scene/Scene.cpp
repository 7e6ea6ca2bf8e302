/*
 * Builds the root node at the director's visible size and names the screen for traces. The name
 * comes from run-time type information, made readable and cut down to the bare class name.
 */
#include "platform/scene/Scene.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/director/Director.hpp"
#include "platform/scene/Layer.hpp"

namespace platform {

namespace {

// Readable class name without namespaces ("RoomClean_View1", not "N4game15RoomClean_View1E").
std::string demangledClassName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    const std::size_t scope = name.rfind("::");
    // In "game::RoomClean_View1" the last "::" is at 4, so the name starts at 6.
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

}  // namespace

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    // Anchored at the centre so that a vertical scale (the ad scale) squeezes about the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

std::string Scene::layerClassName() const {
    // The first Layer wins; without one the first child is named, and a childless scene names
    // itself.
    for (Node* child : m_children) {
        if (dynamic_cast<Layer*>(child)) return demangledClassName(*child);
    }
    if (!m_children.empty()) return demangledClassName(*m_children.front());
    return demangledClassName(*this);
}

}  // namespace platform
