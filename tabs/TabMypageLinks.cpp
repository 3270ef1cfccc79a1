// My page's ways out: gallery, prologue replay, share, review, report with the privacy page and the
// inquiry mail, credits and the banner.

#include <array>
#include <string>

#include "bridges/AppShare.h"
#include "bridges/CommonNative.h"
#include "bridges/Lumbra.h"
#include "bridges/OpenUrl.h"
#include "bridges/UrlEncoding.h"
#include "core/GameManager.h"
#include "core/Opening.h"
#include "core/ShareTexts.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "tabs/Gallery.h"
#include "tabs/TabLabel.h"
#include "tabs/TabMypage.h"
#include "tabs/TabTouch.h"

namespace {

constexpr const char* kTag = "TabMypage";
// The same layout that TabMypage.cpp loads; here it supplies the banner's timeline.
constexpr const char* kLayout = "res/MyPage.csb";
constexpr const char* kOpeningPopLayout = "res/checkEventStartPop.csb";
constexpr const char* kReviewPopLayout = "res/mypageReviewPop.csb";
constexpr const char* kReportPopLayout = "res/mypageReportPop.csb";
constexpr const char* kCreditPopLayout = "res/resetScenarioCompPop.csb";
constexpr const char* kSharePicture = "res/SNS/share.jpg";
constexpr const char* kShareKey = "MyPage";
constexpr const char* kAppKey = "app";
constexpr const char* kPackageKey = "PACKAGE_NAME";

constexpr const char* kOpeningTitle = "オープニング";
constexpr const char* kOpeningQuestion = "オープニングを再生しますか？";
constexpr const char* kReviewText =
    "レビューを書いて頂けると\n開発チームのやる気がUPします！\n\nまた、不具合、ご意見等ございましたら\n下記の"
    "「不具合報告」より\nご報告頂けますと幸いです。";
constexpr const char* kSubjectHead = "【ハルミナ";
constexpr const char* kSubjectTail = "】お問い合わせ";
constexpr const char* kCreditPicture = "dialog_mypage.png";
constexpr const char* kCreditHolder = "dialog01_10";
constexpr const char* kBannerFirst = "banner_official_tw1.png";
constexpr const char* kBannerSecond = "banner_official_tw2.png";
constexpr const char* kBannerIn = "bannerAnimation1";
constexpr const char* kBannerOut = "bannerAnimation2";

constexpr int kOpenSound = 20;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
// The opening, review and report popups share this depth and tag, so a lookup by tag cannot tell
// them apart.
constexpr int kPopDepth = 112;
constexpr int kPopTag = 5506;
// Above every other layer of the tab.
constexpr int kCreditDepth = 5506;
constexpr auto kGallerySlideTime = engine::seconds(0.3);
constexpr auto kOpeningFadeTime = engine::seconds(0.4);
constexpr float kReviewTextSize = 22.0f;
// Taken off the width as a whole: a frame 600 wide gives a page of 560, which leaves 20 on each
// side as the page is centred.
constexpr float kWebViewInset = 40.0f;

// Pairs a button's name in the layout with the target handed to the share dialog; another share
// button needs only another row in the table.
struct ShareButton {
    const char* name;
    int target;
};
constexpr std::array<ShareButton, 3> kShareButtons = {{
    {"shareBtn_twitter", AppShare::kTwitter},
    {"shareBtn_facebook", AppShare::kFacebook},
    {"shareBtn_line", AppShare::kLine},
}};

constexpr TabLabelStyle kPopTitleStyle{
    TabLabel::kThickFont,          30, 35.0f, engine::Color3B::kWhite, Common::kAnchorCentre, 0.0f,
    engine::TextHAlignment::Center};
constexpr TabLabelStyle kQuestionStyle{
    TabLabel::kBoldFont,           30, 22.0f, engine::Color3B::kBlack, Common::kAnchorCentre, 0.0f,
    engine::TextHAlignment::Center};
constexpr TabLabelStyle kReviewStyle{
    TabLabel::kBoldFont,           30, 25.0f, engine::Color3B::kBlack, Common::kAnchorTopCentre, 40.0f,
    engine::TextHAlignment::Center};

// Null both when the name is not found and when the node is no widget.
engine::Widget* widgetIn(engine::Node* root, const char* name) {
    return dynamic_cast<engine::Widget*>(Common::findByName(root, name));
}

// The layout's working nodes sit under its "Node_1".
engine::Node* panelOf(engine::Node* popup) { return popup ? Common::findByName(popup, "Node_1") : nullptr; }

// The one address the privacy view may show: the local page itself, exactly.
std::string privacyAddress() {
    // The filter compares whole strings, so this has to match the address the view reports
    // character for character. An absolute path brings its own leading slash, which makes three
    // after the colon.
    const auto path = engine::FileSystem::instance().resolveResource(TabMypage::kPrivacyPage);
    return path ? "file://" + path->string() : std::string();
}

}  // namespace

std::string TabMypage::storeAddress(const std::string& packageName) { return getStoreAddress(packageName); }

std::string TabMypage::inquirySubject(const std::string& model, const std::string& version) {
    // Nothing separates the two values: the model "M1" and the version "2.0" give
    // "【ハルミナM12.0】お問い合わせ".
    return kSubjectHead + model + version + kSubjectTail;
}

// Runs at the end of createButtons, once the layout is in the scene. The handlers use the button
// members at tap time, so the members must go on pointing to the nodes wired here.
void TabMypage::attachLinks(engine::Node* root) {
    galleryButton = dynamic_cast<engine::Button*>(findByName(root, "btnGallery"));
    addTintTouch(galleryButton, [this] {
        Sounds::playSE(kOpenSound);
        galleryButton->setColor(engine::Color3B::kWhite);
        // If the gallery cannot be made, the player stays on this page.
        if (engine::Scene* gallery = Gallery::createScene()) {
            engine::Director::instance().replaceScene(engine::Transition::slideInFromRight(kGallerySlideTime, gallery));
        }
    });
    attachOpeningReplay(root);
    attachShare(root);

    reviewButton = dynamic_cast<engine::Button*>(findByName(root, "btnReview"));
    addTintTouch(reviewButton, [this] {
        Sounds::playSE(kDecideSound);
        createReviewAndReportCheckPop();
        reviewButton->setColor(engine::Color3B::kWhite);
    });
    creditButton = dynamic_cast<engine::Button*>(findByName(root, "btnCredit"));
    addTintTouch(creditButton, [this] {
        Sounds::playSE(kDecideSound);
        createCreditPop();
        creditButton->setColor(engine::Color3B::kWhite);
    });
    attachBanner(root);
}

void TabMypage::attachOpeningReplay(engine::Node* root) {
    // In the layout the button that replays the opening is called btnEnding.
    openingButton = dynamic_cast<engine::Button*>(findByName(root, "btnEnding"));
    addTintTouch(openingButton, [this] {
        Sounds::playSE(kDecideSound);
        openingButton->setColor(engine::Color3B::kWhite);
        engine::Node* popup = engine::LayoutLoader::load(kOpeningPopLayout);
        engine::Node* panel = panelOf(popup);
        // Covers both a layout that fails to load and one without "Node_1"; the tap then has no
        // effect beyond its sound and colour.
        if (!panel) return;
        TabLabel::replace(findByName(panel, "label2"), kOpeningTitle, kPopTitleStyle);
        TabLabel::replace(findByName(panel, "label1"), kOpeningQuestion, kQuestionStyle);
        TabTouch::addPressScale(widgetIn(panel, "btnYes"), TabTouch::kPressedScale, [popup] {
            Sounds::playSE(kDecideSound);
            // Set before the scene is made, so whatever runs while Opening is created already sees
            // the prologue as the current scene.
            GameManager::getInstance()->currentScene = kScenePrologue;
            if (engine::Scene* opening = Opening::createScene()) {
                engine::Director::instance().replaceScene(engine::Transition::fade(kOpeningFadeTime, opening));
            }
            // Comes last because the button that runs this handler is inside the popup.
            popup->removeFromParent();
        });
        TabTouch::addPressScale(widgetIn(panel, "btnNo"), TabTouch::kPressedScale, [popup] {
            Sounds::playSE(kCloseSound);
            popup->removeFromParent();
        });
        addChild(popup, kPopDepth, kPopTag);
    });
}

void TabMypage::attachShare(engine::Node* root) {
    for (const ShareButton& share : kShareButtons) {
        // The target is copied into the handler, which runs long after the loop variable is gone.
        TabTouch::addPressScale(widgetIn(root, share.name), TabTouch::kPressedScale, [target = share.target] {
            // The text is looked up at each tap, so it follows the share texts as they are then
            // and not as they were when the page was built.
            const std::string text = ShareTexts::fromMap(getSnsShareTextList()).text(kShareKey);
            AppShare::showShareDialog(text, target, kSharePicture);
        });
    }
}

// Offers the two ways to give feedback. The report button swaps this popup for the report one, the
// review button opens the store page and leaves the popup up, and the close button just removes
// it.
void TabMypage::createReviewAndReportCheckPop() {
    engine::Node* popup = engine::LayoutLoader::load(kReviewPopLayout);
    engine::Node* panel = panelOf(popup);
    if (!panel) return;
    engine::Node* holder = findByName(panel, "label");
    // Sets the size of the layout's own node only; the label that shows the text takes its 25 from
    // kReviewStyle.
    if (auto* text = dynamic_cast<engine::Text*>(holder)) text->setFontSize(kReviewTextSize);
    TabLabel::replace(holder, kReviewText, kReviewStyle);
    TabTouch::addPressScale(widgetIn(panel, "btnReport"), TabTouch::kPressedScale, [this, popup] {
        // Removed first, since the report popup takes the same depth and tag.
        popup->removeFromParent();
        createReportPop();
    });
    TabTouch::addPressScale(widgetIn(panel, "btnReview"), TabTouch::kPressedScale, [] {
        const engine::DataValue& package = GameManager::getInstance()->settingMap.get(kAppKey).get(kPackageKey);
        // The setting data may lack the package name or hold another type. Without a name there is
        // no page to address, so the tap leaves a warning in the log and opens nothing.
        if (!package.isString() || package.asString().empty()) {
            engine::Log::warning(kTag, "the setting data has no %s/%s; no store page to open", kAppKey, kPackageKey);
            return;
        }
        OpenUrl::show(storeAddress(package.asString()));
    });
    auto* close = widgetIn(panel, "btnClose");
    addTintTouch(close, [popup, close] {
        Sounds::playSE(kCloseSound);
        // The colour is reset before the removal, because the button belongs to the popup and may
        // be gone after it.
        close->setColor(engine::Color3B::kWhite);
        popup->removeFromParent();
    });
    addChild(popup, kPopDepth, kPopTag);
}

void TabMypage::createReportPop() {
    engine::Node* popup = engine::LayoutLoader::load(kReportPopLayout);
    engine::Node* panel = panelOf(popup);
    if (!panel) return;
    // Without the frame the popup still opens and its two buttons work; only the privacy page is
    // left out.
    if (engine::Node* frame = findByName(panel, "list_dialog03_11")) {
        const engine::Size size = frame->getContentSize();
        engine::WebView* page = engine::WebView::create();
        page->setName("privacyView");
        page->setAnchorPoint(kAnchorTopCentre);
        page->setContentSize({size.width - kWebViewInset, size.height});
        // With the anchor at its top centre the page hangs from the middle of the frame's upper
        // edge: in a frame of 600 by 700 it sits at (300, 700) and reaches down to the bottom.
        page->setPosition(size.width / 2.0f, size.height);
        page->setScalesPageToFit(true);
        // Only the page itself: a link followed inside it, or an address that merely contains the
        // page's name, stays out.
        page->setOnShouldStartLoading(
            [allowed = privacyAddress()](engine::WebView*, const std::string& url) { return url == allowed; });
        frame->addChild(page);
        // Loaded after the filter is set, so that this first load is checked as well.
        page->loadFile(kPrivacyPage);
    }
    TabTouch::addPressScale(widgetIn(panel, "btnYes"), TabTouch::kPressedScale, [] {
        // The subject carries the model and the app version so that support can see them; the last
        // two arguments stay empty. The popup remains open behind the mail.
        OpenUrl::showMail(kSupportMail, inquirySubject(CommonNative::getModelName(), Lumbra::getVersionNo()), "", "");
    });
    TabTouch::addPressScale(widgetIn(panel, "btnNo"), TabTouch::kPressedScale, [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kPopDepth, kPopTag);
}

void TabMypage::createCreditPop() {
    engine::Node* popup = engine::LayoutLoader::load(kCreditPopLayout);
    engine::Node* panel = panelOf(popup);
    if (!panel) return;
    engine::Node* picture = findByName(panel, kCreditHolder);
    // The holder may be a sprite or an image view depending on the layout. Each takes the picture
    // through its own call, and the cast that does not fit is skipped.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(picture)) sprite->setSpriteFrame(kCreditPicture);
    if (auto* image = dynamic_cast<engine::ImageView*>(picture))
        image->loadTexture(engine::Picture::frame(kCreditPicture));
    if (!picture) {
        // The popup's layout lacks the picture's holder: the credits go in the middle of its panel.
        const engine::Size size = panel->getContentSize();
        // The new sprite gets the holder's name, so a search by name finds it just as it would the
        // layout's own node.
        placeSprite(panel, kCreditPicture, kAnchorCentre, {size.width / 2.0f, size.height / 2.0f})
            ->setName(kCreditHolder);
    }
    if (auto* text = dynamic_cast<engine::Text*>(findByName(panel, "label1"))) text->setString("");
    // Searched from the popup's root and not from the panel, so it is also found outside "Node_1".
    if (engine::Widget* fake = widgetIn(popup, "btnFake")) {
        fake->addTouchEventListener([popup](engine::Ref*, engine::TouchEventType type) {
            // The listener is called for each phase of a touch; acting on Ended alone closes the
            // popup once, and a cancelled touch leaves it open.
            if (type != engine::TouchEventType::Ended) return;
            Sounds::playSE(kDecideSound);
            popup->removeFromParent();
        });
    }
    addChild(popup, kCreditDepth);
}

void TabMypage::attachBanner(engine::Node* root) {
    auto* banner = dynamic_cast<engine::Button*>(findByName(root, "twitterBannerBtn"));
    engine::Node* back = findByName(root, "imgBannerBack");
    if (!banner || !back) return;
    // A height of 1136 shows the banner and 1135 hides it. The button is disabled as well as
    // hidden, and no timeline is started.
    if (engine::Director::instance().getVisibleSize().height < kBannerMinHeight) {
        banner->setVisible(false);
        back->setVisible(false);
        banner->setEnabled(false);
        return;
    }
    addTintTouch(banner, [banner] {
        banner->setColor(engine::Color3B::kWhite);
        OpenUrl::show(kSocialPage);
    });
    playBanner(banner, back);
}

// Two animations call each other in an endless loop, with bannerShowsFirst telling which picture
// is up. When the first ends, the back takes the current picture; when the second ends, the flag
// flips and the button takes the other one. Starting from true, the back gets tw1, the button tw2,
// the back tw2, the button tw1, and so on.
void TabMypage::playBanner(engine::Button* banner, engine::Node* back) {
    engine::Timeline* timeline = engine::Timeline::create(kLayout);
    // Without a timeline the banner stands still but can still be tapped, as its handler is
    // already attached.
    if (!timeline) return;
    timeline->runOn(banner);
    timeline->setAnimationEndCallback(kBannerIn, [this, timeline, back] {
        const char* shown = bannerShowsFirst ? kBannerFirst : kBannerSecond;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(back)) sprite->setSpriteFrame(shown);
        if (auto* image = dynamic_cast<engine::ImageView*>(back)) image->loadTexture(engine::Picture::frame(shown));
        timeline->play(kBannerOut, false);
    });
    timeline->setAnimationEndCallback(kBannerOut, [this, timeline, banner] {
        bannerShowsFirst = !bannerShowsFirst;
        const engine::Picture shown = engine::Picture::frame(bannerShowsFirst ? kBannerFirst : kBannerSecond);
        banner->loadTextures(shown, shown, shown);
        timeline->stop();
        timeline->play(kBannerIn, false);
    });
    // Started only after both end callbacks are set, since the loop depends on them to go on.
    timeline->play(kBannerIn, false);
}
