/*
 * Places the objects that belong to a single difficulty. PlaceDifficultyObjects creates one parent
 * with three groups, lets PlaceGroup fill each from its list, and gives the groups to the trigger
 * component on the parent, which does the switching.
 */
#include "scenes/course/CourseDifficultyObjects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/EasyDifficultyTrigger.h"
#include "platform/vehicle/HullLand.h"
#include "scenes/course/CourseVolume.h"

namespace scenes {

using engine::GameObject;

namespace {

constexpr float kBuoyHeight = 2.f;
// A rock of size 10 is 7 high, whereas buoys keep a fixed height whatever their size.
constexpr float kRockHeightShare = 0.7f;  // a rock stands 0.7 of its width

// The count runs across all kinds within one group and starts again at 0 in the next group.
void PlaceGroup(GameObject* group, const std::vector<CourseDifficultyObject>& objects) {
    engine::World& w = engine::World::Get();
    for (size_t k = 0; k < objects.size(); ++k) {
        const CourseDifficultyObject& o = objects[k];
        std::string name = o.kind == "buoy" ? "Buoy" : o.kind == "crate" ? "Crate" : "Rock";
        GameObject* g = w.CreateObject(name + std::to_string(k), group);
        g->transform().SetLocalPosition(o.position);
        g->transform().SetLocalEulerAngles({0.f, o.yaw, 0.f});
        auto* v = g->AddComponent<CourseVolume>();
        if (o.kind == "buoy") {
            v->kind = "buoy.yellow";
            v->size = {o.size, kBuoyHeight, o.size};
        } else if (o.kind == "crate") {
            g->tag = "crate";
            v->kind = "crate";
            v->size = {o.size, o.size, o.size};
        } else {
            // Any kind other than buoy and crate lands here. CourseFile lets just "buoy", "crate"
            // and "rock" through, so for a loaded file this means rocks.
            g->tag = platform::HullLand::kTag;
            v->kind = "rock";
            v->size = {o.size, o.size * kRockHeightShare, o.size};
        }
    }
}

}  // namespace

GameObject* PlaceDifficultyObjects(const Course& course, GameObject* root) {
    const CourseDifficultyGroups& d = course.difficultyObjects;
    // Callers must expect null: without entries there is no parent object either.
    if (d.easy.empty() && d.medium.empty() && d.hard.empty()) return nullptr;
    engine::World& w = engine::World::Get();
    GameObject* parent = w.CreateObject("DifficultyObjects", root);
    GameObject* easy = w.CreateObject("EasyDifficultyObj", parent);
    GameObject* medium = w.CreateObject("MediumDifficultyObj", parent);
    GameObject* hard = w.CreateObject("HardDifficultyObj", parent);
    PlaceGroup(easy, d.easy);
    PlaceGroup(medium, d.medium);
    PlaceGroup(hard, d.hard);
    auto* trigger = parent->AddComponent<game::EasyDifficultyTrigger>();
    trigger->EasyDifficultyObj = easy;
    trigger->MediumDifficultyObj = medium;
    trigger->HardDifficultyObj = hard;
    return parent;
}

}  // namespace scenes
