// The end-of-frame save-data commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps runs going on at the same time apart, and removing the folder first means
// each call starts without a store file. Callers delete the whole folder afterwards through the
// path's parent.
std::string BenchFile() {
    const fs::path dir = fs::temp_directory_path() / ("tr-bench-prefs-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return (dir / "prefs.db").string();
}
}  // namespace

static void BM_CommitTenChangedKeys(benchmark::State& state) {
    const std::string path = BenchFile();
    PrefStore::Open(path);
    for (int k = 0; k < 60; ++k) PrefStore::SetInt("Key" + std::to_string(k), 0);  // a realistic store
    PrefStore::Commit();
    // The setup stored 0 and v is raised before the writes, so the ten keys get a new value in
    // every iteration while the other fifty stay as committed.
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (int k = 0; k < 10; ++k) PrefStore::SetInt("Key" + std::to_string(k), v);
        PrefStore::Commit();
    }
    PrefStore::Close();
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_CommitTenChangedKeys)->Unit(benchmark::kMicrosecond);

static void BM_CommitNothingChanged(benchmark::State& state) {
    const std::string path = BenchFile();
    PrefStore::Open(path);
    PrefStore::SetInt("CashDB", 1);
    // Commits the one write before timing starts, so the timed commits find nothing pending.
    PrefStore::Commit();
    for (auto _ : state) PrefStore::Commit();
    PrefStore::Close();
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_CommitNothingChanged)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
