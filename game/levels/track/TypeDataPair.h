#pragma once
// A component to stamp onto a generated chunk: its registered kind name and the compact JSON of
// its designer values (written over the chunk's component of that kind).
#include <optional>
#include <string>
#include <vector>

#include "game/levels/track/SourceMesh.h"

struct TypeDataPair {
  std::string Type;
  std::string Data;
};

/// Chooses the source mesh of chunk `id`; none: the bender's default source.
class IMeshIDProvider {
 public:
  virtual ~IMeshIDProvider() = default;
  virtual std::optional<SourceMesh> GetMeshFromID(int id) = 0;
};

/// The components to stamp onto chunk `id`; false when it gets none.
class IComponentsProvider {
 public:
  virtual ~IComponentsProvider() = default;
  virtual bool GetAddedComponents(int id, std::vector<TypeDataPair>& pairs) = 0;
};

/// A stamped component that builds its state once its values were written.
class IInitializableComponent {
 public:
  virtual ~IInitializableComponent() = default;
  virtual void Initialize() = 0;
};
