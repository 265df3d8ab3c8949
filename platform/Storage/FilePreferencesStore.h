#pragma once
// The preferences store kept in one JSON file. Save replaces the file atomically
// (temporary file, flushed, renamed over, folder flushed) and keeps the previous
// generation as "<file>.bak". At start an unreadable main file falls back to the
// backup with a warning, so the last good data is never lost; a file that cannot be
// read is first copied aside ("<file>.unreadable-<UTC time>"), as it will be replaced.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "Storage/IPreferencesStore.h"

namespace platform {

class FilePreferencesStore : public IPreferencesStore {
public:
    // The steps of one Save, in order; a fault hook may cut the write short at each.
    enum class SaveStep { WriteTemp, SyncTemp, KeepBackup, Rename, SyncFolder };
    // Returning true stops Save at that step as a crash would (tests only). At
    // WriteTemp the temporary file is left half written.
    using FaultHook = std::function<bool(SaveStep)>;

    explicit FilePreferencesStore(std::string path);

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    // Raises IOException when the file can't be written; the old file stays.
    void Save() override;
    std::string KeepAside() override;
    bool FallBackToBackup() override;

    const std::string& Path() const { return _path; }
    std::string BackupPath() const { return _path + ".bak"; }
    std::string TempPath() const { return _path + ".tmp"; }
    // Where the data came from at start: "main", "backup" or "" (nothing readable).
    const std::string& LoadedFrom() const { return _loadedFrom; }
    void SetFaultHook(FaultHook hook) { _fault = std::move(hook); }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    std::string KeepAside(const std::string& file);
    bool Cut(SaveStep step) const { return _fault && _fault(step); }

    std::string _path;
    std::map<std::string, Value> _values;
    std::string _loadedFrom;
    // False while the main file on disk is not good data; it must not become the backup.
    bool _mainIsGood = false;
    FaultHook _fault;
};

} // namespace platform
