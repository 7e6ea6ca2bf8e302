#pragma once
// What the platform reports to the host as it happens: scene changes, sounds, stored-setting
// writes, Java calls, ad calls, web pages and log lines. The headless host writes them as a
// trace; the default observer ignores everything.
#include <string>

namespace platform {

class TraceObserver {
public:
    virtual ~TraceObserver() = default;
    virtual void sceneChanged(const std::string& /*layerClass*/, int /*depth*/) {}
    virtual void transitionStarted(const std::string& /*kind*/, float /*seconds*/,
                                   const std::string& /*toLayerClass*/) {}
    virtual void music(const std::string& /*op*/, const std::string& /*name*/, bool /*loop*/) {}
    virtual void volume(const std::string& /*channel*/, float /*value*/) {}
    virtual void effect(const std::string& /*op*/, const std::string& /*name*/, bool /*loop*/,
                        unsigned /*id*/) {}
    virtual void settingBool(const std::string& /*key*/, bool /*value*/) {}
    virtual void settingInt(const std::string& /*key*/, int /*value*/) {}
    virtual void settingFloat(const std::string& /*key*/, float /*value*/) {}
    virtual void settingsFlushed() {}
    virtual void javaCall(const std::string& /*method*/, const std::string& /*signature*/,
                          bool /*found*/, const std::string& /*result*/) {}
    virtual void adCall(const std::string& /*target*/, const std::string& /*call*/) {}
    virtual void urlOpened(const std::string& /*address*/) {}
    virtual void logLine(const std::string& /*text*/) {}
    virtual void dispatchEnabled(bool /*enabled*/) {}
};

TraceObserver& trace();
void setTraceObserver(TraceObserver* observer);  // nullptr restores the silent default

}  // namespace platform
