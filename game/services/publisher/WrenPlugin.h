#pragma once
// The publisher analytics service's client: a plug-in class whose static methods the bridge
// calls by name, the instance name first. Handles stand for the platform objects some calls
// take (the running activity and its application).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct WrenPluginObject {
  std::string kind;
  int id = 0;
  bool operator==(const WrenPluginObject&) const = default;
};

/// One argument: none (an absent instance name), a text, a flag, a 64-bit integer or a handle.
using WrenPluginArg = std::variant<std::monostate, std::string, bool, int64_t, WrenPluginObject>;

class WrenPlugin {
 public:
  virtual ~WrenPlugin() = default;
  /// Calls the plug-in class's static method `method` with `args`. May come from any thread.
  virtual void CallStatic(const std::string& method, const std::vector<WrenPluginArg>& args) = 0;
  /// The running activity, taken from the engine's player class.
  virtual WrenPluginObject CurrentActivity() = 0;
  /// An object method without arguments that returns an object ("getApplication").
  virtual WrenPluginObject CallObject(const WrenPluginObject& target, const std::string& method) = 0;
  virtual void Release(const WrenPluginObject& handle) = 0;
};
