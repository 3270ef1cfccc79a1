#pragma once
// A push button: normal, pressed and disabled pictures (frames or files), an optional title label.
// Touch-enabled from creation. The pressed picture shows while a touch is inside; the disabled one
// while the button is disabled (the normal one stands in for a missing pressed or disabled picture).
// The content size follows the normal picture unless set explicitly; the title stays centred.

#include <string>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Sprite;

class Button : public Widget {
public:
    static Button* create(const Picture& normal = {}, const Picture& pressed = {}, const Picture& disabled = {});
    // Pictures by name: frame names when fromFrames, picture files otherwise.
    static Button* create(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          bool fromFrames);

    void loadTextureNormal(const Picture& picture);
    void loadTexturePressed(const Picture& picture);
    void loadTextureDisabled(const Picture& picture);
    void loadTextures(const Picture& normal, const Picture& pressed, const Picture& disabled);
    [[nodiscard]] const Picture& getNormalPicture() const { return normal_; }

    void setTitleText(std::string_view text);
    [[nodiscard]] std::string getTitleText() const;
    [[nodiscard]] std::string getDisplayedText() const override { return getTitleText(); }
    void setTitleFontSize(float size);
    [[nodiscard]] float getTitleFontSize() const { return titleSize_; }
    void setTitleFontName(std::string_view fontFile);
    void setTitleColor(Color3B color);
    [[nodiscard]] Label* getTitleLabel() const { return title_; }

    void setContentSize(Size size) override;
    // The sprite showing the current picture (for tests and effects).
    [[nodiscard]] Sprite* getPictureSprite() const { return picture_; }

protected:
    Button() = default;
    bool init() override;
    void onHighlightChanged() override;
    void onEnabledChanged() override;

private:
    void showCurrentPicture();
    void ensureTitle();
    void centreChildren();

    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    Sprite* picture_ = nullptr;
    Label* title_ = nullptr;
    std::string titleFont_;
    float titleSize_ = kDefaultTitleSize;
    bool sizeFixed_ = false;

    static constexpr float kDefaultTitleSize = 24.f;
};

}  // namespace engine
