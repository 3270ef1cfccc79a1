/*
 * Each callback wraps its work in a lambda and posts it to engine::MainQueue, so the calling
 * thread touches neither the handlers nor the settings. Both video entries end in the movieEnded
 * handler and the share entry in shareClosed. The native ad entry calls no handler: it stores its
 * four texts in the SettingsStore.
 */
#include "bridges/ActivityCallbacks.h"

#include <utility>

#include "bridges/JniNames.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/MainQueue.h"

namespace {

constexpr const char* kTag = "ActivityCallbacks";
constexpr const char* kUnityAdsCallBackName = MIVANE_JNI_NAME_TEXT(unityAdsCallBack);

// Built on first use, so the handlers exist whatever the order of static initialisation. No lock
// guards them, so set them on the thread that runs the queue.
ActivityCallbacks::GameHandlers& gameHandlers() {
    static ActivityCallbacks::GameHandlers handlers;
    return handlers;
}

void callGame(const std::function<void()>& handler, const char* what) {
    // Calling an empty std::function throws std::bad_function_call.
    if (handler) {
        handler();
    } else {
        engine::Log::warning(kTag, "%s arrived before the game was wired; dropped", what);
    }
}

}  // namespace

void ActivityCallbacks::setGameHandlers(GameHandlers handlers) { gameHandlers() = std::move(handlers); }

void ActivityCallbacks::movieAdsCallBack() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "動画コールバック呼び出し");
        callGame(gameHandlers().movieEnded, "a video's end");
    });
}

void ActivityCallbacks::unityAdsCallBack() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "%s", kUnityAdsCallBackName);
        callGame(gameHandlers().movieEnded, "a video's end");
    });
}

void ActivityCallbacks::postShareNotification() {
    engine::MainQueue::instance().post([] {
        engine::Log::info(kTag, "シェアポップアップ閉じてアプリ画面に戻ってきた");
        callGame(gameHandlers().shareClosed, "a share's end");
    });
}

void ActivityCallbacks::getNativeCallBack(std::string linkUrl, std::string imageUrl, std::string title,
                                          std::string text) {
    // The closure owns the moved strings until the queue runs it, after this call may have
    // returned.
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
