/*
 * Reads and replaces whole files through raw POSIX calls, reporting failure as a status or a
 * message instead of an exception. Reading judges the descriptor it has opened, then takes the
 * bytes up to the limit. Replacing writes a temporary neighbour, flushes it, renames it over the
 * target and flushes the folder, in that order, so the old content stands until the new one is
 * complete. A process-wide hook can make an open, write or move report a chosen errno.
 */
#include "Storage/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

std::string Failure(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

} // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

int InjectedFileFault(FileOp op, const std::string& path) { return Hook() ? Hook()(op, path) : 0; }

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal that interrupts the call before a byte is written is no failure, so the
            // same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

FileText ReadRegularFile(const std::string& path, size_t limit) {
    FileText result;
    int fd = -1;
    if (int injected = InjectedFileFault(FileOp::Open, path)) errno = injected;
    // No link is followed and a FIFO cannot hold the open up.
    else fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, so it is reported
        // as NotAFile without touching its target.
        if (errno == ENOENT) result.Status = FileRead::Missing;
        else if (errno == ELOOP) result.Status = FileRead::NotAFile;
        else {
            result.Status = FileRead::CannotOpen;
            result.Error = errno;
        }
        return result;
    }
    struct stat st {};
    // The check is made on the open descriptor rather than the path, so the file examined is the
    // one read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.Status = FileRead::NotAFile;
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        result.Status = FileRead::TooLarge;
        return result;
    }
    result.Text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // A file that grows while it is read is still cut at the limit.
    while (true) {
        // With a limit of 100 and a file of 100 bytes, the buffer grows to 101 and the next read
        // finds the end: Ok. If the file has grown, that extra byte arrives, done becomes 101 and
        // the result is TooLarge.
        if (done == result.Text.size()) {
            if (result.Text.size() > limit) break;
            result.Text.resize(std::min(limit + 1, result.Text.size() + 4096));
        }
        ssize_t n = ::read(fd, result.Text.data() + done, result.Text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.Error = errno;
            ::close(fd);
            result.Text.clear();
            result.Status = FileRead::CannotOpen;
            return result;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > limit) {
        result.Text.clear();
        result.Status = FileRead::TooLarge;
        return result;
    }
    result.Text.resize(done);
    result.Status = FileRead::Ok;
    return result;
}

std::string WriteNewFile(const std::string& path, const std::string& text, bool exclusive) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0600);
    if (fd < 0) return Failure("Can't create", path, errno);
    int error = InjectedFileFault(FileOp::Write, path);
    if (!error && !WriteAll(fd, text.data(), text.size())) error = errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed whatever happened before, but a close error counts only when no
    // earlier one is held.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return "";
    ::unlink(path.c_str());
    return Failure("Can't write", path, error);
}

std::string WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());
    // Exclusive creation fails on an existing name, which is why a leftover temporary file is
    // unlinked first.
    if (std::string error = WriteNewFile(temp, text, true); !error.empty()) return error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // The errno is saved before unlink, which may overwrite it.
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure("Can't replace", path, error);
    }
    SyncFolderOf(path);
    return "";
}

std::string MoveEntry(const std::string& from, const std::string& to) {
    struct stat st {};
    // A rename would silently replace the target; lstat also notices a dangling link there.
    if (::lstat(to.c_str(), &st) == 0) return Failure("Can't move " + from + " to", to, EEXIST);
    int error = InjectedFileFault(FileOp::Move, from);
    if (!error && ::rename(from.c_str(), to.c_str()) != 0) error = errno;
    if (error) return Failure("Can't move " + from + " to", to, error);
    SyncFolderOf(to);
    return "";
}

void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is best effort: callers have already renamed and get no error from here.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace platform
