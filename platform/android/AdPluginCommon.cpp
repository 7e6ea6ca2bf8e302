/*
 * Traces the start-up of the common ad module and does nothing else.
 */
#include "platform/android/AdPlugins.hpp"
#include "platform/core/Trace.hpp"

namespace platform {

void AdPluginCommon::init() {
    trace().adCall("common", "init");
}

}  // namespace platform
