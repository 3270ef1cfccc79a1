/*
 * Holds the calls in one function-local vector that the other methods reach through record().
 */
#include "bridges/BridgeRecord.h"

#include <utility>

namespace {

// The desktop game records for its whole run; only the latest calls are kept.
constexpr std::size_t kCapacity = 1000;

std::vector<BridgeCall>& record() {
    static std::vector<BridgeCall> calls;
    return calls;
}

}  // namespace

std::string BridgeRecord::redact(const std::string& secret) { return secret.empty() ? std::string() : kRedacted; }

void BridgeRecord::add(std::string name, std::vector<std::string> args) {
    // At 1000 entries the oldest goes before the new one is added, so the size stays within
    // kCapacity.
    if (record().size() >= kCapacity) record().erase(record().begin());
    record().push_back({std::move(name), std::move(args)});
}

// This refers to the live vector: a later add or clear changes it and can invalidate iterators.
const std::vector<BridgeCall>& BridgeRecord::calls() { return record(); }

std::vector<std::string> BridgeRecord::names() {
    std::vector<std::string> out;
    out.reserve(record().size());
    for (const BridgeCall& call : record()) out.push_back(call.name);
    return out;
}

void BridgeRecord::clear() { record().clear(); }
