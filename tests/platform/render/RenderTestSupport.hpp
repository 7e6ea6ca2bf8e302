#pragma once
// Small pictures and frames for pixel tests: textures from lists of straight colours and
// comparisons with a tolerance of rounding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/Texture2D.hpp"

namespace rendertest {

inline constexpr platform::Color4B kRed{255, 0, 0, 255};
inline constexpr platform::Color4B kGreen{0, 255, 0, 255};
inline constexpr platform::Color4B kBlue{0, 0, 255, 255};
inline constexpr platform::Color4B kWhite{255, 255, 255, 255};
inline constexpr platform::Color4B kBlack{0, 0, 0, 255};
inline constexpr platform::Color4B kNone{0, 0, 0, 0};

// A texture of width x height straight pixels, rows from the top; autoreleased.
inline platform::Texture2D* makeTexture(int width, int height,
                                        const std::vector<platform::Color4B>& pixels) {
    std::vector<std::uint8_t> rgba;
    for (const platform::Color4B& c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    auto* texture = new platform::Texture2D();
    texture->initWithData(rgba.data(), width, height);
    texture->autorelease();
    return texture;
}

inline platform::Texture2D* solidTexture(int width, int height, platform::Color4B color) {
    return makeTexture(width, height,
                       std::vector<platform::Color4B>(std::size_t(width * height), color));
}

inline ::testing::AssertionResult near(const platform::Color4B& actual,
                                       const platform::Color4B& expected, int tolerance = 1) {
    const auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g)
               << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Rows of the frame, top first, as text: '.' transparent or black, 'R', 'G', 'B', 'W' for
// the pure colours, '?' otherwise. Good for small expected pictures.
inline std::vector<std::string> picture(const platform::Compositor& frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < frame.height(); ++y) {
        std::string row;
        for (int x = 0; x < frame.width(); ++x) {
            const platform::Color4B c = frame.pixelAt(x, y);
            if (c.a == 0 || (c.r == 0 && c.g == 0 && c.b == 0)) {
                row += '.';
            } else if (c == kRed) {
                row += 'R';
            } else if (c == kGreen) {
                row += 'G';
            } else if (c == kBlue) {
                row += 'B';
            } else if (c == kWhite) {
                row += 'W';
            } else {
                row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Test names from a case's name field, spaces and dashes made underscores.
template <class Info = void>
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (ch == ' ' || ch == '-') ch = '_';
        }
        return name;
    }
};
template <class Info = void>
inline constexpr CaseName<Info> caseName{};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("tidyhouse-render-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace rendertest
