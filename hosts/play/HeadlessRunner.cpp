#include "hosts/play/HeadlessRunner.hpp"

#include <csignal>
#include <utility>

namespace hosts {

namespace {

void stopOnSignal(int signal) {
    ScriptPlayer::requestStop(signal);
}

}  // namespace

HeadlessRunner::HeadlessRunner(RunOptions options) : m_player(std::move(options)) {}

int HeadlessRunner::run(std::ostream& out, std::ostream& err) {
    // Ctrl-C and SIGTERM end the run after the frame under way, so that the temporary data
    // folder is removed and the line the script stopped at is named.
    struct sigaction stop = {};
    stop.sa_handler = stopOnSignal;
    sigemptyset(&stop.sa_mask);
    struct sigaction oldInterrupt = {}, oldTerminate = {};
    sigaction(SIGINT, &stop, &oldInterrupt);
    sigaction(SIGTERM, &stop, &oldTerminate);
    const int status = m_player.run(out, err);
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGTERM, &oldTerminate, nullptr);
    return status;
}

}  // namespace hosts
