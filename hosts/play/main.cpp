// tidyhouse: the game in a window, or headless driven by a script (see --help).
#include <exception>
#include <iostream>
#include <new>

#include "hosts/play/HeadlessRunner.hpp"
#include "hosts/play/RunOptions.hpp"

#if TIDYHOUSE_HAS_DESKTOP
#include "hosts/play/DesktopHost.hpp"
#endif

namespace {

int play(int argc, char** argv) {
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

}  // namespace

int main(int argc, char** argv) {
    // Nothing may end the run without a word: whatever escapes is one line and status 2.
    try {
        return play(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "tidyhouse: out of memory (a smaller --window or --render-scale may fit)\n";
    } catch (const std::exception& error) {
        std::cerr << "tidyhouse: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "tidyhouse: stopped by an unexpected error\n";
    }
    return hosts::HeadlessRunner::kExitBadInput;
}
