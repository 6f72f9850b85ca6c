/*
 * Places star gates between the level segments of the map. For a level with an entry in `blocks`,
 * `Enter` creates a gate at the current offset, sets up its `LevelBlockPoint` and takes one slot,
 * which moves the following content along. `debris` keeps the created gates so that `Clear` can
 * remove them.
 */
#include "game/flow/map/BlockPointController.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/MapBuilder.h"
#include "game/foundation/EditorFeatures.h"

void BlockPointController::LevelBlock::DescribeFields(engine::FieldList<LevelBlock>& f) {
  f.Field("afterLevel", &LevelBlock::afterLevel).Field("needStars", &LevelBlock::needStars);
}

void BlockPointController::Enter(int levelId, float& offset, int& order, engine::Object* parent) {
  const LevelBlock* block = nullptr;
  // `afterLevel` names the level whose segment follows the gate. The first match wins, so a second
  // entry for the same level has no effect.
  for (const LevelBlock& b : blocks)
    if (b.afterLevel == levelId) {
      block = &b;
      break;
    }
  if (!block || block->needStars == 0) return;
  const engine::Object* tpl = gateTemplate.get();
  if (!tpl) {
    engine::Log::Warning("BlockPointController on '" + object().name() + "': no gateTemplate; the gate before level " +
                         std::to_string(levelId) + " is left out");
    return;
  }
  engine::Object* gate = engine::Object::Instantiate(*tpl, {0.0f, 0.0f, offset}, engine::math::Identity(), parent);
  auto* view = gate->GetComponentInChildren<LevelBlockPoint>(true);
  if (view) view->Initialize(block->needStars, block->afterLevel);
  // Gates at an odd `order` are mirrored. A view on a child object is flipped back, since -1 times
  // -1 is 1, so its text stays readable.
  if (order % 2 != 0) {
    auto flipX = [](engine::Object& o) {
      engine::Vec3 s = o.transform().localScale();
      o.transform().SetLocalScale({-s.x, s.y, s.z});
    };
    flipX(*gate);
    if (view) flipX(view->object());
  }
  debris.emplace_back(gate);
  offset += MapBuilder::kSlotLength;
  ++order;
}

void BlockPointController::Clear() {
  // A gate that is already gone reads as null and is skipped.
  for (const auto& r : debris)
    if (engine::Object* o = r.get()) EditorFeatures::Destroy(o);
  debris.clear();
}

void BlockPointController::Register() {
  engine::Kind<BlockPointController>("BlockPointController")
      .Field("gateTemplate", &BlockPointController::gateTemplate)
      .Field("blocks", &BlockPointController::blocks);
}
