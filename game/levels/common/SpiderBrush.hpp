#pragma once
// The spider machine brushing spiders off a wall (the fish tank and the hall). It hangs from
// its bottom-right corner; on the right half of the frame it is drawn mirrored 150 units right
// of the finger and works 100 units right of it, on the left half it hangs at the finger and
// works 100 units left of it, always 250 units above. Every spider under its working point
// that is still at least 5 opaque loses one step per move event; the rub sound and the white
// dust restart at most once per 0.8 s, gated on the background (so also a busy lock).
//
//   levels::SpiderBrush brush{machine, hitSprite, whiteDust, m_spiders};
//   touch moved:  brush.follow(p);
//                 brush.brush(background, [](int n) { hide indicator n; },
//                                         [](int n) { praise, park spider n; });
#include <functional>
#include <span>

#include "game/levels/common/Wear.hpp"
#include "platform/Platform.hpp"

namespace levels {

class SpiderBrush {
public:
    static constexpr OpacityWear kSpider{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
    static constexpr float kGateSeconds = 0.8f;
    static constexpr float kMiddleX = 320;  // the machine switches sides here
    static constexpr platform::Vec2 kReachRight{100, 250};
    static constexpr platform::Vec2 kReachLeft{-100, 250};
    static constexpr float kMirroredShift = 150;

    SpiderBrush(platform::Sprite* machine, platform::Node* hitSprite,
                platform::ParticleSystem* whiteDust, std::span<platform::Sprite* const> spiders)
        : m_machine(machine), m_hitSprite(hitSprite), m_whiteDust(whiteDust), m_spiders(spiders) {}

    // Machine, hit sprite and white dust follow the game-layer point `p`.
    void follow(platform::Vec2 p) const;
    // One move event of brushing: for each spider n in order under the hit sprite and at least
    // 5 opaque: the gate on `gate`, touched(n), one step of wear; cleared(n) when it clears.
    void brush(platform::Node* gate, const std::function<void(int)>& touched,
               const std::function<void(int)>& cleared) const;
    // Every spider is at 0.
    bool allCleared() const;

private:
    platform::Sprite* m_machine;
    platform::Node* m_hitSprite;
    platform::ParticleSystem* m_whiteDust;
    std::span<platform::Sprite* const> m_spiders;
};

}  // namespace levels
