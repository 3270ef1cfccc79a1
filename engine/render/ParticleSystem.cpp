/*
 * Simulates and draws short-lived particles around a node. Settings arrive through the setters, or
 * from a property list that applySettings maps onto those setters by key. While the node is
 * entered, a scheduled callback runs update, which emits through emitOne, checks the duration,
 * drops dead particles and moves the rest; draw then turns each survivor into a quad. Each
 * particle gets its random start values and per-second steps at birth, so later changes to the
 * life, size or colour settings affect new particles only, while gravity acts on all live ones.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr const char* kUpdateKey = "particleSystemUpdate";
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.f;
constexpr float kChannelMax = 255.f;
constexpr std::size_t kColorChannels = 4;
constexpr std::size_t kVectorComponents = 2;

using FloatSetter = void (ParticleSystem::*)(float);
using ColorSetter = void (ParticleSystem::*)(Color4F);
using VectorSetter = void (ParticleSystem::*)(Vec2);

// Ties a property list key to the setter that receives its value, so a further number setting
// needs just another row in the table.
struct FloatSetting {
    std::string_view key;
    FloatSetter set;
};
constexpr FloatSetting kFloatSettings[] = {
    {"duration", &ParticleSystem::setDuration},   {"emissionRate", &ParticleSystem::setEmissionRate},
    {"life", &ParticleSystem::setLife},           {"lifeVar", &ParticleSystem::setLifeVar},
    {"startSize", &ParticleSystem::setStartSize}, {"startSizeVar", &ParticleSystem::setStartSizeVar},
    {"endSize", &ParticleSystem::setEndSize},     {"endSizeVar", &ParticleSystem::setEndSizeVar},
    {"startSpin", &ParticleSystem::setStartSpin}, {"startSpinVar", &ParticleSystem::setStartSpinVar},
    {"endSpin", &ParticleSystem::setEndSpin},     {"endSpinVar", &ParticleSystem::setEndSpinVar},
    {"angle", &ParticleSystem::setAngle},         {"angleVar", &ParticleSystem::setAngleVar},
    {"speed", &ParticleSystem::setSpeed},         {"speedVar", &ParticleSystem::setSpeedVar},
};

struct ColorSetting {
    std::string_view key;
    ColorSetter set;
};
constexpr ColorSetting kColorSettings[] = {
    {"startColor", &ParticleSystem::setStartColor},
    {"startColorVar", &ParticleSystem::setStartColorVar},
    {"endColor", &ParticleSystem::setEndColor},
    {"endColorVar", &ParticleSystem::setEndColorVar},
};

struct VectorSetting {
    std::string_view key;
    VectorSetter set;
};
constexpr VectorSetting kVectorSettings[] = {{"posVar", &ParticleSystem::setPosVar},
                                             {"gravity", &ParticleSystem::setGravity}};

struct BlendName {
    std::string_view name;
    BlendMode mode;
};
constexpr BlendName kBlendModes[] = {
    {"alpha", BlendMode::Alpha}, {"premultiplied", BlendMode::Premultiplied}, {"additive", BlendMode::Additive}};

// The count must match exactly: a colour given as [1, 0, 0] is refused because it lacks alpha.
// This check is what lets the callers read at(0) up to at(count - 1) as numbers.
bool isNumberList(const DataValue& value, std::size_t count) {
    if (!value.isList() || value.asList().size() != count) return false;
    for (const auto& item : value.asList())
        if (!item.isNumber()) return false;
    return true;
}

// The views need not end in a null character, so each is printed with an explicit length, which
// printf-style formats expect as an int.
void logBadSetting(std::string_view file, std::string_view key, const char* expected) {
    Log::error(kTag, "\"%.*s\": \"%.*s\" must be %s; the default is kept", static_cast<int>(file.size()), file.data(),
               static_cast<int>(key.size()), key.data(), expected);
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    auto* system = new ParticleSystem();
    system->autorelease();
    system->totalParticles_ = totalParticles;
    return system;
}

ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    if (!FileSystem::instance().resourceExists(plistFile)) {
        Log::error(kTag, "particle file \"%.*s\" not found", static_cast<int>(plistFile.size()), plistFile.data());
        return nullptr;
    }
    // The default capacity holds only until applySettings finds a "totalParticles" entry.
    ParticleSystem* system = createWithTotalParticles(kDefaultTotalParticles);
    system->applySettings(plist::readResource(plistFile), plistFile);
    return system;
}

// A null value is passed over without a log line and leaves the current setting alone, so a list
// may name just the settings it wants to change. A value of the wrong type is logged and does not
// stop the remaining keys from being applied.
void ParticleSystem::applySettings(const DataMap& settings, std::string_view nameForLog) {
    for (const auto& [key, set] : kFloatSettings) {
        const DataValue& value = settings.get(key);
        if (value.isNumber())
            (this->*set)(static_cast<float>(value.asFloat()));
        else if (!value.isNull())
            logBadSetting(nameForLog, key, "a number");
    }
    for (const auto& [key, set] : kColorSettings) {
        const DataValue& value = settings.get(key);
        if (isNumberList(value, kColorChannels))
            (this->*set)(Color4F{static_cast<float>(value.at(0).asFloat()), static_cast<float>(value.at(1).asFloat()),
                                 static_cast<float>(value.at(2).asFloat()), static_cast<float>(value.at(3).asFloat())});
        else if (!value.isNull())
            logBadSetting(nameForLog, key, "[r, g, b, a]");
    }
    for (const auto& [key, set] : kVectorSettings) {
        const DataValue& value = settings.get(key);
        if (isNumberList(value, kVectorComponents))
            (this->*set)(Vec2(static_cast<float>(value.at(0).asFloat()), static_cast<float>(value.at(1).asFloat())));
        else if (!value.isNull())
            logBadSetting(nameForLog, key, "[x, y]");
    }
    if (const DataValue& total = settings.get("totalParticles"); total.isNumber())
        totalParticles_ = total.asInt();
    else if (!total.isNull())
        logBadSetting(nameForLog, "totalParticles", "a number");
    if (const DataValue& blend = settings.get("blendMode"); !blend.isNull()) {
        bool known = false;
        for (const auto& entry : kBlendModes) {
            if (blend.asString() == entry.name) {
                blendMode_ = entry.mode;
                known = true;
            }
        }
        if (!known) logBadSetting(nameForLog, "blendMode", "\"alpha\", \"premultiplied\" or \"additive\"");
    }
    if (const DataValue& texture = settings.get("texture"); texture.isString())
        texture_ = TextureCache::instance().texture(texture.asString());
}

// Puts back the running state but none of the settings. It is also the way to start again after
// stopSystem or an expired duration.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.f;
}

// Picks evenly around base: a life of 2 with a variance of 0.5 gives 1.5 to 2.5. Results can fall
// below zero when the variance exceeds the base, so callers clamp where that matters.
float ParticleSystem::spread(float base, float variance) {
    std::uniform_real_distribution<float> minusOneToOne(-1.f, 1.f);
    return base + variance * minusOneToOne(random_);
}

// Each channel gets its own random number, so the hue can vary as well as the brightness.
Color4F ParticleSystem::spread(Color4F base, Color4F variance) {
    return {spread(base.r, variance.r), spread(base.g, variance.g), spread(base.b, variance.b),
            spread(base.a, variance.a)};
}

void ParticleSystem::emitOne() {
    Particle particle{};
    particle.timeLeft = std::max(0.f, spread(life_, lifeVar_));
    // Positions are relative to the node, so live particles follow it when it moves.
    particle.position = Vec2(spread(0.f, posVar_.x), spread(0.f, posVar_.y));
    const float angle = spread(angle_, angleVar_) * kDegreesToRadians;
    const float speed = spread(speed_, speedVar_);
    // An angle of 0 points along +x and 90 along +y.
    particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    particle.color = spread(startColor_, startColorVar_);
    const Color4F end = spread(endColor_, endColorVar_);
    // Keeps the divisions below from dividing by zero when the life came out as 0. The steps are
    // changes per second: a size going from 10 to 30 over 2 seconds gets a step of 10.
    const float life = std::max(particle.timeLeft, std::numeric_limits<float>::epsilon());
    particle.colorStep = {(end.r - particle.color.r) / life, (end.g - particle.color.g) / life,
                          (end.b - particle.color.b) / life, (end.a - particle.color.a) / life};
    particle.size = std::max(0.f, spread(startSize_, startSizeVar_));
    particle.sizeStep = (std::max(0.f, spread(endSize_, endSizeVar_)) - particle.size) / life;
    particle.rotation = spread(startSpin_, startSpinVar_);
    particle.rotationStep = (spread(endSpin_, endSpinVar_) - particle.rotation) / life;
    particles_.push_back(particle);
}

void ParticleSystem::update(float dt) {
    if (active_ || !particles_.empty()) redrawIfShown();
    if (active_ && emissionRate_ > 0.f) {
        // Carries fractions of a particle from frame to frame. At 50 per second and a dt of 0.016
        // the counter reaches 0.8, then 1.6, which emits one particle and leaves 0.6.
        emitCounter_ += dt * emissionRate_;
        // A negative total is raised to 0 first, since the cast would otherwise turn it into a
        // huge limit.
        while (emitCounter_ >= 1.f && particles_.size() < static_cast<std::size_t>(std::max(0, totalParticles_))) {
            emitOne();
            emitCounter_ -= 1.f;
        }
        // The counter can only exceed 1 here when the system is full. Capping it prevents a burst
        // of saved-up particles once room appears.
        emitCounter_ = std::min(emitCounter_, 1.f);
    }
    // Runs after emission, so the frame that passes the duration still emits its share. A duration
    // of 0 therefore emits during one update and then stops.
    if (active_) {
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
    }
    // Particles born in this update age by dt as well; one with a life of 0 is removed here before
    // it is ever drawn.
    std::erase_if(particles_, [dt](Particle& p) {
        p.timeLeft -= dt;
        return p.timeLeft <= 0.f;
    });
    for (auto& p : particles_) {
        // Velocity changes before position, so gravity already affects this frame's movement.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt, p.color.b + p.colorStep.b * dt,
                   p.color.a + p.colorStep.a * dt};
        p.size = std::max(0.f, p.size + p.sizeStep * dt);
        p.rotation += p.rotationStep * dt;
    }
    // Stays last because leaving the parent may release the final reference to this object, after
    // which no member may be touched.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The callback captures this, so onExit has to unschedule it under the same key.
    schedule(
        kUpdateKey, [this](float dt) { update(dt); }, Duration());
}

void ParticleSystem::onExit() {
    unschedule(kUpdateKey);
    Node::onExit();
}

void ParticleSystem::draw(RenderContext& context, const Transform& worldTransform) {
    if (particles_.empty()) return;
    const float opacity = getDisplayedOpacity() / kChannelMax;
    const Rect pixels = texture_ ? Rect(Vec2(), texture_->getSize()) : Rect();
    // Set only once there is something to draw, and put back to Alpha after the loop so that nodes
    // drawn later do not inherit this mode.
    context.setBlendMode(blendMode_);
    // Random spread and the colour steps can push a channel outside 0 to 1, and converting an
    // out-of-range float to a byte is undefined, hence the clamp. A value of 0.5 becomes 127.
    auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * kChannelMax); };
    for (const auto& p : particles_) {
        const Color4B color{channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a * opacity)};
        // The position is the particle's centre, so the quad reaches half the size to each side.
        const float half = p.size / 2;
        context.drawQuad(
            texture_.get(),
            QuadBuilder::make(worldTransform, Rect(p.position.x - half, p.position.y - half, p.size, p.size),
                              texture_.get(), pixels, color));
    }
    context.setBlendMode(BlendMode::Alpha);
}

}  // namespace engine
