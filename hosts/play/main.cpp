// tidyhouse: the game in a window, or headless driven by a script (see --help).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>

#include "hosts/play/HeadlessRunner.hpp"
#include "hosts/play/RunOptions.hpp"

#if TIDYHOUSE_WINDOW_HOST
#include "hosts/play/DesktopHost.hpp"
#endif

namespace {

#if TIDYHOUSE_HAS_DESKTOP
// The window lives in its own executable beside this one, so that a headless run never loads
// SDL: it takes over this process with the same command line. Returns only when it cannot.
int openWindow(char** argv) {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path window = self.parent_path() / TIDYHOUSE_WINDOW_BINARY;
    execv(window.c_str(), argv);
    std::cerr << "tidyhouse: cannot start the window (" << window.string() << ": "
              << std::strerror(errno) << "); run with --headless (see --help)\n";
    return hosts::HeadlessRunner::kExitBadInput;
}
#endif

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
#if TIDYHOUSE_WINDOW_HOST
    return runDesktop(*options);
#elif TIDYHOUSE_HAS_DESKTOP
    return openWindow(argv);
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
