/*
 * Loads a heroine's event scripts from the working or the bundled file, both under one name, or
 * wraps a given map. Changes stay in the map in memory; nothing here writes them out.
 */
#include "core/EventLog.h"

std::string EventLog::fileNameFor(const std::string& name) { return "save" + name + "EventLog.plist"; }

EventLog EventLog::loadWorking(const std::string& name) { return fromMap(name, readWorking(fileNameFor(name))); }

EventLog EventLog::loadResource(const std::string& name) { return fromMap(name, readResource(fileNameFor(name))); }

EventLog EventLog::fromMap(const std::string& name, engine::DataMap root) {
    return EventLog(fileNameFor(name), std::move(root));
}

// The empty list that clear leaves is not a map, so it too reads as no scripts.
const engine::DataMap& EventLog::scripts() const {
    const engine::DataValue* scripts = rootEntry(kScriptsKey, engine::DataType::Map);
    return scripts ? scripts->asMap() : engine::DataValue::null().asMap();
}

void EventLog::setScripts(engine::DataValue scripts) { root_.set(kScriptsKey, std::move(scripts)); }

void EventLog::clear() { root_.set(kScriptsKey, engine::DataList{}); }
