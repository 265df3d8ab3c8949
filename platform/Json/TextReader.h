#pragma once
// JSON text read in place, value by value, without a document tree: the records'
// readers pull what they expect (Json.h, ReadText). It accepts exactly what nlohmann's
// parser accepts and reads the same values (numbers as nlohmann classifies them, strings
// decoded and checked the same way); anything else stops the read with
// TextReader::Refused, and the caller reads the text through the tree instead, whose
// error is the one reported.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::json {

class TextReader {
public:
    // Thrown for any text the reader will not take; carries no message on purpose.
    struct Refused {};

    enum class Kind { Null, Bool, Number, String, Array, Object };

    // As nlohmann classifies a number: no fraction or exponent and in range of a 64-bit
    // integer: Unsigned when positive, Integer when negative; otherwise Float.
    enum class NumberType { Unsigned, Integer, Float };
    struct Number {
        NumberType Type = NumberType::Unsigned;
        uint64_t Unsigned = 0;
        int64_t Integer = 0;
        double Float = 0;
        double AsDouble() const {
            return Type == NumberType::Unsigned  ? static_cast<double>(Unsigned)
                   : Type == NumberType::Integer ? static_cast<double>(Integer)
                                           : Float;
        }
    };

    // A byte-order mark at the very start is skipped, as nlohmann does.
    explicit TextReader(std::string_view text);

    // The kind of the next value (refused when none can start here).
    Kind Peek();
    // Consumes a null if one is next.
    bool TryNull();
    bool ReadBool();
    Number ReadNumber();
    // The decoded string; valid until the next string is read.
    std::string_view ReadString();

    // Objects: BeginObject, then NextKey until it returns false (it consumes the '}').
    // `first` is true for the object's first call and kept by the caller per level.
    void BeginObject() { Expect('{'); }
    bool NextKey(bool& first, std::string_view& key);
    void BeginArray() { Expect('['); }
    bool NextItem(bool& first);

    // Any value, checked as strictly as the rest; its text as written.
    std::string_view Skip();
    // Only white space may follow the root value.
    void End();

    size_t Position() const { return _at; }
    void Rewind(size_t position) { _at = position; }

    [[noreturn]] static void Refuse();

private:
    void SkipSpace() {
        while (_at < _size && (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t'))
            ++_at;
    }
    void Expect(char c) {
        SkipSpace();
        if (_at >= _size || _text[_at] != c) Refuse();
        ++_at;
    }
    // Past the separator before the next member or item; false (and past `close`) at the end.
    bool NextEntry(bool& first, char close);
    void Literal(std::string_view word);
    // Scans the number at _at; the text of it.
    std::string_view ScanNumber();
    // Scans the string whose quote is at _at: in place, or decoded into _scratch when escaped.
    std::string_view ScanString();
    void Utf8Sequence();
    uint32_t HexQuad();

    const char* _text;
    size_t _size;
    size_t _at = 0;
    std::string _scratch;
    std::string _levels;  // open brackets while skipping
};

} // namespace platform::json
