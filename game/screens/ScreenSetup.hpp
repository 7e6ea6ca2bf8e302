#pragma once
// What every shell screen does alike as it is built: the scene that holds it, and its touch
// and key listeners.
//
//   Scene* MainScreen::createScene() { return screens::sceneWith<MainScreen>(); }
//   bool MainScreen::init() { ...; screens::listenToTouches(this); screens::listenToKeys(this); }
#include "platform/Platform.hpp"

namespace screens {

// A new scene whose only child is one new screen layer; nullptr when the layer fails to build
// (the caller then skips the scene change).
template <class Screen>
platform::Scene* sceneWith() {
    Screen* layer = platform::createAutoreleased<Screen>();
    if (layer == nullptr) return nullptr;
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The screen's one-by-one touch listener (began, moved, ended) with scene-graph priority;
// switches event dispatch on.
template <class Screen>
void listenToTouches(Screen* screen) {
    auto* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    auto* touches = platform::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [screen](platform::Touch* t, platform::Event* e) {
        return screen->onTouchBegan(t, e);
    };
    touches->onTouchMoved = [screen](platform::Touch* t, platform::Event* e) {
        screen->onTouchMoved(t, e);
    };
    touches->onTouchEnded = [screen](platform::Touch* t, platform::Event* e) {
        screen->onTouchEnded(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    dispatcher->setEnabled(true);
}

// The screen's keyboard listener (key released) with scene-graph priority.
template <class Screen>
void listenToKeys(Screen* screen) {
    auto* keys = platform::EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](platform::KeyCode key, platform::Event* e) {
        screen->onKeyReleased(key, e);
    };
    platform::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, screen);
}

}  // namespace screens
