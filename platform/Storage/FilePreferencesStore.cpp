#include "Storage/FilePreferencesStore.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Base/Exceptions.h"
#include "Log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const Logger& L() {
    static const Logger log = Log::ForContext("Preferences");
    return log;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The entries of a preferences file, or nullopt when it is missing or unreadable.
enum class ReadResult { Missing, Unreadable, Ok };

ReadResult ReadFile(const std::string& path, std::map<std::string, std::variant<std::string, int, float>>& out) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return ReadResult::Unreadable;
    out.clear();
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) continue;
        if (auto s = entry.find("string"); s != entry.end() && s->is_string()) {
            out[key] = s->get<std::string>();
        } else if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer()) {
            auto v = i->get<long long>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out[key] = static_cast<int>(v);
        } else if (auto f = entry.find("float"); f != entry.end() && f->is_number()) {
            out[key] = static_cast<float>(f->get<double>());
        }
    }
    return ReadResult::Ok;
}

bool SameContent(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return x && y && std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                                std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// Makes `backup` a copy of `path`: a hard link where the file system allows,
// else a flushed copy; either way through a temporary name and a rename.
bool KeepBackup(const std::string& path, const std::string& backup) {
    std::string temp = backup + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0) {
        std::error_code ec;
        fs::copy_file(path, temp, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
        int fd = ::open(temp.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return ::rename(temp.c_str(), backup.c_str()) == 0;
}

} // namespace

FilePreferencesStore::FilePreferencesStore(std::string path) : _path(std::move(path)) { Load(); }

void FilePreferencesStore::Load() {
    // Leftovers of a write that did not finish are never data.
    ::unlink(TempPath().c_str());
    ::unlink((BackupPath() + ".tmp").c_str());

    ReadResult main = ReadFile(_path, _values);
    if (main == ReadResult::Ok) {
        _loadedFrom = "main";
        _mainIsGood = true;
        return;
    }
    _mainIsGood = false;
    if (main == ReadResult::Unreadable) KeepAside(_path);
    ReadResult backup = ReadFile(BackupPath(), _values);
    if (backup == ReadResult::Unreadable) KeepAside(BackupPath());
    if (backup == ReadResult::Ok) {
        _loadedFrom = "backup";
        L().Warning("Preferences file {path} is missing or unreadable; restored the previous save from {backup}", _path,
                    BackupPath());
        return;
    }
    _values.clear();
    _loadedFrom.clear();
    if (main == ReadResult::Unreadable || backup == ReadResult::Unreadable)
        L().Warning("Preferences file {path} and its backup are unreadable; starting with empty preferences", _path);
}

std::string FilePreferencesStore::KeepAside() {
    if (_loadedFrom == "main") return KeepAside(_path);
    if (_loadedFrom == "backup") return KeepAside(BackupPath());
    return "";
}

bool FilePreferencesStore::FallBackToBackup() {
    if (_loadedFrom != "main") return false;
    // Whatever the caller could not read, the main file must not become the backup.
    _mainIsGood = false;
    std::map<std::string, Value> backup;
    ReadResult read = ReadFile(BackupPath(), backup);
    if (read == ReadResult::Unreadable) KeepAside(BackupPath());
    if (read != ReadResult::Ok) return false;
    _values = std::move(backup);
    _loadedFrom = "backup";
    L().Warning("Going on from the previous save {backup}", BackupPath());
    return true;
}

std::string FilePreferencesStore::KeepAside(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return "";
    const auto size = fs::file_size(file, ec);
    // The same bad file kept by an earlier start (a restart reading it once more) is kept
    // once, whatever second that start ran in.
    const fs::path folder = fs::path(file).parent_path();
    const std::string prefix = fs::path(file).filename().string() + ".unreadable-";
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        if (entry.file_size(ec) == size && SameContent(entry.path().string(), file)) return entry.path().string();
    }
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file + ".unreadable-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        if (!fs::copy_file(file, aside, fs::copy_options::none, ec)) break;
        int fd = ::open(aside.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        SyncFolder(fs::path(file).parent_path());
        L().Warning("Kept the unreadable {file} as {aside}", file, aside);
        return aside;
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

void FilePreferencesStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }
void FilePreferencesStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void FilePreferencesStore::SetFloat(const std::string& key, float value) { _values[key] = value; }

void FilePreferencesStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const auto* s = std::get_if<std::string>(&value)) doc[key] = {{"string", *s}};
        else if (const auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
        else doc[key] = {{"float", static_cast<double>(std::get<float>(value))}};
    }
    // Invalid UTF-8 in a value is replaced rather than making the save fail.
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    fs::path folder = fs::path(_path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);

    const std::string temp = TempPath();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw IOException(Errno("Can't create", temp));
    if (Cut(SaveStep::WriteTemp)) {
        WriteAll(fd, text.data(), text.size() / 2);
        ::close(fd);
        return;
    }
    if (!WriteAll(fd, text.data(), text.size())) {
        std::string message = Errno("Can't write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    if (Cut(SaveStep::SyncTemp)) {
        ::close(fd);
        return;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string message = Errno("Can't flush", temp);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    if (_mainIsGood && fs::exists(_path, ec)) {
        if (Cut(SaveStep::KeepBackup)) {
            ::link(_path.c_str(), (BackupPath() + ".tmp").c_str());
            return;
        }
        if (!KeepBackup(_path, BackupPath()))
            L().Warning("Can't keep the previous preferences as {backup}: {error}", BackupPath(), std::strerror(errno));
    }
    if (Cut(SaveStep::Rename)) return;
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        std::string message = Errno("Can't replace", _path);
        ::unlink(temp.c_str());
        throw IOException(message);
    }
    _mainIsGood = true;
    if (Cut(SaveStep::SyncFolder)) return;
    SyncFolder(folder);
}

} // namespace platform
