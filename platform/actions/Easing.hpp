#pragma once
// Easing curves: progress 0..1 in, eased progress out; each gives exactly 0 at 0 and 1 at 1.
namespace platform::easing {

inline constexpr double kBackOvershoot = 1.70158;
// The in-out curve overshoots further on each half.
inline constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
inline constexpr double kElasticPeriod = 0.3;

double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticInOut(double t, double period);
double sineInOut(double t);

}  // namespace platform::easing
