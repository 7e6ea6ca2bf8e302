#pragma once
// The application object: fixes the screen layout once at launch, writes the first-run
// defaults of the stored settings, restores music and sound, and runs the splash screen.
// Exactly one exists at a time; the start hook owns it.
#include "platform/director/Application.hpp"

class GameApplication : public platform::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Music or sound on (any value but 0) or off: the global, the stored key (flushed) and the
    // volume (music 0.03 or 0, effects 1 or 0).
    static void setMusicStatus(float on);
    static void setSoundStatus(float on);
};
