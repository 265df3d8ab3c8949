/*
 * Guards a data folder with a non-blocking flock on a file inside it. The lock lives as long as
 * the open descriptor kept in _fd, so Acquire keeps that descriptor open and Release closes it.
 * The holder writes its process id into the file, which serves only the message another process
 * shows when it finds the folder busy.
 */
#include "Storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& message) {
    // An flock belongs to one opening of the file, so acquiring the same folder again without this
    // would find our own lock and report Busy.
    Release();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / FileName).string();
    // O_CLOEXEC matters for the lock itself: a program started from here would otherwise inherit
    // the descriptor and could keep the folder locked after this process ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        message = "Can't open the lock file " + path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved at once, since close may change errno before the message is built.
        const int error = errno;
        if (error != EWOULDBLOCK) {
            ::close(fd);
            message = "Can't lock " + path + ": " + std::strerror(error);
            return Result::Unavailable;
        }
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        message = "Another Dravolt is already running with the data folder " + folder +
                  (holder.empty() ? std::string() : " (process " + holder + ")") + "; close it first";
        return Result::Busy;
    }
    // Who holds it, for the message of the next one to try.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first removes a longer old note: "123" written over "98765" would otherwise leave
    // a stray 5 on a second line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note.
    }
    _fd = fd;
    message.clear();
    return Result::Held;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
}

} // namespace platform
