#pragma once
// A second connection to a preferences file, to see what another process would see.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

class SqlReader {
 public:
  explicit SqlReader(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); }
  ~SqlReader() { sqlite3_close_v2(db_); }
  SqlReader(const SqlReader&) = delete;
  SqlReader& operator=(const SqlReader&) = delete;

  sqlite3* db() const { return db_; }

  /// Every row's key and value as (typeof, text), or an empty map when the table cannot be read.
  std::map<std::string, std::pair<std::string, std::string>> Rows() const {
    std::map<std::string, std::pair<std::string, std::string>> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, typeof(value), CAST(value AS TEXT) FROM preferences", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        std::string key(static_cast<const char*>(sqlite3_column_blob(s, 0)) ? static_cast<const char*>(sqlite3_column_blob(s, 0)) : "",
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        auto text = [&](int c) {
          const unsigned char* t = sqlite3_column_text(s, c);
          return std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(s, c)));
        };
        out[key] = {text(1), text(2)};
      }
    }
    sqlite3_finalize(s);
    return out;
  }

  /// First column of the first row of `sql`, as text.
  std::string One(const std::string& sql) const {
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(s);
    return out;
  }

  bool Exec(const std::string& sql) const { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};
