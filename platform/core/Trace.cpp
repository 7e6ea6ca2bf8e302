/*
 * Holds the observer that receives platform events, without owning it, and falls back to a silent
 * one when none is set.
 */
#include "platform/core/Trace.hpp"

namespace platform {

namespace {

TraceObserver& silentObserver() {
    static TraceObserver silent;
    return silent;
}

TraceObserver* g_observer = nullptr;

}  // namespace

TraceObserver& trace() {
    return g_observer ? *g_observer : silentObserver();
}

void setTraceObserver(TraceObserver* observer) {
    g_observer = observer;
}

}  // namespace platform
