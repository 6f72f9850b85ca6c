/*
 * Turns a type_info into a readable name, either the full demangled one or a short kind name that
 * an installed resolver may supply first.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
KindNameResolver g_resolver = nullptr;
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer must go to free.
  std::unique_ptr<char, void (*)(void*)> p(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && p ? std::string(p.get()) : std::string(type.name());
}

void SetKindNameResolver(KindNameResolver resolver) { g_resolver = resolver; }

std::string KindName(const std::type_info& type) {
  if (g_resolver) {
    std::string n = g_resolver(type);
    if (!n.empty()) return n;
  }
  std::string n = DemangledName(type);
  // Keeps what follows the last "::", so "engine::Object" becomes "Object".
  auto pos = n.rfind("::");
  return pos == std::string::npos ? n : n.substr(pos + 2);
}

}  // namespace engine
