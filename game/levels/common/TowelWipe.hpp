#pragma once
// A towel rubbed over dust spots, one touch-moved event at a time (level 3's kitchen and the
// popup scenes of levels 3 and 4): the hit sprite, the towel and its dust particle follow the
// finger; each spot under the hit sprite that is still workable loses one step of opacity.
// The particle restarts at most once per 0.8 s and "towel rub.mp3" is gated on the hit sprite.
//
//   levels::TowelWipe wipe{m_towel, m_hitSprite, m_dustParticle, m_dustSpots};
//   touch began:  wipe.pickUp(gp, m_frame);
//   touch moved:  wipe.rub(place,
//                          [this](int n) { hideIndicator(n); },              // spot n touched
//                          [this](int n) { praise spot n; count it; });      // spot n cleared
//   touch ended:  wipe.release(towelHome, m_frame);
//
// Levels whose rub has its own gate and wear rule make one spot-wear pass per move event with
// the hit sprite where the level put it:
//
//   const levels::TowelWipe::SpotWear kRub{m_background, 0.8f, {1, 5, 10}, /*firstOnly=*/false};
//   wipe.wearSpots(kRub, [this](int n) { hideIndicator(n); }, [this](int n) { praise n; });
#include <functional>
#include <span>

#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/Wear.hpp"
#include "platform/Platform.hpp"

namespace levels {

class TowelWipe {
public:
    // A spot is worked while at least 10 opaque, one step per event, and cleared at 10.
    static constexpr OpacityWear kDust{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};
    static constexpr float kGateSeconds = 0.8f;  // about the rub sound's length

    TowelWipe(platform::Node* towel, platform::Node* hitSprite, platform::ParticleSystem* dust,
              std::span<platform::Sprite* const> spots)
        : m_towel(towel), m_hitSprite(hitSprite), m_dust(dust), m_spots(spots) {}

    // A touch began at game-layer point `gp`: a ready towel under it is picked up, and every
    // spot not yet cleared shows its round indicator (n) at once. False when nothing was picked.
    bool pickUp(platform::Vec2 gp, LevelFrame& frame) const;

    // One move event with the towel at `place`. For every spot (1-based n, in order) under the
    // hit sprite: touched(n) before it is worn, cleared(n) when this event clears it (its
    // opacity is then 0 and it stays where it is).
    void rub(platform::Vec2 place, const std::function<void(int)>& touched,
             const std::function<void(int)>& cleared) const;

    // The same as a level uses it: spot n's indicator hides as it is touched, and a cleared
    // spot gets the spot praise before `cleared(n)`.
    void rub(platform::Vec2 place, LevelFrame& frame,
             const std::function<void(int)>& cleared) const;

    // How a level's towel wears its spots in one move event.
    struct SpotWear {
        // Whose gate lets "towel rub.mp3" play (and the particle restart) at most once per
        // gateSeconds: the level's background (new touches wait meanwhile), the hit sprite or
        // the particle (they block nothing).
        platform::Node* gate = nullptr;
        float gateSeconds = kGateSeconds;
        OpacityWear wear = kDust;  // which spots are workable, and how an event wears one
        bool firstOnly = false;    // only the first workable spot under the hit sprite per event
    };

    // The towel, the hit sprite and the dust particle to `place`. follow and wearSpots take a
    // towel without a particle (nullptr): a wet towel only wipes.
    void follow(platform::Vec2 place) const;

    // One move event's spot-wear pass, the hit sprite where it is: the particle goes to it; for
    // every spot (1-based n, in order) under the hit sprite that rule.wear can work, the gate
    // plays the rub (restarting the particle when it opens), touched(n), one event of wear and
    // cleared(n) when it clears the spot (opacity 0, left where it is). With firstOnly the pass
    // ends after the first spot it worked. Returns how many spots it worked.
    int wearSpots(const SpotWear& rule, const std::function<void(int)>& touched,
                  const std::function<void(int)>& cleared) const;

    // The touch ended: a carried towel goes back to `home` and the indicators hide.
    void release(platform::Vec2 home, LevelFrame& frame) const;

private:
    platform::Node* m_towel;
    platform::Node* m_hitSprite;
    platform::ParticleSystem* m_dust;
    std::span<platform::Sprite* const> m_spots;
};

}  // namespace levels
