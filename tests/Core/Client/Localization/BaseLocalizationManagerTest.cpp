/*
 * Checks the localization manager from raw CSV bytes up to looked-up text. The first tests feed
 * byte buffers to the CSV reader and compare the cells and start lines of the records it keeps.
 * The later ones load tables into a manager, through the byte overload or the row-list overload of
 * ReadDictionary, and query it by language and key. Tables accumulate in one manager, so the order
 * of the ReadDictionary calls decides which text a later lookup returns.
 */
#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Core/Client/Localization/BaseLocalizationManager.h"

using Core::Client::BaseLocalizationManager;

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Flattens the reader's records to their cells, so a whole parse can be compared with one nested
// list; the start lines are dropped here and checked separately.
std::vector<std::vector<std::string>> Cells(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (auto& row : Core::Client::ReadCsvRows(Bytes(text))) out.push_back(row.Elements);
    return out;
}
using Rows = std::vector<std::vector<std::string>>;
} // namespace

TEST(LocalizationCsv, RecordsWithQuotesCommasLineEndsAndComments) {
    struct Case {
        const char* Name;
        std::string Text;
        Rows Want;
    };
    // A malformed record costs only itself: in "k,\"a\"b,c\nk2,d" the b after the closing quote
    // discards the first record, and reading resumes at k2. Inside quotes CR LF becomes a single
    // LF, while outside them CR, LF and CR LF each end a record.
    const Case cases[] = {
        {"plain", "KEY,A,B\nHello,Hi,Hallo", {{"KEY", "A", "B"}, {"Hello", "Hi", "Hallo"}}},
        {"quoted with doubled quotes and a comma", "k,\"say \"\"hi\"\", now\",next",
         {{"k", "say \"hi\", now", "next"}}},
        {"quoted over CR LF", "k,\"one\r\ntwo\",x\r\nk2,y", {{"k", "one\ntwo", "x"}, {"k2", "y"}}},
        {"continuation lines kept as they are", "k,\"a\n\n\tb\"", {{"k", "a\n\n\tb"}}},
        {"comment, blank lines, TAB and CR", "# note\n\n\r\n\tk,v\rk2,v2\n", {{"k", "v"}, {"k2", "v2"}}},
        {"trailing comma is an empty cell, spaces kept", "k, v ,", {{"k", " v ", ""}}},
        {"blank key dropped", ",v\nk,w", {{"k", "w"}}},
        {"byte-order mark stays in cell 0", "\xEF\xBB\xBF#KEY,A", {{"\xEF\xBB\xBF#KEY", "A"}}},
        {"text after a closing quote drops the record", "k,\"a\"b,c\nk2,d", {{"k2", "d"}}},
        {"data ending inside quotes loses the record", "k,v\nk2,\"open", {{"k", "v"}}},
        {"quoted cell at the end of the line ends the record", "k,\"v\"\nk2,w", {{"k", "v"}, {"k2", "w"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Cells(c.Text), c.Want) << c.Name;
}

TEST(LocalizationCsv, RecordsKnowTheirStartLine) {
    auto rows = Core::Client::ReadCsvRows(Bytes("KEY,A\r\n\r\nk1,\"x\ny\"\nk2,z\rk3,w"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].Line, 3);
    EXPECT_EQ(rows[2].Line, 5);
    EXPECT_EQ(rows[3].Line, 6);
}

TEST(BaseLocalizationManager, ReadsMergesAndSkipsShortRows) {
    BaseLocalizationManager m;
    // The Short row has two cells under a header of three, so it is left out for LangA as well,
    // although that cell is filled.
    m.ReadDictionary(Bytes("KEY,LangA,LangB\nHello,Hi,Hallo\nShort,only\nBye,Bye,Tschuess\n"));
    EXPECT_EQ(m.Languages(), (std::vector<std::string>{"LangA", "LangB"}));
    EXPECT_EQ(m.GetLocalization("LangA", "Hello", false), "Hi");
    EXPECT_EQ(m.GetLocalization("LangB", "Hello", false), "Hallo");
    // The short row is skipped and the rows after it are still read.
    EXPECT_FALSE(m.HasLocalization("LangA", "Short"));
    EXPECT_EQ(m.GetLocalization("LangB", "Bye", false), "Tschuess");
    EXPECT_EQ(m.LocalizationKeys(), (std::set<std::string>{"Bye", "Hello"}));
    EXPECT_FALSE(m.HasLocalization("LangA", "KEY"));

    // A second table replaces the key only in the languages of its header.
    m.ReadDictionary(Bytes("ID,LangB,LangC\nHello,Servus,Ciao\n"));
    // LangB and LangC are the only languages in the second header, so LangA keeps its "Hi". The
    // first header cell may be KEY or ID.
    EXPECT_EQ(m.GetLocalization("LangA", "Hello", false), "Hi");
    EXPECT_EQ(m.GetLocalization("LangB", "Hello", false), "Servus");
    EXPECT_EQ(m.GetLocalization("LangC", "Hello", false), "Ciao");
    EXPECT_EQ(m.Languages().back(), "LangC");

    // An unknown language raises, whereas an unknown key in a known language just gives false.
    EXPECT_THROW(m.HasLocalization("LangZ", "Hello"), platform::KeyNotFoundException);
    // Comments are dropped before the header is looked for, so this text has no header row at all.
    EXPECT_THROW(m.ReadDictionary(Bytes("# only a comment\n")), platform::ArgumentOutOfRangeException);
}

TEST(BaseLocalizationManager, LookupsFallBackAndFormatSafely) {
    BaseLocalizationManager m;
    m.ReadDictionary(Bytes("KEY,A,B\ncount,\"{0} of {1:00}\",x\nbad,\"{0} and {3}\",y\nlen,four,sevenxx\neq,abcd,efgh\n"));
    EXPECT_EQ(m.GetLocalization("A", "missing", true), "missing");
    // The format part 00 pads to two digits, so 7 becomes 07.
    EXPECT_EQ(m.GetLocalizationFormat("A", "count", 3, 7), "3 of 07");
    EXPECT_EQ(m.GetLocalizationFormat("A", "missing {0}", 3), "missing {0}");  // key returned unformatted
    EXPECT_EQ(m.GetLocalizationFormat("A", "bad", 1), "1 and {3}");          // never reads past the arguments
    m.LongestStringMode(true);
    // In this mode the longest text among the languages wins: "sevenxx" (7) beats "four" (4) even
    // for language A. On a tie, as with abcd and efgh, the earlier column is returned. The
    // language is not checked, so "nobody" does not raise.
    EXPECT_EQ(m.GetLocalization("A", "len", false), "sevenxx");
    EXPECT_EQ(m.GetLocalization("B", "eq", false), "abcd");
    EXPECT_EQ(m.GetLocalization("nobody", "len", false), "sevenxx");
}

TEST(BaseLocalizationManager, RowListReaderFillsEmptyCellsFromTheEnglishColumn) {
    BaseLocalizationManager m;
    // A header without records is accepted, unlike text with no header.
    m.ReadDictionary(Bytes("KEY,De,En\n"));
    m.ReadDictionary(Rows{{"# comment"}, {"KEY", "De", "En"}, {"Hello", "", "Hello!"}, {"Yes", "Ja", "Yes"}});
    EXPECT_EQ(m.GetLocalization("De", "Hello", false), "Hello!");
    EXPECT_EQ(m.GetLocalization("De", "Yes", false), "Ja");
    // The table has no En column, and that raises even though the De cell is filled.
    EXPECT_THROW(m.ReadDictionary(Rows{{"KEY", "De"}, {"k", "v"}}), platform::KeyNotFoundException);
}
