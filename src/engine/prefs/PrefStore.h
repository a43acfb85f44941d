#pragma once
// The persistent key-value store of the game's progress, choices and
// settings, on SQLite. Reads come from memory; the keys changed in a frame
// are written in one transaction at the end of that frame (and at flush,
// scene change, application pause and close), so a crash loses at most the
// last frame's changes and an unchanged frame costs nothing.
//
// Values are 32-bit integers, floats or strings. An absent integer reads 0,
// an absent float 0.0, an absent string "". A key read as another type than
// it holds reads as absent (and is logged once). No key is ever deleted.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PrefStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens (or creates) the store file. A file that is not a valid store (or
    // a damaged one) is moved aside under a timestamped name and a fresh store
    // is started; one log line names both files. A file locked by another
    // program is waited for a few seconds and then left untouched: the store
    // is empty and locked() tells the caller not to play on it. A file that
    // may only be read is loaded, and nothing is written (readOnly()). When
    // even a fresh file cannot be written the store lives in memory only, and
    // says so. Each of these gives one log line.
    static void Open(const std::string& path);
    static void OpenInMemory();
    // Commits pending changes and closes the file.
    static void Close();
    static bool isOpen();
    static const std::string& path();
    static bool persistent();
    // The file was held by another program when it was opened.
    static bool locked();
    // The file was read but cannot be written: changes stay in memory.
    static bool readOnly();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // At most the first maxBytes of the string (cut between UTF-8 characters),
    // without copying the rest: for stored text shown on the screen.
    static std::string GetStringPrefix(const std::string& key, size_t maxBytes, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);

    // Writes every pending change now.
    static void Save();
    // End-of-frame commit: writes the keys changed since the last commit.
    static void Commit();
    static size_t pendingCount();
    // Grows whenever any stored value may have changed (a set that changes
    // it, an open, a close): readers cache what they show until it moves.
    static uint64_t changeCount();

    // Every key with its value, sorted by key.
    static std::vector<Entry> All();

    // Commits at the end of every frame, at scene changes and at pauses.
    static void AttachToWorld();
    static void DetachFromWorld();
};

}  // namespace engine
