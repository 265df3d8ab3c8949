/*
 * Parses comma-separated tables and merges them into one key-to-text map per language, from which
 * texts are then looked up. Bytes go through CsvReader to rows, and the header row decides which
 * column feeds which language; the second ReadDictionary takes ready-made cells and fills only
 * languages that an earlier byte table created. Lookups go through Find, which reads either the
 * requested language or, in longest-string mode, all of them. A key without text comes back as the
 * key itself, while an unknown language throws outside longest-string mode.
 */
#include "Core/Client/Localization/BaseLocalizationManager.h"

#include <algorithm>
#include <map>

#include "Base/Exceptions.h"
#include "Log/Log.h"

namespace Core::Client {

namespace {
const platform::Logger& Logger() {
    static const platform::Logger log = platform::Log::ForContext("BaseLocalizationManager");
    return log;
}

// Counts UTF-16 units from UTF-8 lead bytes; continuation bytes add nothing. A lead byte from 0xF0
// up starts a character that needs a surrogate pair, so "é" (two bytes) counts 1 and an emoji of
// four bytes counts 2.
size_t Utf16Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}
} // namespace

// Takes the text up to LF, CR or CRLF and steps past the ending, counting CRLF as one line. An
// empty line still returns true; false means the data is used up.
bool CsvReader::ReadLine(std::string& line) {
    if (_pos >= _data.size()) return false;
    size_t start = _pos;
    while (_pos < _data.size() && _data[_pos] != '\n' && _data[_pos] != '\r') ++_pos;
    line.assign(reinterpret_cast<const char*>(_data.data()) + start, _pos - start);
    if (_pos < _data.size()) {
        if (_data[_pos] == '\r' && _pos + 1 < _data.size() && _data[_pos + 1] == '\n') ++_pos;
        ++_pos;
        ++_line;
    }
    return true;
}

bool CsvReader::Next(CSVRow& row) {
    for (;;) {
        // Control bytes before a record vanish: blank lines, TABs, stray CRs.
        while (_pos < _data.size() && _data[_pos] < 0x20) {
            // Counts an LF or a lone CR. The CR of a CRLF is passed over here because its LF is
            // counted next.
            if (_data[_pos] == '\n' || (_data[_pos] == '\r' && (_pos + 1 >= _data.size() || _data[_pos + 1] != '\n')))
                ++_line;
            ++_pos;
        }
        std::string line;
        const int startLine = _line;
        if (!ReadLine(line)) return false;
        row.Elements.clear();
        row.Line = startLine;
        // The line can't be empty: the loop above stopped at a byte of 0x20 or more. A comment
        // line gives one empty cell, which ReadCsvRows filters out.
        if (line[0] == '#') {
            row.Elements.emplace_back();
            return true;
        }
        bool malformed = false;
        size_t i = 0;
        for (;;) {
            if (i < line.size() && line[i] == '"') {
                // Quoted cell: may run over line ends.
                std::string text;
                size_t j = i + 1;
                bool closed = false;
                while (!closed) {
                    if (j >= line.size()) {
                        std::string more;
                        if (!ReadLine(more)) {
                            Logger().Warning("Localization table ends inside a quoted cell of the record at line {line}",
                                             startLine);
                            return false;
                        }
                        // Whatever ended the line in the table, the cell gets a single LF, and the
                        // scan goes on at the start of the next line.
                        text += '\n';
                        line = std::move(more);
                        j = 0;
                        continue;
                    }
                    if (line[j] == '"') {
                        // Two quotes in a row stand for one, so "a""b" in the table reads as a"b;
                        // a single quote closes the cell.
                        if (j + 1 < line.size() && line[j + 1] == '"') {
                            text += '"';
                            j += 2;
                        } else {
                            closed = true;
                            ++j;
                        }
                    } else {
                        text += line[j++];
                    }
                }
                row.Elements.push_back(std::move(text));
                if (j >= line.size()) break;
                if (line[j] != ',') {
                    malformed = true;
                    break;
                }
                i = j + 1;
            } else {
                size_t comma = line.find(',', i);
                // After a trailing comma i equals the line length, and substr then gives an empty
                // last cell: "k," has the two cells "k" and "".
                if (comma == std::string::npos) {
                    row.Elements.push_back(line.substr(i));
                    break;
                }
                row.Elements.push_back(line.substr(i, comma - i));
                i = comma + 1;
            }
        }
        if (!malformed) return true;
        Logger().Warning("Localization record at line {line} has text after a closing quote: skipped", startLine);
    }
}

std::vector<CSVRow> ReadCsvRows(const std::vector<uint8_t>& bytes) {
    std::vector<CSVRow> rows;
    CsvReader reader(bytes);
    CSVRow row;
    while (reader.Next(row))
        if (!row.Elements.empty() && !row.Elements[0].empty()) rows.push_back(row);
    return rows;
}

// The only place that adds a language, so _languages and _tables hold the same names. Find relies
// on that when it calls at() for each language.
Localization& BaseLocalizationManager::TableOrCreate(const std::string& language) {
    auto it = _tables.find(language);
    if (it != _tables.end()) return it->second;
    _languages.push_back(language);
    return _tables[language];
}

void BaseLocalizationManager::ReadDictionary(const std::vector<uint8_t>& bytes) {
    std::vector<CSVRow> rows = ReadCsvRows(bytes);
    if (rows.empty()) throw platform::ArgumentOutOfRangeException("Localization table has no header row");
    const CSVRow& header = rows[0];
    // A name repeated in the header takes its later column.
    std::vector<std::pair<std::string, size_t>> columns;
    for (size_t c = 1; c < header.Elements.size(); ++c) {
        const std::string& language = header.Elements[c];
        auto same = std::find_if(columns.begin(), columns.end(), [&](const auto& p) { return p.first == language; });
        if (same != columns.end()) same->second = c;
        else columns.emplace_back(language, c);
        TableOrCreate(language);
    }
    // The highest column in use plus one. For the header "key,en,de" the columns are 1 and 2, so a
    // row needs 3 cells; extra cells are ignored.
    size_t needed = 0;
    for (auto& [language, column] : columns) needed = std::max(needed, column + 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        const CSVRow& row = rows[r];
        if (row.Elements.size() < needed) {
            Logger().Warning("Localization row at line {line} has {cells} cells where the header has {columns}: skipped",
                             row.Line, row.Elements.size(), needed);
            continue;
        }
        const std::string& key = row.Elements[0];
        for (auto& [language, column] : columns) _tables[language][key] = row.Elements[column];
        _keys.insert(key);
    }
}

// Leading rows that start with "#" are passed over and the next row is the header. It must name
// every language that already has a table, or the first non-empty row below it throws.
void BaseLocalizationManager::ReadDictionary(const std::vector<std::vector<std::string>>& rows) {
    size_t r = 0;
    while (r < rows.size() && !rows[r].empty() && rows[r][0].starts_with("#")) ++r;
    if (r >= rows.size()) return;
    std::map<std::string, size_t> columns;
    for (size_t c = 1; c < rows[r].size(); ++c) columns[rows[r][c]] = c;
    for (++r; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        const std::string& key = row[0];
        for (const std::string& language : _languages) {
            auto col = columns.find(language);
            if (col == columns.end()) throw platform::KeyNotFoundException("The given key '" + language + "' was not present in the dictionary.");
            std::string text = col->second < row.size() ? row[col->second] : std::string();
            // A missing or empty text falls back to the cell at EnglishColumn, index 2 whatever
            // the header says. With the row {"k", "", "Hi"}, a language in column 1 gets "Hi".
            if (text.empty() && static_cast<size_t>(EnglishColumn) < row.size()) text = row[EnglishColumn];
            _tables[language][key] = text;
        }
        _keys.insert(key);
    }
}

const Localization& BaseLocalizationManager::Table(const std::string& language) const {
    auto it = _tables.find(language);
    if (it == _tables.end()) throw platform::KeyNotFoundException("The given key '" + language + "' was not present in the dictionary.");
    return it->second;
}

// Returns a pointer into a table, or null when the key has no text. Longest-string mode ignores
// the language argument, so an unknown one doesn't throw there.
const std::string* BaseLocalizationManager::Find(const std::string& language, const std::string& key) const {
    if (!_longestStringMode) {
        const Core::Client::Localization& table = Table(language);
        auto it = table.find(key);
        return it == table.end() ? nullptr : &it->second;
    }
    const std::string* best = nullptr;
    size_t bestLength = 0;
    for (const std::string& name : _languages) {
        const Core::Client::Localization& table = _tables.at(name);
        auto it = table.find(key);
        if (it == table.end()) continue;
        size_t length = Utf16Length(it->second);
        // Strictly longer wins, so on a tie the language created first keeps its place. The test
        // on best lets an empty text count as found.
        if (!best || length > bestLength) {
            best = &it->second;
            bestLength = length;
        }
    }
    return best;
}

// Looks in the named language even in longest-string mode.
bool BaseLocalizationManager::HasLocalization(const std::string& language, const std::string& key) const {
    return Table(language).count(key) > 0;
}

std::string BaseLocalizationManager::GetLocalization(const std::string& language, const std::string& key,
                                                     bool generateWarningIfNotFound) const {
    if (const std::string* text = Find(language, key)) return *text;
    if (generateWarningIfNotFound) Logger().Warning("Key {key} not found", key);
    return key;
}

std::string BaseLocalizationManager::GetLocalization(const std::string& language, const std::string& key,
                                                     std::span<const Helpers::FormatArg> arguments) const {
    const std::string* text = Find(language, key);
    if (!text) {
        Logger().Warning("Key {key} not found", key);
        // The bare key is returned without formatting, so braces in it are left as they are.
        return key;
    }
    return Helpers::FormatArgs(*text, arguments);
}

} // namespace Core::Client
