#pragma once
// What the rewarded-video kit tells the game about a video. Every scene (through Common) is one; the
// kit holds a plain pointer to the delegate of each application id and never owns it, so a delegate
// detaches itself before it goes away. The texts are the kit's own and are only valid during the call.

namespace Adfurikun {

class ADFMovieRewardDelegate {
public:
    virtual ~ADFMovieRewardDelegate() = default;

    virtual void prepareSuccess(const char* appId) = 0;
    virtual void startPlaying(const char* appId, const char* adnetworkKey) = 0;
    virtual void finishedPlaying(const char* appId) = 0;
    virtual void failedPlaying(const char* appId) = 0;
    virtual void adClose(const char* appId) = 0;
};

}  // namespace Adfurikun
