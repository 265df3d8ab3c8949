#pragma once
// The preferences store kept in one JSON file. Save replaces the file atomically
// (temporary file, flushed, renamed over, folder flushed) and keeps the previous
// generation as "<file>.bak". At start a main file that is not what this store writes
// (unreadable, an entry of another form, not a regular file, too large) falls back to the
// backup with a warning, so the last good data is never lost; such a file is first kept
// aside ("<file>.unreadable-<UTC time>": a copy, or the entry itself moved when it can't be
// copied). One that can be neither read nor kept aside stops saving to the folder.
#include <cstddef>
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
    // A larger file is not ours; it is never read into memory.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;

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
    // Raises IOException when the file can't be written; the old file stays. Raises
    // SavingStoppedException, writing nothing, once saving stopped. Values equal to the
    // main file's are not written again, so the backup keeps the generation before them.
    void Save() override;
    std::string KeepAside() override;
    bool FallBackToBackup() override;

    const std::string& Path() const { return _path; }
    std::string BackupPath() const { return _path + ".bak"; }
    std::string TempPath() const { return _path + ".tmp"; }
    // Where the data came from at start: "main", "backup" or "" (nothing readable).
    const std::string& LoadedFrom() const { return _loadedFrom; }
    // Why saving stopped, or "" while it goes on.
    const std::string& SavingStopped() const { return _stopped; }
    void SetFaultHook(FaultHook hook) { _fault = std::move(hook); }

private:
    using Value = std::variant<std::string, int, float>;
    enum class Generation { Ok, Missing, Damaged };
    void Load();
    // Reads one generation into `out` (only when it is good); a damaged one is kept aside.
    Generation Read(const std::string& file, std::map<std::string, Value>& out);
    // A copy of a readable file, else the entry moved away; "" when neither could be done.
    std::string KeepAside(const std::string& file, bool readable, const std::string& reason);
    std::string CopyAside(const std::string& file, const std::string& reason);
    std::string AsideName(const std::string& file) const;
    bool Cut(SaveStep step) const { return _fault && _fault(step); }

    std::string _path;
    std::map<std::string, Value> _values;
    std::string _loadedFrom;
    // False while the main file on disk is not good data; it must not become the backup.
    bool _mainIsGood = false;
    // The main file's text while it is good.
    std::string _mainText;
    std::string _stopped;
    FaultHook _fault;
};

} // namespace platform
