#pragma once
// Localization tables: comma-separated text, one row per key, one column per
// language (header cell 0 is ignored). Tables merge: a later row or table wins.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Helpers/Format.h"

namespace Core::Client {

// Key -> text of one language.
using Localization = std::unordered_map<std::string, std::string>;

struct CSVRow {
    std::vector<std::string> Elements;
    int Line = 0;  // where the record starts, for reports
};

// Reads records from table bytes: quoted cells may hold commas, doubled quotes and
// line ends. A record that breaks the quoting rules is reported and dropped.
class CsvReader {
public:
    explicit CsvReader(const std::vector<uint8_t>& bytes) : _data(bytes) {}
    // False when no record is left.
    bool Next(CSVRow& row);

private:
    bool ReadLine(std::string& line);
    const std::vector<uint8_t>& _data;
    size_t _pos = 0;
    int _line = 1;
};

// Every record whose first cell is not empty, in order.
std::vector<CSVRow> ReadCsvRows(const std::vector<uint8_t>& bytes);

class BaseLocalizationManager {
public:
    static constexpr int EnglishColumn = 2;

    // Merges a table. Rows with fewer cells than the header are reported with their line
    // and skipped; the rest of the table is still read.
    void ReadDictionary(const std::vector<uint8_t>& bytes);
    // Merges rows given as cells; only languages that already have a table take texts.
    void ReadDictionary(const std::vector<std::vector<std::string>>& rows);

    bool HasLocalization(const std::string& language, const std::string& key) const;
    std::string GetLocalization(const std::string& language, const std::string& key,
                                bool generateWarningIfNotFound) const;
    std::string GetLocalization(const std::string& language, const std::string& key,
                                std::span<const Helpers::FormatArg> arguments) const;
    template <class... A>
    std::string GetLocalizationFormat(const std::string& language, const std::string& key, const A&... args) const {
        const Helpers::FormatArg list[] = {Helpers::FormatArg(args)..., Helpers::FormatArg(0)};
        return GetLocalization(language, key, std::span<const Helpers::FormatArg>(list, sizeof...(A)));
    }

    const std::set<std::string>& LocalizationKeys() const { return _keys; }
    // Language -> table; Languages() gives the order in which they were created.
    const std::unordered_map<std::string, Core::Client::Localization>& Localization() const { return _tables; }
    const std::vector<std::string>& Languages() const { return _languages; }
    bool LongestStringMode() const { return _longestStringMode; }
    void LongestStringMode(bool value) { _longestStringMode = value; }

private:
    const Core::Client::Localization& Table(const std::string& language) const;
    Core::Client::Localization& TableOrCreate(const std::string& language);
    const std::string* Find(const std::string& language, const std::string& key) const;

    std::unordered_map<std::string, Core::Client::Localization> _tables;
    std::vector<std::string> _languages;
    std::set<std::string> _keys;
    bool _longestStringMode = false;
};

} // namespace Core::Client
