#pragma once
// A preferences file made from one input of the preferences fuzz target (and the hostile files
// kept in that form): the first byte says how the rest makes the file.
//   0: the rest is the file's bytes as they stand.
//   1: the rest is SQL, run on a fresh database at `path` (errors ignored: what it made stays).
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

/// Writes the file; false when the input is empty.
inline bool MakePreferencesFile(const std::string& path, const uint8_t* data, size_t size) {
  if (size == 0) return false;
  std::remove(path.c_str());
  if ((data[0] & 1) == 0) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1),
                                                                   static_cast<std::streamsize>(size - 1));
    return true;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    // No other file may be touched: ATTACH and VACUUM INTO both need an attached database.
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    std::string sql(reinterpret_cast<const char*>(data + 1), size - 1);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db);
  return true;
}
inline bool MakePreferencesFile(const std::string& path, const std::string& input) {
  return MakePreferencesFile(path, reinterpret_cast<const uint8_t*>(input.data()), input.size());
}
