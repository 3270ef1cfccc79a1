#pragma once
// The friends tab's record of one heroine's row: handles into the row's tree and the hearts given to
// her towards her next line. The record is never shown; the row's nodes belong to the tab's list and
// the record only borrows them (null for a row not built yet).

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

struct FriendCell {
    engine::Button* rowButton = nullptr;      // "btn": the whole row, parent of the nodes below
    engine::Button* profileButton = nullptr;  // "profileBtn"
    engine::Node* characterImage = nullptr;   // "character"
    engine::Sprite* messageBadge = nullptr;   // "limeOnImage": a line waits
    engine::Node* heartPanel = nullptr;       // "limeOffImage": the ten hearts "heart1" ... "heart10"
    // Hearts given to her towards her next ten; mirrors "characterHeartGauge_" + name.
    int heartCount = 0;
};
