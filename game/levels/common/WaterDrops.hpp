#pragma once
// Water drops that a spray shows and a dryer or towel takes away again (the pool chair, the
// garden tree). Every drop waits hidden where it was built and trickles forever: wait
// 0.1 n s, slip 30 down in 0.5 s, jump back up. A move event shows (or hides) every drop the
// hit sprite meets; the level adds the returned number to its progress counter and ends the
// step once the counter has reached its goal or more (one event may pass the goal).
//
//   m_drops.build(popupLayer, kDropPlaces);
//   spray moved:  m_progress += m_drops.showTouched(hit); if (m_progress >= 20) { showAll(); ... }
//   dryer moved:  m_progress += m_drops.hideTouched(hit);
#include <span>
#include <string>
#include <vector>

#include "platform/Platform.hpp"

namespace levels {

class WaterDrops {
public:
    void build(platform::Node* parent, std::span<const platform::Vec2> places,
               const std::string& picture = "Chair_WaterDrop.png", int z = 0);

    // Every hidden drop whose box meets the hit sprite's is shown; how many were.
    int showTouched(const platform::Node* hit);
    // Every shown drop whose box meets the hit sprite's is hidden; how many were.
    int hideTouched(const platform::Node* hit);
    void showAll();
    void hideAll();

    int count() const { return int(m_drops.size()); }
    int shownCount() const;
    platform::Sprite* drop(int n) const { return m_drops[std::size_t(n - 1)]; }

private:
    std::vector<platform::Sprite*> m_drops;
};

}  // namespace levels
