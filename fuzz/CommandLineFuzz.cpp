// Any words as the command line of tidyhouse (the bytes split at NUL): either options inside
// their limits, or one line saying what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/play/RunOptions.hpp"

// Cuts the input into words, passes them to parseRunOptions as argv and aborts when the answer
// breaks a rule, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMostWords = 64;
    std::vector<std::string> words{"tidyhouse"};
    std::string word;
    // The cap includes the program name, leaving 63 words for the input.
    for (std::size_t i = 0; i < size && words.size() < kMostWords; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty() && words.size() < kMostWords) words.push_back(word);
    std::vector<const char*> argv;
    // These pointers borrow from words, which must not change from here on.
    for (const auto& w : words) argv.push_back(w.c_str());
    std::string error;
    const auto options = hosts::parseRunOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const int w = options->windowWidth, h = options->windowHeight;
    // Height may reach 2.5 times the width: 400 x 1000 passes, 400 x 1001 aborts (2000 < 2002).
    if (w < 1 || h <= w || std::int64_t(w) * 5 < std::int64_t(h) * 2) std::abort();
    // The negated test catches NaN too.
    if (!(options->renderScale > 0) || options->renderScale > 8) std::abort();
    if (options->screenshotAtSeconds < 0) std::abort();
    return 0;
}
