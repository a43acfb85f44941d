/*
 * Builds an Android send intent by calling Java through names and string handles, then starts it
 * from the current activity. The action, type and both extras have to be set before startActivity,
 * which is handed the finished intent.
 */
#include "game/services/ShareAndr.h"

#include "engine/device/Device.h"
#include "platform/services/AndroidRuntime.h"

namespace game {

using platform::AndroidRuntime;

void ShareAndr::shareText() {
    if (engine::Device::platform() != engine::Platform::Android) return;
    const std::string intentClass = "android.content.Intent";
    const std::string intent = AndroidRuntime::NewObject(intentClass);
    // The action and extra names are read from the Intent class at run time, so their values are
    // not repeated here.
    AndroidRuntime::Call(intent, "setAction", {AndroidRuntime::GetStatic(intentClass, "ACTION_SEND")});
    AndroidRuntime::Call(intent, "setType", {"text/plain"});
    AndroidRuntime::Call(intent, "putExtra", {AndroidRuntime::GetStatic(intentClass, "EXTRA_SUBJECT"), subject});
    AndroidRuntime::Call(intent, "putExtra", {AndroidRuntime::GetStatic(intentClass, "EXTRA_TEXT"), body});
    const std::string activity =
        AndroidRuntime::GetStatic("com.harbourlight.tiderunner.GameActivity", "currentActivity");
    AndroidRuntime::Call(activity, "startActivity", {intent});
}

}  // namespace game
