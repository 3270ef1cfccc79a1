/*
 * Wraps a count in one of four fixed Japanese phrases, chosen by style.
 */
#include "core/ItemCountText.h"

std::string itemCountText(int count, ItemCountStyle style) {
    const std::string number = std::to_string(count);
    switch (style) {
        case ItemCountStyle::BeforeUse:
            return "所持数 " + number + "コ";
        case ItemCountStyle::OnRow:
            return "(所持数：" + number + "コ)";
        case ItemCountStyle::Total:
            return "合計所持数：" + number + "コ";
        // Leaves for the final return, which also serves a value outside the enum.
        case ItemCountStyle::Owned:
            break;
    }
    return "所持数：" + number + "コ";
}
