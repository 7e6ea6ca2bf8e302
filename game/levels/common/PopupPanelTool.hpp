#pragma once
// A tool that rests on an in-scene popup (the panel tool) and, while the finger drags it, is
// shown by a second picture that follows the finger (the use tool). Used up, the panel tool
// goes back to its slot at 150 and stays there.
//
//   m_cream.build(popupLayer, "V7_TubPop_PnlTool_Cream.png", "V7_TubPop_UseTool_Cream.png",
//                 {169, 466});
//   m_cream.makeReady(/*pulseHalfSeconds=*/0.5f);
//   touch began:  if (m_cream.canPick(pp)) m_cream.pick(pp, hit);
//   touch moved:  if (m_cream.isHeld()) m_cream.follow(pp + Vec2(0, 50));
//   done:         m_cream.useUp();      released:  m_cream.release();
#include <string>

#include "platform/Platform.hpp"

namespace levels {

class PopupPanelTool {
public:
    static constexpr int kPanelZ = 3;
    static constexpr int kUseZ = 10;

    // The panel tool on its slot at 254; the use tool hidden and parked.
    void build(platform::Node* popupLayer, const std::string& panelPicture,
               const std::string& usePicture, platform::Vec2 home);

    // The panel tool becomes ready and pulses between 1.1 and 1.0 (`pulseHalfSeconds` each).
    void makeReady(float pulseHalfSeconds);
    // Ready, and its box holds the popup point.
    bool canPick(platform::Vec2 pp) const;
    // "Tap Button.mp3"; carried; the hit sprite at scale 1; the panel tool hides (unless it
    // stays on its slot while used, as the tub's towels do) and the use tool shows at the
    // point + (0, lift).
    void pick(platform::Vec2 pp, platform::Node* hitSprite, float lift = 50, bool hidePanel = true);
    void follow(platform::Vec2 at) const;
    // Let go: no longer carried, the use tool parked, the panel tool shown again.
    void release() const;
    // The step is done: the panel tool stops, is no longer carried, 150 and shown on its slot;
    // the use tool parked.
    void useUp() const;

    bool isHeld() const;
    platform::Sprite* panel() const { return m_panel; }
    platform::Sprite* use() const { return m_use; }
    platform::Vec2 home() const { return m_home; }

private:
    platform::Sprite* m_panel = nullptr;
    platform::Sprite* m_use = nullptr;
    platform::Vec2 m_home;
};

}  // namespace levels
