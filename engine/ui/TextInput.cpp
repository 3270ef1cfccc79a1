/*
 * Routes keyboard input to the one receiver that holds the focus and drops it when there is none.
 */
#include "engine/ui/TextInput.h"

namespace engine {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::attach(TextInputReceiver* receiver) {
    if (receiver_ == receiver) return;
    TextInputReceiver* previous = receiver_;
    // The new receiver is stored before the old one is told, so a detach() from within focusLost()
    // can't clear the new focus.
    receiver_ = receiver;
    if (previous) previous->focusLost();
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (receiver_ == receiver) receiver_ = nullptr;
}

void TextInput::insertText(std::string_view utf8) {
    if (receiver_) receiver_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (receiver_) receiver_->deleteBackward();
}

void TextInput::returnPressed() {
    if (receiver_) receiver_->returnPressed();
}

}  // namespace engine
