#include "hosts/play/HeadlessRunner.hpp"

#include <utility>

namespace hosts {

HeadlessRunner::HeadlessRunner(RunOptions options) : m_player(std::move(options)) {}

int HeadlessRunner::run(std::ostream& out, std::ostream& err) {
    return m_player.run(out, err);
}

}  // namespace hosts
