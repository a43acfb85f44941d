#include "engine/render/ContentRider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Content.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/ContentParts.h"

namespace engine {

namespace {

using content_parts::Mat;

const Vector4 kHelmet = Rgb255(245, 245, 245);
const Vector4 kVisor = Rgb255(25, 30, 40);

// Every part hangs from its joint: legs down from the hip, the torso up from
// it, arms forward from the shoulder, the head up from the neck. `at` is the
// joint's place in the mesh (zero for a posable part). The slots: suit,
// helmet or gloves, visor.
struct Slots {
    int suit = 0, helmet = 1, visor = 2;
};
void Hips(MeshBuilder& b, const Vector3& at, Slots s = {}) { b.Box(at, {0.42f, 0.2f, 0.26f}, s.suit); }
void Torso(MeshBuilder& b, const Vector3& at, Slots s = {}) {
    b.Box(at + Vector3(0.f, 0.32f, 0.f), {0.46f, 0.62f, 0.28f}, s.suit);
    b.Box(at + Vector3(0.f, 0.36f, 0.15f), {0.3f, 0.3f, 0.04f}, s.helmet);  // vest number plate
}
void Head(MeshBuilder& b, const Vector3& at, Slots s = {}) {
    b.Sphere(at + Vector3(0.f, 0.18f, 0.f), {0.19f, 0.21f, 0.21f}, s.helmet, 6, 10);
    b.Box(at + Vector3(0.f, 0.2f, 0.17f), {0.28f, 0.1f, 0.06f}, s.visor);
}
void Arm(MeshBuilder& b, const Vector3& at, Slots s = {}) {
    b.Box(at + Vector3(0.f, -0.08f, 0.26f), {0.12f, 0.12f, 0.58f}, s.suit, {20.f, 0.f, 0.f});
    b.Box(at + Vector3(0.f, -0.2f, 0.56f), {0.13f, 0.13f, 0.13f}, s.helmet);  // glove
}
void Leg(MeshBuilder& b, const Vector3& at, Slots s = {}) {
    b.Box(at + Vector3(0.f, -0.38f, 0.08f), {0.17f, 0.78f, 0.19f}, s.suit, {-12.f, 0.f, 0.f});
}

using PartFn = void (*)(MeshBuilder&, const Vector3&, Slots);
MeshPtr One(const char* name, PartFn part) {
    MeshBuilder b(name, 3);
    part(b, Vector3(0.f), Slots{});
    return b.Build();
}

// The joints' rest places, relative to their parents (see BuildRider); the
// hips' box rests its underside kSitHeight over the rider's root.
const Vector3 kHips{0.f, ContentRider::kSitHeight + 0.1f, 0.f}, kLeg{0.12f, 0.f, 0.f}, kTorso{0.f, 0.08f, 0.f},
    kHead{0.f, 0.66f, 0.f}, kArm{0.29f, 0.56f, 0.f};

// The hips with both legs: the legs kneel with the hips, so they are no joints of their own.
MeshPtr HipsAndLegs() {
    MeshBuilder b("RiderHips", 3);
    Hips(b, Vector3(0.f));
    Leg(b, Vector3(-kLeg.x, kLeg.y, kLeg.z));
    Leg(b, kLeg);
    return b.Build();
}

void SeatedInto(MeshBuilder& b, const Vector3& root, Slots s) {
    const Vector3 hips = root + kHips, torso = hips + kTorso;
    Hips(b, hips, s);
    Leg(b, hips + Vector3(-kLeg.x, kLeg.y, kLeg.z), s);
    Leg(b, hips + kLeg, s);
    Torso(b, torso, s);
    Head(b, torso + kHead, s);
    Arm(b, torso + Vector3(-kArm.x, kArm.y, kArm.z), s);
    Arm(b, torso + kArm, s);
}

// The whole rider in the rest pose as one mesh, for riders that never move.
MeshPtr Seated() {
    MeshBuilder b("RiderSeated", 3);
    SeatedInto(b, Vector3(0.f), Slots{});
    return b.Build();
}

GameObject* Part(GameObject* parent, const char* name, const char* mesh, const Vector3& at, const Vector4& suit) {
    GameObject* g = World::Get().CreateObject(name, parent);
    g->transform().SetLocalPosition(at);
    if (MeshRenderer* r = Content::AddModel(g, mesh)) {
        r->SetColor(0, suit);
        // Mirrored in the sea, a rider lies behind the mirrored hull.
        r->castsReflection = false;
    }
    return g;
}

}  // namespace

std::vector<ContentRider::Item> ContentRider::Meshes() {
    const std::vector<Material> mats{Mat(Rgb255(30, 60, 160)), Mat(kHelmet, 0.7f), Mat(kVisor, 0.9f)};
    return {{"RiderHips", HipsAndLegs(), mats},         {"RiderTorso", One("RiderTorso", Torso), mats},
            {"RiderHead", One("RiderHead", Head), mats},   {"RiderArm", One("RiderArm", Arm), mats},
            {"RiderLeg", One("RiderLeg", Leg), mats},      {"RiderSeated", Seated(), mats}};
}

const std::vector<std::string>& ContentRider::JointPaths() {
    static const std::vector<std::string> paths{"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL",
                                                "Hips/Torso/ArmR"};
    return paths;
}

GameObject* ContentRider::BuildRider(GameObject& root, const Vector4& suit) {
    GameObject* hips = Part(&root, "Hips", "RiderHips", kHips, suit);
    GameObject* torso = Part(hips, "Torso", "RiderTorso", kTorso, suit);
    Part(torso, "Head", "RiderHead", kHead, suit);
    Part(torso, "ArmL", "RiderArm", {-kArm.x, kArm.y, kArm.z}, suit);
    Part(torso, "ArmR", "RiderArm", kArm, suit);
    return hips;
}

void ContentRider::BuildImpactEffect(GameObject& root) {
    // Sparks fly out fast and glow; the effect's up axis is the contact normal.
    GameObject* sparks = World::Get().CreateObject("Sparks", &root);
    sparks->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});  // emitter forward = the root's up
    auto* s = sparks->AddComponent<ParticleSystem>();
    s->emissionRate = 0.f;
    s->burstCount = 48;
    s->loop = false;
    s->duration = 0.1f;
    s->startLifetime = 0.45f;
    s->startSpeed = 11.f;
    s->startSize = 0.45f;
    s->endSize = 0.4f;
    s->spreadAngle = 80.f;
    s->gravity = 6.f;
    s->drag = 1.2f;
    s->additive = true;
    s->startColor = {1.f, 0.85f, 0.35f, 1.f};
    s->endColor = {1.f, 0.35f, 0.05f, 0.f};
    GameObject* debris = World::Get().CreateObject("Debris", &root);
    debris->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    auto* d = debris->AddComponent<ParticleSystem>();
    d->ApplyPreset("CrateDebris");
    d->burstCount = 30;
    d->startSize = 0.7f;
    d->endSize = 0.9f;
    d->startColor = {0.62f, 0.42f, 0.2f, 1.f};
    d->endColor = {0.45f, 0.3f, 0.15f, 0.6f};
}

void ContentRider::BuildSpray(GameObject& root, bool light) {
    // Sheets of spray thrown back, out and up from the stern. They travel
    // with the hull (local space), so the chase camera sees a standing plume
    // rather than a trail left behind at speed. The full spray throws one
    // sheet off each side; the light one a single sheet straight back, from
    // the spray's own object.
    auto plume = [light](ParticleSystem* p, uint32_t seed) {
        p->ApplyPreset("Spray");
        p->worldSpace = false;
        p->spreadAngle = light ? 28.f : 18.f;
        p->startLifetime = light ? 0.55f : 0.7f;
        p->startSpeed = light ? 5.5f : 7.5f;
        p->emissionRate = light ? 20.f : 30.f;
        p->startSize = light ? 0.5f : 0.7f;
        p->endSize = light ? 2.6f : 3.f;
        p->maxParticles = light ? 24 : 40;
        p->startColor = {0.96f, 0.98f, 1.f, 0.9f};
        p->SetSeed(seed);
    };
    if (light) {
        root.transform().SetLocalEulerAngles({-38.f, 180.f, 0.f});
        plume(root.AddComponent<ParticleSystem>(), 0x5A10u);
        return;
    }
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        GameObject* g = World::Get().CreateObject(side < 0 ? "PlumeL" : "PlumeR", &root);
        g->transform().SetLocalPosition({0.6f * s, 0.f, 0.f});
        g->transform().SetLocalEulerAngles({-38.f, 180.f - 28.f * s, 0.f});
        plume(g->AddComponent<ParticleSystem>(), side < 0 ? 0x5A11u : 0x5A12u);
    }
}

void ContentRider::AddSeated(MeshBuilder& b, const Vector3& root, int suitSlot, int helmetSlot, int visorSlot) {
    SeatedInto(b, root, Slots{suitSlot, helmetSlot, visorSlot});
}

MeshPtr ContentRider::WithoutSlots(const Mesh& mesh, const std::vector<int>& slots, const std::string& name) {
    auto out = std::make_shared<Mesh>(name);
    out->vertices = mesh.vertices;
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        Mesh::Submesh sub;
        sub.first = static_cast<unsigned>(out->indices.size());
        const bool drop = std::find(slots.begin(), slots.end(), static_cast<int>(s)) != slots.end();
        if (!drop) {
            const Mesh::Submesh& from = mesh.submeshes[s];
            out->indices.insert(out->indices.end(), mesh.indices.begin() + from.first,
                                mesh.indices.begin() + from.first + from.count);
        }
        sub.count = static_cast<unsigned>(out->indices.size()) - sub.first;
        out->submeshes.push_back(sub);
    }
    out->RecomputeBounds();
    return out;
}

}  // namespace engine
