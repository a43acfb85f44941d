/*
 * Runs the whole program from parsed arguments to exit code. Options are applied first, then the
 * data folder is claimed and the preferences opened, then an optional bot and script are set up,
 * and one frame loop runs in a window or headless. The same after-frame callback drives bot and
 * script in both loops. Reports and dumps are printed while the world still exists, and teardown
 * follows. The result is 2 for unusable options or folders, 1 for a busy data folder, locked
 * preferences or an unfinished bot, and otherwise the script's own code.
 */
#include "Game.h"

#include <cxxabi.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "Autoplay.h"
#include "ClassicAutoplay.h"
#include "Options.h"
#include "engine/app/HeadlessShell.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Printable.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "platform/services/HouseAdProvider.h"
#include "scenes/SceneList.h"

namespace tiderunner {

using namespace engine;

namespace {

// Headless runs without their own limit stop after this much game time.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Tries the environment variable, then the folder installed next to the binary, then the path
// fixed at build time. An empty variable counts as unset.
std::string FindAssets() {
    if (const char* env = std::getenv("TIDERUNNER_ASSETS"); env && *env) return env;
    char buf[4096];
    // readlink does not end the text with a zero byte, so one byte is held back for the terminator
    // written below.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = 0;
        // /usr/bin/tiderunner leads to /usr/share/tiderunner/assets.
        const auto installed = std::filesystem::path(buf).parent_path().parent_path() / "share/tiderunner/assets";
        if (std::filesystem::exists(installed)) return installed.string();
    }
    return TR_ASSETS_DIR;
}

// Cuts the namespace off the class name: game::Statistics becomes Statistics. If demangling fails,
// the raw name is used.
std::string TypeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    // __cxa_demangle allocates with malloc, so the pointer must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Prints a parent before its children, one line each, with the path, 1 or 0 for active, and the
// components joined by commas. The "-" for no components keeps three columns on the line.
void DumpObject(GameObject& g, const std::string& prefix) {
    const std::string path = prefix.empty() ? g.name : prefix + "/" + g.name;
    std::string comps;
    for (const auto& c : g.components()) {
        if (!comps.empty()) comps += ",";
        comps += TypeName(*c);
    }
    std::printf("%s %d %s\n", path.c_str(), g.activeInHierarchy() ? 1 : 0, comps.empty() ? "-" : comps.c_str());
    for (Transform* c : g.transform().children()) DumpObject(*c->gameObject(), path);
}

// One line per entry: key, type, value. Floats go through fmt, which writes the shortest text that
// reads back as the same number, such as 0.1.
void DumpPrefs() {
    for (const auto& e : PrefStore::All()) {
        if (const auto* i = std::get_if<int32_t>(&e.value))
            std::printf("%s int %d\n", e.key.c_str(), *i);
        else if (const auto* f = std::get_if<float>(&e.value))
            std::printf("%s float %s\n", e.key.c_str(), fmt::format("{}", *f).c_str());
        else
            std::printf("%s string %s\n", e.key.c_str(), std::get<std::string>(e.value).c_str());
    }
}

// Empty text means scene 0, and a negative result means no such scene.
int ResolveScene(const std::string& s) {
    if (s.empty()) return 0;
    // Up to four digits are read as a build index, which also keeps stoi within range; "12345" is
    // looked up as a name.
    if (s.size() <= 4 && s.find_first_not_of("0123456789") == std::string::npos) {
        const int v = std::stoi(s);
        return SceneManager::NameOf(v).empty() ? -1 : v;
    }
    return SceneManager::BuildIndexOf(s);
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
    // Taken before any other work, so start-up time counts in the bot's wall time.
    const auto started = std::chrono::steady_clock::now();  // the bot's `realtime` counts from here
    Options o;
    std::string message;
    switch (ParseOptions(args, o, message)) {
        case ParseResult::Exit0:
            std::printf("%s\n", message.c_str());
            return 0;
        case ParseResult::Error:
            std::fprintf(stderr, "tiderunner: %s\n", message.c_str());
            return 2;
        case ParseResult::Run:
            break;
    }
    Log::SetLevel(o.logLevel);
    Random::InitState(o.seed);
    Device::OverrideMemory(o.memoryMb);
    Device::OverridePlatform(o.platform);
    Device::OverrideNetwork(o.network);
    Device::OverrideStoreInstalled(o.storeInstalled);
    Device::OverrideOperatingSystem(o.operatingSystem);
    platform::AdOutcome adOutcome = platform::AdOutcome::Fill;
    platform::ParseAdOutcome(o.ads, adOutcome);
    platform::Ads::Install(std::make_unique<platform::HouseAdProvider>(adOutcome));
    Resources::SetRoot(FindAssets());
    scenes::RegisterAll();

    // Runs after RegisterAll, since both lookups ask SceneManager for scenes that must be known by
    // then.
    const int start = ResolveScene(o.scene);
    if (start < 0) {
        std::fprintf(stderr, "tiderunner: --scene: no scene '%s'\n", Printable(o.scene).c_str());
        return 2;
    }

    // Loaded before the data folder is touched, so a script that fails to load ends the run
    // without creating anything there.
    ScriptPlayer script;
    if (!o.script.empty()) {
        std::string error;
        if (!script.Load(o.script, error)) {
            std::fprintf(stderr, "tiderunner: --script: %s\n", error.c_str());
            return 2;
        }
    }

    const std::string dataDir = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
    Application::SetDataPath(dataDir);
    // One game at a time on a data folder, so that neither overwrites the other's progress.
    std::error_code dirError;
    // The folder test below decides, not the return value: create_directories also returns false
    // for a folder that already exists.
    std::filesystem::create_directories(dataDir, dirError);
    if (!std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "tiderunner: --data-dir: cannot make the folder '%s' (%s)\n",
                     Printable(dataDir, 200).c_str(), dirError ? dirError.message().c_str() : "not a folder");
        return 2;
    }
    // Lives until RunGame returns, so it outlasts the PrefStore::Close at the end. InUse is the
    // one result that stops the run.
    DataFolderLock folderLock;
    if (folderLock.Acquire(dataDir) == DataFolderLock::Result::InUse) {
        const std::string who = folderLock.holder() ? fmt::format(" (process {})", folderLock.holder()) : "";
        std::fprintf(stderr, "tiderunner: another game%s is using the data folder '%s'; close it first\n", who.c_str(),
                     Printable(dataDir, 200).c_str());
        return 1;
    }
    PrefStore::Open((std::filesystem::path(dataDir) / "prefs.db").string());
    if (PrefStore::locked()) {  // said so in the log; an empty store would lose the progress
        PrefStore::Close();
        return 1;
    }
    PrefStore::AttachToWorld();
    // Comes before the bots are built, because Autoplay reads the selected boat and plans its
    // garage clicks in its constructor.
    script.ApplyPrefsBeforeBoot();
    std::unique_ptr<Autoplay> bot;
    std::unique_ptr<ClassicAutoplay> classic;
    // At most one of the two bots exists, and a classic race number without autoplay creates
    // neither.
    if (o.autoplay && o.classic) classic = std::make_unique<ClassicAutoplay>(o.classic, started);
    if (o.autoplay && !o.classic)
        bot = std::make_unique<Autoplay>(AutoplaySetup{o.raceType, o.laps, o.boats, o.difficulty, o.level, o.boat},
                                         started);
    Input::AttachToWorld();
    EventSystem::AttachToWorld();
    Device::SetScreenSize(o.windowWidth, o.windowHeight);
    // Real glyph widths for the UI layout, headless too, so both runs lay out alike.
    TextRenderer::InstallUiMeasurer();

    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    bool windowed = !o.headless && display;
    if (!o.headless && !display) Log::Info("no display found: running headless");

    Time::Reset();
    World& w = World::Get();
    // LoadScene is followed by an immediate switch, so the start scene is in place before the loop
    // runs its first frame.
    SceneManager::LoadScene(start);
    w.SwitchSceneNow();

    LoopLimits limits;
    limits.maxFrames = o.frames;
    limits.maxSeconds = o.seconds;
    // A bot counts as scripted too, which spares it the default headless limit and gives it the
    // fixed frame time in a window.
    const bool scripted = !o.script.empty() || bot || classic;
    // Headless runs stop by themselves; a script ends the run when it is done.
    if (!o.frames && !o.seconds && !windowed && !scripted) limits.maxSeconds = kDefaultHeadlessSeconds;
    // Returns true to keep the loop going. Update gives false on the frame the race bot succeeds,
    // so the second half of the condition keeps the loop alive for a waiting script; a bot that
    // failed ends the run even with a script.
    auto afterFrame = [&]() {
        // With a script too, the script starts once the bot's race is over.
        if (bot && !bot->succeeded()) return bot->Update() || (bot->succeeded() && !o.script.empty());
        if (classic) return classic->Update();
        if (!scripted) return true;
        script.Update();
        return !script.finished();
    };
    // `windowed` is captured by reference, so after a fallback to headless the hook reports the
    // error instead of asking for a picture.
    script.SetScreenshotHook([&](const std::string& file, std::string& error) {
        if (!windowed) {
            error = "no screenshot in a headless run";
            return false;
        }
        DesktopShell::RequestScreenshot(file);
        return true;
    });

    long frames = -1;
    if (windowed) {
        DesktopOptions d;
        d.window.width = o.windowWidth;
        d.window.height = o.windowHeight;
        d.screenshotPath = o.screenshot;
        if (o.sceneScale) Renderer::SetSceneScale(*o.sceneScale);
        // Scripted and time-limited windowed runs advance at the headless
        // frame time, so they play the same as headless ones.
        if (scripted || o.frames || o.seconds) d.fixedFrameTime = 1.f / 60.f;
        SdlInput::Start();
        DesktopShell::eventHook() = [](const SDL_Event& e) { SdlInput::Feed(e); };
        frames = DesktopShell::Run(limits, afterFrame, d);
        SdlInput::Stop();
        // A negative count means the window could not be opened. Clearing `windowed` sends the run
        // into the headless block below, which is why that block is a second `if` and not an
        // `else`.
        if (frames < 0) {
            Log::Warning("could not open a window: running headless");
            windowed = false;
            // The default limit was skipped earlier because a window was expected, so it is set
            // here.
            if (!o.frames && !o.seconds && !scripted) limits.maxSeconds = kDefaultHeadlessSeconds;
        }
    }
    if (!windowed) {
        Application::SetHeadless(true);
        ParticleSystem::SetSimulated(false);  // nothing draws them
        if (!o.screenshot.empty()) Log::Warning("--screenshot needs a window: no screenshot in a headless run");
        frames = HeadlessShell::Run(limits, afterFrame);
    }
    Log::Info("ran {} frames, {:.2f} s of game time", frames, Time::unscaledTime());
    // Must come before failures() and exitCode() are read, so that expectations the run did not
    // reach are part of both.
    if (!script.finished()) script.FailUnrunExpectations();
    for (const std::string& f : script.failures()) std::fprintf(stderr, "%s\n", f.c_str());

    PrefStore::Save();
    // The dumps walk live objects and the open store, so they belong before the teardown.
    if (o.dumpScene)
        for (GameObject* r : w.activeScene().roots()) DumpObject(*r, "");
    if (o.dumpPrefs) DumpPrefs();
    if (bot && bot->succeeded()) std::printf("%s\n", bot->resultLine().c_str());
    if (classic && classic->succeeded()) std::printf("%s\n", classic->resultLine().c_str());
    std::printf("scene: %d %s\n", SceneManager::activeBuildIndex(), SceneManager::activeName().c_str());
    std::fflush(stdout);
    // The world is emptied while the preferences are still attached and open; the store is closed
    // last.
    w.Reset();
    EventSystem::DetachFromWorld();
    PrefStore::DetachFromWorld();
    PrefStore::Close();
    // An empty error means a limit or a closed loop stopped the run before the bot called Fail.
    // This return takes precedence over the script's exit code.
    if (bot && !bot->succeeded()) {
        std::fprintf(stderr, "tiderunner: autoplay did not finish: %s\n",
                     bot->error().empty() ? "the run ended first" : bot->error().c_str());
        return 1;
    }
    if (classic && !classic->succeeded()) {
        std::fprintf(stderr, "tiderunner: autoplay did not finish: %s\n",
                     classic->error().empty() ? "the run ended first" : classic->error().c_str());
        return 1;
    }
    return script.exitCode();
}

}  // namespace tiderunner
