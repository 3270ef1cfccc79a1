/*
 * Implements the conversions of the dynamic value and the container operations behind it. Reads of
 * maps and lists go through read() and yield a shared null or empty object when nothing matches,
 * so a chain of lookups needs no checks on the way. Writes go through change(), or through
 * handOut() when a mutable reference leaves, and both first separate the storage from other
 * copies. The as*() conversions pick the stored alternative by type() and pass strings and floats
 * to the helpers at the top, which saturate instead of overflowing.
 */
#include "engine/base/DataValue.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";

// The text after atoi/atof's leading white space and an optional '+' (from_chars takes only '-').
std::string_view numberText(std::string_view text) {
    // Text of white space only becomes empty, which both parsers then read as zero.
    const std::size_t start = text.find_first_not_of(kWhitespace);
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// Leading decimal digits like atoll, saturating instead of overflowing.
std::int64_t parseInt64(std::string_view text) {
    text = numberText(text);
    std::int64_t value = 0;
    // Parsing stops at the first character that does not fit and end is not looked at, so "12abc"
    // gives 12 and "3.7" gives 3.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // On overflow from_chars leaves value untouched, so the sign in the text picks the limit
        // to return.
        return !text.empty() && text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                                    : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? value : 0;
}

// Leading decimal number like atof, independent of the C locale.
double parseDouble(std::string_view text) {
    text = numberText(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The copy into a std::string supplies the terminating zero that strtod needs and a
    // string_view does not promise.
    if (error == std::errc::result_out_of_range) {
        // from_chars gives no value on overflow or underflow; atof's answer is infinity or zero.
        return std::strtod(std::string(text).c_str(), nullptr);
    }
    return error == std::errc() ? value : 0.0;
}

// The range is tested in 64 bits before the cast, which would otherwise drop the high bits:
// 3000000000 as an int gives 2147483647.
template <class Int>
Int clampToInt(std::int64_t value) {
    if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Float to integer truncates toward zero; NaN gives 0 and out-of-range values saturate.
std::int64_t truncateDouble(double value) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The largest int64, 2^63 - 1, has no exact double, so the upper test is >= 2^63. The lower
    // one is strict because -2^63 is exact and may be cast.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string shortestText(double value) {
    constexpr std::size_t kMaxDoubleText = 32;
    char buffer[kMaxDoubleText];
    // Without a precision, to_chars writes the fewest digits that read back to the same double:
    // 0.1 gives "0.1" and 2.0 gives "2". It adds no terminating zero, so the string is built from
    // the range up to end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// One immutable object per type, built on first use, so that functions returning a reference have
// something lasting to refer to when there is no real value.
template <class T>
const T& emptyOf() {
    static const T empty;
    return empty;
}

}  // namespace

// ---- DataMap

DataMap::DataMap(std::initializer_list<std::pair<const std::string, DataValue>> items) : items_(Storage(items)) {}

// The reference points into the map's storage or at the shared null. Copy the value if it must
// outlive a change to the map.
const DataValue& DataMap::get(std::string_view key) const {
    const Storage& items = items_.read();
    const auto found = items.find(key);
    return found == items.end() ? DataValue::null() : found->second;
}

bool DataMap::contains(std::string_view key) const { return items_.read().contains(key); }

// handOut() marks the storage even when the key exists and the caller only reads, and later copies
// of this map then copy all entries at once. Use get() to read and set() to write where cheap
// copies matter.
DataValue& DataMap::operator[](std::string_view key) {
    Storage& items = items_.handOut();
    const auto found = items.find(key);
    if (found != items.end()) return found->second;
    return items.emplace(std::string(key), DataValue()).first->second;
}

// The value arrives as its own object before the storage is touched, so passing an entry of this
// same map works. No reference leaves, so later copies can still share.
void DataMap::set(std::string_view key, DataValue value) {
    Storage& items = items_.change();
    const auto found = items.find(key);
    if (found != items.end()) {
        found->second = std::move(value);
    } else {
        items.emplace(std::string(key), std::move(value));
    }
}

bool DataMap::erase(std::string_view key) {
    // Looking first through read() keeps a missing key from copying shared storage.
    if (!contains(key)) return false;
    Storage& items = items_.change();
    // The lookup comes after change(), which may have moved this map to new storage where an older
    // iterator would be of no use.
    items.erase(items.find(key));
    return true;
}

bool DataMap::operator==(const DataMap& other) const {
    // Copies that still share one block are equal without walking their contents.
    return items_.sharesWith(other.items_) || items_.read() == other.items_.read();
}

// ---- DataList

DataList::DataList(std::initializer_list<DataValue> items) : items_(Storage(items)) {}

const DataValue& DataList::at(std::size_t index) const {
    const Storage& items = items_.read();
    return index < items.size() ? items[index] : DataValue::null();
}

DataValue& DataList::operator[](std::size_t index) {
    // size() only reads, so the check itself copies nothing. It is gone when asserts are compiled
    // out, and the index must be valid either way.
    assert(index < size() && "DataList::operator[] out of range: check size() or use at()");
    return items_.handOut()[index];
}

void DataList::push_back(DataValue value) { items_.change().push_back(std::move(value)); }

void DataList::insert(std::size_t index, DataValue value) {
    Storage& items = items_.change();
    // An index past the end appends: inserting at 10 in a list of 3 puts the value at position 3.
    const std::size_t clamped = std::min(index, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(value));
}

void DataList::erase(std::size_t index) {
    // Returning before change() leaves shared storage shared when there is nothing to erase.
    if (index >= size()) return;
    Storage& items = items_.change();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

// Drops this list's hold on the block instead of emptying it, so other copies keep their items.
// The reserved capacity and the handed-out mark go with it.
void DataList::clear() { items_ = {}; }
void DataList::reserve(std::size_t n) { items_.change().reserve(n); }
std::size_t DataList::size() const { return items_.read().size(); }
bool DataList::empty() const { return items_.read().empty(); }

bool DataList::operator==(const DataList& other) const {
    return items_.sharesWith(other.items_) || items_.read() == other.items_.read();
}

// ---- DataValue

int DataValue::asInt() const {
    if (const auto* d = std::get_if<double>(&value_)) return clampToInt<int>(truncateDouble(*d));
    return clampToInt<int>(asInt64());
}

std::int64_t DataValue::asInt64() const {
    // type() is the index of the variant's active alternative, so each std::get below matches its
    // case and cannot throw. This holds only while DataType lists its names in the order of the
    // variant's alternatives.
    switch (type()) {
        case DataType::Int:
            return std::get<std::int64_t>(value_);
        case DataType::Float:
            return truncateDouble(std::get<double>(value_));
        case DataType::Bool:
            return std::get<bool>(value_) ? 1 : 0;
        case DataType::String:
            return parseInt64(std::get<std::string>(value_));
        default:
            return 0;
    }
}

double DataValue::asFloat() const {
    switch (type()) {
        case DataType::Int:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(std::get<std::int64_t>(value_));
        case DataType::Float:
            return std::get<double>(value_);
        case DataType::Bool:
            return std::get<bool>(value_) ? 1.0 : 0.0;
        case DataType::String:
            return parseDouble(std::get<std::string>(value_));
        default:
            return 0.0;
    }
}

bool DataValue::asBool() const {
    switch (type()) {
        case DataType::Int:
            return std::get<std::int64_t>(value_) != 0;
        case DataType::Float:
            // NaN is unequal to zero and so counts as true.
            return std::get<double>(value_) != 0.0;
        case DataType::Bool:
            return std::get<bool>(value_);
        case DataType::String: {
            const std::string& text = std::get<std::string>(value_);
            // The match is on the exact text: "0.0", "False" and a single space are all true.
            return !(text.empty() || text == "0" || text == "false");
        }
        default:
            return false;
    }
}

std::string DataValue::asString() const {
    switch (type()) {
        case DataType::Int:
            return std::to_string(std::get<std::int64_t>(value_));
        case DataType::Float:
            return shortestText(std::get<double>(value_));
        case DataType::Bool:
            return std::get<bool>(value_) ? "true" : "false";
        case DataType::String:
            return std::get<std::string>(value_);
        default:
            return {};
    }
}

const DataMap& DataValue::asMap() const {
    const auto* map = std::get_if<DataMap>(&value_);
    return map ? *map : emptyOf<DataMap>();
}

const DataList& DataValue::asList() const {
    const auto* list = std::get_if<DataList>(&value_);
    return list ? *list : emptyOf<DataList>();
}

DataMap& DataValue::map() {
    // Whatever else was stored, such as a string or a list, is discarded here. An existing map is
    // kept, so repeated calls add to the same one.
    if (!isMap()) value_ = DataMap();
    return std::get<DataMap>(value_);
}

DataList& DataValue::list() {
    if (!isList()) value_ = DataList();
    return std::get<DataList>(value_);
}

const DataValue& DataValue::null() { return emptyOf<DataValue>(); }

const char* dataTypeName(DataType type) {
    // Indexed by DataType.
    static constexpr const char* kNames[] = {"null", "int", "float", "bool", "string", "map", "list"};
    // No range check: a new DataType needs its name at the same position in the table.
    return kNames[static_cast<int>(type)];
}

}  // namespace engine
