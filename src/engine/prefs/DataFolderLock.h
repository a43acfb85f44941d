#pragma once
// One program at a time on a data folder: an advisory lock (flock) on a lock
// file in the folder, held while the object lives. The lock goes with the
// process, so a crashed or killed holder never leaves the folder locked.
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Held,        // this process holds the folder
        InUse,       // another process holds it
        Unavailable  // no lock file can be made (a read-only folder): nothing to guard
    };
    static constexpr const char* kFileName = "instance.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder (which must exist) without waiting.
    Result Acquire(const std::string& folder);
    void Release();
    // The process id the holder wrote into the lock file (0 when unknown),
    // after Acquire gave InUse.
    long holder() const { return holder_; }
    // Why Acquire gave Unavailable.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    long holder_ = 0;
    std::string reason_;
};

}  // namespace engine
