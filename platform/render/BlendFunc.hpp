#pragma once
// Source and destination factors of a blend, as the game names them.
namespace platform {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    static const BlendFunc ALPHA_PREMULTIPLIED;      // (one, one minus source alpha): normal
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (source alpha, one minus source alpha)
    static const BlendFunc ADDITIVE;                 // (source alpha, one): particles
    static const BlendFunc ERASE;                    // (zero, one minus source alpha)
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One,
                                                          BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

}  // namespace platform
