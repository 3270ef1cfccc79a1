#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Music that does not loop would end at some point; without a clock of its own the silent backend
// reports it as playing until stopped, which is what callers that check before restarting expect.
void SilentAudioBackend::playMusic(const std::string&, bool) { musicPlaying_ = true; }

int SilentAudioBackend::playEffect(const std::string&, bool, float, float, float) { return ++lastHandle_; }

}  // namespace engine
