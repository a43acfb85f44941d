/*
 * Turns object creation, static field lookups and method calls into text lines, logs each line and
 * keeps it in one process-wide record. A handle from NewObject or a name from GetStatic is plain
 * text, so Call takes either as its object or among its arguments.
 */
#include "platform/services/AndroidRuntime.h"

#include "engine/core/Log.h"

namespace platform {

namespace {
struct Record {
    std::vector<std::string> calls;
    int nextObject = 1;
};
Record& R() {
    static Record r;
    return r;
}
void Note(std::string line) {
    // Logged before the push, because the move leaves the string unusable.
    engine::Log::Info("android: {}", line);
    R().calls.push_back(std::move(line));
}
}  // namespace

std::string AndroidRuntime::NewObject(const std::string& javaClass) {
    const std::string handle = "#" + std::to_string(R().nextObject++);
    Note("new " + javaClass + " -> " + handle);
    return handle;
}

std::string AndroidRuntime::GetStatic(const std::string& javaClass, const std::string& field) {
    const std::string name = javaClass + "." + field;
    Note("static " + name);
    return name;
}

void AndroidRuntime::Call(const std::string& object, const std::string& method, const std::vector<std::string>& args) {
    std::string line = object + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    Note(line + ")");
}

const std::vector<std::string>& AndroidRuntime::calls() { return R().calls; }

void AndroidRuntime::ClearCalls() {
    R().calls.clear();
    // Numbering restarts as well, so the next object is "#1" again.
    R().nextObject = 1;
}

}  // namespace platform
