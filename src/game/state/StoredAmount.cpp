#include "game/state/StoredAmount.h"

#include <algorithm>

#include "engine/prefs/PrefStore.h"

namespace game {

int StoredAmount::Sum(int current, long long amount) {
    // Amounts beyond what an int holds are clamped first, so the sum cannot overflow.
    amount = std::clamp<long long>(amount, 2LL * kMin, 2LL * kMax);
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(current) + amount, kMin, kMax));
}

int StoredAmount::Add(const char* key, long long amount) {
    const int total = Sum(engine::PrefStore::GetInt(key), amount);
    engine::PrefStore::SetInt(key, total);
    return total;
}

}  // namespace game
