/*
 * Gives the director something to run when there is no game: it supplies a view if none is set,
 * then starts an empty scene.
 */
#include "hosts/play/EmptyApplication.hpp"

#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/scene/Scene.hpp"

namespace hosts {

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
}  // namespace

bool EmptyApplication::applicationDidFinishLaunching() {
    platform::Director* director = platform::Director::getInstance();
    // A view that is already set is kept, along with its design size.
    if (!director->getOpenGLView()) {
        platform::GLView* view = platform::GLView::create("tidyhouse");
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      platform::ResolutionPolicy::FixedWidth);
        director->setOpenGLView(view);
    }
    director->runWithScene(platform::Scene::create());
    return true;
}

}  // namespace hosts
