#pragma once
// The "main" component of a kind (the sun, the sea): the first active and
// enabled one in the scenes' order. Such components keep a list of
// themselves, so the common case, a single one active, is found without
// walking the scenes; with two or more active the scenes' order decides.
#include <vector>

#include "engine/core/World.h"

namespace engine::detail {

template <class T>
T* MainOfKind(const std::vector<T*>& all) {
    T* only = nullptr;
    for (T* c : all) {
        if (!c->isActiveAndEnabled()) continue;
        if (only) {
            for (T* found : FindObjectsOfType<T>())
                if (found->isActiveAndEnabled()) return found;
            return nullptr;
        }
        only = c;
    }
    return only;
}

// The list a kind keeps of itself.
template <class T>
std::vector<T*>& AllOfKind() {
    static std::vector<T*> all;
    return all;
}

template <class T>
void Forget(T* c) {
    std::erase(AllOfKind<T>(), c);
}

}  // namespace engine::detail
