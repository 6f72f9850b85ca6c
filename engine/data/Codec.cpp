/*
 * Backs the `Ref` codec: scene references are queued on the read context until their targets can
 * be looked up, while template references load their asset at once.
 */
#include "engine/data/Codec.h"

namespace engine::detail {

void DeferSceneRef(ReadContext& ctx, const Json& j, const FieldPath* at, ReadContext::Setter set,
                   const char* expected) {
  RefKey key;
  // Asset keys are refused because the codec resolves them through `TemplateRoot` before it gets
  // here.
  if (!RefKey::Parse(j, key) || !key.asset.empty()) {
    ctx.WrongType(at, std::string(expected) + " reference ({\"ref\": id}, {\"path\": \"a/b\"} or null)", j);
    return;
  }
  ctx.Defer(std::move(key), at, std::move(set));
}

Object* TemplateRoot(const std::string& path, ReadContext& ctx, const FieldPath* at) {
  std::string why;
  Asset* a = Resources::LoadAsset(path, &why);
  if (!a) {
    ctx.Report(at, why);
    return nullptr;
  }
  auto* t = dynamic_cast<Template*>(a);
  if (!t || !t->root()) {
    ctx.Report(at, "asset '" + path + "' is not a template");
    return nullptr;
  }
  return t->root();
}

}  // namespace engine::detail
