#pragma once
// Runs the game without a window: the script player on its own, frames back to back as fast as
// the machine goes. Exit status: 0 done, 1 an expect failed or an output could not be written,
// 2 a bad script or setup, 130 and 143 stopped by SIGINT or SIGTERM.
#include <iosfwd>

#include "hosts/play/RunOptions.hpp"
#include "hosts/play/ScriptPlayer.hpp"

namespace hosts {

class HeadlessRunner {
public:
    static constexpr int kExitDone = ScriptPlayer::kExitDone;
    static constexpr int kExitExpectFailed = ScriptPlayer::kExitExpectFailed;
    static constexpr int kExitBadInput = ScriptPlayer::kExitBadInput;

    explicit HeadlessRunner(RunOptions options);

    // The whole run. The settings dump goes to out, messages to err.
    int run(std::ostream& out, std::ostream& err);

private:
    ScriptPlayer m_player;
};

}  // namespace hosts
