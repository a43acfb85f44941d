/*
 * Takes a non-blocking flock on a lock file in the folder and keeps the descriptor in fd_ while
 * the lock is wanted; Acquire releases first, so one object holds at most one folder.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
    Release();
    holder_ = 0;
    reason_.clear();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file in a read-only folder
    if (fd < 0) {
        reason_ = std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, because pread and close below may overwrite errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            // Reads one byte less than the buffer, so the zero fill ends the text for strtol.
            const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
            if (n > 0) holder_ = std::strtol(buf, nullptr, 10);
            close(fd);
            return Result::InUse;
        }
        close(fd);
        reason_ = std::strerror(err);
        return Result::Unavailable;
    }
    fd_ = fd;
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    // Without truncation a shorter pid would leave old digits behind: "12\n" over "98765\n" gives
    // "12\n65\n".
    if (ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The pid only makes the message nicer; the lock holds without it.
    }
    return Result::Held;
}

}  // namespace engine
