// The small components that give parts their sound, haptic and look feedback, and the trail
// choice.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/foundation/VibrationManager.h"
#include "game/vehicle/parts/BreakablePart.h"
#include "game/vehicle/parts/DestroyAudio.h"
#include "game/vehicle/parts/HitSound.h"
#include "game/vehicle/parts/MaterialChanger.h"
#include "game/vehicle/parts/MaterialProvider.h"
#include "game/vehicle/parts/ParticleChanger.h"
#include "game/vehicle/parts/ParticleReward.h"
#include "game/vehicle/parts/ParticlesPack.h"
#include "game/vehicle/parts/Part.h"

namespace {
void Apply(engine::AudioSource* source, const AudioSettings& settings) {
  // Without a source the settings are dropped and the caller goes on.
  if (!source) return;
  source->clip = settings.Clip;
  source->pitch = settings.Pith;
  source->volume = settings.Volume;
}
}  // namespace

// --- DestroyAudio ---

void DestroyAudio::OnCreate() {
  _part = object().GetComponentInParent<BreakablePart>(true);
  _source = object().GetComponent<engine::AudioSource>();
  // The subscription depends on finding a breakable part; without one, a break triggers neither
  // sound nor vibration here.
  if (BreakablePart* p = _part.get()) p->OnBreak.Add(this, &DestroyAudio::Play);
}

void DestroyAudio::OnTeardown() {
  // The part is read through its Ref again, as it may be gone by now; then there is nothing left
  // to unsubscribe from.
  if (BreakablePart* p = _part.get()) p->OnBreak.Remove(this, &DestroyAudio::Play);
}

void DestroyAudio::Init(const AudioSettings& settings) {
  // Covers a call made before OnCreate has found the source; the settings would otherwise be lost.
  if (!_source) _source = object().GetComponent<engine::AudioSource>();
  Apply(_source.get(), settings);
}

void DestroyAudio::Play() {
  // The vibration does not depend on the source, so it also comes when there is no sound to play.
  VibrationManager::Vibrate(vibroType);
  if (engine::AudioSource* s = _source.get()) s->Play();
}

// --- HitSound ---

void HitSound::OnCreate() {
  _part = object().GetComponentInParent<Part>(true);
  _hitSource = object().GetComponent<engine::AudioSource>();
  if (Part* p = _part.get()) p->OnHit.Add(this, &HitSound::PlaySound);
  else engine::Log::Warning("HitSound on '" + object().name() + "': no part above it; it stays silent");
}

void HitSound::OnTeardown() {
  if (Part* p = _part.get()) p->OnHit.Remove(this, &HitSound::PlaySound);
}

void HitSound::Init(const TagHitSound& settings) {
  // The source is fetched on demand here too, in case OnCreate has not run yet. The tag and
  // vibration type below are stored even if no source is found.
  if (!_hitSource) _hitSource = object().GetComponent<engine::AudioSource>();
  Apply(_hitSource.get(), settings.AudioSettings);
  tag = settings.Tag;
  vibroType = settings.VibroType;
}

void HitSound::PlaySound(const engine::Contact& contact) {
  engine::AudioSource* source = _hitSource.get();
  // A hit that arrives while the sound is still playing is ignored as a whole, so a burst of
  // contacts gives one sound and one vibration instead of one for each contact. The tag test
  // limits this to the configured kind of object.
  if (!contact.object || !contact.object->CompareTag(tag) || !source || source->isPlaying()) return;
  VibrationManager::Vibrate(vibroType);
  source->Play();
}

// --- MaterialProvider ---

void MaterialProvider::OnCreate() { _renderer = object().GetComponent<engine::Renderer>(); }

engine::MaterialPtr MaterialProvider::GetMainMaterial() {
  // Asked before its own creation (a neighbour set up first) it finds its renderer itself.
  if (!_renderer) _renderer = object().GetComponent<engine::Renderer>();
  const engine::Renderer* r = _renderer.get();
  if (!r || r->sharedMaterials().empty()) return nullptr;
  const auto& materials = r->sharedMaterials();
  // With three materials, ids 0 to 2 select their own slot, while -1 or 3 falls through to the
  // first. The empty list was ruled out above, so front() is valid.
  if (materialId >= 0 && static_cast<size_t>(materialId) < materials.size()) return materials[static_cast<size_t>(materialId)];
  return materials.front();
}

// --- MaterialChanger ---

void MaterialChanger::OnCreate() {
  _renderer = object().GetComponent<engine::Renderer>();
  _part = object().GetComponentInParent<Part>(true);
  if (Part* p = _part.get()) p->OnConnectionNeighbors.Add(this, &MaterialChanger::UpdateMaterial);
}

void MaterialChanger::OnTeardown() {
  // The connector can go before its part (an explosion destroys the visible body).
  if (Part* p = _part.get()) p->OnConnectionNeighbors.Remove(this, &MaterialChanger::UpdateMaterial);
}

void MaterialChanger::UpdateMaterial(const std::array<Part*, 4>* parts) {
  if (!parts) return;
  const Part* first = nullptr;
  // The slots follow the direction order, so with neighbours above and to the right the upper one
  // decides. If that one has no provider, the later neighbours are not tried.
  for (const Part* p : *parts)
    if (p) {
      first = p;
      break;
    }
  IMaterialProvider* provider = first ? first->MaterialProvider() : nullptr;
  engine::Renderer* r = _renderer.get();
  if (!provider || !r) return;
  // Works on a copy of the whole list and sets it back in one go, so the other slots keep their
  // materials.
  std::vector<engine::MaterialPtr> materials = r->sharedMaterials();
  if (materialId < 0 || static_cast<size_t>(materialId) >= materials.size()) {
    // The neighbours are reported on every UpdateState of the part, so without this flag a wrong
    // id would log the same error again and again.
    if (!_reported)
      engine::Log::Error("MaterialChanger on '" + object().name() + "': materialId " + std::to_string(materialId) +
                         " is outside its " + std::to_string(materials.size()) + " materials; materials kept");
    _reported = true;
    return;
  }
  materials[static_cast<size_t>(materialId)] = provider->GetMainMaterial();
  r->SetSharedMaterials(std::move(materials));
}

// --- Trails ---

void ParticlesPack::Register() { engine::Kind<ParticlesPack>("ParticlesPack").Field("Particles", &ParticlesPack::_particles); }

// Replaces this default trail with the one chosen in the preferences. The stored id is an index
// into the pack; the default value, which also stands in when nothing is stored, leaves this
// object as it is.
void ParticleChanger::OnCreate() {
  const int id = engine::Preferences::GetInt(ParticlePrefsKey, kDefaultTrail);
  if (id == kDefaultTrail) return;
  // Stored input: everything is checked before the default trail goes.
  const ParticlesPack* pack = engine::Resources::Load<ParticlesPack>(ParticlesPack::kPath);
  const engine::Object* trail = nullptr;
  if (pack && id >= 0 && static_cast<size_t>(id) < pack->Particles().size())
    trail = pack->Particles()[static_cast<size_t>(id)].get();
  // Reached with no trail in three cases: the pack did not load, the id is outside the list (5 in
  // a pack of five, say), or the entry itself is empty. The message names the pack as the cause
  // only in the first.
  if (!trail) {
    engine::Log::Error(std::string("ParticleChanger: '") + ParticlePrefsKey + "' is " + std::to_string(id) + ", " +
                       (pack ? "which names no trail of '" + std::string(ParticlesPack::kPath) + "'"
                             : "but '" + std::string(ParticlesPack::kPath) + "' did not load") +
                       "; the default trail stays");
    return;
  }
  const engine::Transform& t = transform();
  // The new trail is created before this object is destroyed, because its position, rotation and
  // parent are taken from here.
  engine::Object::Instantiate(*trail, t.position(), t.rotation(), object().parent());
  engine::Object::Destroy(&object());
}

// Only stores the choice. ParticleChanger reads it in OnCreate, so a trail that already exists
// does not change; the next one created picks it up.
void ParticleReward::Use() { engine::Preferences::SetInt(ParticleChanger::ParticlePrefsKey, particleId); }
