// The gallery: its rows of still buttons and the two kinds of still viewer.

#include "tabs/Gallery.h"

#include "core/GameManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tabs/TabList.h"
#include "tabs/TabTouch.h"

namespace {

// Shows the stills as a list of buttons and opens the chosen one above it. init loads the picture
// sheets, then builds one row for the opening still and one per heroine, whose icons take their
// frames by name. Each button's flag is read from the settings while its row is built and decides
// whether it is enabled. A press leads to showStill or showOpeningStill, which add a viewer to the
// layer at a greater depth than the list; a click on the picture takes it away again.
constexpr const char* kGallerySheet = "res/image_plists/gallery.plist";
constexpr const char* kHeroineStillSheet = "res/image_plists/still_%s.plist";
constexpr const char* kOpeningStillSheet = "res/image_plists/still_DuzaveOP-0.plist";
constexpr const char* kBackgroundFrame = "bg_2.png";
constexpr const char* kOpeningHeroine = "Duzave";
constexpr const char* kLockedOpening = "icon_gallery_lock_2.png";
constexpr const char* kLocked = "icon_gallery_lock.png";
constexpr float kBottomGap = 100.0f;
constexpr float kRowHeight = 180.0f;
constexpr float kOpeningButtonY = 80.0f;
constexpr float kStillButtonY = 90.0f;
constexpr float kStillGap = 20.0f;
constexpr float kOpeningButtonShift = 10.0f;
constexpr float kOpeningButtonDivisor = 1.5f;
constexpr int kListDepth = 5;
constexpr int kListTag = 2000;
constexpr int kOpeningViewerDepth = 11;
constexpr int kOpeningViewerTag = 2002;
constexpr int kStillViewerDepth = 80;

// The text must contain %s: without it find returns npos and replace throws. Only the first one is
// filled, so still_%s.plist with Duzave gives still_Duzave.plist.
std::string replaced(std::string text, const std::string& name) { return text.replace(text.find("%s"), 2, name); }

std::string openingIcon() { return "icon_gallery_" + std::string(kOpeningHeroine) + "_op.png"; }
std::string openingPicture() { return std::string(kOpeningHeroine) + "_still_op.jpg"; }
std::string stillIcon(const std::string& name, int still) {
    return "icon_gallery_" + name + "_" + std::to_string(still) + ".png";
}
std::string stillPicture(const std::string& name, int still) {
    return name + "_still_" + std::to_string(still) + ".jpg";
}

engine::Widget* row(engine::Size size) {
    engine::Widget* widget = engine::Widget::create();
    widget->setAnchorPoint(Common::kAnchorCentre);
    widget->setContentSize(size);
    return widget;
}

// A still shown whole, closed by a release on it.
engine::Button* viewer(const std::string& picture) {
    // The same frame serves as normal, pressed and disabled picture, so the still does not change
    // under the finger.
    const engine::Picture frame = engine::Picture::frame(picture);
    engine::Button* still = engine::Button::create(frame, frame, frame);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    still->setAnchorPoint(Common::kAnchorTopCentre);
    still->setPosition(visible.width / 2.0f, visible.height);
    return still;
}

}  // namespace

// The opening still's key is eventStillUnlock_Duzave_4; the 4 keeps it apart from the 1 to 3 that
// heroineRow asks for, even under the same name. A changed format would make stills already
// unlocked look locked.
std::string Gallery::unlockKey(const std::string& name, int still) {
    return "eventStillUnlock_" + name + "_" + std::to_string(still);
}

engine::Scene* Gallery::createScene() { return sceneWith(create()); }

Gallery* Gallery::create() { return adopt(new Gallery()); }

bool Gallery::init() {
    // The background is a frame of the gallery's own sheet, so the sheets come first.
    loadSheetOnce(kGallerySheet);
    for (int id = 0; id < kHeroineCount; ++id) loadSheetOnce(replaced(kHeroineStillSheet, getCharacterName(id)));
    loadSheetOnce(kOpeningStillSheet);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    placeSprite(this, kBackgroundFrame, kAnchorTopCentre, {visible.width / 2.0f, visible.height});

    GameManager::getInstance()->currentScene = kSceneGallery;
    createHeader();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    // A missing header counts as height 0. With 1136 points visible and a header of 100, the list
    // is 1136 - 100 - 100 = 936 high and starts 100 above the bottom edge.
    listViewHeight = visible.height - headerHeight - kBottomGap;
    listView = TabList::make({visible.width, listViewHeight}, kAnchorBottomLeft, {0.0f, kBottomGap});
    addChild(listView, kListDepth, kListTag);
    listView->pushBackCustomItem(openingRow());
    for (int id = 0; id < kHeroineCount; ++id) listView->pushBackCustomItem(heroineRow(id));
    return true;
}

void Gallery::onEntered() {
    Common::onEntered();
    // Cleared after the base hook, so the lock ends open whatever that hook left in it.
    navigationLocked = false;
}

engine::Button* Gallery::stillButton(const std::string& unlocked, const char* locked, bool isUnlocked) {
    const engine::Picture icon = engine::Picture::frame(unlocked);
    engine::Button* button = engine::Button::create(icon, icon, engine::Picture::frame(locked));
    button->setAnchorPoint(kAnchorCentre);
    button->setEnabled(isUnlocked);
    return button;
}

engine::Widget* Gallery::openingRow() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    engine::Widget* opening = row({visible.width, kRowHeight});
    engine::Button* button = stillButton(openingIcon(), kLockedOpening,
                                         settingsStore->getBool(unlockKey(kOpeningHeroine, kOpeningStill), false));
    const float width = button->getContentSize().width;
    // The button is placed by its centre: a width of 300 gives 300 / 1.5 - 10 = 190, so its left
    // edge stands at 40.
    button->setPosition(width / kOpeningButtonDivisor - kOpeningButtonShift, kOpeningButtonY);
    TabTouch::addPressScale(button, TabTouch::kSmallPressedScale, [this] { showOpeningStill(); });
    opening->addChild(button);
    return opening;
}

engine::Widget* Gallery::heroineRow(int characterId) {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const std::string name = getCharacterName(characterId);
    engine::Widget* stills = row({visible.width, kRowHeight});
    // Counting down only changes the order in which the buttons are added, since each one's place
    // comes from its number.
    for (int still = kStillsPerHeroine; still >= 1; --still) {
        engine::Button* button =
            stillButton(stillIcon(name, still), kLocked, settingsStore->getBool(unlockKey(name, still), false));
        const float width = button->getContentSize().width;
        // Neighbours stand 20 apart: with a width of 180 the centres fall at 180, 380 and 580.
        button->setPosition(static_cast<float>(still) * (width + kStillGap) - kStillGap, kStillButtonY);
        // The name is captured by value, because the local string is gone when the button is
        // pressed.
        TabTouch::addPressScale(button, TabTouch::kPressedScale, [this, name, still] { showStill(name, still); });
        stills->addChild(button);
    }
    return stills;
}

// The opening still lies in a list of its own that scrolls sideways, so a picture wider than the
// screen can be moved across. The list leaves the bottom 100 points free.
void Gallery::showOpeningStill() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Size size{visible.width, visible.height - kBottomGap};
    engine::ListView* strip =
        TabList::make(size, kAnchorBottomLeft, {0.0f, kBottomGap}, engine::ScrollDirection::Horizontal);
    strip->setBounceEnabled(false);
    engine::Button* still = viewer(openingPicture());
    // Removing the strip takes the still with it; removing only the still would leave an empty
    // list over the gallery.
    still->addClickEventListener([strip](engine::Ref*) { strip->removeFromParent(); });
    strip->pushBackCustomItem(still);
    addChild(strip, kOpeningViewerDepth, kOpeningViewerTag);
}

void Gallery::showStill(const std::string& name, int still) {
    engine::Button* picture = viewer(stillPicture(name, still));
    picture->addClickEventListener([picture](engine::Ref*) { picture->removeFromParent(); });
    addChild(picture, kStillViewerDepth);
}
