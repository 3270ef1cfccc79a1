#pragma once
// The my-page tab (scene 7 of currentScene), the player's settings screen: the name change, the LIME
// notice switch and the music and effect levels (TabMypage.cpp), and the ways out of it — gallery,
// prologue replay, share, review, report with the privacy page and the inquiry mail, credits and the
// animated social-media banner (TabMypageLinks.cpp). Everything it changes goes to the settings store
// at once. The engine owns the scene; the pointers below borrow nodes of the tab's own tree.

#include <string>

#include "core/Common.h"
#include "engine/ui/EditBox.h"

namespace engine {
class Button;
class Timeline;
}  // namespace engine

class TabMypage : public Common, public engine::EditBoxDelegate {
public:
    // Levels of the music and the effects: 0 silent to 3 full.
    static constexpr int kLowestLevel = 0;
    static constexpr int kHighestLevel = 3;
    static constexpr int kNameMaxLength = 7;
    // The banner shows only on a window at least this high.
    static constexpr float kBannerMinHeight = 1136.0f;

    // The three addresses of the maker: the store page (with the query "id" = the package name), the
    // social-media page of the banner, and the support mail box of the inquiry.
    static constexpr const char* kStorePage = Common::kStorePage;
    static constexpr const char* kSocialPage = "https://social.mivane.example/mivane_official";
    static constexpr const char* kSupportMail = "support@mivane.example";
    static constexpr const char* kPrivacyPage = "webview/privacy_android.html";

    static engine::Scene* createScene();
    static TabMypage* create();

    bool init() override;
    void preloadSpriteCache() override;
    void createButtons();
    void changeBgmSetting();
    void changeSeSetting();
    void setMessageBox();

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    // TabMypageLinks.cpp.
    void createReviewAndReportCheckPop();
    void createReportPop();
    void createCreditPop();
    // The store page of the app: the fixed address with "id" = the package name, percent-encoded.
    static std::string storeAddress(const std::string& packageName);
    // "【ハルミナ<model><version>】お問い合わせ".
    static std::string inquirySubject(const std::string& model, const std::string& version);

    engine::Button* nameChangeButton = nullptr;
    engine::Button* bgmButton = nullptr;
    engine::Button* seButton = nullptr;
    engine::Button* galleryButton = nullptr;
    engine::Button* reviewButton = nullptr;
    engine::Button* creditButton = nullptr;
    engine::Button* openingButton = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* bgmIcon = nullptr;
    engine::Sprite* seIcon = nullptr;
    bool bannerShowsFirst = true;

protected:
    TabMypage() = default;

private:
    // The stored level of a key, normalised to 0..3 (and stored back when it was not).
    int storedLevel(const char* key);
    void openNameChange();
    void closeNameChange(engine::Node* popup, engine::Node* dim, engine::EditBox* box, const std::string& oldName);

    // TabMypageLinks.cpp: each control's wiring, in the order of the screen.
    void attachLinks(engine::Node* root);
    void attachOpeningReplay(engine::Node* root);
    void attachShare(engine::Node* root);
    void attachBanner(engine::Node* root);
    void playBanner(engine::Button* banner, engine::Node* back);

    engine::Node* layout = nullptr;
};
