/*
 * Gives one shared texture for each picture name, loaded from its PNG file or, failing that, drawn
 * as a placeholder. addImage stores both sorts under the name, so a file that appears later is not
 * noticed until the entry is removed. The cache holds a reference to each texture and returns
 * plain pointers; a caller that keeps one past a removal must hold its own reference.
 */
#include "platform/render/TextureCache.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Resources.hpp"

namespace platform {

namespace {

// The same words the table's kind column uses, so a log line can be copied into a row.
const char* kindName(PlaceholderKind kind) {
    switch (kind) {
        case PlaceholderKind::Box:
            return "box";
        case PlaceholderKind::Dim:
            return "dim";
        case PlaceholderKind::Clear:
            return "clear";
        case PlaceholderKind::Brush:
            return "brush";
        case PlaceholderKind::LineArt:
            return "lineart";
        case PlaceholderKind::Outline:
            return "outline";
    }
    return "box";
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (const auto it = m_textures.find(name); it != m_textures.end()) return it->second.get();

    RefPtr<Texture2D> texture;
    std::string why = "missing";
    if (const std::optional<std::string> path = Resources::instance().find(name)) {
        Image image;
        std::string error;
        if (image.loadPngFile(*path, error)) {
            auto* loaded = new Texture2D();
            if (loaded->initWithImage(&image)) texture.reset(loaded);
            // RefPtr holds its own reference, so the one from new is given up here; when the
            // upload failed, this frees the texture.
            loaded->release();
        } else {
            why = "unreadable: " + error;
        }
    }
    if (!texture) {
        const PictureInfo info = Resources::instance().pictureInfo(name);
        const std::vector<std::uint8_t> rgba = PlaceholderArt::draw(name, info);
        auto* drawn = new Texture2D();
        drawn->initWithData(rgba.data(), info.width, info.height);
        drawn->setPlaceholder(true);
        texture.reset(drawn);
        drawn->release();
        // The record of announced names is separate from the cache, so a placeholder removed and
        // drawn again is not logged twice.
        if (PlaceholderArt::announceOnce(name)) {
            log("TextureCache: picture \"%s\" %s, drawing a %dx%d %s placeholder%s", name.c_str(),
                why.c_str(), info.width, info.height, kindName(info.kind),
                Resources::instance().hasPictureRow(name) ? ""
                                                          : " (no row in assets/pictures.tsv)");
        }
    }
    texture->setKey(name);
    m_textures[name] = texture;
    return texture.get();
}

// Never loads or draws: a name that was not added gives null.
Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

// Textures referenced elsewhere live on, but the next addImage for their name makes a new one.
void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::reset() {
    m_textures.clear();
    PlaceholderArt::forgetAnnounced();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->referenceCount() == 1) {
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
