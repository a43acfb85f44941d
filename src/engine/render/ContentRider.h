#pragma once
// The content library's rider, impact effect and speed spray, built from
// primitives like the rest of the library.
//
// Rider meshes: "RiderHips", "RiderTorso", "RiderHead", "RiderArm",
// "RiderLeg" (slot 0 suit, 1 helmet or gloves, 2 visor), and "RiderSeated",
// the whole rider at rest in one mesh (for riders that never move; its feet
// at the origin like BuildRider's root). BuildRider gives a
// posable rig: Hips (the root's child, legs included) with Torso; Torso with
// Head, ArmL and ArmR. Poses turn these joints.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class MeshBuilder;

class ContentRider {
public:
    struct Item {
        std::string name;
        MeshPtr mesh;
        std::vector<Material> materials;
    };
    // The meshes the library registers under their names.
    static std::vector<Item> Meshes();
    // How far over the rider's root the underside of its hips rests: a rider
    // whose root is kSitHeight under a seat sits on it.
    static constexpr float kSitHeight = 0.7f;
    // The rider at rest, as in "RiderSeated", added to `b` with its root at
    // `root` and the given slots (for a vehicle modelled with its rider).
    static void AddSeated(MeshBuilder& b, const Vector3& root, int suitSlot, int helmetSlot, int visorSlot);

    // Builds the rider's rig under `root`, in the given suit colour; returns Hips.
    static GameObject* BuildRider(GameObject& root, const Vector4& suit);
    // The joint paths from the rider's root, for poses.
    static const std::vector<std::string>& JointPaths();

    // A crate hit: a burst of sparks and a spray of wooden debris, pointing
    // along the root's up axis (particles in world space, so the effect may move).
    static void BuildImpactEffect(GameObject& root);
    // The speed spray thrown up behind a hull, pointing back and up from the
    // root: two sheets on children, or for the light version one sheet of
    // fewer drops from the root itself (its rotation is set here).
    static void BuildSpray(GameObject& root, bool light);

    // A copy of a mesh without the triangles of the given material slots
    // (the slots stay, empty), e.g. a vehicle without the rider modelled on it.
    static MeshPtr WithoutSlots(const Mesh& mesh, const std::vector<int>& slots, const std::string& name);
};

}  // namespace engine
