/*
 * Reads the bundled starting logs and looks one up by heroine name, accepting it only if it is a
 * map.
 */
#include "core/EventDefaults.h"

EventDefaults EventDefaults::loadResource() { return fromMap(readResource(kFileName)); }

EventDefaults EventDefaults::fromMap(engine::DataMap root) { return EventDefaults(kFileName, std::move(root)); }

const engine::DataValue* EventDefaults::startingLog(const std::string& name) const {
    return entryAt({kEventTalkKey, name}, engine::DataType::Map);
}
