/*
 * Builds a row in two steps, construction and then init, and returns null if either fails.
 */
#include "tabs/TalksCell.h"

#include <new>

#include "engine/base/Log.h"

TalksCell* TalksCell::create() {
    auto* cell = new (std::nothrow) TalksCell();
    if (!cell) {
        engine::Log::error("TalksCell", "no memory for a talks row");
        return nullptr;
    }
    // Done before init, so a row whose init fails still gets released by the pool.
    cell->autorelease();
    if (!cell->init()) return nullptr;
    return cell;
}
