#pragma once
// The desktop's stand-in for a rewarded video: a countdown of kCountdownSeconds, then a close button.
// This is the logic; StandInVideoOverlay shows it on the running scene and drives it. The handlers
// belong to whoever started the video (the video kit stand-in or the desktop activity) and run once
// each, on the main thread. One video at a time.

#include <functional>

class StandInVideo {
public:
    static constexpr int kCountdownSeconds = 5;

    struct Handlers {
        std::function<void()> finished;  // the countdown reached 0
        std::function<void()> closed;    // the player closed it afterwards
    };

    static StandInVideo& instance();

    // Shows the overlay on the running scene. False (and nothing starts) while another video plays.
    bool play(Handlers handlers);
    // Advances the countdown by seconds of play; `finished` runs when it reaches 0.
    void advance(float seconds);
    // Closes a video whose countdown has ended; ignored before that.
    void close();
    // Stops without any handler (tests, or the scene went away).
    void abandon();

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool canClose() const { return playing_ && remaining_ <= 0.f; }
    // Whole seconds left, rounded up, for the countdown text.
    [[nodiscard]] int secondsLeft() const;

private:
    Handlers handlers_;
    float remaining_ = 0.f;
    bool playing_ = false;
};
