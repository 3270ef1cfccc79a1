#pragma once
// The test kit's app: a HeadlessRunner (its Director, a fixed 1/60 s frame step, a virtual clock)
// plus the process services a test wants replaced, installed for the app's lifetime and restored
// after: a ScriptedClock that moves with the virtual time, a fresh Rand48, a RecordingAudioBackend,
// a ScriptedHttpTransport, and (unless switched off) a temporary writable folder with the settings
// store opened in it. Scene changes are recorded.
//
// Input goes through the real dispatcher: tap("path") finds the node (see NodeQuery.h), checks that
// it is shown and interactive and that its centre hits it, then presses and releases there, one
// frame each. A failed look-up adds a readable gtest failure with the tree where it stopped and
// returns false, so plain `app.tap("btnOk");` is enough in a test.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/HeadlessRunner.h"
#include "engine/scene/KeyCode.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/testing/SceneChangeRecorder.h"
#include "engine/testing/ScriptedClock.h"
#include "engine/testing/ScriptedHttpTransport.h"

namespace engine {
class Application;
class AudioBackend;
class HttpTransport;
class RandomSource;
}  // namespace engine

namespace engine::testing {

class HeadlessApp {
public:
    struct Options {
        Duration frameStep = seconds(Director::kDefaultFrameInterval);
        // Window size in pixels (the design width maps to its width).
        Size windowSize = Director::kDefaultDesignSize;
        // A temporary writable folder, removed afterwards, with the settings store opened in it.
        bool isolatedFiles = true;
        // When set, the resource root of FileSystem.
        std::filesystem::path resourceRoot;
    };

    HeadlessApp();
    explicit HeadlessApp(Options options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // --- running ---
    // Launches an application (its onLaunch) and runs one frame so that its first scene runs.
    bool launch(Application& application);
    // Shows a scene directly and runs one frame, so it is running when this returns.
    void run(Scene* scene);
    void advance(Duration time);
    void frames(int count = 1);
    // Frames until the running transition (if any) has ended and no change is pending.
    void settle();
    void enterBackground();
    void enterForeground();
    [[nodiscard]] Duration now() const { return runner_->virtualTime(); }

    // --- input, addressed by node path from the running scene ---
    bool tap(std::string_view path);
    bool press(std::string_view path);
    // Ends the current touch where it is (after press or touchDown).
    void release();
    void cancel();
    bool release(std::string_view path);
    void swipe(Vec2 from, Vec2 to, int steps = kSwipeSteps);
    void key(KeyCode code);
    // The mouse wheel at a world point, moving the content under it by `distance`; then one frame.
    void wheel(Vec2 point, Vec2 distance);
    // Raw touches at world points, each followed by one frame.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);

    // --- looking ---
    [[nodiscard]] Scene* runningScene() const;
    // Null (and a gtest failure) when the path does not resolve.
    Node* findNode(std::string_view path) const;
    // No failure: for asserting that something is absent.
    [[nodiscard]] Node* tryFindNode(std::string_view path) const;
    template <class T>
    T* findAs(std::string_view path) const {
        return dynamic_cast<T*>(findNode(path));
    }
    [[nodiscard]] std::string text(std::string_view path) const;
    [[nodiscard]] bool isShown(std::string_view path) const;
    [[nodiscard]] Vec2 position(std::string_view path) const;
    [[nodiscard]] std::string dumpScene() const;

    // --- services ---
    [[nodiscard]] HeadlessRunner& runner() { return *runner_; }
    [[nodiscard]] Director& director() const { return runner_->director(); }
    [[nodiscard]] ScriptedClock& clock() { return *clock_; }
    [[nodiscard]] RecordingAudioBackend& audio() { return *audio_; }
    [[nodiscard]] ScriptedHttpTransport& http() { return *http_; }
    [[nodiscard]] SceneChangeRecorder& sceneChanges() { return sceneChanges_; }
    [[nodiscard]] const std::filesystem::path& writableFolder() const { return writableFolder_; }

    static constexpr int kSwipeSteps = 5;
    // settle() gives up (with a failure) after this long.
    static constexpr double kSettleLimitSeconds = 30.0;

private:
    Node* resolveTarget(std::string_view path, std::string_view action) const;
    void queueTouch(InputEvent::Type type, Vec2 point);
    void setUpFiles();
    void applyWindowSize();

    Options options_;
    std::unique_ptr<HeadlessRunner> runner_;
    SceneChangeRecorder sceneChanges_;
    ScriptedClock* clock_ = nullptr;
    RecordingAudioBackend* audio_ = nullptr;
    ScriptedHttpTransport* http_ = nullptr;
    std::unique_ptr<Clock> previousClock_;
    std::unique_ptr<RandomSource> previousRandom_;
    std::unique_ptr<AudioBackend> previousAudio_;
    std::unique_ptr<HttpTransport> previousHttp_;
    std::filesystem::path writableFolder_;
    Vec2 lastTouch_;
    bool touching_ = false;
};

}  // namespace engine::testing
