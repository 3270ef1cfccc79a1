/*
 * Passes each video request to the activity class by method name and JNI signature; only
 * canShowVideo reads an answer.
 */
#include "bridges/AdfurikunMovie.h"

#include "bridges/ActivityBridge.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "AdfurikunMovie";

}  // namespace

bool AdfurikunMovie::canShowVideo() {
    const auto answer = ActivityBridge::invoke(ActivityBridge::kActivityClass, "canShowVideo", "()Z", {});
    // A missing answer and one of another type both leave this null, which counts as not ready and
    // logs nothing.
    const bool* ready = answer ? std::get_if<bool>(&*answer) : nullptr;
    if (ready == nullptr) return false;
    engine::Log::info(kTag, *ready ? "CanShowVideo : success" : "CanShowVideo : failed");
    return *ready;
}

void AdfurikunMovie::loadVideo() { ActivityBridge::callVoid(ActivityBridge::kActivityClass, "loadVideo", "()V"); }

void AdfurikunMovie::showVideo() { ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showVideo", "()V"); }
