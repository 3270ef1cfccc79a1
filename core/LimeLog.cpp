/*
 * Keeps a talk log as one list in a saved map: each load ends in fromMap, and append, removeLast
 * and clear edit the list under kLinesKey without calling a save themselves.
 */
#include "core/LimeLog.h"

#include "engine/base/Log.h"

std::string LimeLog::fileNameFor(const std::string& name) { return "save" + name + "LimeLog.plist"; }

LimeLog LimeLog::loadWorking(const std::string& name) { return fromMap(name, readKept(fileNameFor(name))); }

LimeLog LimeLog::loadResource(const std::string& name) { return fromMap(name, readResource(fileNameFor(name))); }

LimeLog LimeLog::fromMap(const std::string& name, engine::DataMap root) {
    return LimeLog(fileNameFor(name), std::move(root));
}

const engine::DataList& LimeLog::lines() const {
    const engine::DataValue* list = rootEntry(kLinesKey, engine::DataType::List);
    return list ? list->asList() : engine::DataValue::null().asList();
}

void LimeLog::append(engine::DataValue line) { mutableList(kLinesKey).push_back(std::move(line)); }

bool LimeLog::removeLast() {
    engine::DataList& list = mutableList(kLinesKey);
    // Tested before the erase, because an empty list has no index size() - 1.
    if (list.empty()) {
        engine::Log::warning("SaveFile", "%s: no line to remove", fileName().c_str());
        return false;
    }
    list.erase(list.size() - 1);
    return true;
}

// The key stays and gets an empty list, so lines() still finds one afterwards.
void LimeLog::clear() { root_.set(kLinesKey, engine::DataList{}); }
