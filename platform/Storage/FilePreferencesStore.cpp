/*
 * Holds preferences in memory as typed values and moves them to and from a JSON file in which each
 * entry carries its type as a tag. The constructor loads the main file or, failing that, the
 * backup; getters and setters then touch only the map until Save writes the whole of it.
 * _mainIsGood and _mainText describe the main file on disk, and Save uses them to skip unchanged
 * data and to decide whether that file may become the backup. A damaged file that can't be kept
 * aside sets _stopped, after which Save refuses to write.
 */
#include "Storage/FilePreferencesStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Storage/SafeFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::variant<std::string, int, float>>;

const Logger& L() {
    static const Logger log = Log::ForContext("Preferences");
    return log;
}

// Reads errno, so it has to be called straight after the failing call, before anything else can
// change it.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The entries of a preferences text as Save writes them, or why it is not such a text: an
// entry of any other form (a changed tag, a number out of range) means the file is not ours.
std::string ParseEntries(const std::string& text, Values& out) {
    // With exceptions turned off, bad JSON comes back as a discarded value, so damage of this kind
    // is reported as text like the others.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not JSON";
    if (!doc.is_object()) return "not an object";
    // Entries are gathered here and handed over only at the end, so a file that fails halfway
    // leaves the caller's map as it was.
    Values values;
    for (auto& [key, entry] : doc.items()) {
        // Exactly one member is allowed, as in {"lives": {"int": 3}}, which gives lives the int 3.
        // A bare {"lives": 3} marks the whole file as damaged.
        if (!entry.is_object() || entry.size() != 1) return "the entry \"" + key + "\" is not a tagged value";
        const auto first = entry.begin();
        const std::string& tag = first.key();
        const nlohmann::json& value = first.value();
        if (tag == "string" && value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (tag == "int" && value.is_number_integer()) {
            // Read wide and then checked, because a plain conversion to int would change the
            // number silently: 3000000000 is above 2147483647 and is refused.
            auto v = value.get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return "the entry \"" + key + "\" is out of range";
            values[key] = static_cast<int>(v);
        } else if (tag == "float" && value.is_number()) {
            values[key] = static_cast<float>(value.get<double>());
        } else if (tag == "float" && value.is_null()) {
            // A float that was not finite is written as null; it reads as missing.
        } else {
            return "the entry \"" + key + "\" has the tag \"" + tag + "\"";
        }
    }
    out = std::move(values);
    return "";
}

// Makes `backup` a copy of `path` (whose text is `text`): a hard link where the file system
// allows, else a flushed copy; either way through a temporary name and a rename.
bool KeepBackup(const std::string& path, const std::string& backup, const std::string& text) {
    // The link or copy is made under a temporary name so that the old backup stays in place until
    // the rename swaps it. A hard link is enough because Save never writes into the main file: it
    // renames a new file over the name, and the backup keeps the old contents.
    std::string temp = backup + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0 && !WriteNewFile(temp, text, true).empty()) return false;
    return ::rename(temp.c_str(), backup.c_str()) == 0;
}

} // namespace

FilePreferencesStore::FilePreferencesStore(std::string path) : _path(std::move(path)) { Load(); }

void FilePreferencesStore::Load() {
    // Leftovers of a write that did not finish are never data.
    ::unlink(TempPath().c_str());
    ::unlink((BackupPath() + ".tmp").c_str());

    // On success Read has also filled _mainText, which lets the first Save with unchanged values
    // write nothing.
    Generation main = Read(_path, _values);
    if (main == Generation::Ok) {
        _loadedFrom = "main";
        _mainIsGood = true;
        return;
    }
    // With this false, the next Save writes a new main file without rotating, so the backup just
    // restored is not replaced by the bad file.
    _mainIsGood = false;
    _mainText.clear();
    Generation backup = Read(BackupPath(), _values);
    if (backup == Generation::Ok) {
        _loadedFrom = "backup";
        L().Warning("Preferences file {path} is missing or unreadable; restored the previous save from {backup}", _path,
                    BackupPath());
        return;
    }
    // Reached on a first start too, when both files are missing; that case stays silent, and the
    // warning is only for damage.
    _values.clear();
    _loadedFrom.clear();
    if (main == Generation::Damaged || backup == Generation::Damaged)
        L().Warning("Preferences file {path} and its backup are unreadable; starting with empty preferences", _path);
}

// Missing is kept apart from Damaged because there is nothing to keep aside. In every other case
// an empty damage text means the file was good.
FilePreferencesStore::Generation FilePreferencesStore::Read(const std::string& file, Values& out) {
    FileText read = ReadRegularFile(file, MaxFileBytes);
    std::string damage;
    switch (read.Status) {
    case FileRead::Missing: return Generation::Missing;
    case FileRead::Ok: damage = ParseEntries(read.Text, out); break;
    case FileRead::NotAFile: damage = "not a regular file"; break;
    case FileRead::TooLarge: damage = "larger than " + std::to_string(MaxFileBytes) + " bytes"; break;
    case FileRead::CannotOpen: damage = std::string("can't be read: ") + std::strerror(read.Error); break;
    }
    if (damage.empty()) {
        // Only the main file's text is remembered; the backup's must not be, or Save would compare
        // against a file that is not the main one.
        if (file == _path) _mainText = std::move(read.Text);
        return Generation::Ok;
    }
    // Only a file whose text could be read is offered for copying; the others can only be moved.
    if (KeepAside(file, read.Status == FileRead::Ok, damage).empty()) {
        // The next Save could overwrite the only copy of this data, so saving stops. Nothing
        // clears the reason again, so it holds for the life of this object, even if the backup
        // then loads well.
        _stopped = file + " " + damage + " and can't be kept aside; it is left as it is";
        L().Error("Saving preferences stopped: {reason}", _stopped);
    }
    return Generation::Damaged;
}

// For a caller that finds the loaded values unusable although the file parsed. It keeps the file
// the data came from and returns its new name, or an empty string if nothing was loaded or the
// file could not be kept.
std::string FilePreferencesStore::KeepAside() {
    if (_loadedFrom == "main") return KeepAside(_path, true, "refused by its reader");
    if (_loadedFrom == "backup") return KeepAside(BackupPath(), true, "refused by its reader");
    return "";
}

bool FilePreferencesStore::FallBackToBackup() {
    // Works once: after a success the source is "backup", and there is no older generation to go
    // to.
    if (_loadedFrom != "main") return false;
    // Whatever the caller could not read, the main file must not become the backup.
    _mainIsGood = false;
    _mainText.clear();
    // Read into a separate map, so when the backup is missing or damaged the current values stay
    // in use.
    Values backup;
    if (Read(BackupPath(), backup) != Generation::Ok) return false;
    _values = std::move(backup);
    _loadedFrom = "backup";
    L().Warning("Going on from the previous save {backup}", BackupPath());
    return true;
}

std::string FilePreferencesStore::AsideName(const std::string& file) const {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file + ".unreadable-" + stamp;
    // A name already taken gets -1, -2 and so on up to -999, then the result is empty. lstat is
    // used so that a link pointing nowhere still counts as taken, and only ENOENT counts as free.
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT) return aside;
    }
    return "";
}

std::string FilePreferencesStore::CopyAside(const std::string& file, const std::string& reason) {
    FileText text = ReadRegularFile(file, MaxFileBytes);
    if (text.Status != FileRead::Ok) return "";
    // The same bad file kept by an earlier start (a restart reading it once more) is kept
    // once, whatever second that start ran in.
    std::error_code ec;
    // A bare file name has an empty parent path, which can't be listed, so the current folder is
    // used instead.
    const fs::path folder = fs::path(file).parent_path();
    const std::string prefix = fs::path(file).filename().string() + ".unreadable-";
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests whether the name starts with the prefix. Links are passed
        // over, so only a real file can count as the kept copy.
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        FileText kept = ReadRegularFile(entry.path().string(), MaxFileBytes);
        if (kept.Status == FileRead::Ok && kept.Text == text.Text) return entry.path().string();
    }
    const std::string aside = AsideName(file);
    if (aside.empty()) return "";
    // A failed copy is only a warning here, since KeepAside then tries to move the file.
    if (std::string error = WriteNewFile(aside, text.Text, true); !error.empty()) {
        L().Warning("Can't copy {file} aside: {error}", file, error);
        return "";
    }
    SyncFolderOf(aside);
    L().Warning("Kept the unreadable {file} ({reason}) as {aside}", file, reason, aside);
    return aside;
}

// Copying comes first because it leaves the original where it is; moving is the fallback. An empty
// result means the file is still in place with no copy of it.
std::string FilePreferencesStore::KeepAside(const std::string& file, bool readable, const std::string& reason) {
    if (readable) {
        if (std::string aside = CopyAside(file, reason); !aside.empty()) return aside;
    }
    // What can't be copied (not a file, not readable, no room for a copy) goes aside whole,
    // as the entry it is: a link is moved, never followed.
    const std::string aside = AsideName(file);
    if (!aside.empty()) {
        if (std::string error = MoveEntry(file, aside); error.empty()) {
            // The main file has left its place, so there is nothing for the next Save to rotate
            // into the backup.
            if (file == _path) _mainIsGood = false;
            L().Warning("Moved the unreadable {file} ({reason}) aside as {aside}", file, reason, aside);
            return aside;
        } else {
            L().Warning("{error}", error);
        }
    }
    L().Error("Could not keep the unreadable {file} aside", file);
    return "";
}

bool FilePreferencesStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }
void FilePreferencesStore::DeleteKey(const std::string& key) { _values.erase(key); }
void FilePreferencesStore::DeleteAll() { _values.clear(); }

std::string FilePreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // Types are not converted: a key set with SetInt gives the fallback from GetString and
    // GetFloat, just as a missing key does.
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

int FilePreferencesStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float FilePreferencesStore::GetFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

// A key holds one value of one type, so setting it again with another setter replaces the earlier
// value and its type.
void FilePreferencesStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }
void FilePreferencesStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void FilePreferencesStore::SetFloat(const std::string& key, float value) { _values[key] = value; }

// The order protects the data: write and flush the temporary file, keep the old main file as the
// backup, rename, then flush the folder. At each step before the rename the main file is still the
// old one, so a failure or crash there loses only the new values.
void FilePreferencesStore::Save() {
    if (!_stopped.empty()) throw SavingStoppedException("Not saving preferences: " + _stopped);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const auto* s = std::get_if<std::string>(&value)) doc[key] = {{"string", *s}};
        else if (const auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
        else doc[key] = {{"float", static_cast<double>(std::get<float>(value))}};
    }
    // Invalid UTF-8 in a value is replaced rather than making the save fail.
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Rotating an unchanged main file would leave both generations the same text.
    if (_mainIsGood && text == _mainText) return;

    fs::path folder = fs::path(_path).parent_path();
    std::error_code ec;
    // An error is not checked here because opening the temporary file then fails and raises the
    // exception.
    if (!folder.empty()) fs::create_directories(folder, ec);

    const std::string temp = TempPath();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw IOException(Errno("Can't create", temp));
    // Each Cut returns without cleaning up, to leave the disk as a crash would; the next Load
    // removes the leftover temporary files.
    if (Cut(SaveStep::WriteTemp)) {
        WriteAll(fd, text.data(), text.size() / 2);
        ::close(fd);
        return;
    }
    // A nonzero injected fault is treated as the errno of a failed write and skips the real one,
    // so both take the same path below.
    int error = InjectedFileFault(FileOp::Write, temp);
    if (!error && !WriteAll(fd, text.data(), text.size())) error = errno;
    if (error) {
        std::string message = "Can't write " + temp + ": " + std::strerror(error);
        ::close(fd);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    if (Cut(SaveStep::SyncTemp)) {
        ::close(fd);
        return;
    }
    // The flush must come before the rename; otherwise a power loss could leave the main name
    // pointing at a file whose contents never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string message = Errno("Can't flush", temp);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    struct stat st {};
    // Checks the disk as well as the flag: if the main file was removed meanwhile, the existing
    // backup is left alone.
    if (_mainIsGood && ::lstat(_path.c_str(), &st) == 0) {
        if (Cut(SaveStep::KeepBackup)) {
            ::link(_path.c_str(), (BackupPath() + ".tmp").c_str());
            return;
        }
        // A backup that can't be made does not stop the save, as the new values matter more than
        // the previous generation.
        if (!KeepBackup(_path, BackupPath(), _mainText))
            L().Warning("Can't keep the previous preferences as {backup}: {error}", BackupPath(), std::strerror(errno));
    }
    if (Cut(SaveStep::Rename)) return;
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        std::string message = Errno("Can't replace", _path);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    // Updated only once the rename has succeeded. After a failed save the old text stays, so the
    // next Save sees a difference and tries again.
    _mainIsGood = true;
    _mainText = std::move(text);
    if (Cut(SaveStep::SyncFolder)) return;
    // Flushes the folder so that the rename itself survives a power loss, not just the file's
    // contents.
    SyncFolderOf(_path);
}

} // namespace platform
