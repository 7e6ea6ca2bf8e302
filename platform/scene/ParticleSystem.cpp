/*
 * Emits, moves and draws short-lived textured particles described by a property-list file, or by a
 * default emitter when that file cannot be read. Initialisation fills the emitter, the limits and
 * the texture; entering the scene schedules the update. Each update emits at the set rate while
 * the system is active, then ages and moves the live particles, and may take the node out of its
 * parent once emission has stopped and the last particle is gone. Drawing only reads the particles
 * and makes one texture call for each visible one.
 */
#include "platform/scene/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "platform/core/Log.hpp"
#include "platform/device/Random.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
// More particles than this in one system is a broken file, not a wish.
constexpr unsigned kMaxParticles = 5000;
// What a particle file may ask for: speeds, offsets, angles and colours within a million,
// sizes within 10000 design units, times within a day, blend factors as GL constants.
constexpr float kMaxMagnitude = 1e6f;
constexpr float kMaxParticleSize = 1e4f;
constexpr float kMaxSeconds = 86400;
constexpr float kMaxBlendConstant = 0xffff;
// The default emitter stands in for praise bursts and dust puffs: a short burst (about ten
// particles at its 20 a second), after which the live ones fade out where they are.
constexpr float kDefaultBurstSeconds = 0.5f;

// -1 .. 1 from the shared engine, so runs repeat.
float spread() {
    return randomReal(-1.0f, 1.0f);
}

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Any constant not listed gives nullopt, on which readFile keeps the emitter's default blend pair.
std::optional<BlendFactor> blendFactor(int glConstant) {
    switch (glConstant) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 0x0302:
            return BlendFactor::SrcAlpha;
        case 0x0303:
            return BlendFactor::OneMinusSrcAlpha;
        case 0x0304:
            return BlendFactor::DstAlpha;
        case 0x0305:
            return BlendFactor::OneMinusDstAlpha;
        default:
            return std::nullopt;
    }
}

// The <dict> of a property list as key -> text of its value element.
std::map<std::string, std::string> readDict(const pugi::xml_node& dict) {
    std::map<std::string, std::string> values;
    // Takes the node right after each key as its value, so keys and values must alternate. A
    // repeated key overwrites the earlier value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        // Booleans carry their value in the element's name and have no text to read.
        if (type == "true" || type == "false") {
            values[key.text().get()] = type == "true" ? "1" : "0";
        } else {
            values[key.text().get()] = value.text().get();
        }
    }
    return values;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistName) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistName)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// A missing or unreadable file is not a failure: the default emitter takes over, and false comes
// back only when Node::init fails.
bool ParticleSystem::initWithFile(const std::string& plistName) {
    if (!Node::init()) return false;
    m_fileName = plistName;
    // Defaults go in before the read. readFile assigns the members only after its last early
    // return, so a failed read leaves these values whole.
    m_emitter = Emitter{};
    m_emissionRate = 20;
    m_totalParticles = 30;
    m_duration = kDefaultBurstSeconds;
    const std::optional<std::string> path = Resources::instance().find(plistName);
    m_fromFile = path && readFile(*path);
    // Levels make the same emitter again and again: one line per file is enough (forgotten
    // with the other missing-resource notes when the texture cache is reset).
    if (!m_fromFile && PlaceholderArt::announceOnce("particles:" + plistName)) {
        log("ParticleSystem: %s %s; using the default emitter", plistName.c_str(),
            path ? "is not a readable particle file" : "not found");
    }
    // Has to follow readFile, which may have changed the texture name.
    m_texture.reset(TextureCache::instance().addImage(m_emitter.textureName));
    // The update stops emitting at m_totalParticles, so one allocation covers the limit set here.
    m_particles.reserve(m_totalParticles);
    return true;
}

bool ParticleSystem::readFile(const std::string& path) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) return false;
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) return false;
    const std::map<std::string, std::string> values = readDict(dict);
    if (values.empty()) return false;
    // Every number is checked against a range before it is used or cast: a value outside it
    // (1e30 as a blend factor, a size of a billion) gets the default and one log line.
    const auto number = [&](const char* key, float fallback, float least, float most) {
        const auto it = values.find(key);
        if (it == values.end()) return fallback;
        char* end = nullptr;
        const float v = std::strtof(it->second.c_str(), &end);
        // Text with no leading number, such as "abc", falls back without a log line, while "12px"
        // is read as 12.
        if (end == it->second.c_str()) return fallback;
        // strtof also accepts "nan" and "inf" and overflows to infinity; all of these fail here
        // and are reported as out of range.
        if (std::isfinite(v) && v >= least && v <= most) return v;
        if (PlaceholderArt::announceOnce("particles:" + m_fileName + ":" + key))
            log("ParticleSystem: %s: %s %s is out of range (%g to %g); using %g",
                m_fileName.c_str(), key, it->second.c_str(), double(least), double(most),
                double(fallback));
        return fallback;
    };
    const auto anyNumber = [&](const char* key, float fallback) {
        return number(key, fallback, -kMaxMagnitude, kMaxMagnitude);
    };
    Emitter e;
    // Negative values lie inside the accepted range, so a lifespan of -2 quietly becomes 0 and is
    // not logged.
    e.life = std::max(0.0f, number("particleLifespan", e.life, -kMaxSeconds, kMaxSeconds));
    e.lifeVar = std::fabs(number("particleLifespanVariance", e.lifeVar, -kMaxSeconds, kMaxSeconds));
    e.speed = anyNumber("speed", e.speed);
    e.speedVar = anyNumber("speedVariance", e.speedVar);
    e.angle = anyNumber("angle", e.angle);
    e.angleVar = anyNumber("angleVariance", e.angleVar);
    e.gravity = Vec2(anyNumber("gravityx", e.gravity.x), anyNumber("gravityy", e.gravity.y));
    e.sourceVar = Vec2(anyNumber("sourcePositionVariancex", e.sourceVar.x),
                       anyNumber("sourcePositionVariancey", e.sourceVar.y));
    e.startColor = Color4F{anyNumber("startColorRed", 1), anyNumber("startColorGreen", 1),
                           anyNumber("startColorBlue", 1), anyNumber("startColorAlpha", 1)};
    e.startColorVar =
        Color4F{anyNumber("startColorVarianceRed", 0), anyNumber("startColorVarianceGreen", 0),
                anyNumber("startColorVarianceBlue", 0), anyNumber("startColorVarianceAlpha", 0)};
    e.endColor = Color4F{anyNumber("finishColorRed", 1), anyNumber("finishColorGreen", 1),
                         anyNumber("finishColorBlue", 1), anyNumber("finishColorAlpha", 0)};
    e.endColorVar =
        Color4F{anyNumber("finishColorVarianceRed", 0), anyNumber("finishColorVarianceGreen", 0),
                anyNumber("finishColorVarianceBlue", 0), anyNumber("finishColorVarianceAlpha", 0)};
    e.startSize = std::max(
        0.0f, number("startParticleSize", e.startSize, -kMaxParticleSize, kMaxParticleSize));
    e.startSizeVar =
        number("startParticleSizeVariance", e.startSizeVar, -kMaxParticleSize, kMaxParticleSize);
    // -1 keeps the start size.
    const float end = number("finishParticleSize", e.endSize, -kMaxParticleSize, kMaxParticleSize);
    // Folds each negative size into the one marker that emitOne tests, so -5 also means no change
    // of size.
    e.endSize = end < 0 ? -1 : end;
    e.endSizeVar =
        number("finishParticleSizeVariance", e.endSizeVar, -kMaxParticleSize, kMaxParticleSize);
    if (const auto it = values.find("textureFileName"); it != values.end() && !it->second.empty()) {
        // The picture must come from the resources: a file may not name one elsewhere.
        if (Resources::isContainedName(it->second)) {
            e.textureName = it->second;
        } else {
            if (PlaceholderArt::announceOnce("particles:" + m_fileName + ":textureFileName"))
                log("ParticleSystem: %s: textureFileName %s leaves the resources folder; using "
                    "%s",
                    m_fileName.c_str(), it->second.c_str(), e.textureName.c_str());
        }
    }
    // The fallback 770 is 0x0302, so a file without blend keys gets SrcAlpha and One, which adds
    // light.
    const std::optional<BlendFactor> src =
        blendFactor(int(number("blendFuncSource", 770, 0, kMaxBlendConstant)));
    const std::optional<BlendFactor> dst =
        blendFactor(int(number("blendFuncDestination", 1, 0, kMaxBlendConstant)));
    // Both factors must be known. One unknown factor discards the other too, rather than mixing it
    // with a default.
    if (src && dst) e.blend = BlendFunc{*src, *dst};

    const float maxParticles = number("maxParticles", 50, 0, float(kMaxParticles));
    // The fraction is cut off, so 30.9 gives 30. A limit of 0 is accepted and means that nothing
    // is emitted.
    m_totalParticles = unsigned(maxParticles);
    m_duration = number("duration", -1, -kMaxSeconds, kMaxSeconds);
    // Any negative duration means endless emission, as update ends it only for durations of 0 or
    // more.
    if (m_duration < 0) m_duration = -1;
    const float rate = number("emissionRate", -1, -kMaxMagnitude, kMaxMagnitude);
    // Without a usable rate, the limit is spread over one lifespan: 50 particles living 2 s give
    // 25 a second, which keeps the system about full. A lifespan of 0 gives rate 0 and avoids the
    // division.
    m_emissionRate = rate >= 0 ? rate : (e.life > 0 ? float(m_totalParticles) / e.life : 0);
    m_emitter = e;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Comes after Node::onEnter, which marks the node as running and not paused; scheduled
    // earlier, the update would start paused. It is scheduled on each entry because a cleanup in
    // between drops it.
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Ends emission only: live particles stay and update goes on ageing them, whereas resetSystem
// discards them and starts over.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

unsigned ParticleSystem::getParticleCount() const {
    return unsigned(m_particles.size());
}

void ParticleSystem::emitOne() {
    const Emitter& e = m_emitter;
    Particle p;
    // The floor keeps the divisions by p.life below finite, even for a lifespan of 0 or a large
    // negative variation.
    p.life = std::max(0.05f, e.life + e.lifeVar * spread());
    const Vec2 offset(e.sourceVar.x * spread(), e.sourceVar.y * spread());
    // Free particles are fixed in the world at birth, so a node that moves on leaves them behind.
    // Their velocity is not transformed, so the node's rotation does not turn their direction.
    p.position = m_positionType == PositionType::Free ? convertToWorldSpace(offset) : offset;
    // Counter-clockwise from the x axis, unlike node rotation: 90 degrees sends a particle up the
    // y axis.
    const float angle = (e.angle + e.angleVar * spread()) * kPi / 180;
    const float speed = e.speed + e.speedVar * spread();
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    const auto colour = [](const Color4F& base, const Color4F& var) {
        return Color4F{clampUnit(base.r + var.r * spread()), clampUnit(base.g + var.g * spread()),
                       clampUnit(base.b + var.b * spread()), clampUnit(base.a + var.a * spread())};
    };
    p.color = colour(e.startColor, e.startColorVar);
    const Color4F end = colour(e.endColor, e.endColorVar);
    // Change per second, so that the end colour is reached as life runs out: alpha going from 1 to
    // 0 over 2 s gives -0.5.
    p.colorDelta = Color4F{(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life,
                           (end.b - p.color.b) / p.life, (end.a - p.color.a) / p.life};
    p.size = std::max(0.0f, e.startSize + e.startSizeVar * spread());
    const float endSize =
        e.endSize < 0 ? p.size : std::max(0.0f, e.endSize + e.endSizeVar * spread());
    p.sizeDelta = (endSize - p.size) / p.life;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    if (m_active && m_emissionRate > 0) {
        const float interval = 1 / m_emissionRate;
        m_emitCounter += dt;
        // Time left over carries into the next frame. At 20 a second the interval is 0.05 s, so a
        // step of 0.12 s emits two particles and keeps about 0.02 s.
        while (m_particles.size() < m_totalParticles && m_emitCounter > interval) {
            emitOne();
            m_emitCounter -= interval;
        }
        // A full system does not save up emissions for later.
        if (m_particles.size() >= m_totalParticles) m_emitCounter = 0;
        m_elapsed += dt;
        // Checked after emitting, so a duration of 0 still lets the first step emit what its time
        // allows.
        if (m_duration >= 0 && m_elapsed >= m_duration) stopSystem();
    }
    // Particles emitted just above are included and age by the full step at once.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            m_particles[i] = m_particles.back();  // order does not matter for additive light
            m_particles.pop_back();
            // The index stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        // Velocity changes before position, so gravity already affects the movement of this same
        // step.
        p.velocity += m_emitter.gravity * dt;
        p.position += p.velocity * dt;
        p.color.r += p.colorDelta.r * dt, p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt, p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        ++i;
    }
    // Has to stay last: the removal may drop the final reference to this system, after which no
    // member may be touched.
    if (!m_active && m_particles.empty() && m_autoRemove && m_parent) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_particles.empty()) return;
    const float tw = float(m_texture->getPixelsWide()), th = float(m_texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // Free particles were stored in the world; the others move with the node.
    const AffineTransform toWorld =
        m_positionType == PositionType::Free ? AffineTransform::identity() : nodeToWorld;
    for (const Particle& p : m_particles) {
        if (p.size <= 0) continue;
        const float alpha = clampUnit(p.color.a) * float(m_opacity);
        // Such an alpha would round to opacity 0, so the draw call is spared.
        if (alpha < 0.5f) continue;
        // A square of the particle's size centred on it, texel y downwards.
        const float scale = p.size / std::max(tw, th);
        // The longer side gets the particle's size. A 64 x 32 texture at size 16 has scale 0.25,
        // so texel (0, 0) lands 8 left of and 4 above the position, and texel (64, 32) lands 8
        // right and 4 below.
        const AffineTransform texelToLocal{
            scale, 0, 0, -scale, p.position.x - tw * scale / 2, p.position.y + th * scale / 2};
        // Clamped because the per-step colour changes can carry a channel slightly past 0 or 1,
        // which would wrap in a byte.
        const auto byte = [](float v) { return std::uint8_t(std::lround(clampUnit(v) * 255)); };
        DrawStyle style;
        style.opacity = std::uint8_t(std::lround(alpha));
        style.tint = Color3B{byte(p.color.r), byte(p.color.g), byte(p.color.b)};
        style.blend = m_emitter.blend;
        renderer.drawTexture(*m_texture, toWorld.concat(texelToLocal), style);
    }
}

}  // namespace platform
