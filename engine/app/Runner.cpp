#include "engine/app/Runner.h"

#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SettingsStore.h"

namespace engine {

namespace {
constexpr const char* kTag = "Runner";
constexpr const char* kDefaultTitle = "engine";
}  // namespace

Runner::Runner(std::unique_ptr<RenderContext> context)
    : director_(std::make_unique<Director>()), context_(std::move(context)) {}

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
    return true;
}

}  // namespace engine
