#pragma once
// Whole lists kept in one text value of the stored preferences, as the compact JSON of a
// `SaveCell<T>`: {"Data":[{"x":1,"y":2}]} for grid cells, {"Data":[{"One":{"x":0,"y":-1},"Two":3}]}
// for pairs, {"Data":["a","b"]} for texts, and the empty text for an empty list.
//
// Stored text is outside input (an edited or damaged store), so `Load` reads it all or nothing:
// text that is not the JSON of a `SaveCell<T>` leaves the list as it was, logs one line naming
// the key and returns false. Members beyond those named are ignored; a missing or mistyped one,
// a number outside its type's range, or a grid cell beyond `kMaxCellCoordinate`, makes the whole
// text malformed.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "game/foundation/SaveCell.h"

class SaveHelper {
 public:
  /// An element of a stored list of pairs.
  template <class TKey, class TValue>
  struct DataPair {
    TKey One{};
    TValue Two{};
    bool operator==(const DataPair&) const = default;
  };

  /// Stores `list` under `key` as text; an empty list stores the empty text (the key then exists).
  /// Nothing is written to disk here: the preferences commit at the end of the frame.
  template <class T>
  static void Save(const std::vector<T>& list, const std::string& key) {
    StoreText(key, list.empty() ? std::string() : Dump(ToJson(SaveCell<T>{list})));
  }
  /// A missing list stores the empty text, as an empty one does.
  template <class T>
  static void Save(const std::vector<T>* list, const std::string& key) {
    if (list) Save(*list, key);
    else StoreText(key, std::string());
  }

  /// Appends the list stored under `key` to `list`, in stored order, after its own elements. A
  /// missing key or the empty text appends nothing. False, the list unchanged, when the stored
  /// value is malformed.
  template <class T>
  static bool Load(std::vector<T>& list, const std::string& key) {
    std::string text;
    if (!ReadText(key, text)) return false;
    if (text.empty()) return true;
    Json root;
    std::string error;
    if (!Parse(text, root, error)) return Malformed(key, error);
    auto data = root.is_object() ? root.find("Data") : root.end();
    if (data == root.end() || !data->is_array()) return Malformed(key, "no \"Data\" list");
    std::vector<T> loaded;
    loaded.reserve(data->size());
    for (const Json& element : *data) {
      T value{};
      const std::string at = "element " + std::to_string(loaded.size());
      if (!FromJson(element, value)) return Malformed(key, at + " is not of the list's type");
      if (!WithinCellRange(value))
        return Malformed(key, at + " holds a cell beyond " + std::to_string(kMaxCellCoordinate) + " from the origin");
      loaded.push_back(std::move(value));
    }
    list.insert(list.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
    return true;
  }

  using Json = nlohmann::ordered_json;

  /// Stored grid cells are bounded (|x| and |y| at most this), far beyond any grid, zone or
  /// sentinel the game uses, so arithmetic on a restored cell (its neighbours) cannot overflow.
  static constexpr int kMaxCellCoordinate = 1 << 20;
  static bool WithinCellRange(const engine::Vec2i& c) {
    return std::abs(c.x) <= kMaxCellCoordinate && std::abs(c.y) <= kMaxCellCoordinate;
  }
  template <class K, class V>
  static bool WithinCellRange(const DataPair<K, V>& p) {
    return WithinCellRange(p.One) && WithinCellRange(p.Two);
  }
  template <class T>
  static bool WithinCellRange(const T&) {
    return true;
  }

  // Element codecs: grid cells, pairs, and whatever else the JSON library writes itself.
  static Json ToJson(const engine::Vec2i& v) { return Json{{"x", v.x}, {"y", v.y}}; }
  template <class K, class V>
  static Json ToJson(const DataPair<K, V>& p) {
    Json j = Json::object();
    j["One"] = ToJson(p.One);
    j["Two"] = ToJson(p.Two);
    return j;
  }
  template <class T>
  static Json ToJson(const SaveCell<T>& cell) {
    Json data = Json::array();
    for (const T& e : cell.Data) data.push_back(ToJson(e));
    Json j = Json::object();
    j["Data"] = std::move(data);
    return j;
  }
  template <class T>
  static Json ToJson(const T& v) {
    return Json(v);
  }

  static bool FromJson(const Json& j, engine::Vec2i& v) {
    if (!j.is_object()) return false;
    auto x = j.find("x"), y = j.find("y");
    return x != j.end() && y != j.end() && FromJson(*x, v.x) && FromJson(*y, v.y);
  }
  template <class K, class V>
  static bool FromJson(const Json& j, DataPair<K, V>& p) {
    if (!j.is_object()) return false;
    auto one = j.find("One"), two = j.find("Two");
    return one != j.end() && two != j.end() && FromJson(*one, p.One) && FromJson(*two, p.Two);
  }
  static bool FromJson(const Json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static bool FromJson(const Json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  // Numbers by the data layer's rules: only values that fit (1.5 or 3000000000 for an int would
  // change the value, 1e300 for a float has no value).
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  static bool FromJson(const Json& j, T& v) {
    return engine::ReadNumber(j, v) == engine::NumberFault::None;
  }
  template <class T>
  static bool FromJson(const Json& j, T& v) {
    try {
      v = j.get<T>();
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }

 private:
  static std::string Dump(const Json& j);
  static void StoreText(const std::string& key, const std::string& text);
  /// The text under `key` ("" when unset); false, with a log line, when it holds another type.
  static bool ReadText(const std::string& key, std::string& text);
  static bool Parse(const std::string& text, Json& out, std::string& error);
  static bool Malformed(const std::string& key, const std::string& why);
};
