/*
 * Holds the current Unity Ads listener as a plain pointer it does not own, and traces
 * initialisation and listener changes.
 */
#include "platform/android/AdPlugins.hpp"
#include "platform/core/Trace.hpp"

namespace platform {

UnityAds& UnityAds::instance() {
    static UnityAds unityAds;
    return unityAds;
}

void UnityAds::init() {
    trace().adCall("unityads", "init");
}

void UnityAds::setListener(UnityAdsListener* listener) {
    m_listener = listener;
    trace().adCall("unityads", "listen");
}

}  // namespace platform
