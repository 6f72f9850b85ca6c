/*
 * Routes a component's enable changes and update-list removal through Lifecycle, and reads its
 * transform and name from the object it is attached to.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

using detail::Lifecycle;

Component::~Component() {
  MarkDead();
  for (int l = 0; l < 4; ++l) Lifecycle::DropFromList(*this, static_cast<Lifecycle::List>(l));
}

// Needs an attached component: object_ is null until then and is not checked.
Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Without an object only the flag is stored, and no callback is triggered.
  if (!object_) {
    enabled_ = enabled;
    return;
  }
  Lifecycle::SetEnabled(*this, enabled);
}

std::string Component::kindName() const { return KindName(typeid(*this)); }

// An override that calls this base version takes itself off the list too.
void Component::OnFrame() { Lifecycle::DropFromList(*this, Lifecycle::kFrame); }
void Component::OnLateFrame() { Lifecycle::DropFromList(*this, Lifecycle::kLate); }
void Component::OnStep() { Lifecycle::DropFromList(*this, Lifecycle::kStep); }

}  // namespace engine
