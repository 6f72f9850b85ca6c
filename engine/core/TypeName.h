#pragma once
#include <string>
#include <typeinfo>

namespace engine {

/// Readable C++ type name ("engine::Object").
std::string DemangledName(const std::type_info& type);

/// The data layer names component kinds by their registered names; the core asks it here.
using KindNameResolver = std::string (*)(const std::type_info& type);
void SetKindNameResolver(KindNameResolver resolver);
std::string KindName(const std::type_info& type);

}  // namespace engine
