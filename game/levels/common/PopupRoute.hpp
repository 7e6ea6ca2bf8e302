#pragma once
// A touch popup made of an in-scene popup and three of the level's own functions: while the
// popup is open each phase goes to them, at the point of the popup layer (never raised).
#include <functional>
#include <utility>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

namespace levels {

class PopupRoute : public TouchPopup {
public:
    PopupRoute(const InScenePopup& popup, std::function<void(platform::Vec2)> began,
               std::function<void(platform::Vec2)> moved, std::function<void()> ended)
        : m_popup(popup),
          m_began(std::move(began)),
          m_moved(std::move(moved)),
          m_ended(std::move(ended)) {}

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { m_began(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { m_moved(m_popup.popupPoint(touch)); }
    void ended() override { m_ended(); }

private:
    const InScenePopup& m_popup;
    std::function<void(platform::Vec2)> m_began;
    std::function<void(platform::Vec2)> m_moved;
    std::function<void()> m_ended;
};

}  // namespace levels
