#pragma once
// The engine's entry point for typed text. One receiver at a time has the focus (an edit box that is
// being edited). The runner hands it what the keyboard produces: UTF-8 text (typed or pasted), a
// delete of the last character, and the return key; it asks isActive() to know when to collect text.
// The focus holds no reference: a receiver detaches itself before it goes.

#include <string_view>

namespace engine {

class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
    // The focus moved elsewhere.
    virtual void focusLost() = 0;
};

class TextInput {
public:
    static TextInput& instance();

    // Gives the focus to the receiver (the previous one hears focusLost).
    void attach(TextInputReceiver* receiver);
    // Drops the focus if this receiver has it (without focusLost).
    void detach(TextInputReceiver* receiver);
    [[nodiscard]] bool isActive() const { return receiver_ != nullptr; }
    [[nodiscard]] TextInputReceiver* receiver() const { return receiver_; }

    // From the runner.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void returnPressed();

private:
    TextInputReceiver* receiver_ = nullptr;
};

}  // namespace engine
