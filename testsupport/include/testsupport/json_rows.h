// Rows of UTF-8 cells as RapidJSON writes them, an array of arrays of
// strings: what an export page embeds, made the plain way.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace testsupport {

inline void WriteRowsAsJson(const std::vector<std::vector<std::string>>& rows, rapidjson::StringBuffer* buffer) {
  rapidjson::Writer<rapidjson::StringBuffer> writer(*buffer);
  writer.StartArray();
  for (const auto& row : rows) {
    writer.StartArray();
    for (const std::string& cell : row) writer.String(cell.data(), static_cast<rapidjson::SizeType>(cell.size()));
    writer.EndArray();
  }
  writer.EndArray();
}

}  // namespace testsupport
