#pragma once
// Reading and writing the player's files without trusting what stands at their names:
// a read opens only a regular file (never a link's target, never blocking on a FIFO),
// up to a size limit; a write goes through a flushed temporary file renamed over.
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The operations a test may make fail (tests only; the hook answers an errno, 0: run).
enum class FileOp { Open, Write, Move };
using FileFaultHook = std::function<int(FileOp, const std::string& path)>;
void SetFileFaultHook(FileFaultHook hook);
// The injected errno for this operation, 0 when it runs as usual.
int InjectedFileFault(FileOp op, const std::string& path);

enum class FileRead { Ok, Missing, NotAFile, TooLarge, CannotOpen };
struct FileText {
    FileRead Status = FileRead::Missing;
    std::string Text;
    int Error = 0; // errno of CannotOpen
};
FileText ReadRegularFile(const std::string& path, size_t limit);

// Creates `path` with `text` (never through a link at that name), flushed; "" or the error.
// A file that could not be written whole is removed.
std::string WriteNewFile(const std::string& path, const std::string& text, bool exclusive);
// `path` replaced by `text` through "<path>.tmp" and a rename, folder flushed; "" or the error.
std::string WriteFileAtomically(const std::string& path, const std::string& text);
// Moves whatever stands at `from` (a link itself, not its target) to `to`, which must not
// exist; "" or the error.
std::string MoveEntry(const std::string& from, const std::string& to);
void SyncFolderOf(const std::string& path);
// The whole buffer to `fd` (retrying short writes); false with errno set.
bool WriteAll(int fd, const char* data, size_t size);

} // namespace platform
