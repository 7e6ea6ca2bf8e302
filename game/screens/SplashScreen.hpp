#pragma once
// The first scene of every run: two pictures for about four seconds, the activity's and the
// plug-ins' ads loaded on the way, then the main screen.
#include "platform/Platform.hpp"

class SplashScreen : public platform::Layer {
public:
    static constexpr float kPackageDelaySeconds = 0.1f;  // built to the activity's ad load
    static constexpr float kPluginDelaySeconds = 3.0f;   // then to the plug-ins' start
    static constexpr float kMainDelaySeconds = 1.0f;     // then to the main screen

    // A new scene holding one new splash layer; nullptr when the layer fails to build.
    static platform::Scene* createScene();

    SplashScreen() = default;
    bool init() override;
    void setPackageName();
    void CallMethod();

private:
    platform::Sprite* m_picture = nullptr;
    platform::Sprite* m_overlay = nullptr;
};
