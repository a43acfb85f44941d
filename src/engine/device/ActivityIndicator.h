#pragma once
// The platform's busy spinner. The engine keeps its state; a renderer draws
// it when one is present (headless runs keep it silent).
namespace engine {

class ActivityIndicator {
public:
    enum class Style { Large = 0, Small = 1, InverseLarge = 2 };
    static void Start();
    static void Stop();
    static void SetStyle(int style);
    static bool spinning();
    static int style();
    static int startCount();  // how often it was started (for checks and tests)
    static void Reset();
};

}  // namespace engine
