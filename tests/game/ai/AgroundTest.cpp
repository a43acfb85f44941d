// A boat that runs aground on an island of a shipped course: the hull drags
// and the drive pushes nothing on land, so the AI driver finds itself stuck
// and has the race put it back on the course, with either drive.
#include "AiCourse.h"

namespace ai_test {

class Aground : public AiCourse, public ::testing::WithParamInterface<Drive> {};

TEST_P(Aground, AnAiBoatOnAnIslandStaysThereUntilItIsRespawned) {
    LoadLevel(1, 1, GetParam());
    Racer& r = boats.front();
    r.ai->SetDifficulty(AiDifficulty::Meduim);
    // The top of the level's first island (its collider here is a flat-topped
    // box): without land's drag the boat would drive straight off it.
    const scenes::CourseVolume* island = nullptr;
    for (Transform* t : course.root->transform().Find("Scenery")->children())
        if (auto* v = t->gameObject()->GetComponent<scenes::CourseVolume>(); v && v->kind == "island") {
            island = v;
            break;
        }
    ASSERT_NE(island, nullptr);
    ASSERT_EQ(island->gameObject()->tag, "Land");
    const Vector3 top = island->transform()->position() + Vector3(0.f, island->size.y + 0.5f, 0.f);
    r.root->transform().SetPosition(top);
    harness.StepSeconds(1.f);  // settles on the island
    Start();
    const Vector3 aground = r.root->transform().position();
    EXPECT_GT(aground.y, island->size.y);
    harness.StepSeconds(3.8f);  // full throttle all the while
    const Vector3 p = r.root->transform().position();
    EXPECT_LT(std::hypot(p.x - aground.x, p.z - aground.z), 1.f);
    EXPECT_GT(r.ai->stuckTimer, 3.5f);
    ASSERT_NE(r.stats->lastPassedNode, nullptr);
    const Vector3 node = r.stats->lastPassedNode->position();
    harness.StepSeconds(0.4f);  // the stuck check's 4 s are up
    const Vector3 back = r.root->transform().position();
    EXPECT_LT(std::hypot(back.x - node.x, back.z - node.z), 1.f);
    EXPECT_LT(r.ai->stuckTimer, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(BothDrives, Aground, ::testing::Values(Drive::Car, Drive::Vehicle),
                         [](const ::testing::TestParamInfo<Drive>& i) {
                             return i.param == Drive::Car ? std::string("CarPhysics")
                                                          : std::string("VehicleController");
                         });

}  // namespace ai_test
