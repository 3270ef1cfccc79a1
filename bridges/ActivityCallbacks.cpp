#include "bridges/ActivityCallbacks.h"

#include <utility>

#include "bridges/JniNames.h"
#include "core/Common.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/MainQueue.h"

namespace {

constexpr const char* kTag = "ActivityCallbacks";
constexpr const char* kUnityAdsCallBackName = MIVANE_JNI_NAME_TEXT(unityAdsCallBack);

}  // namespace

void ActivityCallbacks::movieAdsCallBack() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "動画コールバック呼び出し");
        Common::movieAdsCallBack();
    });
}

void ActivityCallbacks::unityAdsCallBack() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "%s", kUnityAdsCallBackName);
        Common::movieAdsCallBack();
    });
}

void ActivityCallbacks::postShareNotification() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "シェアポップアップ閉じてアプリ画面に戻ってきた");
        Common::postShareCallBack();
    });
}

void ActivityCallbacks::getNativeCallBack(std::string linkUrl, std::string imageUrl, std::string title,
                                          std::string text) {
    engine::MainQueue::instance().post([linkUrl = std::move(linkUrl), imageUrl = std::move(imageUrl),
                                        title = std::move(title), text = std::move(text)] {
        engine::Log::info(kTag, "ネイティブアドコールバック呼び出し");
        auto& store = engine::SettingsStore::instance();
        store.setString("native_link_url", linkUrl);
        store.setString("native_link_img_url", imageUrl);
        store.setString("native_link_title", title);
        store.setString("native_link_text", text);
        store.flush();
    });
}
