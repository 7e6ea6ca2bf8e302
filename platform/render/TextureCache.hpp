#pragma once
// Textures by picture name. A missing or broken picture yields a placeholder texture of the
// size (and kind) that assets/pictures.tsv gives for its name or %d family.
#include <map>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/render/Texture2D.hpp"

namespace platform {

class TextureCache {
public:
    static TextureCache& instance();
    Texture2D* addImage(const std::string& name);  // never null
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeAllTextures();     // the cache lets go; textures still drawn stay alive
    void removeUnusedTextures();  // drops those only the cache holds
    std::size_t size() const { return m_textures.size(); }
    // Tests: empties the cache and forgets which missing pictures were already logged.
    void reset();

private:
    std::map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace platform
