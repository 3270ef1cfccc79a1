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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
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
    if (error == std::errc::result_out_of_range) {
        // from_chars gives no value on overflow or underflow; atof's answer is infinity or zero.
        return std::strtod(std::string(text).c_str(), nullptr);
    }
    return error == std::errc() ? value : 0.0;
}

template <class Int>
Int clampToInt(std::int64_t value) {
    if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Float to integer truncates toward zero; NaN gives 0 and out-of-range values saturate.
std::int64_t truncateDouble(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string shortestText(double value) {
    constexpr std::size_t kMaxDoubleText = 32;
    char buffer[kMaxDoubleText];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

template <class T>
const T& emptyOf() {
    static const T empty;
    return empty;
}

}  // namespace

// ---- DataMap

DataMap::DataMap(std::initializer_list<std::pair<const std::string, DataValue>> items) : items_(items) {}

const DataValue& DataMap::get(std::string_view key) const {
    const auto found = items_.find(key);
    return found == items_.end() ? DataValue::null() : found->second;
}

bool DataMap::contains(std::string_view key) const { return items_.find(key) != items_.end(); }

DataValue& DataMap::operator[](std::string_view key) {
    const auto found = items_.find(key);
    if (found != items_.end()) return found->second;
    return items_.emplace(std::string(key), DataValue()).first->second;
}

void DataMap::set(std::string_view key, DataValue value) { (*this)[key] = std::move(value); }

bool DataMap::erase(std::string_view key) {
    const auto found = items_.find(key);
    if (found == items_.end()) return false;
    items_.erase(found);
    return true;
}

bool DataMap::operator==(const DataMap& other) const { return items_ == other.items_; }

// ---- DataList

DataList::DataList(std::initializer_list<DataValue> items) : items_(items) {}

const DataValue& DataList::at(std::size_t index) const {
    return index < items_.size() ? items_[index] : DataValue::null();
}

DataValue& DataList::operator[](std::size_t index) {
    assert(index < items_.size() && "DataList::operator[] out of range: check size() or use at()");
    return items_[index];
}

void DataList::push_back(DataValue value) { items_.push_back(std::move(value)); }

void DataList::insert(std::size_t index, DataValue value) {
    const std::size_t clamped = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(value));
}

void DataList::erase(std::size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DataList::clear() { items_.clear(); }
void DataList::reserve(std::size_t n) { items_.reserve(n); }
std::size_t DataList::size() const { return items_.size(); }
bool DataList::empty() const { return items_.empty(); }

bool DataList::operator==(const DataList& other) const { return items_ == other.items_; }

// ---- DataValue

int DataValue::asInt() const {
    if (const auto* d = std::get_if<double>(&value_)) return clampToInt<int>(truncateDouble(*d));
    return clampToInt<int>(asInt64());
}

std::int64_t DataValue::asInt64() const {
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
            return std::get<double>(value_) != 0.0;
        case DataType::Bool:
            return std::get<bool>(value_);
        case DataType::String: {
            const std::string& text = std::get<std::string>(value_);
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
    return kNames[static_cast<int>(type)];
}

}  // namespace engine
