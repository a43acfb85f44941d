// Scenes, loading, surviving objects, lookups, hierarchy and templates.
#include <gtest/gtest.h>

#include <unistd.h>
#include "Recorder.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::SceneHarness;

namespace {
class Marker : public Component {};

// The registry is shared by the whole process, so it is emptied first. Each scene builds one named
// object with a recorder, which makes the change of scene visible to both Find and the journal.
void RegisterTwoScenes() {
    SceneManager::ClearRegistry();
    SceneManager::Register(0, "First",
                           [](Scene&) { World::Get().CreateObject("InFirst")->AddComponent<Recorder>("first"); });
    SceneManager::Register(1, "Second",
                           [](Scene&) { World::Get().CreateObject("InSecond")->AddComponent<Recorder>("second"); });
}
}  // namespace

TEST(Scenes, SynchronousLoadTakesEffectAtTheNextFrame) {
    SceneHarness h;
    RegisterTwoScenes();
    ASSERT_TRUE(SceneManager::LoadScene(0));
    h.Step(1);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 0);
    Journal().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_EQ(SceneManager::activeName(), "First");  // not yet
    // LoadScene only files a request: until the next step the old scene stays active and its
    // objects can be found.
    EXPECT_NE(GameObject::Find("InFirst"), nullptr);
    h.Step(1);
    EXPECT_EQ(SceneManager::activeName(), "Second");
    EXPECT_EQ(GameObject::Find("InFirst"), nullptr);
    // The old scene is fully torn down before the new one is built, and the new component gets its
    // first active callback within the same step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first:deactivate", "first:destroyed", "second:create",
                                                   "second:activate", "second:first"}));
    // An unknown index or name is refused straight away by the return value.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST(Scenes, AsynchronousLoadReportsDone) {
    SceneHarness h;
    RegisterTwoScenes();
    SceneManager::LoadScene(0);
    h.Step(1);
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // The handle stays with the caller and turns to done in the step that also makes the scene
    // active.
    EXPECT_FALSE(op->isDone);
    h.Step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
}

TEST(Scenes, SurvivingObjectOutlivesLoadsAndKeepsRunning) {
    SceneHarness h(0.02f);
    RegisterTwoScenes();
    SceneManager::LoadScene(0);
    h.Step(1);
    GameObject* keeper = h.Create("Keeper");
    auto* rec = keeper->AddComponent<Recorder>("keep", true);
    h.Create("Child", keeper);
    // Only the parent is marked, yet its child comes along, as the path lookup after the load
    // shows.
    DontDestroyOnLoad(keeper);
    Ref<Recorder> ref(rec);
    SceneManager::LoadScene(1);
    h.Step(2);
    ASSERT_TRUE(ref);
    EXPECT_EQ(keeper->scene(), &h.world().persistentScene());
    EXPECT_NE(GameObject::Find("Keeper/Child"), nullptr);
    // Lines from the load are dropped, so whatever the next step logs must come from a keeper that
    // still runs.
    Journal().clear();
    h.Step(1);
    EXPECT_FALSE(Journal().empty());  // still receives frames
}

TEST(Scenes, FindByNamePathTagAndType) {
    SceneHarness h;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *hidden = nullptr;
    h.Build([&] {
        a = h.Create("Canvas");
        b = h.Create("CashUIPanel", a);
        c = h.Create("CashAddText", b);
        c->tag = "Player";
        c->AddComponent<Marker>();
        hidden = h.Create("Hidden", a);
        hidden->AddComponent<Marker>();
        hidden->tag = "Player";
        // The hidden object carries the same tag and component as the visible one, so each lookup
        // below shows whether it leaves inactive objects out.
        hidden->SetActive(false);
    });
    EXPECT_EQ(GameObject::Find("Canvas/CashUIPanel/CashAddText"), c);
    EXPECT_EQ(GameObject::Find("CashAddText"), c);
    EXPECT_EQ(GameObject::Find("Canvas/Hidden"), nullptr);           // inactive objects are not found by name
    EXPECT_EQ(a->transform().Find("Hidden")->gameObject(), hidden);  // but are by path from a parent
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{c});
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    // The search goes down through the children and passes over the inactive one; the search
    // upward in the next check starts with the object itself.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), c->GetComponent<Marker>());
    EXPECT_EQ(c->GetComponentInParent<Marker>(), c->GetComponent<Marker>());
    const int ignore = Layers::NameToLayer("Ignore Raycast");
    EXPECT_EQ(ignore, 2);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
}

TEST(Scenes, HierarchyOrderAndReparenting) {
    SceneHarness h;
    GameObject* root = h.Create("Root");
    GameObject* x = h.Create("X", root);
    GameObject* y = h.Create("Y", root);
    GameObject* z = h.Create("Z", root);
    // Moving Z to index 0 pushes the others back without changing their order, so the visit gives
    // Root, Z, X, Y.
    z->transform().SetSiblingIndex(0);
    std::vector<std::string> order;
    root->Visit(true, [&](GameObject& g) {
        order.push_back(g.name);
        return true;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "Z", "X", "Y"}));
    // The children sit at the root's origin, so moving the root carries Y to x = 10, where it must
    // stay after its change of parent.
    root->transform().SetPosition({10, 0, 0});
    y->transform().SetParent(&x->transform(), true);
    EXPECT_EQ(GameObject::Find("Root/X/Y"), y);
    EXPECT_NEAR(y->transform().position().x, 10.f, 1e-5);
    // Y is now a child of X, so X under Y would close a loop. The call leaves X where it was,
    // under Root.
    x->transform().SetParent(&y->transform());  // a cycle is refused
    EXPECT_EQ(x->transform().parent(), &root->transform());
}

TEST(Scenes, TemplatesInstantiateClonesWithTheirCallbacksAfterBuilding) {
    SceneHarness h;
    Templates::Register("PlayerVehicles/Boat1", [](GameObject& root) {
        root.AddComponent<Recorder>("boat");
        World::Get().CreateObject("Hull", &root)->AddComponent<Recorder>("hull");
    });
    Journal().clear();
    GameObject* g = Templates::Instantiate("PlayerVehicles/Boat1", {1, 2, 3}, Quat::Euler(0, 90, 0));
    ASSERT_NE(g, nullptr);
    // The clone is named after the last part of the template's path, with "(Clone)" added.
    EXPECT_EQ(g->name, "Boat1(Clone)");
    EXPECT_NEAR(g->transform().forward().x, 1.f, 1e-5);
    // The hull has no offset of its own, so its world height is the 2 given as the clone's
    // position.
    EXPECT_EQ(g->transform().Find("Hull")->position().y, 2.f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"boat:create", "boat:activate", "hull:create", "hull:activate"}));
    // An unknown template gives null instead of an empty object.
    EXPECT_EQ(Templates::Instantiate("PlayerVehicles/Nope"), nullptr);
    // Registered templates outlive the harness, so they are removed here to keep them out of later
    // tests.
    Templates::Clear();
}

TEST(ResourcesText, ReadsNamedFilesInsideTheAssetsFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tr-res-" + std::to_string(::getpid()));
    fs::create_directories(dir / "lists");
    std::ofstream(dir / "RacerNames.txt") << "Ana\nBo\n";
    std::ofstream(dir / "lists" / "data.json") << "{}";
    // This file really exists just above the root, so a refusal below cannot be put down to a
    // missing file.
    std::ofstream(dir.parent_path() / "outside.txt") << "secret";
    Resources::SetRoot(dir.string());
    // A name without an extension is read as a .txt file, while "lists/data.json" keeps its own;
    // subfolders of the root are allowed.
    EXPECT_EQ(Resources::LoadText("RacerNames").value_or(""), "Ana\nBo\n");
    EXPECT_EQ(Resources::LoadText("lists/data.json").value_or(""), "{}");
    EXPECT_FALSE(Resources::LoadText("Missing").has_value());
    // With the extension added this would lead to the file written above, so the empty result
    // comes from the rule against leaving the root. Absolute paths are turned down as well.
    EXPECT_FALSE(Resources::LoadText("../outside").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/hostname").has_value());
    fs::remove_all(dir);
    fs::remove(dir.parent_path() / "outside.txt");
}
