#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

/// A driven part's current drive value, for its sound, spin and particles.
class IRPMProvider {
 public:
  virtual ~IRPMProvider() = default;
  virtual engine::Event<float>& OnRpmChange() = 0;
  virtual float RPM() const = 0;
};

/// A weak handle to a provider: it reads none once the component that carries the provider is
/// destroyed, and a missing provider reads RPM 0.
class RPMProviderRef {
 public:
  RPMProviderRef() = default;
  /// The first provider on `object` or an ancestor (switched-off ones included), or none.
  static RPMProviderRef FindInParents(const engine::Object& object) {
    RPMProviderRef ref;
    if (auto* provider = object.GetComponentInParent<IRPMProvider>(true)) {
      ref._provider = provider;
      ref._owner = dynamic_cast<engine::Component*>(provider);
    }
    return ref;
  }

  IRPMProvider* get() const { return _owner ? _provider : nullptr; }
  /// The component carrying the provider, or none.
  engine::Component* component() const { return _owner.get(); }
  float RPM() const {
    const IRPMProvider* p = get();
    return p ? p->RPM() : 0.0f;
  }

 private:
  engine::Ref<engine::Component> _owner;
  IRPMProvider* _provider = nullptr;
};
