#include "bridges/ADFMovieReward.h"

#include <map>
#include <string>

#include "bridges/BridgeRecord.h"
#include "bridges/StandInVideo.h"
#include "engine/base/Log.h"

namespace Adfurikun {
namespace {

constexpr const char* kTag = "ADFMovieReward";

// Either half may be filled first: whether setDelegate() comes before or after initialize(), the
// delegate hears prepareSuccess.
struct Slot {
    ADFMovieRewardDelegate* delegate = nullptr;
    bool prepared = false;
};

std::map<std::string, Slot, std::less<>>& slots() {
    static std::map<std::string, Slot, std::less<>> byAppId;
    return byAppId;
}

std::string idText(const char* appId) { return appId != nullptr ? appId : ""; }

// Uses find rather than operator[], so asking about an unknown id adds no slot.
ADFMovieRewardDelegate* delegateOf(const std::string& appId) {
    const auto slot = slots().find(appId);
    return slot != slots().end() ? slot->second.delegate : nullptr;
}

void prepare(const std::string& appId) {
    // Set before the delegate is told, so a play() made from inside prepareSuccess passes the
    // prepared check.
    slots()[appId].prepared = true;
    if (ADFMovieRewardDelegate* delegate = delegateOf(appId)) delegate->prepareSuccess(appId.c_str());
}

// A frozen game could not draw the stand-in, so the delegate hears the whole video when the player
// closes it: started, played to its end, closed. Each report goes to the delegate of that moment.
void reportWatched(const std::string& appId) {
    const char* id = appId.c_str();
    // Looked up anew for each report, because a callback may detach or replace the delegate and a
    // pointer kept across them could dangle.
    if (ADFMovieRewardDelegate* delegate = delegateOf(appId))
        delegate->startPlaying(id, ADFMovieReward::kStandInNetworkKey);
    if (ADFMovieRewardDelegate* delegate = delegateOf(appId)) delegate->finishedPlaying(id);
    if (ADFMovieRewardDelegate* delegate = delegateOf(appId)) delegate->adClose(id);
    prepare(appId);
}

}  // namespace

void ADFMovieReward::initialize(const char* appId) {
    BridgeRecord::add("ADFMovieReward::initialize", {idText(appId)});
    prepare(idText(appId));
}

void ADFMovieReward::setDelegate(const char* appId, ADFMovieRewardDelegate* delegate) {
    const std::string id = idText(appId);
    Slot& slot = slots()[id];
    slot.delegate = delegate;
    if (slot.prepared && delegate != nullptr) delegate->prepareSuccess(id.c_str());
}

ADFMovieRewardDelegate* ADFMovieReward::getDelegate(const char* appId) { return delegateOf(idText(appId)); }

void ADFMovieReward::detach(const char* appId) {
    const auto slot = slots().find(idText(appId));
    // The slot and its prepared flag stay, so the next delegate set for this id can hear
    // prepareSuccess at once.
    if (slot != slots().end()) slot->second.delegate = nullptr;
}

bool ADFMovieReward::isPrepared(const char* appId) {
    const std::string id = idText(appId);
    BridgeRecord::add("ADFMovieReward::isPrepared", {id});
    const auto slot = slots().find(id);
    return slot != slots().end() && slot->second.prepared && !StandInVideo::instance().isPlaying();
}

void ADFMovieReward::play(const char* appId) {
    const std::string id = idText(appId);
    BridgeRecord::add("ADFMovieReward::play", {id});
    const auto slot = slots().find(id);
    if (slot == slots().end() || !slot->second.prepared) {
        engine::Log::warning(kTag, "play: no video is prepared for this id");
        return;
    }
    // The closure holds its own copy of the id, as the caller's text may be gone by the time the
    // video closes. A refused play leaves the flag set.
    if (!StandInVideo::instance().play({.finished = {}, .closed = [id] { reportWatched(id); }})) return;
    slot->second.prepared = false;
}

void ADFMovieReward::reset() { slots().clear(); }

}  // namespace Adfurikun
