/*
 * Adds the life around a course (traffic, floating props, decor, a frame-rate readout) and a
 * smaller set for the menu. BuildCourseLife loads the course file and passes its lists to one
 * builder per group, which hang their objects under a common root; the game components attached
 * here do the moving later. Both public functions look up objects by name, such as the canvas, so
 * they must run after the HUD or menu has been built. Empty lists leave no empty group behind.
 */
#include "scenes/CourseLifeBuilder.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/CrowdController.h"
#include "game/ai/TrafficAlert.h"
#include "game/ai/WaterAITraffic.h"
#include "game/ai/trafficcontrol.h"
#include "game/decor/BallonAnima.h"
#include "game/decor/DestroyOneGB.h"
#include "game/decor/DisableObjecta.h"
#include "game/decor/FPSParticleSystemScaler.h"
#include "game/decor/FillingArrow.h"
#include "game/decor/FinishRotationScript.h"
#include "game/decor/HUDFPS.h"
#include "game/decor/MouseLock.h"
#include "game/decor/RandTEXChange.h"
#include "game/decor/RotationScript.h"
#include "game/decor/ScrollingTextures.h"
#include "game/decor/TESTSCRIPT.h"
#include "game/decor/TutIconScriptt.h"
#include "game/decor/shrkAnimationScript.h"
#include "game/props/FloatingObjectz.h"
#include "game/props/floating_object_drifter.h"
#include "platform/tween/Tween.h"
#include "scenes/SpeedFeelWiring.h"
#include "scenes/course/CourseFile.h"

namespace scenes {

using namespace engine;

namespace {

// Worn by the traffic boats and also given to their sensors, so both sides must use this one
// constant.
constexpr const char* kTrafficTag = "Traffic";

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

// The position and yaw (in degrees) are set in world space, even under a parent that is moved or
// turned.
GameObject* At(const std::string& name, GameObject* parent, const Vector3& p, float yaw = 0.f) {
    GameObject* g = Make(name, parent);
    g->transform().SetPosition(p);
    g->transform().SetEulerAngles({0.f, yaw, 0.f});
    return g;
}

// A small glowing lamp (head or brake light) on a boat.
GameObject* Lamp(const std::string& name, GameObject* parent, const Vector3& local, const Vector4& colour, bool on) {
    GameObject* g = Make(name, parent);
    // Relative to the boat, unlike the places set by At.
    g->transform().SetLocalPosition(local);
    g->transform().SetLocalScale(Vector3(0.35f));
    if (MeshRenderer* r = Content::AddModel(g, "Sphere")) {
        r->SetColor(0, colour);
        // Emission makes the lamp glow without light falling on it.
        r->materials()[0].emission = 1.f;
    }
    g->SetActive(on);
    return g;
}

// --- Traffic: per path a group of boats (switched as a whole), the path's
// points and the switch volumes.
void BuildTraffic(const std::vector<CourseTrafficPath>& paths, float laneWidth, GameObject* root) {
    if (paths.empty()) return;
    GameObject* traffic = Make("Traffic", root);
    bool switched = false;
    for (size_t k = 0; k < paths.size(); ++k) {
        const CourseTrafficPath& tp = paths[k];
        const std::string n = std::to_string(k);
        GameObject* pathGroup = Make("TrafficPath" + n, traffic);
        // The points become children in file order, because the boats refer to them by index.
        for (size_t i = 0; i < tp.points.size(); ++i) At("Point" + std::to_string(i), pathGroup, tp.points[i]);
        GameObject* group = Make("TrafficGroup" + n, traffic);
        for (size_t b = 0; b < tp.boats.size(); ++b) {
            // A boat is listed as the index of its starting point, which must be within this
            // path's points.
            const size_t start = static_cast<size_t>(tp.boats[b]);
            const Vector3 at = tp.points[start];
            // The path is a ring: with 5 points, a boat starting at 4 faces point 0.
            const Vector3 next = tp.points[(start + 1) % tp.points.size()];
            GameObject* boat = Make("TrafficBoat" + std::to_string(b), group);
            boat->tag = kTrafficTag;
            // Ambient: out of the racers' sensor rays (the traffic's own rays see it).
            boat->SetLayer(Physics::kIgnoreRaycastLayer);
            // The hull rides a little above the water line, so its rays are
            // at the height of a racing boat's hull.
            boat->transform().SetPosition({at.x, at.y + 0.3f, at.z});
            // Yaw is measured from +z towards +x, hence x before z: a next point straight along +x
            // gives 90 degrees. The factor turns radians into degrees.
            const float yaw = std::atan2(next.x - at.x, next.z - at.z) * 57.29578f;
            boat->transform().SetEulerAngles({0.f, yaw, 0.f});
            auto* rb = boat->AddComponent<Rigidbody>();
            // Kinematic, so the boat is moved by its script and neither gravity nor collisions
            // push it about.
            rb->isKinematic = true;
            rb->useGravity = false;
            rb->mass = 4000.f;
            auto* box = boat->AddComponent<BoxCollider>();
            // The box reaches from 1.05 - 1.35 = -0.3 to 2.4 above the boat's origin. As the boat
            // rides 0.3 up, the box's underside lies right at the height of the path point.
            box->center = {0.f, 1.05f, 0.f};
            box->size = {3.f, 2.7f, 9.f};
            Content::AddModel(Make("Model", boat), "TrafficBoat");
            AddBoatWake(*boat, "TrafficBoat");
            auto* horn = boat->AddComponent<AudioSource>();
            horn->clip = AudioLibrary::Clip("TrafficHorn");
            horn->spatialBlend = 1.f;
            horn->minDistance = 8.f;
            horn->maxDistance = 250.f;
            auto* t = boat->AddComponent<game::WaterAITraffic>();
            t->PathGroup = pathGroup;
            // Matches the point the boat was placed on, so it takes up the path from there.
            t->currentPathObject = static_cast<int>(start);
            t->RestartingPoint = tp.restartPoint;
            t->carSpeed = tp.speed;
            t->DistanceFromWaypoint = 2.5f;
            t->damping = 1.5f;
            t->SensorHeight = 0.3f;
            t->SensorLength = 14.f;
            t->PlayerTag = "Player";
            t->AITrafficTag = kTrafficTag;
            // Both lamps start switched off, and lie just within the ends of the 9 m box.
            t->Headlight = Lamp("Headlight", boat, {0.f, 1.3f, 4.2f}, {1.f, 0.97f, 0.8f, 1.f}, false);
            t->BreakLight = Lamp("BreakLight", boat, {0.f, 1.2f, -4.4f}, {1.f, 0.1f, 0.05f, 1.f}, false);
            boat->AddComponent<game::TrafficAlert>();
            boat->AddComponent<game::TESTSCRIPT>();
        }
        for (size_t s = 0; s < tp.switches.size(); ++s) {
            const CourseTrafficSwitch& sw = tp.switches[s];
            GameObject* g = At("TrafficSwitch" + n + "_" + std::to_string(s), traffic, sw.position, sw.yaw);
            auto* box = g->AddComponent<BoxCollider>();
            box->isTrigger = true;
            // At least as wide as the lane, so a narrow width in the course file can't let the
            // player slip past beside it.
            box->size = {std::max(sw.width, laneWidth), 12.f, 6.f};
            // The switch holds the group, not single boats, so one volume acts on the path's whole
            // traffic.
            g->AddComponent<game::trafficcontrol>()->TrafficCars = group;
        }
        // A path without switches keeps its boats active from the start, as nothing would ever
        // turn them on.
        if (!tp.switches.empty()) {
            group->SetActive(false);  // on once the player reaches the first switch
            switched = true;
        }
    }
    // Added once for the whole course, and just when some group waits for a switch.
    if (switched) Make("CrowdController", traffic)->AddComponent<game::CrowdController>();
}

// --- Floating props.
struct PropKind {
    // As spelled in the course file; the match is exact.
    const char* kind;
    const char* mesh;
    Vector3 size;        // the collider box, centred on the body
    Vector3 meshOffset;  // where the model sits in the body
    float mass;
    float floatHeight, floatHeight2;
};
// The crate's model is lowered by 0.6, half the height of its box. A new kind needs just a row
// here, since both the lookup and the name counters go by this table.
const PropKind kProps[] = {
    {"crate", "Crate", {1.2f, 1.2f, 1.2f}, {0.f, -0.6f, 0.f}, 0.7f, 0.55f, 0.95f},
    {"barrel", "Barrel", {1.2f, 0.85f, 0.85f}, {0.f, 0.f, 0.f}, 0.6f, 0.45f, 0.8f},
    {"buoy", "Buoy", {1.2f, 1.9f, 1.2f}, {0.f, -0.55f, 0.f}, 0.75f, 0.7f, 1.1f},
    {"debris", "Debris", {2.4f, 0.25f, 1.3f}, {0.f, 0.f, 0.f}, 0.5f, 0.3f, 0.5f},
};

// A loose prop on the water; `motion` "drift" drives its velocity, "float"
// lets buoyancy carry it.
GameObject* FloatingProp(const std::string& name, GameObject* parent, const std::string& kind,
                         const std::string& motion, const Vector3& at, float yaw, float waterLevel) {
    const PropKind* k = nullptr;
    for (const PropKind& p : kProps)
        if (kind == p.kind) k = &p;
    // An unknown kind makes no object, so callers must be ready for null.
    if (!k) return nullptr;
    GameObject* g = At(name, parent, at, yaw);
    g->SetLayer(Physics::kIgnoreRaycastLayer);  // ambient: out of the racers' sensor rays
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = k->mass;
    rb->drag = 0.6f;
    rb->angularDrag = 1.5f;
    auto* box = g->AddComponent<BoxCollider>();
    box->size = k->size;
    GameObject* model = Make("Model", g);
    // The model is a child so it can be shifted against the collider, which stays centred on the
    // body.
    model->transform().SetLocalPosition(k->meshOffset);
    Content::AddModel(model, k->mesh);
    // Any other word, including a misspelt one, ends up as a floating prop.
    if (motion == "drift") {
        // Driven, not floated: no gravity to fight.
        rb->useGravity = false;
        auto* d = g->AddComponent<game::floating_object_drifter>();
        d->verticalDistance = 0.35f;
        d->verticalSpeed = 0.8f;
        d->horizontalSpeed = 0.3f;
        d->spinSpeed = 0.15f;
    } else {
        auto* f = g->AddComponent<game::FloatingObjectz>();
        // The course's own water level, passed in because the prop's starting height may differ
        // from it.
        f->waterLevel = waterLevel;
        f->floatHeight = k->floatHeight;
        f->floatHeight2 = k->floatHeight2;
        f->bounceDamp = 0.1f;
    }
    return g;
}

void BuildFloatingProps(const std::vector<CourseFloatingProp>& props, float waterLevel, GameObject* root) {
    if (props.empty()) return;
    GameObject* group = Make("FloatingProps", root);
    // One counter per row, so names are numbered by kind: crate, barrel, crate become Crate0,
    // Barrel0, Crate1. A kind missing from the table matches no row and is skipped.
    int count[std::size(kProps)] = {};
    for (const CourseFloatingProp& p : props)
        for (size_t i = 0; i < std::size(kProps); ++i)
            if (p.kind == kProps[i].kind) {
                std::string name = std::string(kProps[i].mesh) + std::to_string(count[i]++);
                FloatingProp(name, group, p.kind, p.motion, p.position, p.yaw, waterLevel);
            }
}

// --- Decor.
Material Board(const char* sprite) {
    // A copy of the sign's first material with another picture, so the two boards differ in
    // texture alone. at(0) throws if the model has no materials.
    Material m = Content::Materials("ChevronSign").at(0);
    m.texture = Content::Sprite(sprite);
    return m;
}

GameObject* Balloon(GameObject* parent, const Vector3& from, const Vector3& to, float speed) {
    GameObject* balloon = At("Balloon", parent, from);
    Content::AddModel(balloon, "Balloon");
    auto* anim = balloon->AddComponent<game::BallonAnima>();
    // The targets are siblings of the balloon, not children; as children they would move along
    // with it and it could never reach them. The second one marks the starting place.
    anim->Target1 = At("BalloonTarget1", parent, to);
    anim->Target2 = At("BalloonTarget2", parent, from);
    anim->speed = speed;
    balloon->AddComponent<game::DestroyOneGB>();
    return balloon;
}

GameObject* FlagPole(const std::string& name, GameObject* parent, const Vector3& at, float yaw) {
    GameObject* flag = At(name, parent, at, yaw);
    Content::AddModel(flag, "Flag");
    auto* scroll = flag->AddComponent<game::ScrollingTextures>();
    scroll->horizontalScrollSpeed = 0.4f;
    scroll->verticalScrollSpeed = 0.f;
    flag->AddComponent<game::DestroyOneGB>();
    return flag;
}

GameObject* Windmill(GameObject* parent, const Vector3& at, float yaw) {
    GameObject* mill = At("Windmill", parent, at, yaw);
    Content::AddModel(mill, "Windmill");
    // A separate object, so the spin turns the rotor and leaves the mill standing.
    GameObject* rotor = Make("Rotor", mill);
    rotor->transform().SetLocalPosition({0.f, 14.6f, 1.9f});
    Content::AddModel(rotor, "WindmillRotor");
    rotor->AddComponent<game::FinishRotationScript>()->Speed = 40.f;
    mill->AddComponent<game::DestroyOneGB>();
    return mill;
}

GameObject* Lighthouse(GameObject* parent, const Vector3& at, float yaw) {
    GameObject* tower = At("Lighthouse", parent, at, yaw);
    Content::AddModel(tower, "Lighthouse");
    // Apart from the tower for the same reason as the windmill's rotor: the rotation script turns
    // its own object.
    GameObject* lamp = Make("Lamp", tower);
    lamp->transform().SetLocalPosition({0.f, 18.3f, 0.f});
    Content::AddModel(lamp, "LighthouseLamp");
    lamp->AddComponent<game::RotationScript>();
    tower->AddComponent<game::DestroyOneGB>();
    return tower;
}

// The shark: a fin that shows up beside the lane as the player passes the
// trigger, glides along and hides itself again.
void Shark(GameObject* parent, const CourseDecor& d, float laneWidth) {
    GameObject* trigger = At("SharkTrigger", parent, d.position, d.yaw);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Reaches 10 m past the lane on either side, so a player running wide still sets it off.
    box->size = {laneWidth + 20.f, 12.f, 8.f};
    // The fin belongs to its trigger (and goes with it on the weakest devices).
    const Transform& t = trigger->transform();
    // The tween moves the fin relative to its parent, so both ends are converted into the
    // trigger's space. The start is lowered by 0.4 first: with both ends at the same height in the
    // file, the fin rises by that much as it glides.
    const Vector3 from = t.InverseTransformPoint(d.from - Vector3(0.f, 0.4f, 0.f)), to = t.InverseTransformPoint(d.to);
    // Worked out from the world points, because the yaw below is set in world space too.
    const float yaw = std::atan2(d.to.x - d.from.x, d.to.z - d.from.z) * 57.29578f;
    GameObject* fin = Make("Shark", trigger);
    fin->transform().SetPosition(d.from);
    fin->transform().SetEulerAngles({0.f, yaw, 0.f});
    Content::AddModel(fin, "SharkFin");
    fin->transform().SetLocalScale(Vector3(1.6f));
    auto* glide = fin->AddComponent<platform::Tween>();
    glide->property = platform::TweenProperty::Position;
    glide->from = from;
    glide->to = to;
    // Shares the constant with DisableObjecta, so the glide lasts as long as that delay even if it
    // is changed.
    glide->duration = game::DisableObjecta::kDelay;
    glide->loop = platform::TweenLoop::Restart;
    glide->easeInOut = false;
    fin->AddComponent<game::DisableObjecta>();
    fin->AddComponent<game::FPSParticleSystemScaler>();
    // Stays hidden until the trigger, which gets its link to the fin just below, shows it.
    fin->SetActive(false);
    trigger->AddComponent<game::shrkAnimationScript>()->Shark = fin;
    trigger->AddComponent<game::DestroyOneGB>();
}

void BuildDecor(const std::vector<CourseDecor>& decor, float laneWidth, GameObject* root) {
    if (decor.empty()) return;
    GameObject* group = Make("Decor", root);
    int flags = 0, signs = 0;
    // A kind not named in the chain is passed over without a message. Flags and signs are
    // numbered; the others share one name per kind.
    for (const CourseDecor& d : decor) {
        if (d.kind == "balloon") {
            Balloon(group, d.position, d.to, 3.f);
        } else if (d.kind == "flag") {
            FlagPole("Flag" + std::to_string(flags++), group, d.position, d.yaw);
        } else if (d.kind == "sign") {
            GameObject* sign = At("Sign" + std::to_string(signs++), group, d.position, d.yaw);
            Content::AddModel(sign, "ChevronSign");
            auto* pick = sign->AddComponent<game::RandTEXChange>();
            // Two ready-made boards for the component to choose from.
            pick->Mat1Text = Board("signChevronA");
            pick->Mat2Text = Board("signChevronB");
        } else if (d.kind == "shark") {
            Shark(group, d, laneWidth);
        } else if (d.kind == "windmill") {
            Windmill(group, d.position, d.yaw);
        } else if (d.kind == "lighthouse") {
            Lighthouse(group, d.position, d.yaw);
        }
    }
}

// The frame-rate readout in a corner of the pause screen, where a player
// who wonders how smooth the game runs looks.
void BuildFpsReadout() {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* pause = canvas ? canvas->transform().Find("PausePanel") : nullptr;
    if (!pause) {
        Log::Warning("course life: no \"Canvas/PausePanel\" for the frame-rate readout");
        return;
    }
    // A child of the pause panel, so it shows and hides along with it.
    GameObject* g = Make("FPSText", pause->gameObject());
    // Anchored to the lower right corner; the negative x brings it back onto the screen.
    RectTransform::Of(g)->Place({1.f, 0.f}, {-110.f, 40.f}, {200.f, 40.f});
    auto* text = g->AddComponent<Text>();
    text->fontSize = 22.f;
    text->alignment = TextAnchor::MiddleRight;
    text->color = Color(1.f, 1.f, 1.f, 0.7f);
    text->raycastTarget = false;
    g->AddComponent<game::HUDFPS>()->_fpsText = text;
}

}  // namespace

void BuildCourseLife(int level) {
    std::optional<Course> course = CourseFile::LoadLevel(level);
    // A level without a readable course gets none of this, not even the frame-rate readout.
    if (!course) return;
    GameObject* root = Make("CourseLife");
    BuildTraffic(course->life.traffic, course->laneWidth, root);
    BuildFloatingProps(course->life.floatingProps, course->waterLevel, root);
    BuildDecor(course->life.decor, course->laneWidth, root);
    BuildFpsReadout();
    // No pointer over the flyby of the starting grid.
    for (GameObject* g : World::Get().activeScene().roots())
        if (g->name == "StartingGridCamera") g->AddComponent<game::MouseLock>();
}

// The balloon, windmill and flag come from the same helpers as on a course, with places fixed here
// to suit the menu's view.
void BuildMenuLife() {
    GameObject* root = Make("MenuLife");
    Balloon(root, {-60.f, 26.f, 90.f}, {40.f, 30.f, 110.f}, 2.f);
    Windmill(root, {-24.f, 5.5f, 63.f}, 200.f);
    // Off to the side: behind the showcase boat its pole reads as the boat's mast.
    FlagPole("Flag", root, {9.f, 0.f, 30.f}, 160.f);
    // Two props by the showcase, rocked by tweens: the menu has no physics.
    const struct {
        const char* name;
        const char* mesh;
        Vector3 at, offset;
        float yaw, period;
    } bobbing[] = {{"Barrel", "Barrel", {5.f, 0.f, 6.f}, {0.f, 0.15f, 0.f}, 30.f, 2.3f},
                   {"Buoy", "Buoy", {-7.f, 0.f, 3.f}, {0.f, -0.5f, 0.f}, 0.f, 2.9f}};
    for (const auto& b : bobbing) {
        GameObject* prop = At(b.name, root, b.at, b.yaw);
        // The bobbing goes on the model and the rocking on its parent, so the two tweens work on
        // different transforms and the offset stays relative to the prop.
        GameObject* model = Make("Model", prop);
        Content::AddModel(model, b.mesh);
        auto* bob = model->AddComponent<platform::Tween>();
        // Swings 0.12 either way about the offset: the barrel's model moves between 0.03 and 0.27.
        bob->from = b.offset - Vector3(0.f, 0.12f, 0.f);
        bob->to = b.offset + Vector3(0.f, 0.12f, 0.f);
        bob->duration = b.period;
        auto* rock = prop->AddComponent<platform::Tween>();
        rock->property = platform::TweenProperty::Rotation;
        // The yaw is repeated at both ends, as the tween sets the whole rotation; leaving it out
        // would turn the prop away from its placing.
        rock->from = {-4.f, b.yaw, 3.f};
        rock->to = {4.f, b.yaw, -3.f};
        // Slower than the bobbing (2.99 against 2.3 for the barrel), so the two drift out of step
        // and the motion looks less mechanical.
        rock->duration = b.period * 1.3f;
    }

    // The tutorial arrow over the first easy level, until that level is won.
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* level1 = canvas ? canvas->transform().Find("EasyRaceSelectionPanel/Level1") : nullptr;
    // The props above are already in place, so a menu without this button lacks just the arrow.
    if (!level1) {
        Log::Warning("menu life: no \"Canvas/EasyRaceSelectionPanel/Level1\" for the tutorial arrow");
        return;
    }
    GameObject* icon = Make("TutIcon", level1->gameObject());
    RectTransform::Of(icon)->Place({0.5f, 1.f}, {0.f, 60.f}, {50.f, 75.f});
    auto* arrow = icon->AddComponent<Image>();
    arrow->sprite = "tutArrow";
    // Lets a tap on the arrow through to the level entry it hangs over.
    arrow->raycastTarget = false;
    arrow->fillMethod = FillMethod::Vertical;
    arrow->fillOrigin = 1;
    // Starts empty; FillingArrow gets the image below to fill it.
    arrow->SetFillAmount(0.f);
    icon->AddComponent<game::FillingArrow>()->fillingImage = arrow;
    icon->AddComponent<game::TutIconScriptt>();
}

}  // namespace scenes
