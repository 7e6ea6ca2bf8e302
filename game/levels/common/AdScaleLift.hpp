#pragma once
// The running scene drawn at vertical scale 1 while pixels are read from or written into the
// picture under a finger (a flood fill, a capture into a render texture, a stroke): the ad
// scale squeezes the scene towards the top and would shift every point. When the lift ends the
// scene takes the stored "AdScale" again if it is below 1 (at 1 nothing is restored).
//
//   { levels::AdScaleLift lift; fill.fillFromPoint(p, colour); }   // scale 1 inside the block
namespace levels {

class AdScaleLift {
public:
    AdScaleLift();  // running scene's vertical scale 1 (nothing without a running scene)
    ~AdScaleLift();
    AdScaleLift(const AdScaleLift&) = delete;
    AdScaleLift& operator=(const AdScaleLift&) = delete;
};

// The running scene takes the stored "AdScale" when it is below 1; a stored value outside
// (0, 1] counts as 1 (logged once).
void restoreAdScale();

}  // namespace levels
