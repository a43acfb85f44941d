/*
 * Turns a text script into a list of commands and plays it against the running game, one Update
 * per frame. LoadText parses every line up front, so a bad line is reported before anything runs.
 * The preferences go to the store through ApplyPrefsBeforeBoot, a separate call that has to come
 * before the game starts. From then on Update lets go of keys and fingers that are due, sits out a
 * pending wait, and hands commands to Run until one returns false. Failures gather in failures_,
 * which decides the exit code, and an entry left in holds_ keeps the run unfinished.
 */
#include "engine/app/ScriptPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

namespace engine {

namespace {

// Times are compared with this slack: well under a frame, above float rounding.
constexpr double kTimeSlack = 1e-3;

// A carriage return is dropped at the back only, which makes scripts with CRLF line ends parse
// like the others. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads one token (quoted or not) from the front of `s`; false with a message
// on an unterminated quote.
bool ReadToken(std::string_view& s, std::string& out, std::string& message) {
    s = Trim(s);
    out.clear();
    // A missing token is not an error here: `out` stays empty and the caller decides whether that
    // is allowed.
    if (s.empty()) return true;
    if (s.front() != '"') {
        const size_t end = s.find_first_of(" \t");
        out = std::string(s.substr(0, end));
        s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
        return true;
    }
    for (size_t i = 1; i < s.size(); ++i) {
        // A backslash makes the next character literal, whichever it is, so an escaped quote does
        // not end the token.
        if (s[i] == '\\' && i + 1 < s.size()) {
            out.push_back(s[++i]);
        } else if (s[i] == '"') {
            // `s` goes on right behind the closing quote, ready for the next token.
            s.remove_prefix(i + 1);
            return true;
        } else {
            out.push_back(s[i]);
        }
    }
    message = "unterminated quote";
    return false;
}

// The rest of the line as one argument: unquoted when it is one quoted token.
bool RestOfLine(std::string_view s, std::string& out, std::string& message) {
    s = Trim(s);
    if (!s.empty() && s.front() == '"') {
        // Tried on a copy, because the quotes may turn out to belong to the argument: "A B" alone
        // gives A B, but "A" and B has text after the closing quote and is kept as written, quotes
        // included.
        std::string_view copy = s;
        if (!ReadToken(copy, out, message)) return false;
        if (Trim(copy).empty()) return true;
    }
    out = std::string(s);
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string has to be used up, so "1.5s" is refused, and from_chars also reads "inf"
    // and "nan", which the last test turns away.
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "12.0" fails because parsing stops at the point, and a number too large for int fails
    // through `ec`.
    return ec == std::errc{} && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    double d = 0;
    if (!ParseDouble(s, d)) return false;
    out = static_cast<float>(d);
    return true;
}

// An object by path or name, active or not ("A/B/C" from a root of any loaded scene).
GameObject* FindAny(std::string_view path) {
    // A leading slash is optional: "/A/B" and "A/B" find the same object.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    // For "Canvas/Panel/Button" this gives "Canvas", which has to be the name of a root, and
    // leaves "Panel/Button" for Transform::Find. Without a slash `first` is the whole path and is
    // looked for at any depth. If one root of that name lacks the rest of the path, the search
    // goes on with the next root.
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : World::Get().loadedScenes())
        for (GameObject* r : s->roots()) {
            // An object waiting to be destroyed counts as gone, so a script cannot act on it in
            // its last frame.
            if (r->destroyRequested()) continue;
            if (slash == std::string_view::npos) {
                GameObject* found = nullptr;
                r->Visit(true, [&](GameObject& g) {
                    if (g.name == first) found = &g;
                    return found == nullptr;
                });
                if (found) return found;
            } else if (r->name == first) {
                if (Transform* t = r->transform().Find(rest); t && !t->gameObject()->destroyRequested())
                    return t->gameObject();
            }
        }
    return nullptr;
}

std::string Describe(const PrefStore::Value& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return fmt::format("int {}", *i);
    if (const auto* f = std::get_if<float>(&v)) return fmt::format("float {}", *f);
    // std::get throws on another type, so a new kind of preference value needs its own case above.
    return fmt::format("string \"{}\"", std::get<std::string>(v));
}

}  // namespace

// Keys and fingers still held would otherwise stay down in Input and UiPointer after the player is
// gone.
ScriptPlayer::~ScriptPlayer() { ReleaseDueKeys(true); }

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
    // Binary mode passes the bytes on unchanged; Trim deals with the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the script", Printable(path));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

// Forgets the previous script, its failures and the place reached in it before parsing. Lines are
// numbered from 1, with comments and blank lines counted, so messages match what an editor shows.
bool ScriptPlayer::LoadText(std::string_view text, const std::string& name, std::string& error) {
    name_ = name;
    prefs_.clear();
    commands_.clear();
    failures_.clear();
    next_ = 0;
    waitUntil_ = -1;
    stopped_ = false;
    if (text.find('\0') != std::string_view::npos) {
        error = fmt::format("{}: not a script (it holds binary data)", Printable(name));
        return false;
    }
    int number = 0;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        // The last line may lack a newline: substr with npos then takes all that is left. A text
        // that does end in a newline gives one more, empty line, which ParseLine accepts.
        const std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        ++number;
        std::string message;
        if (!ParseLine(line, number, message)) {
            error = fmt::format("{}:{}: {}: {}", Printable(name, 200), number, Printable(message, 200),
                                Printable(Trim(line)));
            // The good lines before the bad one go too, so a failed load leaves nothing to apply
            // or run.
            commands_.clear();
            prefs_.clear();
            return false;
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return true;
}

// Parses one line into either prefs_ or commands_. Arguments are checked here as far as possible
// without a running game; whether an object exists is found out only in Run.
bool ScriptPlayer::ParseLine(std::string_view raw, int number, std::string& message) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return true;
    std::string_view rest = line;
    std::string word;
    ReadToken(rest, word, message);
    Command c;
    c.line = number;
    c.source = std::string(line);
    std::string a, b;

    if (word == "set-pref") {
        // Only commands_ is looked at, so comments, blank lines and other set-pref lines may come
        // first.
        if (!commands_.empty()) {
            message = "set-pref must come before every other command (it is applied before boot)";
            return false;
        }
        PrefLine p;
        p.line = number;
        std::string type, value;
        if (!ReadToken(rest, p.key, message) || !ReadToken(rest, type, message) || !RestOfLine(rest, value, message))
            return false;
        // An empty VALUE gets past this test; int and float then refuse it, while string stores
        // it.
        if (p.key.empty() || type.empty()) {
            message = "set-pref needs KEY int|float|string VALUE";
            return false;
        }
        if (type == "int") {
            int v = 0;
            if (!ParseInt(value, v)) {
                message = fmt::format("bad integer '{}'", value);
                return false;
            }
            p.value = v;
        } else if (type == "float") {
            float v = 0;
            if (!ParseFloat(value, v)) {
                message = fmt::format("bad number '{}'", value);
                return false;
            }
            p.value = v;
        } else if (type == "string") {
            p.value = value;
        } else {
            message = fmt::format("unknown type '{}' (int, float or string)", type);
            return false;
        }
        prefs_.push_back(std::move(p));
        return true;
    }

    if (word == "wait") {
        c.op = Op::Wait;
        if (!ReadToken(rest, a, message)) return false;
        // A negative time must not get through, since Update reads a negative waitUntil_ as no
        // wait at all. Text after the number is an error too, as in "wait 1 2".
        if (!ParseDouble(a, c.number) || c.number < 0 || !Trim(rest).empty()) {
            message = fmt::format("bad number of seconds '{}'", Trim(line.substr(4)));
            return false;
        }
    } else if (word == "click") {
        c.op = Op::Click;
        if (!RestOfLine(rest, c.target, message)) return false;
        if (c.target.empty()) {
            message = "click needs an object path";
            return false;
        }
    } else if (word == "hold") {
        c.op = Op::Hold;
        const std::string_view args = Trim(rest);
        // Splitting at the last blank lets the path hold spaces without quotes: "hold Canvas/Gas
        // Pedal 2" gives the path "Canvas/Gas Pedal" and 2 seconds. `args` is trimmed, so that
        // blank is not a trailing one.
        const size_t space = args.find_last_of(" \t");
        const std::string seconds(space == std::string_view::npos ? args : args.substr(space + 1));
        if (space == std::string_view::npos || !ParseDouble(seconds, c.number) || c.number < 0) {
            message = "hold needs PATH SECONDS";
            return false;
        }
        if (!RestOfLine(args.substr(0, space), c.target, message)) return false;
    } else if (word == "press") {
        c.op = Op::Press;
        if (!ReadToken(rest, c.target, message) || !ReadToken(rest, a, message)) return false;
        // The key name is resolved at load time, so a misspelt key stops the script before the run
        // and not halfway through it.
        if (!ParseKey(c.target, c.key)) {
            message = fmt::format("unknown key '{}'", c.target);
            return false;
        }
        if (!ParseDouble(a, c.number) || c.number < 0 || !Trim(rest).empty()) {
            message = fmt::format("bad number of seconds '{}'", a);
            return false;
        }
    } else if (word == "type") {
        c.op = Op::Type;
        if (!RestOfLine(rest, c.text, message)) return false;
        // A quoted empty string ends up here as well and is refused.
        if (c.text.empty()) {
            message = "type needs the text to type";
            return false;
        }
    } else if (word == "expect-pref") {
        c.op = Op::ExpectPref;
        if (!ReadToken(rest, c.target, message) || !RestOfLine(rest, c.text, message)) return false;
        // Only the key is required; an empty VALUE is a valid expectation.
        if (c.target.empty()) {
            message = "expect-pref needs KEY VALUE";
            return false;
        }
    } else if (word == "expect-active") {
        c.op = Op::ExpectActive;
        const std::string_view args = Trim(rest);
        // Split at the last blank, as for hold, so that the path may hold spaces.
        const size_t space = args.find_last_of(" \t");
        const std::string flag(space == std::string_view::npos ? args : args.substr(space + 1));
        if (space == std::string_view::npos || (flag != "0" && flag != "1")) {
            message = "expect-active needs PATH 0|1";
            return false;
        }
        c.flag = flag == "1";
        if (!RestOfLine(args.substr(0, space), c.target, message)) return false;
    } else if (word == "expect-fill") {
        // PATH below|above VALUE: the fill amount of the object's image.
        c.op = Op::ExpectFill;
        const std::string_view args = Trim(rest);
        // Read from the back, so the path may hold spaces: "expect-fill HUD/Fuel Bar above 0.5"
        // first splits off 0.5, then "above" from the head, and what remains is "HUD/Fuel Bar".
        const size_t lastSpace = args.find_last_of(" \t");
        const std::string_view head = lastSpace == std::string_view::npos ? "" : Trim(args.substr(0, lastSpace));
        const size_t relSpace = head.find_last_of(" \t");
        const std::string relation(relSpace == std::string_view::npos ? head : head.substr(relSpace + 1));
        float value = 0.f;
        if (lastSpace == std::string_view::npos || relSpace == std::string_view::npos ||
            (relation != "below" && relation != "above") ||
            !ParseFloat(std::string(args.substr(lastSpace + 1)), value)) {
            message = "expect-fill needs PATH below|above VALUE";
            return false;
        }
        c.flag = relation == "above";
        c.number = value;
        if (!RestOfLine(head.substr(0, relSpace), c.target, message)) return false;
    } else if (word == "expect-text") {
        c.op = Op::ExpectText;
        if (!ReadToken(rest, c.target, message) || !RestOfLine(rest, c.text, message)) return false;
        if (c.target.empty()) {
            message = "expect-text needs PATH TEXT";
            return false;
        }
    } else if (word == "expect-scene") {
        c.op = Op::ExpectScene;
        int index = 0;
        if (!ReadToken(rest, a, message)) return false;
        if (!ParseInt(a, index) || !Trim(rest).empty()) {
            message = fmt::format("bad scene index '{}'", Trim(line.substr(12)));
            return false;
        }
        // A double holds an int exactly, so the cast back in Run gives the same index.
        c.number = index;
    } else if (word == "app-pause") {
        c.op = Op::AppPause;
        if (!ReadToken(rest, a, message)) return false;
        if ((a != "0" && a != "1") || !Trim(rest).empty()) {
            message = "app-pause needs 0 or 1";
            return false;
        }
        c.flag = a == "1";
    } else if (word == "screenshot") {
        c.op = Op::Screenshot;
        if (!RestOfLine(rest, c.target, message)) return false;
        if (c.target.empty()) {
            message = "screenshot needs a file name";
            return false;
        }
    } else {
        message = fmt::format("unknown command '{}'", word);
        return false;
    }
    commands_.push_back(std::move(c));
    return true;
}

// Writes the preferences in script order. Neither Load nor Update calls this, so the owner of the
// player has to, before the game reads its preferences.
void ScriptPlayer::ApplyPrefsBeforeBoot() const {
    for (const PrefLine& p : prefs_) {
        if (const auto* i = std::get_if<int32_t>(&p.value))
            PrefStore::SetInt(p.key, *i);
        else if (const auto* f = std::get_if<float>(&p.value))
            PrefStore::SetFloat(p.key, *f);
        else
            PrefStore::SetString(p.key, std::get<std::string>(p.value));
    }
}

bool ScriptPlayer::finished() const {
    // Both tests are needed: with "wait 5" as the last line, next_ is at the end as soon as the
    // wait starts, and only waitUntil_ shows that it is still running.
    const bool linesDone = next_ >= commands_.size() && waitUntil_ < 0;
    return (stopped_ || linesDone) && holds_.empty();
}

// next_ stays where it is, so FailUnrunExpectations can still find the lines that were not
// reached.
void ScriptPlayer::Stop() {
    stopped_ = true;
    ReleaseDueKeys(true);
}

// A new expect command has to be listed here, or it would go unreported when the run ends before
// reaching it.
bool ScriptPlayer::IsExpectation(Op op) {
    return op == Op::ExpectPref || op == Op::ExpectActive || op == Op::ExpectText || op == Op::ExpectFill ||
           op == Op::ExpectScene;
}

void ScriptPlayer::FailUnrunExpectations() {
    for (size_t i = next_; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (IsExpectation(c.op))
            failures_.push_back(
                fmt::format("{}:{}: {}\n  found: never ran (the run ended first)", name_, c.line, c.source));
    }
    // Moving to the end makes a second call add nothing.
    next_ = commands_.size();
}

// Lets go of the holds whose time is up, or of all of them when the run ends.
void ScriptPlayer::ReleaseDueKeys(bool all) {
    const double now = Time::unscaledTime();
    // With the slack, a hold until 1.0 is released at 0.9995 and does not last a frame longer
    // because of rounding.
    auto due = [&](const Hold& h) { return all || now + kTimeSlack >= h.until; };
    std::vector<Hold> released;
    for (const Hold& h : holds_)
        if (due(h)) released.push_back(h);
    // The due holds are copied out and erased before any release, so the search below sees only
    // those that go on.
    std::erase_if(holds_, due);
    for (const Hold& r : released) {
        // Pointer 0 marks a key hold; finger ids are negative.
        if (r.pointer != 0) {
            UiPointer::Release(r.pointer);
            continue;
        }
        // Another hold of the same key still running keeps it down.
        if (std::none_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.pointer == 0 && h.key == r.key; }))
            Input::FeedKey(r.key, false);
    }
}

// Releases come first, and also during a wait or after a stop, because holds run out while the
// script itself stands still.
void ScriptPlayer::Update() {
    ReleaseDueKeys(false);
    if (stopped_) return;
    if (waitUntil_ >= 0) {
        if (Time::unscaledTime() + kTimeSlack < waitUntil_) return;
        // The wait is over, and the commands behind it run in this same Update.
        waitUntil_ = -1;
    }
    while (next_ < commands_.size() && !stopped_) {
        // next_ moves on before the command runs, so a failed line is neither repeated nor counted
        // as never run. `c` refers into commands_, so nothing called from Run may load another
        // script.
        const Command& c = commands_[next_++];
        if (!Run(c)) break;
    }
}

// Prints at once and flushes, so the message is out even if the process ends abruptly. It does not
// end the run; commands that cannot go on call Stop as well.
void ScriptPlayer::Fail(const Command& c, const std::string& found) {
    std::string message = fmt::format("{}:{}: {}\n  found: {}", name_, c.line, c.source, found);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    failures_.push_back(std::move(message));
}

bool ScriptPlayer::Run(const Command& c) {
    switch (c.op) {
        case Op::Wait:
            // Counted from the frame that reaches the line: "wait 1" reached at 2.0 ends at 3.0.
            // Even "wait 0" leaves the next line to the next Update.
            waitUntil_ = Time::unscaledTime() + c.number;
            return false;

        case Op::Click: {
            GameObject* g = FindAny(c.target);
            // A missing object takes the same failure path, which relies on a default ClickResult
            // not being ok.
            const ClickResult r = g ? UiPointer::ClickObject(g) : ClickResult{};
            if (!r.ok) {
                Fail(c, g ? r.reason : fmt::format("no object at {}", c.target));
                // The lines that follow build on this click, so the run ends here instead of
                // failing on each of them.
                Stop();
            }
            return false;
        }

        case Op::Hold: {
            GameObject* g = FindAny(c.target);
            // Each hold gets an id of its own, so several fingers can be down together. Counting
            // down from a negative start keeps clear of 0, which means a key in Hold.
            const int pointer = nextPointer_--;
            const ClickResult r = g ? UiPointer::PressObject(g, pointer) : ClickResult{};
            if (!r.ok) {
                Fail(c, g ? r.reason : fmt::format("no object at {}", c.target));
                Stop();
            } else {
                holds_.push_back({Key::None, pointer, Time::unscaledTime() + c.number});
            }
            return false;
        }

        case Op::Press:
            // Returning true lets several press lines take effect in one frame. Due keys are
            // released at the start of an Update, so even "press A 0" stays down for a frame,
            // unless the run stops first.
            Input::FeedKey(c.key, true);
            holds_.push_back({c.key, 0, Time::unscaledTime() + c.number});
            return true;

        case Op::Type: {
            // Typed text goes where the keyboard's goes: to the field that has the focus.
            GameObject* selected = EventSystem::Get().selected();
            const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
            // Being selected is not enough: the field must also have the focus to receive text.
            if (!field || !field->isFocused()) {
                Fail(c, selected
                            ? fmt::format("no text field has the focus ({} is selected)", UiPointer::PathOf(selected))
                            : "no text field has the focus");
                Stop();
                return false;
            }
            Input::FeedText(c.text);
            return false;
        }

        case Op::ExpectPref: {
            const PrefStore::Value* found = nullptr;
            // Kept in a local because `found` points into it until the end of the case.
            const auto all = PrefStore::All();
            for (const auto& e : all)
                if (e.key == c.target) found = &e.value;
            bool ok = false;
            // An absent key has no stored type to compare with, so "0" and the empty string are
            // matched as text; "0.0" would fail.
            if (!found) {
                ok = c.text == "0" || c.text.empty();
            } else if (const auto* i = std::get_if<int32_t>(found)) {
                int v = 0;
                // The expected text must itself be an integer: "1.0" does not match a stored 1.
                ok = ParseInt(c.text, v) && v == *i;
            } else if (const auto* f = std::get_if<float>(found)) {
                float v = 0;
                // The tolerance is 0.0001 up to a magnitude of 1 and grows with the expected value
                // above that: 200 allows a difference of 0.02.
                ok = ParseFloat(c.text, v) && std::fabs(v - *f) <= 1e-4f * std::max(1.f, std::fabs(v));
            } else {
                ok = std::get<std::string>(*found) == c.text;
            }
            if (!ok) Fail(c, found ? Describe(*found) : "absent");
            return true;
        }

        case Op::ExpectActive: {
            GameObject* g = FindAny(c.target);
            // A missing object fails even when 0 is expected; it does not count as inactive.
            if (!g)
                Fail(c, fmt::format("no object at {}", c.target));
            else if (g->activeInHierarchy() != c.flag)
                Fail(c, g->activeInHierarchy() ? "1 (active)" : "0 (inactive)");
            return true;
        }

        case Op::ExpectFill: {
            GameObject* g = FindAny(c.target);
            const Image* img = g ? g->GetComponent<Image>() : nullptr;
            // Both relations are strict: a fill of exactly 0.5 fails "above 0.5" and "below 0.5"
            // alike. Testing the negated comparison makes a NaN fail too.
            if (!g)
                Fail(c, fmt::format("no object at {}", c.target));
            else if (!img)
                Fail(c, fmt::format("{} has no image", c.target));
            else if (c.flag ? !(img->fillAmount() > c.number) : !(img->fillAmount() < c.number))
                Fail(c, fmt::format("fill {:.3f}", img->fillAmount()));
            return true;
        }

        case Op::ExpectText: {
            GameObject* g = FindAny(c.target);
            const std::string* shown = nullptr;
            if (g) {
                // Text wins when the object has both components. The comparison below is exact,
                // with case and spaces.
                if (auto* t = g->GetComponent<Text>())
                    shown = &t->text();
                else if (auto* f = g->GetComponent<InputField>())
                    shown = &f->text();
            }
            if (!g)
                Fail(c, fmt::format("no object at {}", c.target));
            else if (!shown)
                Fail(c, fmt::format("{} has no text", c.target));
            else if (*shown != c.text)
                Fail(c, fmt::format("\"{}\"", *shown));
            return true;
        }

        case Op::ExpectScene: {
            const int index = SceneManager::activeBuildIndex();
            if (index != static_cast<int>(c.number))
                Fail(c, fmt::format("{} \"{}\"", index, SceneManager::activeName()));
            return true;
        }

        case Op::AppPause:
            World::Get().NotifyAppPause(c.flag);
            return true;

        case Op::Screenshot: {
            // Without a hook the line is logged and passes, so one script serves runs with and
            // without a window.
            if (!screenshot_) {
                Log::Info("script: headless, no screenshot taken for {}", c.target);
                return true;
            }
            std::string error;
            // A screenshot that could not be taken counts as a failure, but the run goes on.
            if (!screenshot_(c.target, error)) Fail(c, fmt::format("no screenshot: {}", error));
            return true;
        }
    }
    return true;
}

}  // namespace engine
