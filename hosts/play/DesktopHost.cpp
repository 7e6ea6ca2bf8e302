/*
 * Each overload builds a DesktopRun for one call and returns its status; one passes a driver.
 */
#include "hosts/play/DesktopHost.hpp"

#include "hosts/play/DesktopRun.hpp"

namespace hosts {

int runDesktop(const RunOptions& options) {
    return DesktopRun(options, nullptr).run();
}

int runDesktop(const RunOptions& options, const DesktopDriver& driver) {
    return DesktopRun(options, &driver).run();
}

}  // namespace hosts
