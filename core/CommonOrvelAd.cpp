// Common's cross-promotion row of the talks list: another app of the maker, or now and then the maker's
// social-media account, built from the setting data and opened outside the app on a tap.

#include <optional>
#include <string>
#include <string_view>

#include "bridges/OpenUrl.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

namespace {

// Builds one advertising row for the talks list. chooseEntry draws a list and an entry at random,
// readEntry checks it, and getOrvelAdTimeLineCell lays out the background, icon, texts, logo and
// touch area, to which attachLink ties the web link. The row's height depends on the title as laid
// out, so the background and the touch area get their final scale only at the end. Unusable
// setting data yields no row at all instead of a partly filled one.
constexpr const char* kLogTag = "Common";

constexpr const char* kAppListKey = "orvel_ad";
constexpr const char* kSocialListKey = "orvel_twitter_ad";
constexpr const char* kIconKey = "icon";
constexpr const char* kLabelKey = "label";
constexpr const char* kTitleKey = "title";
constexpr const char* kUrlKey = "url_android";
constexpr std::string_view kAllowedSchemes[] = {"https://", "http://"};

// 6 rows in 100 advertise the social-media account, with this label in place of the entry's.
constexpr int kPercent = 100;
// Compared with a remainder from 0 to 99, so the remainders 0 to 5 choose the social-media
// account.
constexpr int kSocialChance = 6;
constexpr const char* kSocialLabel = "公式Twitter運営中♪";

constexpr const char* kIconFolder = "res/orvel_ad/";
constexpr const char* kWhitePicture = "res/white.png";
constexpr const char* kSeparatorFrame = "bar_talk.png";
constexpr const char* kLogoFrame = "banner_logo.png";
constexpr const char* kFont = "fonts/myFont_b_30.fnt";

// The row before its height follows the title.
constexpr float kStartHeight = 140.0f;
constexpr std::uint8_t kBackgroundOpacity = 175;
// Rows from this index on have no separator, nor does any row while two heroines or fewer are unlocked.
constexpr int kSeparatorRowLimit = 4;
constexpr int kSeparatorMinUnlocked = 3;
constexpr float kSeparatorY = 1.0f;

constexpr float kIconWidth = 104.0f;
constexpr float kIconMargin = 10.0f;
constexpr float kIconY = 70.0f;

constexpr float kTextWidth = 520.0f;
constexpr int kLabelSize = 20;
constexpr float kLabelHeight = 20.0f;
constexpr float kLabelLineHeight = 45.0f;
constexpr engine::Color3B kLabelColour{140, 140, 140};
constexpr engine::Vec2 kLabelPosition{130.0f, 65.0f};
constexpr int kTitleSize = 24;
constexpr float kTitleHeight = 36.0f;
// The title keeps the font's own line height.
constexpr float kFontLineHeight = 0.0f;
constexpr engine::Vec2 kTitlePosition{126.0f, 100.0f};

constexpr float kLogoWidth = 500.0f;
constexpr float kLogoX = 120.0f;
constexpr float kLogoRise = 17.0f;
// The final height: (title height - kTitleTrim) + scaled logo height + kBottomMargin.
constexpr float kTitleTrim = 15.0f;
constexpr float kBottomMargin = 35.0f;

constexpr std::uint8_t kTouchPressedOpacity = 30;
constexpr std::uint8_t kTouchIdleOpacity = 0;

// Child names, for whoever looks the row over.
constexpr const char* kBackgroundName = "background";
constexpr const char* kSeparatorName = "separator";
constexpr const char* kIconName = "icon";
constexpr const char* kLabelName = "label";
constexpr const char* kTitleName = "title";
constexpr const char* kLogoName = "logo";
constexpr const char* kTouchAreaName = "touchArea";

// Holds its own copies of the texts. The label may be empty, since readEntry requires only the
// other three.
struct OrvelAdEntry {
    std::string icon;
    std::string label;
    std::string title;
    std::string url;
};

bool isAllowedLink(const std::string& url) {
    for (const std::string_view scheme : kAllowedSchemes)
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    return false;
}

// The entry at `index` of a setting-data list, or nothing (logged, naming the place) when it is
// missing or damaged: it must be a map with text for the icon, the title and a web link.
std::optional<OrvelAdEntry> readEntry(const char* listKey, std::size_t index) {
    const engine::DataValue& value = GameManager::getInstance()->settingMap.get(listKey).at(index);
    const std::string where = std::string("setting data \"") + listKey + "\"[" + std::to_string(index) + "]";
    if (!value.isMap()) {
        engine::Log::error(kLogTag, "%s is missing or no map; no cross-promotion row", where.c_str());
        return std::nullopt;
    }
    // The label is left out of this check on purpose of the data flow: the social-media entry has
    // it replaced afterwards, and an app's row can be shown without one.
    for (const char* key : {kIconKey, kTitleKey, kUrlKey}) {
        if (!value.get(key).isString() || value.get(key).asString().empty()) {
            engine::Log::error(kLogTag, "%s has no \"%s\" text; no cross-promotion row", where.c_str(), key);
            return std::nullopt;
        }
    }
    // Filled by position, so the order here must match the member order of OrvelAdEntry; all four
    // are strings, and a swap would compile unnoticed.
    OrvelAdEntry entry{value.get(kIconKey).asString(), value.get(kLabelKey).asString(), value.get(kTitleKey).asString(),
                       value.get(kUrlKey).asString()};
    if (!isAllowedLink(entry.url)) {
        engine::Log::error(kLogTag, "%s links to \"%s\", which is no web address; no cross-promotion row",
                           where.c_str(), entry.url.c_str());
        return std::nullopt;
    }
    return entry;
}

// Mostly one of the maker's apps, 6 times in 100 the social-media account with its fixed label.
std::optional<OrvelAdEntry> chooseEntry() {
    auto& random = engine::Rand48::current();
    // A draw of 1203 leaves 3 and takes the social-media account; 1250 leaves 50 and takes an app.
    if (random.nextInt() % kPercent < kSocialChance) {
        // Only the first entry of this list is used. If it is damaged, the result is empty and the
        // apps are not tried instead.
        auto entry = readEntry(kSocialListKey, 0);
        if (entry) entry->label = kSocialLabel;
        return entry;
    }
    const std::size_t count = GameManager::getInstance()->settingMap.get(kAppListKey).asList().size();
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) {
        engine::Log::error(kLogTag, "setting data \"%s\" has no entries; no cross-promotion row", kAppListKey);
        return std::nullopt;
    }
    // A second, independent draw picks the app: with 5 entries, a draw of 17 gives index 2.
    return readEntry(kAppListKey, static_cast<std::size_t>(random.nextInt()) % count);
}

// The scale that gives a node's content `target` points in one direction (1 for a node without size).
float scaleFor(float target, float contentLength) { return contentLength > 0.0f ? target / contentLength : 1.0f; }

// Callers fill this by position, so a new or moved member means changing the brace lists in
// getOrvelAdTimeLineCell too.
struct TextStyle {
    int size;
    engine::Color3B colour;
    engine::Vec2 anchor;
    float lineHeight;
    float height;  // for Common::setLabelHeight, after the layout is final
    engine::Vec2 position;
};

engine::Label* makeText(const std::string& text, const TextStyle& style, const char* name) {
    engine::Label* label = Common::createWithFont(text, kFont, style.size);
    label->setColor(style.colour);
    label->setAnchorPoint(style.anchor);
    // The limit is divided by the label's scale because it applies before scaling: at a scale of
    // 0.5 it becomes 1040, which is 520 points on the row. The width and line height are set
    // before setLabelHeight, which needs the final layout.
    label->setMaxLineWidth(kTextWidth / label->getScale());
    label->setLineHeight(style.lineHeight);
    Common::setLabelHeight(label, style.height);
    label->setPosition(style.position);
    label->setName(name);
    return label;
}

// Press darkens the row a little; release opens the link once and takes the row out of further taps.
void attachLink(engine::Button* touchArea, const std::string& url) {
    // The link is captured by value, because the entry it came from is gone by the time the row is
    // tapped.
    touchArea->addTouchEventListener([touchArea, url](engine::Ref*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                touchArea->setOpacity(kTouchPressedOpacity);
                break;
            case engine::TouchEventType::Ended:
                // Hiding the area before opening the link is what limits the row to one opening; a
                // finished tap does not show it again.
                touchArea->setVisible(false);
                touchArea->setOpacity(kTouchIdleOpacity);
                OpenUrl::show(url);
                break;
            // A cancelled press opens nothing and leaves the row ready for another tap.
            case engine::TouchEventType::Canceled:
                touchArea->setOpacity(kTouchIdleOpacity);
                touchArea->setVisible(true);
                break;
            case engine::TouchEventType::Moved:
                break;
        }
    });
}

}  // namespace

// Returns null when no usable entry was drawn, so the caller must test the result. The finished
// row is not added to the list view here; rowIndex matters only for the separator.
engine::Widget* Common::getOrvelAdTimeLineCell(int rowIndex) {
    const std::optional<OrvelAdEntry> entry = chooseEntry();
    if (!entry) return nullptr;

    const float width = engine::Director::instance().getVisibleSize().width;
    engine::Panel* row = engine::Panel::create(engine::Size(width, kStartHeight));
    row->setAnchorPoint({0.5f, 1.0f});
    if (listView) {
        float listed = 0.0f;
        for (const engine::Node* item : listView->getItems()) listed += item->getContentSize().height;
        // Makes room for the rows already listed plus this one at its starting height, as its
        // final height is not known yet. Three rows of 140 give 420 + 140 = 560.
        listView->setInnerContainerSize({listView->getInnerContainerSize().width, listed + kStartHeight});
    }

    engine::Sprite* background = engine::Sprite::create(kWhitePicture);
    const engine::Size white = background->getContentSize();
    background->setScaleX(scaleFor(width, white.width));
    // Provisional; it is set again below once the height is known.
    background->setScaleY(scaleFor(kStartHeight, white.height));
    background->setAnchorPoint({0.0f, 0.0f});
    background->setOpacity(kBackgroundOpacity);
    background->setName(kBackgroundName);
    row->addChild(background);

    // Rows 0 to 3 get a separator, and only with at least three heroines unlocked.
    if (rowIndex < kSeparatorRowLimit && getUnlockCharacterNum() >= kSeparatorMinUnlocked) {
        engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName(kSeparatorFrame);
        // Anchored at its right end, so the line stretches leftwards from the row's right edge.
        separator->setAnchorPoint({1.0f, 0.5f});
        separator->setPosition(width, kSeparatorY);
        separator->setName(kSeparatorName);
        row->addChild(separator);
    }

    engine::Sprite* icon = engine::Sprite::create(kIconFolder + entry->icon);
    const float iconWidth = icon->getContentSize().width;
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(scaleFor(kIconWidth, iconWidth));
    // The horizontal position comes from the picture's unscaled width. A picture 104 wide keeps
    // scale 1 and has its centre at 52 + 10 = 62, which leaves a left margin of 10.
    icon->setPosition(iconWidth / 2.0f + kIconMargin, kIconY);
    icon->setName(kIconName);
    row->addChild(icon);

    row->addChild(makeText(entry->label,
                           {kLabelSize, kLabelColour, {0.0f, 1.0f}, kLabelLineHeight, kLabelHeight, kLabelPosition},
                           kLabelName));
    engine::Label* title = makeText(
        entry->title,
        {kTitleSize, engine::Color3B::kBlack, {0.0f, 0.5f}, kFontLineHeight, kTitleHeight, kTitlePosition}, kTitleName);
    row->addChild(title);
    // Read after makeText has wrapped and sized the title; both the logo's position and the row's
    // height are derived from it.
    const float titleHeight = title->getContentSize().height;

    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame);
    const engine::Size logoSize = logo->getContentSize();
    const float logoScale = scaleFor(kLogoWidth, logoSize.width);
    // The logo is hidden but still takes up space: its scaled height enters the row's height
    // below, so removing it would make the row shorter.
    logo->setVisible(false);
    logo->setAnchorPoint({0.0f, 1.0f});
    logo->setScale(logoScale);
    // The anchor is the top left corner, so this is the logo's upper edge. A title 36 high at y =
    // 100 puts it at 100 - 36 + 17 = 81.
    logo->setPosition(kLogoX, title->getPosition().y - titleHeight + kLogoRise);
    logo->setName(kLogoName);
    row->addChild(logo);

    // The same picture serves all three button states, so a press shows only through the opacity
    // that attachLink changes.
    engine::Button* touchArea =
        engine::Button::create(engine::Picture::file(kWhitePicture), engine::Picture::file(kWhitePicture),
                               engine::Picture::file(kWhitePicture));
    touchArea->setAnchorPoint({0.5f, 0.0f});
    touchArea->setPosition(width / 2.0f, 0.0f);
    touchArea->setOpacity(kTouchIdleOpacity);
    touchArea->setColor(engine::Color3B::kBlack);
    touchArea->setName(kTouchAreaName);
    row->addChild(touchArea);

    // With a title 36 high and a logo of 250 by 40, the logo's scale is 2 and the height is (36 -
    // 15) + 80 + 35 = 136.
    const float height = (titleHeight - kTitleTrim) + logoSize.height * logoScale + kBottomMargin;
    row->setContentSize({width, height});
    // Replaces the scale made for the starting height; without this the background would not match
    // the row's new size.
    background->setScaleY(scaleFor(height, white.height));
    // The touch area is stretched over the whole final row, so a tap anywhere on it counts.
    const engine::Size touchPicture = touchArea->getContentSize();
    touchArea->setScaleX(scaleFor(width, touchPicture.width));
    touchArea->setScaleY(scaleFor(height, touchPicture.height));

    engine::Log::info(kLogTag, "stage:%d", GameManager::getInstance()->currentScene);
    attachLink(touchArea, entry->url);
    return row;
}
