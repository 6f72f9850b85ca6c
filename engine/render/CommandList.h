#pragma once
// A named list of draw commands a camera runs at a fixed stage of its frame. Each command draws
// one sub-mesh of a renderer, at the renderer's pose and with its overrides, with a material of
// the caller's choice. A renderer destroyed after it was recorded is skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer;

enum class CameraStage { BeforeOpaque };

class CommandList {
 public:
  explicit CommandList(std::string listName = "") : name(std::move(listName)) {}

  struct DrawRendererCommand {
    Ref<Renderer> renderer;
    MaterialPtr material;
    int subMesh = 0;
  };

  std::string name;

  void DrawRenderer(Renderer* renderer, MaterialPtr material, int subMesh = 0);
  void Clear() { commands_.clear(); }
  const std::vector<DrawRendererCommand>& commands() const { return commands_; }

 private:
  std::vector<DrawRendererCommand> commands_;
};

using CommandListPtr = std::shared_ptr<CommandList>;

}  // namespace engine
