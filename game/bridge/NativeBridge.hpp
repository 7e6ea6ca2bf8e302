#pragma once
// Small services around the engine: stored settings that reach the disk at once, the ad scale
// (the running scene squeezed vertically to leave room for a bottom banner), muting around a
// full-screen ad, and the static Java calls to the activity (all to AppActivityClassName1; a
// method the activity lacks is skipped and a boolean answer counts as false).
//
// One instance, made on first use and kept until the process ends; it is never initialised
// as a layer nor added to a scene.
#include <cstdint>
#include <string>

#include "platform/scene/Layer.hpp"

class NativeBridge : public platform::Layer {
public:
    static NativeBridge* getInstance();

    // Each write is followed by a flush.
    void SetUserDefaultInt(const std::string& key, std::int32_t value);
    void SetUserDefaultBool(const std::string& key, bool value);
    void SetUserDefaultFloat(const std::string& key, float value);
    bool GetUserDefaultBool(const std::string& key);  // false when missing

    // Stores the ad scale and squeezes the running scene to (1, scale) in 1 s; the same value
    // again only logs. tag appears only in the log line.
    void GameAdsScaleSet(float scale, int tag);
    // The running scene scales in 1 s to (1, stored "AdScale").
    void resetGameAdsScale();
    void SoundOff();  // music and effects to 0 while a full-screen ad covers the game
    void SoundOn();   // back to 0.03 and 1, only when music is on

    // Static Java calls on the activity; false when the method is missing.
    static bool callJavaVoid(const char* method);
    static bool callJavaVoidInt(const char* method, int argument);
    static bool callJavaBoolean(const char* method);

    // The activity's network test: true only when "NetworkisConnected" is there and says so.
    static bool isNetworkConnected();

    static constexpr float kScaleSeconds = 1.0f;

private:
    NativeBridge() = default;
};
