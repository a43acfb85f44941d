#pragma once
// A list of listeners that a widget calls (a button's click, a slider's new
// value, an input field's end of editing). A listener added with a guard
// object is skipped once that object has been destroyed, so a handler bound
// to a component never runs after the component is gone.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back({std::move(listener), nullptr}); }
    void AddListener(const Object* guard, Listener listener) {
        listeners_.push_back({std::move(listener), guard ? guard->AliveToken() : nullptr});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener in the order added; listeners added or removed
    // while it runs take effect from the next call.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const Entry& e : copy)
            if (!e.guard || *e.guard) e.fn(args...);
    }

private:
    struct Entry {
        Listener fn;
        std::shared_ptr<bool> guard;
    };
    std::vector<Entry> listeners_;
};

}  // namespace engine
