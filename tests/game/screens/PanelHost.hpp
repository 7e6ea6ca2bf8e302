#pragma once
// A stand-in level for the shell's tests: a layer that carries a settings panel at z 20 the
// way every level and popup scene does, and a child node that runs the test's own sequences
// (as a level's background does).
#include "game/screens/SettingPanel.hpp"
#include "platform/Platform.hpp"

namespace shelltest {

class PanelHost : public platform::Layer {
public:
    static platform::Scene* createScene(PanelHost** host) {
        auto* layer = platform::createAutoreleased<PanelHost>();
        if (layer == nullptr) return nullptr;
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(layer);
        if (host != nullptr) *host = layer;
        return scene;
    }

    bool init() override {
        if (!platform::Layer::init()) return false;
        m_panel = platform::createAutoreleased<SettingPanel>();
        if (m_panel != nullptr) addChild(m_panel, 20);
        m_background = platform::Sprite::create();
        addChild(m_background);
        return true;
    }

    SettingPanel* panel() const { return m_panel; }
    platform::Node* background() const { return m_background; }

    // A design point (GL) on the centre of one of the panel's buttons.
    static platform::Vec2 centreOf(platform::Node* button) {
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }

private:
    SettingPanel* m_panel = nullptr;
    platform::Node* m_background = nullptr;
};

}  // namespace shelltest
