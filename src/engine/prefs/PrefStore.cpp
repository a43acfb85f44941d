/*
 * Keeps preferences in memory in one process-wide Store and mirrors changes to an SQLite table.
 * The static PrefStore calls forward to that instance: Open loads the rows into values_, the
 * getters read that map, Set alters it and queues the key in dirtyKeys_, and Commit writes the
 * queue in one transaction. When the file cannot be used for writing, the connection is dropped
 * and the same map serves as a memory-only store. CommitSystem calls Commit from the world's hooks
 * once AttachToWorld has run. No mutex guards this state, so calls must not overlap between
 * threads.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long opening waits for another program's lock on the file.
constexpr int kLockWaitMs = 3000;

// The dirty flag is true exactly while the key is listed in dirtyKeys_, which keeps that list free
// of duplicates.
struct Slot {
    PrefStore::Value value;
    bool dirty = false;
};

// After Open returns, db_ and upsert_ are either both set (writable file) or both null (locked,
// read-only or failed), while open_ is true in each case.
class Store {
public:
    // Closes the handle without committing, so Close or Commit has to run before the process ends
    // if changes are pending.
    ~Store() { CloseDb(); }

    // Tries a writable open, then lets the SQLite error code choose: busy keeps the file and
    // starts empty, a permission code tries to read it, an I/O, full-disk or memory error leaves
    // it alone, and any other code counts as damage.
    void Open(const std::string& path) {
        Close();
        path_ = path;
        std::error_code ec;
        const fs::path p(path);
        // The result in ec is not looked at: a folder that could not be made shows up as a failed
        // open just below.
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        std::string why;
        if (TryOpen(path, false, why)) {
            open_ = true;
            return;
        }
        // Copied because a further TryOpen resets errcode_. The two calls after it drop the failed
        // connection and any rows loaded before the failure.
        const int code = errcode_;
        CloseDb();
        values_.clear();
        open_ = true;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            // Healthy as far as we know, only held by someone else: keep it as it is.
            locked_ = true;
            Log::Error(
                "save data '{}' is locked by another program (waited {:.0f} s); it is left untouched and not used",
                path, kLockWaitMs / 1000.0);
            return;
        }
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH) {
            std::string whyRead;
            // A missing file in an unwritable folder also gets here, so existence is tested first.
            // The immutable attempt runs only when the plain read-only one fails.
            if (fs::exists(path, ec) && (TryOpen(path, true, whyRead) || TryOpenImmutable(path, whyRead))) {
                CloseDb();  // everything is in memory; nothing can be written back
                readOnly_ = true;
                Log::Warning("save data '{}' is read-only: progress cannot be saved", path);
                return;
            }
            CloseDb();
            values_.clear();
            Log::Error("cannot create save data '{}' ({}); playing without saving: progress cannot be saved", path,
                       why);
            return;
        }
        if (code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_NOMEM) {
            Log::Error("save data '{}' could not be read ({}); playing without saving, the file is kept", path, why);
            return;
        }
        // Not a store (or a damaged one): keep it aside under another name and start afresh.
        const std::string aside = AsideName(path);
        // Holds the result of renaming the main file apart from those of the side files, since it
        // alone decides whether a fresh store may be created at this path.
        std::error_code rec;
        fs::rename(path, aside, rec);
        for (const char* sfx : {"-wal", "-shm"}) {
            std::error_code e2;
            if (fs::exists(path + sfx, e2)) fs::rename(path + sfx, aside + sfx, e2);
        }
        if (rec) {
            Log::Error(
                "save data '{}' is unreadable ({}) and could not be moved aside ({}); "
                "playing without saving",
                path, why, rec.message());
            return;
        }
        Log::Error("save data '{}' was unreadable ({}); moved it to '{}' and started fresh", path, why, aside);
        std::string why2;
        if (!TryOpen(path, false, why2)) {
            CloseDb();
            values_.clear();
            Log::Error("cannot create save data '{}' ({}); playing without saving", path, why2);
        }
    }

    void OpenInMemory() {
        Close();
        path_.clear();
        open_ = true;
    }

    // Commit comes first because it needs db_, upsert_ and values_. The change count is raised and
    // never reset, so a count cached before a reopen cannot match afterwards; Open and
    // OpenInMemory both start here and so move it too.
    void Close() {
        if (db_) Commit();
        CloseDb();
        ++changes_;
        values_.clear();
        dirtyKeys_.clear();
        mistyped_.clear();
        open_ = false;
        locked_ = false;
        readOnly_ = false;
    }

    bool open() const { return open_; }
    bool locked() const { return locked_; }
    bool readOnly() const { return readOnly_; }
    bool persistent() const { return db_ != nullptr; }
    // Still gives the last opened path after Close; OpenInMemory empties it.
    const std::string& path() const { return path_; }

    // Returns a pointer into values_, or null when the key is absent or holds another type. The
    // public getters copy from it at once, since a later Set or Close may change or destroy the
    // value.
    template <class T>
    const T* Get(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return nullptr;
        const T* v = std::get_if<T>(&it->second.value);
        // The insert succeeds only the first time for a key, which limits the warning to one per
        // key until Close clears the set.
        if (!v && mistyped_.insert(key).second)
            Log::Warning("save data: \"{}\" holds {}, read as {}: taken as absent", key,
                         TypeName(it->second.value.index()), TypeName(PrefStore::Value(T{}).index()));
        return v;
    }

    bool Has(const std::string& key) const { return values_.count(key) != 0; }

    // A new key skips the comparison, so setting 0 on an absent key is stored and HasKey turns
    // true. Setting a key to 1 and then 2 before a commit raises changes_ twice but queues the key
    // once, and only the 2 is written.
    void Set(const std::string& key, PrefStore::Value v) {
        auto [it, inserted] = values_.try_emplace(key);
        if (!inserted && Same(it->second.value, v)) return;
        ++changes_;
        it->second.value = std::move(v);
        if (!it->second.dirty) {
            it->second.dirty = true;
            dirtyKeys_.push_back(key);
        }
    }

    size_t pending() const { return dirtyKeys_.size(); }
    uint64_t changes() const { return changes_; }

    void Commit() {
        if (dirtyKeys_.empty()) return;
        // Without a connection the values stay readable in memory and only the queue is emptied,
        // so it does not grow for the whole run.
        if (!db_) {
            for (auto& k : dirtyKeys_) values_[k].dirty = false;
            dirtyKeys_.clear();
            return;
        }
        // Takes the write lock up front, so a conflict shows here and not halfway through the
        // keys. If another program holds that lock, this call can block for up to kLockWaitMs.
        bool ok = Exec("BEGIN IMMEDIATE");
        for (const std::string& k : dirtyKeys_) {
            Slot& s = values_[k];
            if (!ok) break;
            // One prepared statement serves all keys, and SQLite accepts new bindings only after a
            // reset.
            sqlite3_reset(upsert_);
            sqlite3_bind_text(upsert_, 1, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            // The type name is stored beside the value because TryOpen picks the variant
            // alternative by that text; the names here and there must stay the same.
            if (const auto* i = std::get_if<int32_t>(&s.value)) {
                sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (const auto* f = std::get_if<float>(&s.value)) {
                sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
            } else {
                const auto& str = std::get<std::string>(s.value);
                sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(upsert_, 3, str.c_str(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
            }
            ok = sqlite3_step(upsert_) == SQLITE_DONE;
        }
        if (ok && Exec("COMMIT")) {
            // Flags and queue are cleared only once COMMIT has succeeded, so a failure at any
            // earlier key leaves the whole batch pending.
            for (auto& k : dirtyKeys_) values_[k].dirty = false;
            dirtyKeys_.clear();
            failedCommits_ = 0;
        } else {
            // Ends a transaction that may still be open, as the next BEGIN would otherwise be
            // refused.
            Exec("ROLLBACK");
            // The values stay pending and are written by the next commit.
            if (failedCommits_++ == 0) Log::Error("could not write save data '{}': {}", path_, sqlite3_errmsg(db_));
        }
    }

    // Copies the values as they are in memory, including those not committed yet, and sorts
    // because the hash map has no order.
    std::vector<PrefStore::Entry> All() const {
        std::vector<PrefStore::Entry> out;
        out.reserve(values_.size());
        for (auto& [k, s] : values_) out.push_back({k, s.value});
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.key < b.key; });
        return out;
    }

private:
    // Equal values; floats by their bits, so that -0 replaces 0 (and a NaN is itself).
    static bool Same(const PrefStore::Value& a, const PrefStore::Value& b) {
        const auto* fa = std::get_if<float>(&a);
        const auto* fb = std::get_if<float>(&b);
        if (fa && fb) return std::memcmp(fa, fb, sizeof *fa) == 0;
        // Values of different types are unequal, so a float 1.0 set over an int 1 replaces both
        // the value and its stored type.
        return a == b;
    }

    static const char* TypeName(size_t index) {
        // In the order of the alternatives of PrefStore::Value, whose index() is passed in.
        static const char* const kNames[] = {"an int", "a float", "a string"};
        return index < 3 ? kNames[index] : "a value";
    }

    static std::string AsideName(const std::string& path) {
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
        std::string aside = path + ".corrupt-" + buf;
        std::error_code ec;
        // A rename would replace an existing file of that name, so a second one set aside within
        // the same second gets "-2", the next "-3".
        for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + buf + "-" + std::to_string(n);
        return aside;
    }

    bool Exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Pages in the main file: 0 for a file that was only just made.
    int PageCount() {
        sqlite3_stmt* st = nullptr;
        // A result of -1 differs from 0, so when the count fails the caller treats the file as an
        // existing one and never turns syncing off.
        if (!db_ || sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &st, nullptr) != SQLITE_OK) return -1;
        const int pages = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return pages;
    }

    // A read-only folder without the WAL's side files: read the file as it lies.
    bool TryOpenImmutable(const std::string& path, std::string& why) {
        // The failed read-only attempt may have left its handle in db_, which the next open would
        // overwrite and leak.
        CloseDb();
        char* uri = sqlite3_mprintf("file:%q?immutable=1", path.c_str());
        const std::string u = uri ? uri : "";
        sqlite3_free(uri);
        // The flag makes SQLite parse the name as a URI; without it the immutable parameter would
        // be taken as part of the file name.
        return !u.empty() && TryOpen(u, true, why, SQLITE_OPEN_URI);
    }

    // readOnly: load what is there and prepare nothing for writing.
    bool TryOpen(const std::string& path, bool readOnly, std::string& why, int extraFlags = 0) {
        // On failure, why and errcode_ give the cause, but db_ may still be open and values_ may
        // hold some of the rows. The caller has to call CloseDb before another attempt.
        values_.clear();
        dirtyKeys_.clear();
        errcode_ = SQLITE_OK;
        const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | extraFlags;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails, so the message can be
            // read from it; a null handle means it could not be allocated.
            why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            errcode_ = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
            return false;
        }
        // Set before the first statement, so that the check below already waits for a lock.
        sqlite3_busy_timeout(db_, kLockWaitMs);
        auto fail = [&] {
            why = sqlite3_errmsg(db_);
            errcode_ = sqlite3_errcode(db_);
            return false;
        };
        // A file we may not write is opened for reading only by SQLite itself.
        if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
            why = "read-only";
            errcode_ = SQLITE_READONLY;
            return false;
        }
        // The integrity check also catches a file that is not a database.
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail();
        const int checked = sqlite3_step(check);
        // A sound file gives the single row "ok", a damaged one gives descriptions of problems, so
        // the first row is enough. The text belongs to the statement and must be compared before
        // the finalize.
        const auto* verdict = checked == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        const bool healthy = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
        sqlite3_finalize(check);
        if (checked != SQLITE_ROW) return fail();  // locked, unreadable or not a database at all
        if (!healthy) {
            why = "failed its integrity check";
            errcode_ = SQLITE_CORRUPT;
            return false;
        }
        if (!readOnly) {
            // A brand-new file holds nothing yet: it is set up without waiting on the disk (a power
            // cut at that moment loses an empty store at worst); saves afterwards sync as always.
            const bool fresh = PageCount() == 0;
            // The page count has to be taken before the WAL switch and the table creation, since
            // these write the first pages.
            if (fresh && !Exec("PRAGMA synchronous=OFF")) return fail();
            if (!Exec("PRAGMA journal_mode=WAL")) return fail();
            if (!fresh && !Exec("PRAGMA synchronous=NORMAL")) return fail();
            if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type TEXT NOT NULL, value)"))
                return fail();
            if (fresh && !Exec("PRAGMA synchronous=NORMAL")) return fail();
        }
        sqlite3_stmt* sel = nullptr;
        // A valid database whose prefs table lacks one of these columns fails here, and a writable
        // open then treats it as not being a store.
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &sel, nullptr) != SQLITE_OK) {
            // A read-only file that never got its table holds nothing yet.
            if (readOnly && std::string(sqlite3_errmsg(db_)).rfind("no such table", 0) == 0) return true;
            return fail();
        }
        int rc;
        // Skipped rows stay in the file and read as absent; a later Set of the same key replaces
        // the row.
        int skipped = 0;
        while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(sel, 0));
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(sel, 1));
            if (!k || !t) {
                skipped++;
                continue;
            }
            const std::string type(t);
            Slot slot;
            if (type == "int") {
                const sqlite3_int64 v = sqlite3_column_int64(sel, 2);
                // For example 3000000000 is above 2147483647 and is skipped, where a plain cast
                // would give -1294967296.
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    skipped++;
                    continue;
                }
                slot.value = static_cast<int32_t>(v);
            } else if (type == "float") {
                // SQLite keeps a NaN as NULL: it is read back as a NaN, not as 0.
                slot.value = sqlite3_column_type(sel, 2) == SQLITE_NULL
                                 ? std::numeric_limits<float>::quiet_NaN()
                                 : static_cast<float>(sqlite3_column_double(sel, 2));
            } else if (type == "string") {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(sel, 2));
                // The length is asked after the text, so it counts the UTF-8 bytes, and a zero
                // byte inside the string survives.
                slot.value = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(sel, 2)));
            } else {
                skipped++;
                continue;
            }
            // A key is read with its length: one may hold a zero byte.
            values_.emplace(std::string(k, static_cast<size_t>(sqlite3_column_bytes(sel, 0))), std::move(slot));
        }
        sqlite3_finalize(sel);
        // Any code but SQLITE_DONE means the rows were only partly read, which must not pass for a
        // complete store.
        if (rc != SQLITE_DONE) return fail();
        if (skipped) Log::Warning("save data '{}': ignored {} unreadable entries", path, skipped);
        if (readOnly) return true;
        // Prepared last, so only a fully loaded writable store gets a write statement. The primary
        // key on key is what makes REPLACE overwrite the old row.
        if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert_,
                               nullptr) != SQLITE_OK)
            return fail();
        return true;
    }

    void CloseDb() {
        // The statement goes before the connection, because sqlite3_close refuses to close while a
        // statement is unfinalized.
        if (upsert_) sqlite3_finalize(upsert_);
        upsert_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool open_ = false;
    bool locked_ = false;
    bool readOnly_ = false;
    // Cause of the last failed TryOpen, kept here because it must outlive the connection it came
    // from.
    int errcode_ = SQLITE_OK;
    mutable std::unordered_set<std::string> mistyped_;  // keys already reported as read with another type
    // Failed commits in a row: only the first is logged, so a lasting fault does not add a line
    // every frame.
    int failedCommits_ = 0;
    std::unordered_map<std::string, Slot> values_;
    uint64_t changes_ = 0;  // bumped whenever a value is set, loaded or dropped
    std::vector<std::string> dirtyKeys_;
};

// Built on the first call, so it is ready even when used by another static's initialiser.
Store& S() {
    static Store s;
    return s;
}

// The hooks may overlap freely, since Commit returns at once when nothing is pending.
class CommitSystem : public WorldSystem {
public:
    void OnEndFrame() override { S().Commit(); }
    void OnSceneUnloading(Scene&) override { S().Commit(); }
    void OnAppPause(bool) override { S().Commit(); }
};

CommitSystem& System() {
    static CommitSystem c;
    return c;
}

}  // namespace

void PrefStore::Open(const std::string& path) { S().Open(path); }
void PrefStore::OpenInMemory() { S().OpenInMemory(); }
void PrefStore::Close() { S().Close(); }
bool PrefStore::isOpen() { return S().open(); }
const std::string& PrefStore::path() { return S().path(); }
bool PrefStore::persistent() { return S().persistent(); }
bool PrefStore::locked() { return S().locked(); }
bool PrefStore::readOnly() { return S().readOnly(); }

int PrefStore::GetInt(const std::string& key, int def) {
    const auto* v = S().Get<int32_t>(key);
    return v ? *v : def;
}
float PrefStore::GetFloat(const std::string& key, float def) {
    const auto* v = S().Get<float>(key);
    return v ? *v : def;
}
std::string PrefStore::GetString(const std::string& key, const std::string& def) {
    const auto* v = S().Get<std::string>(key);
    return v ? *v : def;
}
std::string PrefStore::GetStringPrefix(const std::string& key, size_t maxBytes, const std::string& def) {
    const auto* v = S().Get<std::string>(key);
    if (!v) return def;
    if (v->size() <= maxBytes) return *v;
    // Steps back while the first byte left out is a UTF-8 continuation byte (10xxxxxx). With the
    // bytes 61 C3 A9 and maxBytes 2, the byte at 2 is A9, so cut moves to 1 and only "a" is
    // returned.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>((*v)[cut]) & 0xC0) == 0x80) --cut;
    return v->substr(0, cut);
}
void PrefStore::SetInt(const std::string& key, int value) { S().Set(key, static_cast<int32_t>(value)); }
void PrefStore::SetFloat(const std::string& key, float value) { S().Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { S().Set(key, value); }
bool PrefStore::HasKey(const std::string& key) { return S().Has(key); }
void PrefStore::Save() { S().Commit(); }
void PrefStore::Commit() { S().Commit(); }
size_t PrefStore::pendingCount() { return S().pending(); }
uint64_t PrefStore::changeCount() { return S().changes(); }
std::vector<PrefStore::Entry> PrefStore::All() { return S().All(); }
// Registers the address of a function-local static, which stays the same for the run, so
// DetachFromWorld passes the same pointer.
void PrefStore::AttachToWorld() { World::Get().AddSystem(&System()); }
void PrefStore::DetachFromWorld() { World::Get().RemoveSystem(&System()); }

}  // namespace engine
