#pragma once
// The content the writer tests write: a talk log of a given length with its version number, as the
// test and the killed writer program (KilledWriter.cpp) both make it.

#include <memory>
#include <string>

#include "engine/base/DataValue.h"

namespace engine::test {

inline std::shared_ptr<const DataMap> writerContent(int number, int lines = 1) {
    DataList log;
    for (int i = 0; i < lines; ++i) log.push_back(DataMap{{"message", "おはよう、%sくん。 " + std::to_string(i)}});
    return std::make_shared<const DataMap>(DataMap{{"version", number}, {"saveLimeLog", std::move(log)}});
}

}  // namespace engine::test
