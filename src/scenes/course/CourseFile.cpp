/*
 * Reads a course's JSON text into a Course and refuses what breaks its limits, with a message that
 * names the field. Load gets the bytes and hands them to Parse, which builds the JSON tree and
 * lets CourseReader walk it. CourseReader wraps the JSON objects in Obj helpers, and these share
 * one Reader that keeps the first error. The water level has to be read before any point, and the
 * path before the checks that use it. When the text cannot be parsed, a second pass with
 * FieldFinder works out where the parser stopped.
 */
#include "scenes/course/CourseFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Resources.h"
#include "scenes/course/CourseRoute.h"

namespace scenes {

namespace {

using json = nlohmann::json;
using engine::Vector3;

// The one format number that Read accepts.
constexpr int kFormat = 1;
// Limits well above what the shipped courses use (at most 774 m from the
// origin, 120 entries in a list, 22 KB a file), so that a broken or hostile
// file cannot stall or exhaust the game.
constexpr double kMaxCoordinate = 5000.0;
// Counts for one list at a time, nested ones included: a course may have 1000 rails and each rail
// 1000 points.
constexpr size_t kMaxListEntries = 1000;
// This is 1,048,576 bytes. Load compares the size on disk before it reads anything, and Parse
// checks the text it is given.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMinPathNodes = 4;
constexpr size_t kMinSpawnPoints = 8;
// Metres between neighbouring path nodes, the last and the first included.
constexpr double kMinNodeGap = 1.0;

// A numeric limit: lo and hi, each bound either included or excluded.
struct Range {
    double lo, hi;
    bool loOpen = false, hiOpen = false;

    // An open bound leaves out its own value. With kYaw, 0 and 359.9 hold but 360 does not; with
    // kWidth, 500 holds but 0 does not.
    bool Holds(double v) const { return (loOpen ? v > lo : v >= lo) && (hiOpen ? v < hi : v <= hi); }
    std::string Describe() const {
        return fmt::format("must be {} {} and {} {}", loOpen ? "greater than" : "at least", lo,
                           hiOpen ? "below" : "at most", hi);
    }
};

// Applied to x, y and z one by one, so it limits each axis and not the distance from the origin.
const Range kCoordinate{-kMaxCoordinate, kMaxCoordinate};
const Range kYaw{0.0, 360.0, false, true};
const Range kColour{0.0, 1.0};
const Range kWidth{0.0, 500.0, true};
const Range kLength{0.0, 200.0, true};
const Range kNarrow{0.0, 100.0, true};

// Worded to follow "not" in messages such as "must be a number, not a list". Null is what remains
// once the other kinds are ruled out.
std::string TypeName(const json& j) {
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "true or false";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

// Walks the document; the first problem found is kept and everything after it
// is skipped (each reader returns false once an error is recorded).
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // The error text doubles as the flag. Fail puts "course file" in front of each message, so a
    // recorded error is never empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Returns false in every case, so that a check can record its problem and leave in one
    // statement. A later call keeps the first message.
    bool Fail(const std::string& problem) {
        // Names and texts from the file may hold anything: shown printable, on one line.
        if (error_.empty()) error_ = fmt::format("course file \"{}\": {}", file_, engine::Printable(problem, 300));
        return false;
    }
    bool FailField(const std::string& field, const std::string& problem) {
        return Fail(fmt::format("\"{}\" {}", field, problem));
    }

private:
    std::string file_;
    std::string error_;
};

// One JSON object of the document, with its path for messages. Done() rejects
// any key that none of the readers asked for.
class Obj {
public:
    // Keeps references to the reader and the JSON node, so both must outlive it; the nodes belong
    // to the document that Parse holds. Callers check that the node is a JSON object before they
    // build an Obj on it.
    Obj(Reader& r, const json& j, std::string path) : r_(r), j_(j), path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The top object has an empty path, so its fields show as plain "level". Inside "path[3]" the
    // key "x" becomes "path[3].x".
    std::string FieldPath(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // The value of `key`, or nullptr (and an error unless optional) when absent.
    const json* Get(const char* key, bool optional = false) {
        // The key is noted whether or not it is present, because Done() takes this list as the set
        // of allowed names.
        known_.emplace_back(key);
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (!optional) r_.Fail(fmt::format("missing field \"{}\"", FieldPath(key)));
            return nullptr;
        }
        // Points into the document and is not a copy, so it is valid as long as the document is.
        return &*it;
    }

    bool Number(const char* key, float& out, const Range& range) {
        const json* v = Get(key);
        return v && NumberValue(*v, FieldPath(key), out, range);
    }
    // An absent key counts as success and leaves out untouched, so the caller sets the default
    // first, as PointValue does with the water level. A key that is present still has to pass the
    // type and range checks.
    bool OptionalNumber(const char* key, float& out, const Range& range) {
        const json* v = Get(key, true);
        return !v || NumberValue(*v, FieldPath(key), out, range);
    }
    bool Int(const char* key, int& out, int lo, int hi) {
        const json* v = Get(key);
        if (!v) return false;
        // The JSON library treats 3 as an integer but 3.0 as a float, so 3.0 is refused here.
        if (!v->is_number_integer())
            return r_.FailField(FieldPath(key), fmt::format("must be a whole number, not {}", TypeName(*v)));
        // Read as 64 bits and compared before the cast, so that 5000000000 gives a range error and
        // does not wrap into some other int.
        const auto value = v->get<long long>();
        if (value < lo || value > hi)
            return r_.FailField(FieldPath(key),
                                fmt::format("is {}, must be at least {} and at most {}", value, lo, hi));
        out = static_cast<int>(value);
        return true;
    }
    bool String(const char* key, std::string& out) {
        const json* v = Get(key);
        if (!v) return false;
        if (!v->is_string()) return r_.FailField(FieldPath(key), fmt::format("must be a string, not {}", TypeName(*v)));
        out = v->get<std::string>();
        if (out.empty()) return r_.FailField(FieldPath(key), "must not be empty");
        return true;
    }
    // String runs first and reports a missing, empty or non-string value. The match is exact,
    // upper and lower case included, and a miss lists the allowed texts in the message.
    bool OneOf(const char* key, std::string& out, std::initializer_list<const char*> allowed) {
        if (!String(key, out)) return false;
        for (const char* a : allowed)
            if (out == a) return true;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        return r_.FailField(FieldPath(key), fmt::format("is \"{}\", must be one of {}", out, list));
    }
    bool Colour3(const char* key, Colour& out) {
        const json* v = Get(key);
        if (!v) return false;
        const std::string p = FieldPath(key);
        // The length is checked before the entries are indexed. A bad component is named by its
        // place, such as "sky.zenith[1]".
        if (!v->is_array() || v->size() != 3) return r_.FailField(p, "must be a colour [r, g, b]");
        for (size_t i = 0; i < 3; ++i)
            if (!NumberValue((*v)[i], fmt::format("{}[{}]", p, i), out[i], kColour)) return false;
        return true;
    }

    // The float fields all end up here. The checks run on the double, and out is written after
    // they have passed, so a refused number never reaches the course.
    bool NumberValue(const json& v, const std::string& field, float& out, const Range& range) {
        if (!v.is_number()) return r_.FailField(field, fmt::format("must be a number, not {}", TypeName(v)));
        const double d = v.get<double>();
        if (!std::isfinite(d)) return r_.FailField(field, "must be a finite number");
        if (!range.Holds(d)) return r_.FailField(field, fmt::format("is {}, {}", d, range.Describe()));
        out = static_cast<float>(d);
        return true;
    }

    // Call it after the last Get on this object, because a key not asked for by then counts as
    // unknown. That turns a misspelt optional key, such as "jumpPad" for "jumpPads", into an error
    // where it would otherwise go unnoticed. An error recorded earlier, anywhere in the document,
    // makes it fail too.
    bool Done() {
        if (r_.failed()) return false;
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
                return r_.Fail(fmt::format("unknown field \"{}\"", FieldPath(it.key().c_str())));
        return true;
    }

private:
    Reader& r_;
    const json& j_;
    std::string path_;
    std::vector<std::string> known_;
};

// Copies the document into the Course in an order set by this code, not by the order of keys in
// the file. An entry joins its list once its fields have been read. After a failure the Course is
// left half filled, and Parse drops it.
class CourseReader {
public:
    CourseReader(Reader& r, Course& c) : r_(r), c_(c) {}

    bool Read(const json& doc) {
        if (!doc.is_object()) return r_.Fail(fmt::format("must hold one object, not {}", TypeName(doc)));
        Obj top(r_, doc, "");
        int format = 0;
        // Read first, so that a file of another format is refused for its number and not for
        // fields that happen to differ.
        if (!top.Int("format", format, kFormat, kFormat)) return false;
        // waterLevel has to be known before the first point is read, because PointValue uses it
        // for a missing y.
        if (!top.Int("level", c_.level, 1, 12) || !top.String("name", c_.name) ||
            !top.Number("waterLevel", c_.waterLevel, {-100.0, 500.0}) ||
            !top.Number("laneWidth", c_.laneWidth, {40.0, 200.0}))
            return false;
        if (!Sky(top) || !Fog(top)) return false;

        if (!List(top, "path", kMinPathNodes, false, [&](const json& v, const std::string& p) {
                Vector3 node;
                if (!PointValue(v, p, node)) return false;
                c_.path.push_back(node);
                return true;
            }))
            return false;
        // Both checks need the complete path. They run before the placed objects are read, so a
        // bad path is reported ahead of mistakes in those.
        if (!PathGaps() || !Route()) return false;

        if (!ObjList(top, "spawnPoints", kMinSpawnPoints, false, [&](Obj& o) {
                CoursePose s;
                if (!Pose(o, s)) return false;
                c_.spawnPoints.push_back(s);
                return true;
            }))
            return false;

        // A single object and not a list, so the type check and Done() that ObjList does for its
        // entries are written out here.
        if (const json* f = top.Get("finishLine")) {
            if (!f->is_object()) return r_.FailField("finishLine", "must be an object");
            Obj o(r_, *f, "finishLine");
            if (!Pose(o, c_.finishLine) || !o.Number("width", c_.finishLine.width, kWidth) || !o.Done()) return false;
        } else {
            return false;
        }

        // The chain stops at the first reader that returns false. Places() follows the checkpoints
        // because it looks at the course as filled so far: path, spawn points, finish line and
        // checkpoints are there, while the lists after it are still empty. top.Done() has to stay
        // last, or the keys of sections not yet read would count as unknown.
        return ObjList(top, "checkpoints", 1, false,
                       [&](Obj& o) {
                           CourseTimeCheckpoint cp;
                           if (!Pose(o, cp) || !o.Number("width", cp.width, kWidth) ||
                               !o.Number("timeToAdd", cp.timeToAdd, {0.0, 600.0, true}))
                               return false;
                           c_.checkpoints.push_back(cp);
                           return true;
                       }) &&
               Places() &&
               ObjList(top, "checkpointObjects", 0, false,
                       [&](Obj& o) {
                           CourseCheckpointMarker m;
                           if (!Pose(o, m) || !o.Number("width", m.width, kWidth)) return false;
                           c_.checkpointObjects.push_back(m);
                           return true;
                       }) &&
               ObjList(top, "ramps", 0, false,
                       [&](Obj& o) {
                           CourseRamp ramp;
                           if (!Pose(o, ramp) || !o.Number("length", ramp.length, kLength) ||
                               !o.Number("width", ramp.width, kNarrow) ||
                               !o.Number("height", ramp.height, {0.0, 50.0, true}))
                               return false;
                           c_.ramps.push_back(ramp);
                           return true;
                       }) &&
               ObjList(
                   top, "buoys", 0, false,
                   [&](Obj& o) {
                       CourseBuoy b;
                       if (!Point(o, "position", b.position) || !o.OneOf("kind", b.kind, {"red", "green", "yellow"}))
                           return false;
                       c_.buoys.push_back(b);
                       return true;
                   }) &&
               ObjList(top, "scenery", 0, false,
                       [&](Obj& o) {
                           CourseScenery s;
                           if (!o.OneOf("kind", s.kind, {"island", "rock"}) || !Pose(o, s) ||
                               !o.Number("radius", s.radius, {0.0, 1000.0, true}) ||
                               !o.Number("height", s.height, {0.0, 500.0, true}))
                               return false;
                           c_.scenery.push_back(s);
                           return true;
                       }) &&
               ObjList(top, "rails", 0, true,
                       [&](Obj& o) {
                           CourseRailLine rail;
                           const std::string railPath = o.path();
                           if (!o.Number("width", rail.width, kNarrow)) return false;
                           const json* pts = o.Get("points");
                           if (!pts) return false;
                           // At least two points, the same minimum that PlaceRails in
                           // CourseBuilder asks for, so it skips no rail of a loaded file.
                           if (!ArrayValue(*pts, railPath + ".points", 2, [&](const json& v, const std::string& p) {
                                   Vector3 q;
                                   if (!PointValue(v, p, q)) return false;
                                   rail.points.push_back(q);
                                   return true;
                               }))
                               return false;
                           c_.rails.push_back(std::move(rail));
                           return true;
                       }) &&
               ObjList(top, "jumpPads", 0, true,
                       [&](Obj& o) {
                           CourseZone z;
                           if (!Zone(o, z)) return false;
                           c_.jumpPads.push_back(z);
                           return true;
                       }) &&
               ObjList(top, "nitroZones", 0, true,
                       [&](Obj& o) {
                           CourseZone z;
                           if (!Zone(o, z)) return false;
                           c_.nitroZones.push_back(z);
                           return true;
                       }) &&
               ObjList(top, "brakeZones", 0, true,
                       [&](Obj& o) {
                           CourseBrakeArea z;
                           if (!Zone(o, z) || !o.Number("targetSpeed", z.targetSpeed, {0.0, 1000.0, true}))
                               return false;
                           c_.brakeZones.push_back(z);
                           return true;
                       }) &&
               ObjList(top, "crates", 0, true,
                       [&](Obj& o) {
                           CourseCrate crate;
                           if (!Pose(o, crate) || !o.Number("size", crate.size, {0.0, 20.0, true})) return false;
                           c_.crates.push_back(crate);
                           return true;
                       }) &&
               ObjList(top, "stuntVolumes", 0, true,
                       [&](Obj& o) {
                           CourseStuntVolume s;
                           if (!Pose(o, s) ||
                               !o.OneOf("tag", s.tag, {"inAir", "RightinAir", "LeftinAir", "inAirShort", "SideFlip"}))
                               return false;
                           const json* size = o.Get("size");
                           if (!size) return false;
                           if (!size->is_object()) return r_.FailField(o.FieldPath("size"), "must be an object");
                           // The size gets an Obj of its own, so its x, y and z are checked for
                           // range and for stray keys, under names such as
                           // "stuntVolumes[0].size.x".
                           Obj so(r_, *size, o.FieldPath("size"));
                           if (!so.Number("x", s.size.x, kLength) || !so.Number("y", s.size.y, kLength) ||
                               !so.Number("z", s.size.z, kLength) || !so.Done())
                               return false;
                           c_.stuntVolumes.push_back(s);
                           return true;
                       }) &&
               DifficultyObjects(top) && Life(top) && top.Done();
    }

private:
    // Optional: the objects that only one difficulty shows.
    bool DifficultyObjects(Obj& top) {
        const json* d = top.Get("difficultyObjects", true);
        // Leaving the section out is allowed and keeps the three lists empty;
        // PlaceDifficultyObjects then places nothing.
        if (!d) return !r_.failed();
        if (!d->is_object()) return r_.FailField("difficultyObjects", "must be an object");
        Obj o(r_, *d, "difficultyObjects");
        // names and lists run side by side: entry k of one belongs to entry k of the other, so
        // their order must match. Each group is optional too, and a file may fill "hard" alone.
        const char* names[3] = {"easy", "medium", "hard"};
        std::vector<CourseDifficultyObject>* lists[3] = {&c_.difficultyObjects.easy, &c_.difficultyObjects.medium,
                                                         &c_.difficultyObjects.hard};
        for (int k = 0; k < 3; ++k)
            if (!ObjList(o, names[k], 0, true, [&](Obj& e) {
                    CourseDifficultyObject x;
                    if (!e.OneOf("kind", x.kind, {"buoy", "crate", "rock"}) || !Pose(e, x) ||
                        !e.Number("size", x.size, {0.0, 20.0, true}))
                        return false;
                    lists[k]->push_back(x);
                    return true;
                }))
                return false;
        return o.Done();
    }

    // The optional sections that bring the course to life: traffic paths,
    // floating props and decor.
    bool Life(Obj& top) {
        CourseLife& life = c_.life;
        return ObjList(top, "traffic", 0, true,
                       [&](Obj& o) {
                           CourseTrafficPath t;
                           const json* pts = o.Get("points");
                           if (!pts || !ArrayValue(*pts, o.FieldPath("points"), 2, [&](const json& v, const std::string& p) {
                                   Vector3 q;
                                   if (!PointValue(v, p, q)) return false;
                                   t.points.push_back(q);
                                   return true;
                               }))
                               return false;
                           // The list holds at least two points by now, so last is 1 or more. It
                           // bounds restartPoint and the entries of boats, which are indexes into
                           // points: with 5 points, 0 to 4 pass.
                           const int last = static_cast<int>(t.points.size()) - 1;
                           if (!o.Int("restartPoint", t.restartPoint, 0, last) ||
                               !o.Number("speed", t.speed, {0.0, 100.0, true}))
                               return false;
                           const json* boats = o.Get("boats");
                           if (!boats || !ArrayValue(*boats, o.FieldPath("boats"), 1, [&](const json& v, const std::string& p) {
                                   if (!v.is_number_integer())
                                       return r_.FailField(p, fmt::format("must be a whole number, not {}", TypeName(v)));
                                   // The same 64-bit check before the cast as in Obj::Int, which
                                   // cannot be used here because the entries of a plain list have
                                   // no key.
                                   const auto k = v.get<long long>();
                                   if (k < 0 || k > last)
                                       return r_.FailField(p, fmt::format("is {}, must be at least 0 and at most {}", k, last));
                                   t.boats.push_back(static_cast<int>(k));
                                   return true;
                               }))
                               return false;
                           // Switches are optional, and their names nest in messages, as in
                           // "traffic[0].switches[1].width".
                           if (!ObjList(o, "switches", 0, true, [&](Obj& so) {
                                   CourseTrafficSwitch sw;
                                   if (!Point(so, "position", sw.position) || !so.Number("yaw", sw.yaw, kYaw) ||
                                       !so.Number("width", sw.width, kWidth))
                                       return false;
                                   t.switches.push_back(sw);
                                   return true;
                               }))
                               return false;
                           life.traffic.push_back(std::move(t));
                           return true;
                       }) &&
               ObjList(top, "floatingProps", 0, true,
                       [&](Obj& o) {
                           CourseFloatingProp p;
                           if (!o.OneOf("kind", p.kind, {"crate", "barrel", "buoy", "debris"}) ||
                               !o.OneOf("motion", p.motion, {"float", "drift"}) || !Point(o, "position", p.position) ||
                               !o.Number("yaw", p.yaw, kYaw))
                               return false;
                           life.floatingProps.push_back(p);
                           return true;
                       }) &&
               ObjList(top, "decor", 0, true, [&](Obj& o) {
                   CourseDecor d;
                   if (!o.OneOf("kind", d.kind, {"balloon", "shark", "sign", "flag", "windmill", "lighthouse"}) ||
                       !Pose(o, d.position, d.yaw))
                       return false;
                   // The trip of a balloon, the glide of a shark's fin.
                   const bool shark = d.kind == "shark", trip = shark || d.kind == "balloon";
                   // Asked for just where the kind uses them, so they are required there and
                   // refused elsewhere: a flag with a "to" fails in Done() as an unknown field.
                   if (trip && !Point(o, "to", d.to)) return false;
                   if (shark && !Point(o, "from", d.from)) return false;
                   life.decor.push_back(d);
                   return true;
               });
    }

    // For a target whose position and yaw are passed separately, as the decor entries do; the
    // other overload fills a CoursePose.
    bool Pose(Obj& o, Vector3& position, float& yaw) {
        return Point(o, "position", position) && o.Number("yaw", yaw, kYaw);
    }

    bool Sky(Obj& top) {
        const json* s = top.Get("sky");
        if (!s) return false;
        if (!s->is_object()) return r_.FailField("sky", "must be an object");
        Obj o(r_, *s, "sky");
        return o.Colour3("zenith", c_.sky.zenith) && o.Colour3("horizon", c_.sky.horizon) && o.Done();
    }

    bool Fog(Obj& top) {
        const json* f = top.Get("fog");
        if (!f) return false;
        if (!f->is_object()) return r_.FailField("fog", "must be an object");
        Obj o(r_, *f, "fog");
        if (!o.Colour3("color", c_.fog.color) || !o.Number("start", c_.fog.start, {0.0, 100000.0}) ||
            !o.Number("end", c_.fog.end, {0.0, 100000.0}) || !o.Done())
            return false;
        // Runs after both values have passed their own ranges. Equal values fail as well: start
        // 200 with end 200 is refused, so the fog never has a depth of zero.
        if (c_.fog.end <= c_.fog.start)
            return r_.FailField("fog.end",
                                fmt::format("is {}, must be greater than fog.start ({})", c_.fog.end, c_.fog.start));
        return true;
    }

    bool PointValue(const json& v, const std::string& path, Vector3& out) {
        if (!v.is_object()) return r_.FailField(path, fmt::format("must be a point {{x, y, z}}, not {}", TypeName(v)));
        Obj o(r_, v, path);
        // Set before the read, so a point without y lies on the water: x 10 and z 20 with a water
        // level of 3 become (10, 3, 20).
        out.y = c_.waterLevel;
        return o.Number("x", out.x, kCoordinate) && o.OptionalNumber("y", out.y, kCoordinate) &&
               o.Number("z", out.z, kCoordinate) && o.Done();
    }

    bool Point(Obj& o, const char* key, Vector3& out) {
        const json* v = o.Get(key);
        return v && PointValue(*v, o.FieldPath(key), out);
    }

    bool Pose(Obj& o, CoursePose& out) { return Point(o, "position", out.position) && o.Number("yaw", out.yaw, kYaw); }

    // Takes the base type, so brake areas can use it too and then read their targetSpeed
    // themselves.
    bool Zone(Obj& o, CourseZone& z) {
        return Pose(o, z) && o.Number("length", z.length, kLength) && o.Number("width", z.width, kNarrow);
    }

    template <class F>
    bool ArrayValue(const json& v, const std::string& path, size_t minCount, F&& each) {
        // Type and length are checked before any entry is touched, so each never runs on a list
        // that is too short or too long. It receives the entry and its path, such as "path[2]",
        // and its first false ends the loop.
        if (!v.is_array()) return r_.FailField(path, fmt::format("must be a list, not {}", TypeName(v)));
        if (v.size() < minCount)
            return r_.FailField(path, fmt::format("has {} entries, must have at least {}", v.size(), minCount));
        if (v.size() > kMaxListEntries)
            return r_.FailField(path, fmt::format("has {} entries, must have at most {}", v.size(), kMaxListEntries));
        for (size_t i = 0; i < v.size(); ++i)
            if (!each(v[i], fmt::format("{}[{}]", path, i))) return false;
        return true;
    }

    template <class F>
    bool List(Obj& top, const char* key, size_t minCount, bool optional, F&& each) {
        const json* v = top.Get(key, optional);
        // A missing optional list succeeds and leaves the target empty, unless an error was
        // recorded before. For a required list Get has just recorded the missing field.
        if (!v) return optional && !r_.failed();
        return ArrayValue(*v, top.FieldPath(key), minCount, each);
    }

    // A list of objects; each entry's unknown fields are rejected.
    template <class F>
    bool ObjList(Obj& top, const char* key, size_t minCount, bool optional, F&& each) {
        return List(top, key, minCount, optional, [&](const json& v, const std::string& p) {
            if (!v.is_object()) return r_.FailField(p, fmt::format("must be an object, not {}", TypeName(v)));
            Obj o(r_, v, p);
            // Done() has to follow the callback, since the callback's reads are what make the
            // entry's keys known.
            return each(o) && o.Done();
        });
    }

    bool PathGaps() {
        const size_t n = c_.path.size();
        for (size_t i = 0; i < n; ++i) {
            // Wraps at the end, so the closing stretch is measured as well: with 4 nodes, path[3]
            // is compared with path[0]. The message names the node that comes next on the lap.
            const size_t next = (i + 1) % n;
            const float gap = engine::Math3::Distance(c_.path[i], c_.path[next]);
            if (gap < kMinNodeGap)
                return r_.FailField(
                    fmt::format("path[{}]", next),
                    fmt::format("is {:.2f} m from path[{}], must be at least {} m away", gap, i, kMinNodeGap));
        }
        return true;
    }

    // CheckPlaces describes what it found as a field and a detail, which FailField joins into the
    // usual message.
    bool Places() {
        CourseRoute::Problem problem;
        if (CourseRoute::CheckPlaces(c_, problem)) return true;
        return r_.FailField(problem.field, problem.detail);
    }

    bool Route() {
        CourseRoute::Problem problem;
        if (CourseRoute::Check(c_.path, problem)) return true;
        return r_.FailField(problem.field, problem.detail);
    }

    Reader& r_;
    Course& c_;
};

// Follows a document token by token to name the field where parsing stopped:
// the JSON reader itself only knows the byte.
class FieldFinder : public json::json_sax_t {
public:
    std::string where;  // e.g. "path[3].x"; empty at the top
    size_t byte = 0;    // where the reader stopped

    // Returning true tells the parser to go on. The values themselves do not matter here, except
    // that each one moves the index of an array around it.
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        // The key stays until the next one replaces it, so an error right after a value still
        // names that value's field.
        if (!levels_.empty()) levels_.back().key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // The parser calls this for bad syntax and for a number out of range. The stack is read from
    // the outside in: an object at key "path", an array at index 3 and an object at key "x" give
    // "path[3].x". An object that has no key yet adds nothing. Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        byte = position;
        for (const Level& l : levels_) {
            if (l.array)
                where += fmt::format("[{}]", l.index);
            else if (!l.key.empty())
                where += (where.empty() ? "" : ".") + l.key;
        }
        return false;
    }

private:
    // One object or array that is still open. An array uses index, the place of the entry being
    // read; an object uses key, the last key seen.
    struct Level {
        bool array;
        size_t index = 0;
        std::string key;
    };
    bool Value() {
        // Counts up after a value, so that index names the entry in progress: after two finished
        // values it is 2.
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool Open(bool array) {
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        if (!levels_.empty()) levels_.pop_back();
        // The closed object or array is itself one value of whatever holds it. The pop must come
        // first, so that the index moved on is the parent's.
        return Value();
    }
    std::vector<Level> levels_;
};

// "line 3, column 14" for a byte offset into the text.
std::string Where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

CourseLoadResult CourseFile::Parse(std::string_view text, const std::string& fileName) {
    CourseLoadResult result;
    Reader reader(fileName);
    if (text.size() > kMaxFileBytes) {
        reader.Fail(fmt::format("is {} bytes, must be at most {}", text.size(), kMaxFileBytes));
        result.error = reader.error();
        return result;
    }
    json doc;
    try {
        // Bad syntax arrives as parse_error, which derives from json::exception, so its handler
        // has to stand before the general one.
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1, while Where takes an offset from 0.
        const size_t at = e.byte > 0 ? e.byte - 1 : 0;
        FieldFinder finder;
        // Reads the text a second time just to fill finder. The result is not needed, as this text
        // is already known to fail.
        json::sax_parse(text.begin(), text.end(), &finder);
        reader.Fail(finder.where.empty()
                        ? fmt::format("is not valid JSON near {}", Where(text, at))
                        : fmt::format("is not valid JSON near {} (in \"{}\")", Where(text, at), finder.where));
        result.error = reader.error();
        return result;
    } catch (const json::exception&) {
        // A number too large for a double, for one: name the field it stands in.
        FieldFinder finder;
        json::sax_parse(text.begin(), text.end(), &finder);
        // The general exception carries no byte, so the position comes from finder, again turned
        // from a count into an offset.
        const std::string near = Where(text, finder.byte > 0 ? finder.byte - 1 : 0);
        reader.Fail(finder.where.empty()
                        ? fmt::format("holds a number too large to read near {}", near)
                        : fmt::format("\"{}\" holds a number too large to read (near {})", finder.where, near));
        result.error = reader.error();
        return result;
    }
    Course course;
    course.file = fileName;
    CourseReader cr(reader, course);
    if (!cr.Read(doc)) {
        // The second text is a fallback, so that a failed read never returns an empty error.
        result.error = reader.failed() ? reader.error() : fmt::format("course file \"{}\": unreadable", fileName);
        return result;
    }
    // Handed over after the whole document has passed, so a caller never sees a half-filled
    // course.
    result.course = std::move(course);
    return result;
}

CourseLoadResult CourseFile::Load(const std::string& path) {
    std::error_code ec;
    // Tested first because some platforms let a folder be opened as a file stream, which would
    // fail later with a less clear message.
    if (std::filesystem::is_directory(path, ec)) {
        CourseLoadResult result;
        result.error = fmt::format("course file \"{}\": is a folder, not a file", path);
        return result;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest value of its type, so without the test of ec a
    // missing file would be reported as too big. It goes on to the open below and gets its message
    // there.
    if (!ec && size > kMaxFileBytes) {
        CourseLoadResult result;
        result.error = fmt::format("course file \"{}\": is {} bytes, must be at most {}", path, size, kMaxFileBytes);
        return result;
    }
    // Binary mode leaves line endings as they are, so the positions in messages match the bytes of
    // the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CourseLoadResult result;
        result.error = fmt::format("course file \"{}\": cannot be opened", path);
        return result;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        CourseLoadResult result;
        result.error = fmt::format("course file \"{}\": cannot be read", path);
        return result;
    }
    // A level start reads its course more than once (the readability check, the course, its life):
    // the same bytes from the same file give the same course, so the last one read is kept.
    static std::string lastPath, lastText;
    static CourseLoadResult lastResult;
    std::string text = std::move(ss).str();
    // The text is compared as well as the path, so a file edited between two loads is parsed
    // again. Failed results are kept too. The caller gets a copy and may move out of it, as
    // LoadLevel does, without touching the kept one.
    if (path == lastPath && text == lastText) return lastResult;
    CourseLoadResult result = Parse(text, path);
    lastPath = path;
    // Moved after Parse, which works on a view of this text.
    lastText = std::move(text);
    lastResult = result;
    return result;
}

// The number is padded to two digits: level 3 under the root "assets" gives
// "assets/courses/level03.json". TR_ASSETS_DIR takes over when no resource root is set.
std::string CourseFile::LevelPath(int level) {
    const std::string& root = engine::Resources::root();
    return fmt::format("{}/courses/level{:02d}.json", root.empty() ? std::string(TR_ASSETS_DIR) : root, level);
}

// Load reports a failure in its result and does not log it, so the log entry is written here.
// Callers that need the reason itself use Load, as BuildIfUnreadable does.
std::optional<Course> CourseFile::LoadLevel(int level) {
    CourseLoadResult r = Load(LevelPath(level));
    if (!r) {
        engine::Log::Error("{}", r.error);
        return std::nullopt;
    }
    return std::move(r.course);
}

}  // namespace scenes
