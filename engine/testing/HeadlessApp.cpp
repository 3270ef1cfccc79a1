/*
 * Runs the engine inside a test with no window, sound or network. The constructor swaps the global
 * clock, random source, audio backend and HTTP transport for scripted or recording ones, and the
 * destructor puts the previous ones back, so one test does not leak into the next. Input helpers
 * look a node up by path, check that it can be touched, queue events and run frames, so their
 * effects can be inspected on return. Failed lookups and misuse are reported as test failures
 * rather than thrown.
 */
#include "engine/testing/HeadlessApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rand48.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/scene/MainQueue.h"
#include "engine/testing/NodeQuery.h"

namespace engine::testing {

namespace {

constexpr const char* kHeadlessTitle = "headless";

// The process id keeps parallel test processes apart and the counter keeps apps within one process
// apart. An earlier process may have had the same id, so leftovers are removed before the folder
// is created.
std::filesystem::path makeTemporaryFolder() {
    static std::atomic<int> counter{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options)
    : options_(std::move(options)), runner_(std::make_unique<HeadlessRunner>(std::make_unique<NullRenderBackend>())) {
    runner_->setFrameStep(options_.frameStep);
    sceneChanges_.attach(director());

    auto clock = std::make_unique<ScriptedClock>();
    // Ownership moves to the installed slot; the raw pointer stays for driving the clock. The same
    // holds for audio_ and http_ below, and all three are valid only until the destructor restores
    // the previous objects.
    clock_ = clock.get();
    previousClock_ = Clock::install(std::move(clock));
    // Ties the scripted clock to the runner: it moves by the step the runner reports, not with
    // real time.
    runner_->setTimeObserver([this](Duration step) { clock_->advance(step); });
    previousRandom_ = Rand48::install(std::make_unique<Rand48>());

    auto audio = std::make_unique<RecordingAudioBackend>();
    audio_ = audio.get();
    previousAudio_ = AudioEngine::instance().setBackend(std::move(audio));
    audio_->clear();  // installing a backend passes it the current volumes
    auto http = std::make_unique<ScriptedHttpTransport>();
    http_ = http.get();
    previousHttp_ = HttpClient::instance().setTransport(std::move(http));

    if (!options_.resourceRoot.empty()) FileSystem::instance().setResourceRoot(options_.resourceRoot);
    // Without isolatedFiles the writable path and the settings store are left as they are, and
    // writableFolder_ stays empty.
    if (options_.isolatedFiles) setUpFiles();
    if (!(options_.windowSize == Director::kDefaultDesignSize)) applyWindowSize();
}

HeadlessApp::~HeadlessApp() {
    // Answers still queued belong to this test: run them while its world exists.
    MainQueue::instance().drain();
    // Scenes go first, while the recorders they may call are still installed.
    runner_.reset();
    // Objects waiting in the autorelease pool are freed here, so whatever they call on the way out
    // still reaches the recorders.
    AutoreleasePool::instance().drain();
    HttpClient::instance().setTransport(std::move(previousHttp_));
    AudioEngine::instance().setBackend(std::move(previousAudio_));
    Rand48::install(std::move(previousRandom_));
    Clock::install(std::move(previousClock_));
    // The test's files reach its folder before the folder goes.
    FileWriteQueue::instance().flush();
    if (!writableFolder_.empty()) {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(writableFolder_, ignored);
    }
}

void HeadlessApp::setUpFiles() {
    writableFolder_ = makeTemporaryFolder();
    FileSystem::instance().setWritablePath(writableFolder_);
    SettingsStore::instance().open(writableFolder_);
}

// An existing view keeps its design resolution and gets just the new frame size; a view is made
// only when the Director has none.
void HeadlessApp::applyWindowSize() {
    Director& d = director();
    if (!d.getView()) {
        auto view = std::make_unique<View>(kHeadlessTitle, options_.windowSize);
        view->setDesignResolution(Director::kDefaultDesignSize, ResolutionPolicy::FixedWidth);
        d.setView(std::move(view));
    }
    d.getView()->setFrameSize(options_.windowSize);
}

// --- running ------------------------------------------------------------------------------------

bool HeadlessApp::launch(Application& application) {
    const bool launched = runner_->launch(application);
    // Applied again because the application may have created its own view, with its own frame
    // size, during launch.
    applyWindowSize();
    // One frame runs even when the launch failed; the caller learns of that from the return value.
    frames(1);
    return launched;
}

void HeadlessApp::run(Scene* scene) {
    director().runWithScene(scene);
    // One frame runs before the caller looks at the scene.
    frames(1);
}

void HeadlessApp::advance(Duration time) { runner_->advance(time); }

void HeadlessApp::frames(int count) { runner_->frames(count); }

void HeadlessApp::settle() {
    // The limit is a span of now(), added to the time at the call. With no scene change under way,
    // no frame is run.
    const Duration limit = now() + seconds(kSettleLimitSeconds);
    while ((director().isInTransition() || director().hasPendingSceneChange()) && now() < limit) frames(1);
    if (director().isInTransition() || director().hasPendingSceneChange())
        ADD_FAILURE() << "settle(): the scene change did not finish within " << kSettleLimitSeconds
                      << " s (is the frame loop stopped or the Director paused?)";
}

void HeadlessApp::enterBackground() { runner_->enterBackground(); }

void HeadlessApp::enterForeground() { runner_->enterForeground(); }

// --- input --------------------------------------------------------------------------------------

Node* HeadlessApp::resolveTarget(std::string_view path, std::string_view action) const {
    const std::string call = std::string(action) + "(\"" + std::string(path) + "\")";
    // Checked first, since no node could receive the touch during a transition, however valid its
    // path.
    if (director().isInTransition()) {
        ADD_FAILURE() << call << ": a transition is running and touches are ignored; call settle() first";
        return nullptr;
    }
    const NodeLookup found = lookUpNode(runningScene(), path);
    if (!found.node) {
        ADD_FAILURE() << call << ": " << found.error;
        return nullptr;
    }
    Node* node = found.node;
    // A visible node under a hidden ancestor is not on screen either, so the walk goes up to the
    // root and the message names the ancestor at fault.
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            ADD_FAILURE() << call << ": the node is hidden"
                          << (n == node ? std::string() : " (by its ancestor " + describeNode(*n) + ")") << "\n"
                          << describeNode(*node);
            return nullptr;
        }
    }
    if (!node->isInteractive()) {
        ADD_FAILURE() << call << ": the node is disabled\n" << describeNode(*node);
        return nullptr;
    }
    const Vec2 centre = worldCentre(*node);
    // The touch will go to the centre, so a node whose own hit test refuses that point could not
    // react to it.
    if (!node->hitTest(centre)) {
        ADD_FAILURE() << call << ": its centre (" << centre.x << ", " << centre.y << ") does not hit it\n"
                      << describeNode(*node);
        return nullptr;
    }
    return node;
}

void HeadlessApp::wheel(Vec2 point, Vec2 distance) {
    runner_->queueInput(InputEvent::wheel(point, distance));
    frames(1);
}

// Each touch event gets a frame of its own, so its handlers have run before the next event is
// queued. The point is kept for release() and cancel(), which take no position, and touching_ lets
// them report a call made with no touch down.
void HeadlessApp::queueTouch(InputEvent::Type type, Vec2 point) {
    runner_->queueInput(InputEvent::touch(type, point));
    lastTouch_ = point;
    touching_ = type == InputEvent::Type::TouchBegan || type == InputEvent::Type::TouchMoved;
    frames(1);
}

bool HeadlessApp::tap(std::string_view path) {
    Node* node = resolveTarget(path, "tap");
    if (!node) return false;
    // Taken once, so the touch ends where it began even if the node moves or goes away in the
    // frame between.
    const Vec2 centre = worldCentre(*node);
    queueTouch(InputEvent::Type::TouchBegan, centre);
    queueTouch(InputEvent::Type::TouchEnded, centre);
    return true;
}

// Leaves the touch down; finish it with release, cancel or touchUp. The checks are those of tap.
bool HeadlessApp::press(std::string_view path) {
    Node* node = resolveTarget(path, "press");
    if (!node) return false;
    queueTouch(InputEvent::Type::TouchBegan, worldCentre(*node));
    return true;
}

void HeadlessApp::release() {
    // ADD_FAILURE marks the test as failed and carries on, so the ended event is still sent.
    if (!touching_) ADD_FAILURE() << "release(): no touch is down (call press or touchDown first)";
    queueTouch(InputEvent::Type::TouchEnded, lastTouch_);
}

bool HeadlessApp::release(std::string_view path) {
    // The node is only looked up, not put through resolveTarget: a hidden or disabled node can
    // serve as the place to let go.
    const NodeLookup found = lookUpNode(runningScene(), path);
    if (!found.node) {
        ADD_FAILURE() << "release(\"" << path << "\"): " << found.error;
        return false;
    }
    if (!touching_) ADD_FAILURE() << "release(\"" << path << "\"): no touch is down (call press or touchDown first)";
    const Vec2 centre = worldCentre(*found.node);
    // The move comes first, so that a drag handler sees the finger arrive before it lifts.
    queueTouch(InputEvent::Type::TouchMoved, centre);
    queueTouch(InputEvent::Type::TouchEnded, centre);
    return true;
}

void HeadlessApp::cancel() {
    if (!touching_) ADD_FAILURE() << "cancel(): no touch is down (call press or touchDown first)";
    queueTouch(InputEvent::Type::TouchCancelled, lastTouch_);
}

// From (0, 0) to (100, 0) in 4 steps, the moves go to x = 25, 50, 75 and 100. With the began and
// ended events that makes 6 frames; with 0 steps there are no moves.
void HeadlessApp::swipe(Vec2 from, Vec2 to, int steps) {
    queueTouch(InputEvent::Type::TouchBegan, from);
    for (int i = 1; i <= steps; ++i)
        queueTouch(InputEvent::Type::TouchMoved, from + (to - from) * (static_cast<float>(i) / steps));
    queueTouch(InputEvent::Type::TouchEnded, to);
}

// Unlike a touch, the press and the release are queued together and share one frame.
void HeadlessApp::key(KeyCode code) {
    runner_->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyPressed, code));
    runner_->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, code));
    frames(1);
}

void HeadlessApp::touchDown(Vec2 point) { queueTouch(InputEvent::Type::TouchBegan, point); }

void HeadlessApp::touchMove(Vec2 point) { queueTouch(InputEvent::Type::TouchMoved, point); }

void HeadlessApp::touchUp(Vec2 point) { queueTouch(InputEvent::Type::TouchEnded, point); }

// --- looking ------------------------------------------------------------------------------------

Scene* HeadlessApp::runningScene() const { return director().getRunningScene(); }

// A missing node fails the test and gives null, which text, isShown and position turn into an
// empty string, false and the origin.
Node* HeadlessApp::findNode(std::string_view path) const {
    const NodeLookup found = lookUpNode(runningScene(), path);
    if (!found.node) ADD_FAILURE() << "findNode(\"" << path << "\"): " << found.error;
    return found.node;
}

// For nodes that may rightly be absent: null without a test failure.
Node* HeadlessApp::tryFindNode(std::string_view path) const { return lookUpNode(runningScene(), path).node; }

std::string HeadlessApp::text(std::string_view path) const {
    const Node* node = findNode(path);
    return node ? node->getDisplayedText() : std::string();
}

bool HeadlessApp::isShown(std::string_view path) const {
    const Node* node = findNode(path);
    // The qualified name is needed, since the member of the same name hides the free function.
    return node && engine::testing::isShown(*node);
}

Vec2 HeadlessApp::position(std::string_view path) const {
    const Node* node = findNode(path);
    return node ? node->getPosition() : Vec2{};
}

std::string HeadlessApp::dumpScene() const {
    const Scene* scene = runningScene();
    return scene ? dumpTree(*scene) : "(no running scene)\n";
}

}  // namespace engine::testing
