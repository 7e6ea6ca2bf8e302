/*
 * Answers ad calls from state held in one shared object and records them through trace().
 * Availability and banner height are whatever setAvailable and setBannerHeight last stored, and
 * deliver passes an ad event on to the listener. Calls such as show and hide leave a trace entry
 * and change no state.
 */
#include "platform/android/AdPlugins.hpp"
#include "platform/core/Trace.hpp"

namespace platform {

namespace {

constexpr const char* kModule = "admob";

const char* callbackName(AdCallback callback) {
    switch (callback) {
        case AdCallback::Received:
            return "received";
        case AdCallback::Failed:
            return "failed";
        case AdCallback::Present:
            return "present";
        case AdCallback::Dismiss:
            return "dismiss";
        case AdCallback::WillDismiss:
            return "willdismiss";
    }
    return "";
}

}  // namespace

AdMob& AdMob::instance() {
    static AdMob admob;
    return admob;
}

void AdMob::init() {
    trace().adCall(kModule, "init");
}

void AdMob::setListener(AdMobListener* listener) {
    // The raw pointer is kept for deliver, so the listener must stay alive until it is replaced or
    // reset is called.
    m_listener = listener;
    trace().adCall(kModule, "listen");
}

void AdMob::cache(const std::string& unit) {
    trace().adCall(unit, "cache");
}

bool AdMob::isAvailable(const std::string& unit) {
    trace().adCall(unit, "available");
    // A unit stays available until setAvailable or reset removes it; showing it does not use it
    // up.
    return m_available.count(unit) != 0;
}

void AdMob::show(const std::string& unit) {
    trace().adCall(unit, "show");
}

void AdMob::hide(const std::string& unit) {
    trace().adCall(unit, "hide");
}

int AdMob::getCurrBannerHeightInPixels(const std::string& unit) {
    trace().adCall(unit, "banner-height");
    // The same height is returned whichever unit is asked for.
    return m_bannerHeight;
}

void AdMob::setAvailable(const std::string& unit, bool available) {
    if (available)
        m_available.insert(unit);
    else
        m_available.erase(unit);
}

void AdMob::setBannerHeight(int pixels) {
    // A negative height is stored as 0.
    m_bannerHeight = pixels < 0 ? 0 : pixels;
}

bool AdMob::deliver(const std::string& unit, AdCallback callback) {
    // Traced before the listener check, so an event is recorded even when nobody receives it and
    // the result is false.
    trace().adCall(unit, callbackName(callback));
    if (!m_listener) return false;
    switch (callback) {
        case AdCallback::Received:
            m_listener->adViewDidReceiveAd(unit);
            break;
        case AdCallback::Failed:
            m_listener->adViewDidFailToReceiveAdWithError(unit, "no fill");
            break;
        case AdCallback::Present:
            m_listener->adViewWillPresentScreen(unit);
            break;
        case AdCallback::Dismiss:
            m_listener->adViewDidDismissScreen(unit);
            break;
        case AdCallback::WillDismiss:
            m_listener->adViewWillDismissScreen(unit);
            break;
    }
    return true;
}

void AdMob::reset() {
    // From here on deliver returns false until a listener is set again.
    m_listener = nullptr;
    m_available.clear();
    m_bannerHeight = 0;
}

}  // namespace platform
