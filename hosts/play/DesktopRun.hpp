#pragma once
// One run of the game in the window: SDL set up and shut down, the window opened, then either a
// scripted run (the script player drives the game and the window shows every frame) or a
// person's run in real time (mouse and touch as fingers, Escape as the back key, focus as
// background and foreground, the activity's exit dialog as a message box).
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/play/DesktopHost.hpp"
#include "hosts/play/DesktopStandIns.hpp"
#include "hosts/play/DesktopWindow.hpp"
#include "hosts/play/GameSession.hpp"
#include "hosts/play/RunOptions.hpp"
#include "hosts/play/ScriptPlayer.hpp"
#include "platform/core/Geometry.hpp"

namespace platform {
class Compositor;
}

namespace hosts {

// The player's data folder, where the window keeps the stored settings between runs: --data,
// else ~/.local/share/tidyhouse/ ($XDG_DATA_HOME/tidyhouse/ when that is set). A store an
// earlier build kept one folder deeper ("tidyhouse/tidyhouse/") moves up once.
std::string playerDataFolder(const RunOptions& options);

class DesktopRun : public ScriptPlayer::Host {
public:
    // The driver, when given, must outlive the run.
    DesktopRun(const RunOptions& options, const DesktopDriver* driver);
    ~DesktopRun() override;

    // Exit status as runDesktop's.
    int run();

    // A scripted run: the script player sets the platform up exactly as headless does (trace,
    // fake wall clock, the activity's and ads' answers from the script, a fresh data folder
    // unless --data names one) so that the trace is the same; the window adds sound, shows
    // every frame and lets a person's mouse and keys in between frames.
    void servicesReady() override;
    bool frameDone(std::uint64_t frame) override;

private:
    void quit();
    int playScript();
    void keepPace();
    void setUp();
    void toBackground();
    void toForeground();
    void finger(Uint32 type, int id, const platform::Vec2& phone);
    int mouseFinger() const;
    int fingerId(SDL_FingerID finger, bool release);
    void handle(const SDL_Event& event);
    void loop();
    void draw();

    const RunOptions& m_options;
    const DesktopDriver* m_driver;
    DesktopWindow m_window;
    DesktopStandIns m_standIns;
    GameSession m_session;
    std::unique_ptr<platform::Compositor> m_frameBuffer;
    platform::Rect m_frameFor;  // the visible frame the buffer was made for
    float m_frameScale = 0;     // and its pixels per design unit
    std::map<SDL_FingerID, int> m_fingers;
    std::vector<int> m_swallowed;  // fingers whose press closed an ad
    std::uint64_t m_frame = 0;
    Uint64 m_lastTick = 0;
    Uint64 m_deadline = 0;  // a scripted run's next frame time, performance-counter ticks
    bool m_scripted = false;
    bool m_running = true;
    bool m_background = false;
    bool m_mouseHeld = false;
};

}  // namespace hosts
