/*
 * Records draws, holding the renderer by Ref so that its destruction can be noticed.
 */
#include "engine/render/CommandList.h"

#include "engine/render/Renderer.h"

namespace engine {

void CommandList::DrawRenderer(Renderer* renderer, MaterialPtr material, int subMesh) {
  commands_.push_back({Ref<Renderer>(renderer), std::move(material), subMesh});
}

}  // namespace engine
