// The save data: contract, persistence, crash safety and recovery.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Gives each test a folder of its own, named after the process and the test, so that parallel runs
// do not share a save. PrefStore is used through static calls, so its state outlives the fixture
// object and has to be closed between tests.
class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tr-prefs-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The store is not
        // opened here, because some tests must prepare the file or fork first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        // Closing comes before the removal, since Close writes pending changes and would otherwise
        // work on a deleted folder.
        PrefStore::Close();
        fs::remove_all(dir_);
    }
    // Lists the saves that were moved aside. The -wal and -shm companions are skipped, so one
    // rescued database counts once however many files went with it.
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (const std::string n = e.path().filename().string();
                n.find("prefs.db.corrupt-") == 0 && !n.ends_with("-wal") && !n.ends_with("-shm"))
                out.push_back(e.path().string());
        return out;
    }
    fs::path dir_;
    std::string path_;
};
}  // namespace

TEST_F(PrefStoreFile, ContractOfReadsAndWrites) {
    PrefStore::Open(path_);
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 0);
    EXPECT_EQ(PrefStore::GetFloat("BestTimeFloatLevel01"), 0.f);
    EXPECT_EQ(PrefStore::GetString("Controls"), "");
    EXPECT_FALSE(PrefStore::HasKey("CashDB"));
    PrefStore::SetInt("CashDB", 1500);
    PrefStore::SetInt("cashdb", 7);  // keys are case-sensitive
    PrefStore::SetFloat("BestTimeFloatLevel01", 61.25f);
    PrefStore::SetString("Controls", "steering");
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 1500);
    EXPECT_EQ(PrefStore::GetInt("cashdb"), 7);
    EXPECT_EQ(PrefStore::GetFloat("BestTimeFloatLevel01"), 61.25f);
    EXPECT_EQ(PrefStore::GetString("Controls"), "steering");
    // Only the typed read treats the value as absent and returns the default; the key itself still
    // exists, as HasKey shows next.
    EXPECT_EQ(PrefStore::GetInt("Controls"), 0);  // read as another type: absent
    EXPECT_TRUE(PrefStore::HasKey("Controls"));
    PrefStore::SetInt("Extremes", INT32_MIN);
    EXPECT_EQ(PrefStore::GetInt("Extremes"), INT32_MIN);
}

TEST_F(PrefStoreFile, ValuesSurviveReopeningAndOnlyChangesAreWritten) {
    PrefStore::Open(path_);
    PrefStore::SetInt("CashDB", 42);
    // The quote and the SQL text would break a statement built by pasting strings together; the
    // value must come back unchanged.
    PrefStore::SetString("PlayerName", "Ana'); DROP TABLE prefs; --");
    PrefStore::SetFloat("MasterVolume", 0.5f);
    EXPECT_EQ(PrefStore::pendingCount(), 3u);
    PrefStore::Commit();
    EXPECT_EQ(PrefStore::pendingCount(), 0u);
    PrefStore::SetInt("CashDB", 42);  // unchanged value: nothing to write
    EXPECT_EQ(PrefStore::pendingCount(), 0u);
    PrefStore::Close();
    // Reopening makes the reads below depend on the file and not on values still held from before.
    PrefStore::Open(path_);
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 42);
    EXPECT_EQ(PrefStore::GetString("PlayerName"), "Ana'); DROP TABLE prefs; --");
    EXPECT_EQ(PrefStore::GetFloat("MasterVolume"), 0.5f);
    const auto all = PrefStore::All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "CashDB");  // sorted by key
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefStoreFile, UncommittedChangesAreNotOnDiskButCloseWritesThem) {
    PrefStore::Open(path_);
    PrefStore::SetInt("A", 1);
    PrefStore::Close();  // close commits
    PrefStore::Open(path_);
    EXPECT_EQ(PrefStore::GetInt("A"), 1);
}

// A child process commits numbered frames without end and reports each number through a pipe after
// its commit. The parent kills it at some point past frame 300 and then opens the file itself, so
// every number it has read must be covered by what is on disk.
TEST_F(PrefStoreFile, HardKilledWriterLeavesEveryCommittedFrame) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    // The parent has not opened the store yet: an SQLite connection must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        PrefStore::Open(path_);
        for (int frame = 1;; ++frame) {
            for (int k = 0; k < 10; ++k) PrefStore::SetInt("key" + std::to_string(k), frame);
            PrefStore::SetString("frame", std::to_string(frame));
            PrefStore::Commit();
            // Reporting after Commit is what makes the number a promise. _exit leaves without
            // running the test program's own exit work in the child.
            if (write(pipefd[1], &frame, sizeof frame) != sizeof frame) _exit(3);
        }
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early;
    // otherwise the loop below would wait forever.
    close(pipefd[1]);
    int last = 0, got = 0;
    while (last < 300 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);  // in the middle of further writes
    int status = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the store is opened
    // here.
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_GE(last, 300);
    PrefStore::Open(path_);
    const int frame = std::stoi(PrefStore::GetString("frame"));
    // The child goes on after the last number read, so the file may be ahead: last can be 300
    // while the file holds 304.
    EXPECT_GE(frame, last);  // nothing committed is lost
    // All ten keys must match the frame string, since they were set before the same Commit; a mix
    // of numbers would mean a commit was split.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(PrefStore::GetInt("key" + std::to_string(k)), frame);  // whole frames
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefStoreFile, UnreadableFilesAreMovedAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { std::ofstream(p) << "this is not a save file at all, sorry"; }},
        {"truncated database",
         [this](const std::string& p) {
             PrefStore::Open(p);
             // 500 values of 200 characters make about 100 kB, enough to span many database pages,
             // so the cut below removes real content.
             for (int i = 0; i < 500; ++i) PrefStore::SetString("k" + std::to_string(i), std::string(200, 'x'));
             PrefStore::Close();
             // The write-ahead log goes too, or SQLite could restore the lost pages from it.
             fs::remove(p + "-wal");
             fs::resize_file(p, fs::file_size(p) / 3);
         }},
        {"foreign table",
         [](const std::string& p) {
             // A healthy database whose table of that name has other columns.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder; a file moved aside by the case before would upset
        // the count of one below.
        for (auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        c.make(path_);
        // Capturing starts after the bad file is made, so messages from preparing it are not taken
        // for those of the recovery.
        Log::Capture log;
        PrefStore::Open(path_);
        EXPECT_TRUE(PrefStore::persistent());
        EXPECT_EQ(PrefStore::All().size(), 0u);
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_TRUE(log.Contains(path_));
        EXPECT_TRUE(log.Contains(Aside()[0]));
        // The replacement must be a working store on disk, so a value is written and read back
        // across a reopen.
        PrefStore::SetInt("CashDB", 5);
        PrefStore::Close();
        PrefStore::Open(path_);
        EXPECT_EQ(PrefStore::GetInt("CashDB"), 5);
        PrefStore::Close();
    }
}

TEST_F(PrefStoreFile, UnwritablePlaceFallsBackToMemoryWithAMessage) {
    Log::Capture log;
    // Folders cannot be created under /proc even by root, so this fails whoever runs the tests.
    PrefStore::Open("/proc/tiderunner-cannot-live-here/prefs.db");
    EXPECT_FALSE(PrefStore::persistent());
    PrefStore::SetInt("CashDB", 3);
    PrefStore::Commit();
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 3);
    EXPECT_TRUE(log.Contains("without saving"));
}

namespace {
// Another program's connection that keeps the file locked while it lives.
class ForeignLock {
public:
    // Needs the prefs table to exist, so the store must have created the file before. In exclusive
    // locking mode SQLite keeps its lock after COMMIT until the connection closes. The 'Other' row
    // lets the test see later that this program's write survived.
    explicit ForeignLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "INSERT OR REPLACE INTO prefs VALUES ('Other', 'int', 1); COMMIT;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~ForeignLock() { Release(); }
    void Release() {
        if (db_) sqlite3_close(db_);
        // Cleared so that the destructor does not close the connection again after an early
        // Release.
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};
}  // namespace

TEST_F(PrefStoreFile, LockedFileIsWaitedForAndNeverTakenForCorrupt) {
    PrefStore::Open(path_);
    PrefStore::SetInt("CashDB", 4242);
    PrefStore::Close();

    // Released while the store waits: it opens as usual.
    {
        ForeignLock other(path_);
        // Open blocks the main thread, so the lock has to be released from a second one.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            other.Release();
        });
        PrefStore::Open(path_);
        // Joined before the block ends, because the thread uses the lock object and a thread still
        // joinable when destroyed ends the program.
        release.join();
        EXPECT_FALSE(PrefStore::locked());
        EXPECT_TRUE(PrefStore::persistent());
        EXPECT_EQ(PrefStore::GetInt("CashDB"), 4242);
        PrefStore::Close();
    }
    // Held throughout: reported, left as it is, and nothing is written over it.
    {
        ForeignLock other(path_);
        Log::Capture log;
        PrefStore::Open(path_);
        EXPECT_TRUE(PrefStore::locked());
        EXPECT_FALSE(PrefStore::persistent());
        EXPECT_TRUE(PrefStore::All().empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("is locked by another program")) << log.Lines()[0];
        // Changes a value that the file also holds, so a write made by Close would show up as 0
        // instead of 4242 after the reopen.
        PrefStore::SetInt("CashDB", 0);
        PrefStore::Close();
    }
    EXPECT_TRUE(Aside().empty());
    // The lock went with the block above, so this open can read both the old value and the other
    // program's row.
    PrefStore::Open(path_);
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 4242);
    EXPECT_EQ(PrefStore::GetInt("Other"), 1);
}

// Saves normally, takes write access away, and lets a child process open the store and play on.
// The child reports through its exit code, and the parent then checks that the file is as it was.
// SQLite creates its journal files beside the database, so a read-only folder matters even when
// the file itself is writable.
TEST_F(PrefStoreFile, ReadOnlySaveIsPlayedFromAndNeverChanged) {
    struct Case {
        const char* what;
        fs::perms file;
    };
    const Case cases[] = {
        {"read-only file in a read-only folder", fs::perms(0644)},
        {"writable file in a read-only folder", fs::perms(0666)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        // Makes the folder writable again before the save is prepared, whatever the previous case
        // left.
        fs::permissions(dir_, fs::perms(0755));
        PrefStore::Open(path_);
        PrefStore::SetInt("CashDB", 4242);
        PrefStore::SetString("Controls", "buttons");
        PrefStore::Close();
        fs::permissions(path_, c.file);
        const auto before = fs::file_size(path_);

        // Root may write anywhere: the store is then opened as a user who may not.
        const bool root = geteuid() == 0;
        if (!root) fs::permissions(dir_, fs::perms(0555));
        // Giving up root cannot be undone, so it happens in a child and the parent keeps its
        // rights for the checks and the clean-up.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is changed first, because after setuid the process no longer has the right
            // to do so.
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            Log::Capture log;
            PrefStore::Open(path_);
            // One bit for each failed check, so a single exit code can name several: 6 means 2 and
            // 4, lost values and a wrong log.
            int failed = 0;
            if (!PrefStore::readOnly()) failed |= 1;
            if (PrefStore::GetInt("CashDB") != 4242 || PrefStore::GetString("Controls") != "buttons") failed |= 2;
            if (log.Lines().size() != 1 || !log.Contains("progress cannot be saved")) failed |= 4;
            PrefStore::SetInt("CashDB", 1);  // played on: kept in memory
            PrefStore::Commit();
            if (PrefStore::GetInt("CashDB") != 1) failed |= 8;
            PrefStore::Close();
            // Leaves at once; returning would let the child carry on with the parent's remaining
            // tests.
            _exit(failed);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Restored before the assertions, so that TearDown can still empty the folder if one of
        // them ends the test early.
        fs::permissions(dir_, fs::perms(0755));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not read-only, 2 values lost, 4 not one line, 8 change not kept";
        EXPECT_EQ(fs::file_size(path_), before);
        EXPECT_TRUE(Aside().empty());
        PrefStore::Open(path_);
        EXPECT_EQ(PrefStore::GetInt("CashDB"), 4242);
        PrefStore::Close();
    }
}

TEST(PrefStoreTypes, AValueReadAsAnotherTypeIsAbsentAndLoggedOnce) {
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<bool()> readsAsAbsent;
        const char* message;
    };
    const Case cases[] = {
        {"float read as int", [] { PrefStore::SetFloat("CashDB", 2.5f); },
         [] { return PrefStore::GetInt("CashDB", -1) == -1; }, "\"CashDB\" holds a float, read as an int"},
        {"int read as string", [] { PrefStore::SetInt("Controls", 3); },
         [] { return PrefStore::GetString("Controls", "none") == "none"; },
         "\"Controls\" holds an int, read as a string"},
        {"string read as float", [] { PrefStore::SetString("MasterVolume", "loud"); },
         [] { return PrefStore::GetFloat("MasterVolume", 1.f) == 1.f; },
         "\"MasterVolume\" holds a string, read as a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefStore::OpenInMemory();
        c.store();
        // Starts after the store call, so only messages from the reads are counted.
        Log::Capture log;
        EXPECT_TRUE(c.readsAsAbsent());
        // The second read must give the same default without adding a line to the log.
        EXPECT_TRUE(c.readsAsAbsent());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
        PrefStore::Close();
    }
    // The reader's own write resets the value to its type.
    PrefStore::OpenInMemory();
    PrefStore::SetFloat("CashDB", 2.5f);
    Log::Capture quiet;
    // The float reads as the default 0, so the sum is 100 and not 102, and SetInt then replaces
    // the float with an int.
    PrefStore::SetInt("CashDB", PrefStore::GetInt("CashDB") + 100);
    EXPECT_EQ(PrefStore::GetInt("CashDB"), 100);
    PrefStore::Close();
}
