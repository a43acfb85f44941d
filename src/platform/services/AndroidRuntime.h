#pragma once
// The bridge into the Android runtime: objects of Java classes, their static
// fields and method calls. This build has no Java runtime: the bridge
// records every call it would make (and logs it), so the share intent can be
// checked on any machine. Values are carried as text.
#include <string>
#include <vector>

namespace platform {

class AndroidRuntime {
public:
    // A handle of a Java object ("#1", "#2", ...), or of a static field.
    static std::string NewObject(const std::string& javaClass);
    static std::string GetStatic(const std::string& javaClass, const std::string& field);
    static void Call(const std::string& object, const std::string& method, const std::vector<std::string>& args);

    // Every call so far, one line each: "new android.content.Intent -> #1",
    // "static android.content.Intent.ACTION_SEND", "#1.setType(text/plain)".
    static const std::vector<std::string>& calls();
    static void ClearCalls();
};

}  // namespace platform
