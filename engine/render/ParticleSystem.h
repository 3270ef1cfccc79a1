#pragma once
// A particle emitter. Settings come from a particle property list (keys named like the setters below,
// e.g. "duration", "emissionRate", "startColor" [r, g, b, a], "texture") and may be changed after. The
// system emits while it is active (for `duration`, or for ever when it is kDurationInfinity), moves its
// particles every frame, and, when auto-remove is on, removes itself from its parent once emission has
// ended and the last particle has died. Its random numbers come from its own generator, so particles
// never shift the game's random sequence.

#include <random>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/DataValue.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderContext.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.f;
    static constexpr int kDefaultTotalParticles = 100;

    // Null (and a log line) when the file is missing; a damaged entry keeps its default (logged).
    static ParticleSystem* create(std::string_view plistFile);
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    // Applies a particle property list's settings; problems go to the log, naming `nameForLog`.
    void applySettings(const DataMap& settings, std::string_view nameForLog);

    void setDuration(float seconds) { duration_ = seconds; }
    [[nodiscard]] float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTotalParticles(int count) { totalParticles_ = count; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setStartColor(Color4F color) { startColor_ = color; }
    [[nodiscard]] Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F color) { startColorVar_ = color; }
    void setEndColor(Color4F color) { endColor_ = color; }
    [[nodiscard]] Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F color) { endColorVar_ = color; }
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    void setEndSize(float size) { endSize_ = size; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
    void setSpeedVar(float pointsPerSecond) { speedVar_ = pointsPerSecond; }
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    [[nodiscard]] BlendMode getBlendMode() const { return blendMode_; }
    void setTexture(Texture* texture) { texture_ = texture; }

    // Starts emitting from the beginning (clears live particles).
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] std::size_t getParticleCount() const { return particles_.size(); }
    // Advances the simulation; the system's own per-frame updater calls it while it runs.
    void update(float dt);

    void onEnter() override;
    void onExit() override;
    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F colorStep;
        float size;
        float sizeStep;
        float rotation;
        float rotationStep;
        float timeLeft;
    };

    void emitOne();
    [[nodiscard]] float spread(float base, float variance);
    [[nodiscard]] Color4F spread(Color4F base, Color4F variance);

    std::vector<Particle> particles_;
    std::minstd_rand random_{std::random_device{}()};
    RefPtr<Texture> texture_;
    float duration_ = kDurationInfinity;
    bool autoRemove_ = false;
    int totalParticles_ = kDefaultTotalParticles;
    float emissionRate_ = 0.f;
    float life_ = 1.f, lifeVar_ = 0.f;
    Color4F startColor_, startColorVar_{0.f, 0.f, 0.f, 0.f};
    Color4F endColor_, endColorVar_{0.f, 0.f, 0.f, 0.f};
    Vec2 posVar_;
    float startSize_ = 0.f, startSizeVar_ = 0.f, endSize_ = 0.f, endSizeVar_ = 0.f;
    float startSpin_ = 0.f, startSpinVar_ = 0.f, endSpin_ = 0.f, endSpinVar_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f, speed_ = 0.f, speedVar_ = 0.f;
    Vec2 gravity_;
    BlendMode blendMode_ = BlendMode::Alpha;
    bool active_ = true;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
};

}  // namespace engine
