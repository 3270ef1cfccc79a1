#pragma once
// How many of an item the player holds, in the words every popup and row of the game uses, kept in one
// place so that they cannot drift apart: "所持数：3コ" after a use or a purchase, "所持数 3コ" on the
// question before a use, "(所持数：3コ)" on an item row, "合計所持数：3コ" for what a login gift leaves.

#include <string>

enum class ItemCountStyle { Owned, BeforeUse, OnRow, Total };

std::string itemCountText(int count, ItemCountStyle style = ItemCountStyle::Owned);
