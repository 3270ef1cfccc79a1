#pragma once
// Work handed to the main thread. Any thread may post; the frame drains the queue first, so handlers
// of HTTP answers and audio events run on the main thread like everything else. A runner that sleeps
// between frames sets a wake handler: it is called (on the posting thread) after every post.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
public:
    static MainQueue& instance();

    void post(std::function<void()> task);
    // Runs what was queued before the call; tasks posted meanwhile wait for the next drain.
    void drain();
    [[nodiscard]] bool empty() const;
    // Null: no handler. It runs under the queue's lock, so it must be quick and post nothing.
    void setWakeHandler(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> wake_;
};

}  // namespace engine
