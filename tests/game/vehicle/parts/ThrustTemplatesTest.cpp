// The designer data of the thrust parts and the umbrella: every merge level loads with the pieces
// that make it work and make it recognisable, and stronger levels push harder.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RPMParticleEffect.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/TurboAnimator.h"
#include "game/vehicle/parts/TurboAudio.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

namespace {

// No test here launches or steps a vehicle, so the values read are those a new copy carries before
// any drive reaches it.
class ThrustTemplates : public ThrustFixture {
 protected:
  // Null when no copy could be made or when the copy has no `T`, so callers assert on the result
  // before using it.
  template <class T>
  T* Spawn(const std::string& path) {
    engine::Object* o = engine::Object::Instantiate(Template(path));
    return o ? o->GetComponent<T>() : nullptr;
  }
  /// The engine loop of a thrust part: a looping source with a clip, heard by a `TurboAudio`.
  static void ExpectEngineSound(const engine::Object& root, const std::string& what) {
    // The ASSERT lines leave only this helper, not the calling test, which goes on with its
    // remaining checks after a failure here.
    auto* audio = root.GetComponentInChildren<TurboAudio>();
    ASSERT_NE(audio, nullptr) << what;
    ASSERT_NE(audio->source.get(), nullptr) << what;
    ASSERT_NE(audio->source->clip, nullptr) << what;
    EXPECT_GT(audio->source->clip->length(), 0.2f) << what;
    EXPECT_TRUE(audio->source->loop) << what;
    EXPECT_LT(audio->minMaxVolume.x, audio->minMaxVolume.y) << what;
  }
  // `previousForce` is the force of the level below. It starts at 0, so level 0 only has to push
  // at all, while each later level must be strictly stronger.
  static void ExpectThrust(const TurboPart& part, float previousForce, const std::string& what) {
    EXPECT_GT(part.force, previousForce) << what << ": a merge pushes harder";
    EXPECT_GT(part.maxSpeed, 0) << what;
    // The curve is read at the speed fraction: 0 is at rest, 1 is at `maxSpeed`. Its end must stay
    // above 0 too, or the part would give no push at all once it reaches full speed.
    EXPECT_GT(part.forceFormula.Evaluate(0), part.forceFormula.Evaluate(1)) << what << ": thrust fades with speed";
    EXPECT_GT(part.forceFormula.Evaluate(1), 0) << what;
    ASSERT_NE(part.MainBody(), nullptr) << what;
    EXPECT_TRUE(part.MainBody()->isKinematic) << what << ": loose until the launch";
  }
};

TEST_F(ThrustTemplates, PropellersSpinARotorOnAHingeAtEveryLevel) {
  float previous = 0;
  for (int level = 0; level < 3; ++level) {
    const std::string what = "Propeller" + std::to_string(level);
    auto* p = Spawn<PropellerPart>("prefabs/parts/" + what);
    ASSERT_NE(p, nullptr) << what;
    EXPECT_EQ(p->Level, level);
    ExpectThrust(*p, previous, what);
    // Stored only after the check above; set earlier, the level would be compared with its own
    // force.
    previous = p->force;
    auto* animator = p->object().GetComponentInChildren<TurboAnimator>();
    ASSERT_NE(animator, nullptr) << what;
    ASSERT_NE(animator->Joint(), nullptr) << what;
    // Compared with this copy's own body, so a hinge left without a body or tied to another
    // object's body fails.
    EXPECT_EQ(animator->Joint()->connectedBody.get(), p->MainBody()) << what << ": the rotor turns on the part";
    EXPECT_TRUE(animator->Joint()->useMotor) << what;
    // A motor without force cannot turn the rotor, even when it is switched on.
    EXPECT_GT(animator->Joint()->motor.force, 0) << what;
    EXPECT_GT(animator->multiple, 0) << what;
    // The cast brings the part to the interface pointer type that the animator holds, so both
    // sides compare as the same type.
    EXPECT_EQ(animator->Provider(), static_cast<IRPMProvider*>(p)) << what;
    EXPECT_GT(animator->object().GetComponentsInChildren<engine::Renderer>().size(), 1u) << what << ": blades";
    ExpectEngineSound(p->object(), what);
  }
}

TEST_F(ThrustTemplates, RocketsCarryTwoNozzlesEachWithAFlame) {
  float previous = 0;
  for (int level = 0; level < 3; ++level) {
    const std::string what = "Rocket" + std::to_string(level);
    auto* r = Spawn<RocketPart>("prefabs/parts/" + what);
    ASSERT_NE(r, nullptr) << what;
    ExpectThrust(*r, previous, what);
    previous = r->force;
    // Stops the test before the loop below asks for children 0 and 1 by index.
    ASSERT_GE(r->object().childCount(), 2u) << what;
    for (size_t i = 0; i < 2; ++i) {
      engine::Object* nozzle = r->object().child(i);
      // `true` takes in inactive objects. The second nozzle starts switched off, so a plain search
      // would not find its effect.
      auto* effect = nozzle->GetComponentInChildren<RPMParticleEffect>(true);
      ASSERT_NE(effect, nullptr) << what << " nozzle " << i;
      auto* flame = effect->object().GetComponent<engine::ParticleSystem>();
      ASSERT_NE(flame, nullptr) << what << " nozzle " << i;
      EXPECT_EQ(flame->rateOverTime, 0) << what << ": no flame before the drive";
      EXPECT_GT(effect->maxEmissionCount, 0) << what;
      ASSERT_NE(flame->sharedMaterial(), nullptr) << what;
      EXPECT_EQ(flame->sharedMaterial()->shader()->name(), "Unlit/Transparent") << what;
      EXPECT_GT(nozzle->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 1u) << what << ": a body and a bell";
    }
    // The order of the children matters: child 0 is the nozzle shown from the start, child 1 the
    // rear one. Swapping them in a template breaks this pair of checks.
    EXPECT_TRUE(r->object().child(0)->activeSelf()) << what;
    EXPECT_FALSE(r->object().child(1)->activeSelf()) << what << ": the rear nozzle waits for a neighbour on the right";
    ExpectEngineSound(r->object(), what);
  }
}

TEST_F(ThrustTemplates, UmbrellasOpenTheirCanopyThroughItsFirstBlendShape) {
  for (const std::string name : {"Umbrella0", "Umbrella1", "PresetUmbrella"}) {
    auto* u = Spawn<UmbrellaPart>("prefabs/parts/" + name);
    ASSERT_NE(u, nullptr) << name;
    EXPECT_GT(u->brakeForce, 0) << name;
    engine::SkinnedMeshRenderer* canopy = u->renderer.get();
    ASSERT_NE(canopy, nullptr) << name;
    // A reference that still led outside the copy would make this umbrella fold a canopy that
    // isn't its own.
    EXPECT_TRUE(canopy->object().IsChildOf(&u->object())) << name << ": the copy's own canopy";
    ASSERT_NE(canopy->sharedMesh(), nullptr) << name;
    // Guards the index 0 used below for the name and the weight.
    ASSERT_GE(canopy->sharedMesh()->blendShapes.size(), 1u) << name;
    EXPECT_EQ(canopy->sharedMesh()->blendShapes[0].name, "Fold") << name;
    // Folded (weight 100) the canopy is much narrower than open (0).
    const float open = canopy->drawMesh()->bounds().extents.x;
    // Set only after the open width has been read, since the same renderer is measured twice.
    canopy->SetBlendShapeWeight(0, 100);
    const float folded = canopy->drawMesh()->bounds().extents.x;
    // Extents are half widths, which leaves the ratio unchanged: a canopy with an open extent of 1
    // must fold to less than 0.4.
    EXPECT_LT(folded, open * 0.4f) << name;
  }
}

}  // namespace
