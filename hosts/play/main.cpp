// tidyhouse: the game in a window, or headless driven by a script (see --help).
#include <iostream>

#include "hosts/play/HeadlessRunner.hpp"
#include "hosts/play/RunOptions.hpp"

#if TIDYHOUSE_HAS_DESKTOP
#include "hosts/play/DesktopHost.hpp"
#endif

int main(int argc, char** argv) {
    std::string error;
    const auto options = hosts::parseRunOptions(argc, argv, error);
    if (!options) {
        std::cerr << "tidyhouse: " << error << "\n";
        return hosts::HeadlessRunner::kExitBadInput;
    }
    if (options->help) {
        std::cout << hosts::runUsage();
        return hosts::HeadlessRunner::kExitDone;
    }
    if (options->headless) {
        hosts::HeadlessRunner runner(*options);
        return runner.run(std::cout, std::cerr);
    }
#if TIDYHOUSE_HAS_DESKTOP
    return runDesktop(*options);
#else
    std::cerr << "tidyhouse: the window is not built yet; run with --headless (see --help)\n";
    return hosts::HeadlessRunner::kExitBadInput;
#endif
}
