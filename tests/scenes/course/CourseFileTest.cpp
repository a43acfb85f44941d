// Course files: reading the shipped courses, and one clear message for every
// kind of broken file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "scenes/course/CourseFile.h"

using scenes::CourseFile;
using json = nlohmann::json;

namespace {

// Reads the shipped file afresh on every call and returns it by value, so a test can change its
// copy without touching the next one. It uses only the JSON library and not CourseFile's own
// reader, so its values can serve as the expected side of a comparison. If the file can't be
// opened the text is empty, json::parse throws, and the calling test fails there.
json LevelOne() {
    std::ifstream in(CourseFile::LevelPath(1));
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

struct BrokenCase {
    // Also becomes the test's name once each character that is not a letter or digit is replaced
    // by '_'. Two cases must still differ after that, because gtest refuses duplicate names.
    const char* what;
    // A plain function pointer, so only lambdas without captures fit. Whatever a case needs has to
    // come from the document it is handed.
    void (*mutate)(json&);
    // Searched for anywhere in the error, so a row may give just the telling part, such as
    // "sky.zenith[0]" with its value, and leave out the limits.
    const char* message;  // expected after the file name
};

// Each case breaks level 1 in one way; the message names the field and the problem.
const BrokenCase kBroken[] = {
    {"yaw out of range", [](json& j) { j["spawnPoints"][2]["yaw"] = 400; },
     "\"spawnPoints[2].yaw\" is 400, must be at least 0 and below 360"},
    {"negative time bonus", [](json& j) { j["checkpoints"][0]["timeToAdd"] = -1.5; },
     "\"checkpoints[0].timeToAdd\" is -1.5, must be greater than 0 and at most 600"},
    {"lane too narrow", [](json& j) { j["laneWidth"] = 20; }, "\"laneWidth\" is 20, must be at least 40"},
    {"colour above one", [](json& j) { j["sky"]["zenith"][0] = 1.5; }, "\"sky.zenith[0]\" is 1.5"},
    {"missing finish line", [](json& j) { j.erase("finishLine"); }, "missing field \"finishLine\""},
    {"missing node coordinate", [](json& j) { j["path"][3].erase("z"); }, "missing field \"path[3].z\""},
    {"too few spawn points", [](json& j) { j["spawnPoints"].erase(7); },
     "\"spawnPoints\" has 7 entries, must have at least 8"},
    {"too few path nodes",
     [](json& j) {
         // The new array is built from copies before it replaces the old one, so reading j["path"]
         // on the right is fine. Three nodes are one short of the minimum of four.
         j["path"] = json::array({j["path"][0], j["path"][1], j["path"][2]});
     },
     "\"path\" has 3 entries, must have at least 4"},
    {"two nodes on one spot", [](json& j) { j["path"][5] = j["path"][4]; }, "\"path[5]\" is 0.00 m from path[4]"},
    {"last node on the first", [](json& j) { j["path"].push_back(j["path"][0]); }, "from path[30]"},
    {"misspelt field", [](json& j) { j["ramps"][0]["hieght"] = 3; }, "unknown field \"ramps[0].hieght\""},
    {"misspelt top-level field", [](json& j) { j["checkpoint"] = json::array(); }, "unknown field \"checkpoint\""},
    {"wrong type", [](json& j) { j["name"] = 5; }, "\"name\" must be a string, not a number"},
    {"list expected", [](json& j) { j["buoys"] = json::object(); }, "\"buoys\" must be a list, not an object"},
    {"unknown stunt tag", [](json& j) { j["stuntVolumes"][0]["tag"] = "flip"; },
     "\"stuntVolumes[0].tag\" is \"flip\", must be one of \"inAir\""},
    {"unknown scenery kind", [](json& j) { j["scenery"][0]["kind"] = "volcano"; }, "\"scenery[0].kind\""},
    {"other format", [](json& j) { j["format"] = 2; }, "\"format\" is 2, must be at least 1 and at most 1"},
    {"level beyond twelve", [](json& j) { j["level"] = 13; }, "\"level\" is 13"},
    {"fog ends before it starts", [](json& j) { j["fog"]["end"] = 10; }, "\"fog.end\" is 10, must be greater than"},
    {"rail of one point", [](json& j) { j["rails"] = json::parse(R"([{"width": 8, "points": [{"x": 0, "z": 0}]}])"); },
     "\"rails[0].points\" has 1 entries, must have at least 2"},
    {"brake zone without speed", [](json& j) { j["brakeZones"][0].erase("targetSpeed"); },
     "missing field \"brakeZones[0].targetSpeed\""},
    {"stunt volume size", [](json& j) { j["stuntVolumes"][0]["size"]["y"] = 0; },
     "\"stuntVolumes[0].size.y\" is 0, must be greater than 0"},
    {"coordinate far away", [](json& j) { j["buoys"][0]["position"]["x"] = 1e6; },
     "\"buoys[0].position.x\" is 1000000"},
    {"not an object", [](json& j) { j = json::array(); }, "must hold one object, not a list"},
    {"unknown difficulty object", [](json& j) { j["difficultyObjects"]["hard"][0]["kind"] = "mine"; },
     "\"difficultyObjects.hard[0].kind\" is \"mine\", must be one of \"buoy\""},
    {"difficulty object too big", [](json& j) { j["difficultyObjects"]["easy"][1]["size"] = 25; },
     "\"difficultyObjects.easy[1].size\" is 25"},
    {"unknown difficulty", [](json& j) { j["difficultyObjects"]["expert"] = json::array(); },
     "unknown field \"difficultyObjects.expert\""},
    {"difficulty groups as a list", [](json& j) { j["difficultyObjects"] = json::array(); },
     "\"difficultyObjects\" must be an object"},
    {"coordinate beyond the limit", [](json& j) { j["buoys"][0]["position"]["x"] = -20000; },
     "\"buoys[0].position.x\" is -20000, must be at least -5000 and at most 5000"},
    {"list too long",
     [](json& j) {
         // Must be a copy: the next line replaces the list this crate lives in, and a reference
         // would be left dangling.
         const json crate = j["crates"][0];
         j["crates"] = json::array();
         // 1001 is one above the limit. Every entry is a copy of a crate from the shipped course,
         // so the length of the list is what the error has to be about.
         for (int i = 0; i < 1001; ++i) j["crates"].push_back(crate);
     },
     "\"crates\" has 1001 entries, must have at most 1000"},
    {"route doubles back", [](json& j) { j["path"][5] = j["path"][3]; }, "\"path[4]\" turns back by 180 degrees"},
    {"route with a long gap", [](json& j) { j["path"][0]["x"] = j["path"][0]["x"].get<double>() + 900; },
     "\"path[1]\" is"},
    {"checkpoint off the course",
     [](json& j) { j["checkpoints"][1]["position"]["x"] = j["checkpoints"][1]["position"]["x"].get<double>() + 3000; },
     "\"checkpoints[1].position\" lies "},
    {"checkpoints out of order", [](json& j) { std::swap(j["checkpoints"][1], j["checkpoints"][2]); },
     "\"checkpoints[2].position\" comes before checkpoints[1] along the lap"},
    {"finish line off the course",
     [](json& j) { j["finishLine"]["position"]["z"] = j["finishLine"]["position"]["z"].get<double>() - 3000; },
     "\"finishLine.position\" lies "},
    {"route crosses itself",
     [](json& j) {
         // A figure of eight with gentle turns everywhere: only the crossing is wrong.
         j["path"] = json::array();
         // Stops at i = 59, t = 354 degrees. A node at 360 degrees would lie on node 0 again and
         // bring in the error for two nodes on one spot.
         for (int i = 0; i < 60; ++i) {
             // Steps of 6 degrees. Nodes 0 and 30 (t = 0 and t = pi) both fall on the origin,
             // which is where the two loops cross.
             const double t = 2 * M_PI * i / 60;
             // z equals 150 * sin(2t), so the figure is 600 m wide and 300 m deep. Neighbouring
             // nodes are at most about 44 m apart, which keeps clear of the long gap error.
             j["path"].push_back({{"x", 300 * std::sin(t)}, {"z", 300 * std::sin(t) * std::cos(t)}});
         }
     },
     "crosses the course"},
    {"traffic restart point past the path", [](json& j) { j["traffic"][0]["restartPoint"] = 99; },
     "\"traffic[0].restartPoint\" is 99, must be at least 0 and at most"},
    {"traffic path of one point",
     [](json& j) { j["traffic"][0]["points"] = json::array({j["traffic"][0]["points"][0]}); },
     "\"traffic[0].points\" has 1 entries, must have at least 2"},
    {"traffic boat on no point", [](json& j) { j["traffic"][0]["boats"][0] = -1; },
     "\"traffic[0].boats[0]\" is -1, must be at least 0"},
    {"traffic without boats", [](json& j) { j["traffic"][0]["boats"] = json::array(); },
     "\"traffic[0].boats\" has 0 entries, must have at least 1"},
    {"traffic standing still", [](json& j) { j["traffic"][0]["speed"] = 0; },
     "\"traffic[0].speed\" is 0, must be greater than 0"},
    {"traffic switch without width", [](json& j) { j["traffic"][0]["switches"][0].erase("width"); },
     "missing field \"traffic[0].switches[0].width\""},
    {"unknown floating prop", [](json& j) { j["floatingProps"][0]["kind"] = "piano"; },
     "\"floatingProps[0].kind\" is \"piano\", must be one of \"crate\""},
    {"unknown prop motion", [](json& j) { j["floatingProps"][0]["motion"] = "sink"; },
     "\"floatingProps[0].motion\" is \"sink\""},
    {"unknown decor", [](json& j) { j["decor"][0]["kind"] = "volcano"; }, "\"decor[0].kind\" is \"volcano\""},
    {"shark without its glide",
     [](json& j) {
         // The whole list is replaced so that decor[0] is a shark whatever order the shipped
         // course has. It has "to" but no "from", and the message must name the missing one.
         j["decor"] =
             json::parse(R"([{"kind": "shark", "position": {"x": 0, "z": 0}, "yaw": 0, "to": {"x": 5, "z": 0}}])");
     },
     "missing field \"decor[0].from\""},
    {"balloon without its trip",
     [](json& j) {
         // This entry has neither "from" nor "to", yet the message expected is about "to": which
         // fields are required depends on the kind.
         j["decor"] = json::parse(R"([{"kind": "balloon", "position": {"x": 0, "y": 30, "z": 0}, "yaw": 0}])");
     },
     "missing field \"decor[0].to\""},
    {"sign with a trip",
     [](json& j) {
         // The "to" that a balloon must have is an unknown field on a sign, so the allowed fields
         // depend on the kind as well.
         j["decor"] =
             json::parse(R"([{"kind": "sign", "position": {"x": 0, "z": 0}, "yaw": 0, "to": {"x": 1, "z": 0}}])");
     },
     "unknown field \"decor[0].to\""},
};

// Holds no state of its own; each run of the test gets one row of kBroken through GetParam().
class BrokenCourse : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCourse, IsRejectedWithOneMessageNamingFileAndField) {
    json doc = LevelOne();
    GetParam().mutate(doc);
    // The changed document goes back to text first, so the case passes through the same parsing as
    // a real file. Text from dump() is well-formed JSON, so the rejection has to come from the
    // checks on its content.
    const auto r = CourseFile::Parse(doc.dump(), "broken.json");
    EXPECT_FALSE(r);
    // The result must hold no course next to its error, so a caller can't pick up a half-read one.
    EXPECT_FALSE(r.course.has_value());
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(r.error.rfind("course file \"broken.json\": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
    // One problem gives one line, even where a change breaks several rules at once.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
}

// gtest accepts only letters, digits and underscores in these names, so "misspelt top-level field"
// becomes "misspelt_top_level_field".
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCourse, ::testing::ValuesIn(kBroken), [](const auto& param) {
    std::string n = param.param.what;
    // The cast to unsigned char below matters because isalnum is undefined for negative char
    // values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(CourseFile, MissingFileNamesThePath) {
    const auto r = CourseFile::Load("/nonexistent/level99.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "course file \"/nonexistent/level99.json\": cannot be opened");

    // A path that exists but is a folder gets its own wording instead of "cannot be opened". The
    // temp folder serves as one that is sure to be there.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(CourseFile::Load(folder).error, "course file \"" + folder + "\": is a folder, not a file");
}

// Loading the same file again gives the same course; a file changed in between is read afresh,
// including one that was fine and is broken now.
TEST(CourseFile, ReloadSeesTheFileAsItIsNow) {
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tr_reload_course_" + std::to_string(::getpid()) + ".json"))
            .string();
    json doc = LevelOne();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next Load. trunc drops the old content, leaving no tail when the new text is
    // shorter.
    auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; };
    write(doc.dump());
    const auto first = CourseFile::Load(path);
    ASSERT_TRUE(first) << first.error;
    const auto again = CourseFile::Load(path);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.course->name, first.course->name);
    EXPECT_EQ(again.course->path.size(), first.course->path.size());

    // Same path, new content: a reader that remembered courses by path would still return the old
    // name here.
    doc["name"] = "Renamed Bay";
    write(doc.dump());
    const auto renamed = CourseFile::Load(path);
    ASSERT_TRUE(renamed) << renamed.error;
    EXPECT_EQ(renamed.course->name, "Renamed Bay");

    // 20 is below the minimum lane width of 40. The earlier successful loads of this path must not
    // hide the error.
    doc["laneWidth"] = 20;
    write(doc.dump());
    const auto broken = CourseFile::Load(path);
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("\"laneWidth\" is 20"), std::string::npos) << broken.error;
    std::filesystem::remove(path);
}

TEST(CourseFile, BrokenJsonNamesTheLine) {
    std::string text = LevelOne().dump(2);
    // Half the text can't be valid by chance, since the closing brace of the outermost object is
    // always lost.
    text.resize(text.size() / 2);  // cut off half way
    const auto r = CourseFile::Parse(text, "cut.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.rfind("course file \"cut.json\": is not valid JSON near line ", 0), 0u) << r.error;
    // The field being read when the text broke off is named too.
    json doc = LevelOne();
    std::string broken = doc.dump();
    // The search text with its quotes and colon is 12 characters long and dump() without an indent
    // puts no space after the colon, so "--" lands directly before the number. A JSON number may
    // start with one minus sign but not two.
    broken.insert(broken.find("\"laneWidth\":") + 12, "--");
    const auto named = CourseFile::Parse(broken, "typo.json");
    EXPECT_NE(named.error.find("(in \"laneWidth\")"), std::string::npos) << named.error;

    const auto empty = CourseFile::Parse("", "empty.json");
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.error.find("not valid JSON near line 1"), std::string::npos) << empty.error;
}

// 1e400 is valid JSON syntax but above the largest double, about 1.8e308. A json value can't hold
// it, so each case writes a placeholder string and swaps the number into the finished text.
TEST(CourseFile, NumbersBeyondADoubleNameTheirField) {
    const std::string text = LevelOne().dump();
    struct Case {
        const char* field;  // the course's "x" of path[3], or the level
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"path", "1e400", "\"path[3].x\" holds a number too large to read (near line 1"},
        {"path", "-1e400", "\"path[3].x\" holds a number too large to read"},
        {"level", "1e400", "\"level\" holds a number too large to read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh document for each case, so the text holds a single placeholder and the other
        // field keeps its shipped value.
        json doc = LevelOne();
        if (std::string(c.field) == "path")
            doc["path"][3]["x"] = "@";
        else
            doc["level"] = "@";
        std::string broken = doc.dump();
        // Replaces three characters, the @ and both its quotes, so "x":"@" turns into "x":1e400, a
        // bare number. It takes the first match, so no other string in the course may be just "@".
        broken.replace(broken.find("\"@\""), 3, c.value);
        const auto r = CourseFile::Parse(broken, "huge.json");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error.rfind("course file \"huge.json\": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CourseFile, OversizedTextIsRefusedUnread) {
    // 2 << 20 is 2097152 bytes, twice the limit of 1048576. Blanks alone are not valid JSON, so
    // getting the size message rather than a syntax error shows that the size is checked first.
    const std::string text(2 << 20, ' ');
    const auto r = CourseFile::Parse(text, "big.json");
    EXPECT_EQ(r.error, "course file \"big.json\": is 2097152 bytes, must be at most 1048576");
}

// Points the resource root at a folder of its own holding a broken level 4 and no level 5, then
// checks that each failed load returns nothing and logs one line.
TEST(CourseFile, LoadLevelLogsTheProblemAndReturnsNothing) {
    const auto dir = std::filesystem::temp_directory_path() / ("tr_course_loadlevel_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "courses");
    // Well-formed JSON with an accepted format but a string as its level. Nearly every other field
    // is missing too, yet the one line logged has to be about "level".
    std::ofstream(dir / "courses" / "level04.json") << "{\"format\": 1, \"level\": \"four\"}";
    // The root is shared by the whole process. It is put back before the ASSERT below, which would
    // leave the test early and let later tests look for the shipped courses in the wrong folder.
    const std::string previous = engine::Resources::root();
    engine::Resources::SetRoot(dir.string());
    // Has to exist before the two loads, or their log lines would be missed.
    engine::Log::Capture log;
    EXPECT_FALSE(CourseFile::LoadLevel(4).has_value());
    EXPECT_FALSE(CourseFile::LoadLevel(5).has_value());  // not there at all
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(dir);
    // Exactly one line for each failed load; a second message about the same file would fail here.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("level04.json\": \"level\" must be a whole number, not a string"));
    EXPECT_TRUE(log.Contains("level05.json\": cannot be opened"));
}

TEST(CourseFile, OptionalHeightsAndListsTakeTheirDefaults) {
    json doc = LevelOne();
    doc["waterLevel"] = 2.5;
    doc["path"][0].erase("y");
    // An explicit y is a height of its own and not an offset from the water: with waterLevel 2.5
    // this node stays at 4.0 and does not become 6.5.
    doc["path"][1]["y"] = 4.0;
    // Erasing a key that isn't there does nothing, so the loop still works if level 1 stops using
    // one of these. The successful parse afterwards shows that all of them may be left out.
    for (const char* later : {"rails", "jumpPads", "nitroZones", "brakeZones", "crates", "stuntVolumes",
                              "difficultyObjects", "traffic", "floatingProps", "decor"})
        doc.erase(later);
    const auto r = CourseFile::Parse(doc.dump(), "defaults.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_FLOAT_EQ(r.course->path[0].y, 2.5f);  // no y: on the water
    EXPECT_FLOAT_EQ(r.course->path[1].y, 4.0f);
    EXPECT_TRUE(r.course->rails.empty());
    EXPECT_TRUE(r.course->stuntVolumes.empty());
    EXPECT_TRUE(r.course->difficultyObjects.hard.empty());
    EXPECT_TRUE(r.course->life.traffic.empty());
    EXPECT_TRUE(r.course->life.decor.empty());
}

// Expected values come from the file itself, so level 1 can be retuned without editing this test.
// It must keep enough entries for the indices used, such as four points on the first traffic path
// and two switches.
TEST(CourseFile, ReadsEveryPartOfACourse) {
    const auto r = CourseFile::Load(CourseFile::LevelPath(1));
    ASSERT_TRUE(r) << r.error;
    const json doc = LevelOne();
    const scenes::Course& c = *r.course;
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.name, doc["name"]);
    EXPECT_EQ(c.path.size(), doc["path"].size());
    // get<float> rounds the file's double the same way as the float stored in the course. Indices
    // other than 0 also catch a reader that repeats the first entry.
    EXPECT_FLOAT_EQ(c.path[2].x, doc["path"][2]["x"].get<float>());
    EXPECT_FLOAT_EQ(c.spawnPoints[0].yaw, doc["spawnPoints"][0]["yaw"].get<float>());
    EXPECT_FLOAT_EQ(c.finishLine.width, doc["finishLine"]["width"].get<float>());
    EXPECT_FLOAT_EQ(c.checkpoints[1].timeToAdd, doc["checkpoints"][1]["timeToAdd"].get<float>());
    EXPECT_EQ(c.checkpointObjects.size(), doc["checkpointObjects"].size());
    EXPECT_FLOAT_EQ(c.ramps[0].height, doc["ramps"][0]["height"].get<float>());
    // Comparing the last entry shows that the list was read to its end and in order.
    EXPECT_EQ(c.buoys.back().kind, doc["buoys"].back()["kind"]);
    EXPECT_EQ(c.scenery[0].kind, doc["scenery"][0]["kind"]);
    EXPECT_FLOAT_EQ(c.brakeZones[0].targetSpeed, doc["brakeZones"][0]["targetSpeed"].get<float>());
    EXPECT_EQ(c.stuntVolumes[0].tag, doc["stuntVolumes"][0]["tag"]);
    EXPECT_FLOAT_EQ(c.fog.end, doc["fog"]["end"].get<float>());
    EXPECT_FLOAT_EQ(c.sky.horizon[2], doc["sky"]["horizon"][2].get<float>());
    // at() throws if the list came back empty, where operator[] would be undefined.
    const scenes::CourseTrafficPath& t = c.life.traffic.at(0);
    EXPECT_EQ(t.points.size(), doc["traffic"][0]["points"].size());
    EXPECT_FLOAT_EQ(t.points[3].z, doc["traffic"][0]["points"][3]["z"].get<float>());
    EXPECT_EQ(t.restartPoint, doc["traffic"][0]["restartPoint"]);
    EXPECT_EQ(t.boats.back(), doc["traffic"][0]["boats"].back());
    EXPECT_FLOAT_EQ(t.switches.at(1).width, doc["traffic"][0]["switches"][1]["width"].get<float>());
    EXPECT_EQ(c.life.floatingProps.back().motion, doc["floatingProps"].back()["motion"]);
    EXPECT_EQ(c.life.decor.size(), doc["decor"].size());
    // Uses one index for both lists, so it relies on the course keeping the decor in file order.
    for (size_t k = 0; k < c.life.decor.size(); ++k) {
        // The document is const, and operator[] with an absent key is undefined on a const json.
        // Sharks are sure to have "from", because a course with a shark lacking it is rejected.
        if (c.life.decor[k].kind == "shark") {
            EXPECT_FLOAT_EQ(c.life.decor[k].from.x, doc["decor"][k]["from"]["x"].get<float>());
        }
    }
}

}  // namespace
