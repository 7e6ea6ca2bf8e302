/*
 * Maps raw progress to eased progress with stateless functions, each returning 0 and 1 untouched
 * before its formula runs.
 */
#include "platform/actions/Easing.hpp"

#include <cmath>
#include <numbers>

namespace platform::easing {

double backIn(double t) {
    if (t == 0.0 || t == 1.0) return t;
    const double s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

double backOut(double t) {
    if (t == 0.0 || t == 1.0) return t;
    const double s = kBackOvershoot;
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

double backInOut(double t) {
    if (t == 0.0 || t == 1.0) return t;
    const double s = kBackInOutOvershoot;
    double u = t * 2;
    if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
    u -= 2;
    // At t = 0.75, u is -0.5 and the result about 1.1, past the end.
    return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}

double elasticInOut(double t, double period) {
    // With period 0.3 the formula alone would give about -0.00024 at 0.
    if (t == 0.0 || t == 1.0) return t;
    // A zero period would divide by zero below; 0.45 stands in.
    if (period <= 0) period = kElasticPeriod * 1.5;
    const double shift = period / 4;
    const double u = t * 2 - 1;
    const double wave = std::sin((u - shift) * 2 * std::numbers::pi / period);
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * wave;
    return std::pow(2.0, -10 * u) * wave * 0.5 + 1;
}

double sineInOut(double t) {
    if (t == 0.0 || t == 1.0) return t;
    return -0.5 * (std::cos(std::numbers::pi * t) - 1);
}

}  // namespace platform::easing
