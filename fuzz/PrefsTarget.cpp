// The save store. An input whose first byte is even is a store file as it
// may lie on a disk: opening it never crashes, and once the store says it is
// saving, what is written survives reopening. An odd first byte starts a
// run of writes, commits and reopenings on a fresh file, after each of which
// the store must hold exactly what was written.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

using engine::PrefStore;
namespace fs = std::filesystem;

// Reads the input from front to back without owning it. Past the end Byte gives 0, so an operation
// cut short still gets a value. Copies have their own position, which is why the drivers can take
// it by value.
class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool empty() const { return i_ >= n_; }
    uint8_t Byte() { return i_ < n_ ? d_[i_++] : 0; }
    uint32_t Word() {
        uint32_t w = 0;
        // The first byte read ends up highest: 0, 0, 1, 2 gives 258, and a lone last byte of 1
        // gives 0x01000000.
        for (int k = 0; k < 4; ++k) w = w << 8 | Byte();
        return w;
    }
    std::string Text(size_t maxLength) {
        // The first byte chooses the length, wrapped into 0 to maxLength: with a limit of 16, a
        // byte of 20 asks for 20 % 17 = 3 characters.
        const size_t len = std::min<size_t>(Byte() % (maxLength + 1), n_ - std::min(i_, n_));
        std::string s(reinterpret_cast<const char*>(d_ + i_), len);
        i_ += len;
        return s;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

const fs::path& Folder() {
    // Memory-backed when the machine has it: the store syncs its file on every close.
    std::error_code ec;
    // With an error code, is_directory answers false instead of throwing when the folder is
    // missing. Both paths are static, so all inputs of one process share a folder.
    static const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path dir = base / ("tr-fuzz-prefs-" + std::to_string(getpid()));
    return dir;
}

std::string Fresh() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    return (Folder() / "prefs.db").string();
}

// Aborting is what the fuzzer records as a failure, and unlike assert this check stays on in
// builds with NDEBUG.
void Check(bool ok, const char* what, int line) {
    if (ok) return;
    std::fprintf(stderr, "PrefsTarget.cpp:%d: %s\n", line, what);
    std::abort();
}
#define Expect(ok) Check((ok), #ok, __LINE__)

void SameAs(const std::map<std::string, PrefStore::Value>& model) {
    const auto all = PrefStore::All();
    // Equal sizes, together with a match for each stored entry, also rule out a lost key, as long
    // as All lists a key once. Comparing the index makes a changed type fail too.
    Expect(all.size() == model.size());
    for (const auto& e : all) {
        auto it = model.find(e.key);
        Expect(it != model.end() && it->second.index() == e.value.index());
        // NaN never equals itself, so any NaN is accepted for a NaN. Other floats are compared by
        // their bits, which tells -0 from 0 where == would not.
        if (const auto* f = std::get_if<float>(&e.value))
            Expect(std::isnan(*f) ? std::isnan(std::get<float>(it->second))
                                  : std::memcmp(f, &std::get<float>(it->second), sizeof *f) == 0);
        else
            Expect(it->second == e.value);
    }
}

void StoreFile(Bytes in, size_t size) {
    const std::string path = Fresh();
    {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(in.Byte());
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before Open reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    PrefStore::Open(path);
    // A store that is not saving makes no promise about reopening, so for such a file only getting
    // this far without a crash counts.
    if (PrefStore::persistent()) {
        PrefStore::SetInt("FuzzCheck", 7);
        PrefStore::Close();
        PrefStore::Open(path);
        Expect(PrefStore::persistent() && PrefStore::GetInt("FuzzCheck") == 7);
    }
    PrefStore::Close();
}

void Writes(Bytes in) {
    const std::string path = Fresh();
    std::map<std::string, PrefStore::Value> model;
    PrefStore::Open(path);
    Expect(PrefStore::persistent());
    // The cap of 200 operations bounds the time a long input can take.
    for (int ops = 0; !in.empty() && ops < 200; ++ops) {
        // 0 writes an integer, 1 a float, 2 a string, 3 commits and 4 reopens: a byte of 9
        // reopens.
        const uint8_t op = in.Byte() % 5;
        if (op == 3) {
            PrefStore::Commit();
            continue;
        }
        if (op == 4) {
            // There is no Commit before this, so Close itself has to save pending writes.
            PrefStore::Close();
            PrefStore::Open(path);
            SameAs(model);
            continue;
        }
        const std::string key = in.Text(16);
        PrefStore::Value v;
        if (op == 0) {
            v = static_cast<int32_t>(in.Word());
        } else if (op == 1) {
            const uint32_t w = in.Word();
            float f;
            // Copying the bits lets the input reach every float pattern, including NaN, infinities
            // and -0.
            std::memcpy(&f, &w, sizeof f);
            v = f;
        } else {
            v = in.Text(64);
        }
        if (const auto* i = std::get_if<int32_t>(&v)) PrefStore::SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&v)) PrefStore::SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&v)) PrefStore::SetString(key, *s);
        // Writing a key again replaces its value and its type, and the store must do the same.
        model[key] = v;
    }
    PrefStore::Close();
    PrefStore::Open(path);
    SameAs(model);
    PrefStore::Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    // An empty input has no first byte to choose a mode, and size - 1 would wrap round.
    if (size == 0) return 0;
    Bytes in(data + 1, size - 1);
    if (data[0] % 2 == 0)
        StoreFile(in, size - 1);
    else
        Writes(in);
    return 0;
}
