#pragma once
// One process per data folder: an exclusive lock (flock) on "dravolt.lock" in it, held
// until the lock object goes (or the process ends). Two processes saving into one folder
// would replace each other's files.
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* FileName = "dravolt.lock";
    enum class Result { Held, Busy, Unavailable };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock() { Release(); }

    // Busy: another process holds the folder (`message` says which). Unavailable: the lock
    // can't be taken here at all (a folder that can't be written, a file system without
    // locks); `message` says why.
    Result Acquire(const std::string& folder, std::string& message);
    void Release();
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace platform
