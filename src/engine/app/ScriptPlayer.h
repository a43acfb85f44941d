#pragma once
// Plays a script the way a player would: waits, clicks on objects by path,
// holds keys, and checks what the game shows and stores. One command a line:
//
//   wait S                      let S seconds of game time pass (unscaled, so a
//                               paused game still moves on)
//   click PATH                  a pointer click at the centre of the object at
//                               PATH ("Canvas/Panel/Button"); the object must be
//                               active and hit-testable, else the run fails there
//   hold PATH S                 a finger down on the centre of the object at PATH
//                               for S seconds (on-screen pedals and steer buttons);
//                               checked like click; the script goes on at once
//   press KEY S                 hold KEY (Input key names: A, Space, Up, Escape,
//                               KeypadEnter, F11, ...) for S seconds; the script
//                               goes on at once, so keys can be held together;
//                               press Return 0.1 submits a text field
//   type TEXT                   TEXT as keyboard text input (what the window's
//                               text events feed) for the text field that has
//                               the focus (click it first); its character limit
//                               applies. With no focused field the run fails there
//   set-pref KEY int|float|string VALUE
//                               stored before boot (only before any other command;
//                               the executable applies them before the first scene)
//   expect-pref KEY VALUE       the stored value, compared as the stored type
//                               (an absent key matches 0 and the empty string)
//   expect-active PATH 0|1      whether the object is active in the hierarchy
//   expect-text PATH TEXT       the text of the object's Text (or InputField)
//   expect-fill PATH below|above VALUE
//                               the fill amount (0..1) of the object's Image
//   expect-scene INDEX          the active scene's build index
//   screenshot FILE             asks the shell for a screenshot (headless: logged)
//   app-pause 0|1               the application goes to the background (1) or
//                               comes back (0), as when the window loses or
//                               regains the focus
//   # comment, blank lines
//
// Tokens are separated by spaces; a KEY or PATH with spaces is written in
// double quotes ("Sound Status"), with \" and \\ inside. The last argument
// (PATH of click, VALUE, TEXT, FILE) is the rest of the line, quoted or not
// (quote TEXT to keep spaces at its ends).
//
// Timing: Update() runs once per frame after World::Frame. Commands run in
// order within an Update until a wait (which ends at the first frame at or
// after its time), a click, a hold or a type (one per frame, so the game gets
// a frame to react before the next line). The run is over when the last line
// has finished: its wait has passed and every held key and finger is released,
// so `wait 1` then `wait 5` plays 6 s after the first frame. Expectations that
// fail print "file:line: text" and what was found, and the run goes on; a
// failed click (or hold, or type) prints the same and ends the run. Exit code: 0 all passed, 1 a failure
// (2 is for scripts that do not load: Load reports the line before the run).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class ScriptPlayer {
public:
    struct PrefLine {
        std::string key;
        PrefStore::Value value;
        int line = 0;
    };
    // Takes a screenshot into `file`; false with a message when it cannot.
    using ScreenshotHook = std::function<bool(const std::string& file, std::string& error)>;

    ScriptPlayer() = default;
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Reads and checks the whole script; on a parse error returns false with
    // "file:line: message: text" in `error`.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(std::string_view text, const std::string& name, std::string& error);

    const std::vector<PrefLine>& prefsBeforeBoot() const { return prefs_; }
    void ApplyPrefsBeforeBoot() const;

    void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }

    // Once per frame, after World::Frame.
    void Update();
    // Every line has run, the last wait has passed and every held key and
    // finger is released.
    bool finished() const;
    int exitCode() const { return failures_.empty() ? 0 : 1; }
    // One entry per failure: "file:line: text\n  found: ...".
    const std::vector<std::string>& failures() const { return failures_; }
    // Releases held keys and ends the run where it is.
    void Stop();
    // For a run that ended before the script did: one failure for every
    // expectation that never ran ("file:line: text\n  found: never ran").
    void FailUnrunExpectations();

private:
    enum class Op {
        Wait,
        Click,
        Hold,
        Press,
        Type,
        ExpectPref,
        ExpectActive,
        ExpectText,
        ExpectFill,
        ExpectScene,
        Screenshot,
        AppPause
    };
    struct Command {
        Op op;
        int line = 0;
        std::string source;  // the line as written
        std::string target;  // path, key name or file
        std::string text;    // expected value or text
        double number = 0;   // seconds, scene index
        Key key = Key::None;
        bool flag = false;
    };
    static bool IsExpectation(Op op);
    struct Hold {
        Key key = Key::None;
        int pointer = 0;  // a held finger when not 0
        double until = 0;
    };

    bool ParseLine(std::string_view line, int number, std::string& message);
    // Runs one command; false when the frame's work is over (wait, click, stop).
    bool Run(const Command& c);
    void Fail(const Command& c, const std::string& found);
    void ReleaseDueKeys(bool all);

    std::string name_;
    std::vector<PrefLine> prefs_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    std::vector<Hold> holds_;
    std::vector<std::string> failures_;
    bool stopped_ = false;
    int nextPointer_ = -3;
    ScreenshotHook screenshot_;
};

}  // namespace engine
