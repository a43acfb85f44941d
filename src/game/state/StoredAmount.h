#pragma once
// Totals kept in the store (cash, the second currency, counters) grow by
// saturating additions: a total stops at kMax (and at kMin going down)
// instead of wrapping round to a negative balance.
#include <cstdint>
#include <limits>

namespace game {

class StoredAmount {
public:
    // The largest total: the most a stored integer holds, 2,147,483,647.
    static constexpr int kMax = std::numeric_limits<int32_t>::max();
    static constexpr int kMin = std::numeric_limits<int32_t>::min();

    // current + amount, held within [kMin, kMax].
    static int Sum(int current, long long amount);
    // Adds `amount` to the integer stored under `key`; returns the new total.
    static int Add(const char* key, long long amount);
};

}  // namespace game
