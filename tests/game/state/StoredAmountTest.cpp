// Stored totals saturate instead of wrapping round.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "game/state/StoredAmount.h"

using game::StoredAmount;

TEST(StoredAmount, SumsStopAtTheLimits) {
    struct Case {
        int current;
        long long amount;
        int expected;
    };
    const Case cases[] = {
        {2147483000, 3000, StoredAmount::kMax},  // a hard win at the top
        {2147483000, 647, StoredAmount::kMax},   // exactly to the top
        {2147483000, 646, 2147483646},           // one below it
        {StoredAmount::kMax, 1, StoredAmount::kMax},
        {StoredAmount::kMax, -1, StoredAmount::kMax - 1},
        {0, 1LL << 40, StoredAmount::kMax},  // an amount beyond an int
        {-2147483000, -3000, StoredAmount::kMin},
        {StoredAmount::kMin, -(1LL << 40), StoredAmount::kMin},
        {1500, -500, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredAmount::Sum(c.current, c.amount), c.expected) << c.current << " + " << c.amount;
}

TEST(StoredAmount, AddWritesTheSaturatedTotal) {
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("CashDB", 2147483000);
    EXPECT_EQ(StoredAmount::Add("CashDB", 1000), StoredAmount::kMax);
    EXPECT_EQ(engine::PrefStore::GetInt("CashDB"), StoredAmount::kMax);
    EXPECT_EQ(StoredAmount::Add("Currency", 250), 250);  // absent reads 0
    EXPECT_EQ(engine::PrefStore::GetInt("Currency"), 250);
    engine::PrefStore::Close();
}
