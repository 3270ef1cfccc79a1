#include "engine/app/Runner.h"

#include <malloc.h>

#include <cstddef>

#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kTag = "Runner";
constexpr const char* kDefaultTitle = "engine";
// Of the pictures that scenes which went have left behind, this much stays for a quick way back (the
// least recently asked for go first): one large sheet, such as a talk room's heroine, fits.
constexpr std::size_t kKeptUnusedTextureBytes = std::size_t{16} << 20;
// Pictures come and go with scenes, megabytes each: blocks this large get pages of their own, which
// go back to the system when freed instead of staying in the heap.
constexpr int kOwnPagesFromBytes = 256 << 10;

void releaseWhatScenesLeft() {
    SpriteFrameCache::instance().releaseUnusedSheets();
    TextureCache::instance().trim(kKeptUnusedTextureBytes);
    // And the freed pages of the heap, to the system.
    malloc_trim(0);
}

}  // namespace

Runner::Runner(std::unique_ptr<RenderContext> context)
    : director_(std::make_unique<Director>()), context_(std::move(context)) {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
}

Runner::~Runner() {
    // The scenes go (and with them what they registered) while the Director and context still exist.
    director_.reset();
    AutoreleasePool::instance().drain();
}

void Runner::ensureView() {
    if (director_->getView()) return;
    auto view = std::make_unique<View>(kDefaultTitle, Director::kDefaultDesignSize);
    view->setDesignResolution(Director::kDefaultDesignSize, ResolutionPolicy::FixedWidth);
    director_->setView(std::move(view));
}

bool Runner::launch(Application& application) {
    application_ = &application;
    const bool launched = application.onLaunch();
    ensureView();
    if (!launched) Log::error(kTag, "the application's launch failed");
    return launched;
}

void Runner::enterBackground() {
    if (application_) application_->onEnterBackground();
    FileWriteQueue::instance().flush();
    SettingsStore::instance().sync();
}

void Runner::enterForeground() {
    if (application_) application_->onEnterForeground();
}

void Runner::terminate() {
    if (application_) application_->onTerminate();
    FileWriteQueue::instance().flush();
    SettingsStore::instance().sync();
}

void Runner::queueInput(const InputEvent& event) { director_->getEventDispatcher().queueEvent(event); }

bool Runner::runFrame(Duration dt) {
    if (!director_->isAnimating()) return false;
    FileWriteQueue::instance().hold();
    director_->mainLoop(dt, context_.get());
    // Hands the frame's files to the writer thread; nothing here waits for the disk.
    FileWriteQueue::instance().sync();
    SettingsStore::instance().handOver();
    AutoreleasePool::instance().drain();
    // After the drain: the scene that went is freed by now, and what it alone held can go.
    if (director_->takeSceneLeft()) releaseWhatScenesLeft();
    return true;
}

}  // namespace engine
