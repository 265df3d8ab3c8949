#pragma once
// JSON text written straight to a string, without a document tree, in exactly the
// form nlohmann's dump gives (indent 2: "key": value, one member a line; indent < 0:
// compact): a save writes the same bytes either way, only faster.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Json/TypeRegistry.h"

namespace platform::json {

class TextWriter {
public:
    // indent < 0: compact.
    TextWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

    void BeginObject() { Open('{', false); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('[', true); }
    void EndArray() { Close(']'); }
    // The key of the next member of the open object.
    void Key(std::string_view key);

    void Null() { Scalar("null"); }
    void Bool(bool value) { Scalar(value ? "true" : "false"); }
    void Int(int64_t value);
    void UInt(uint64_t value);
    // A finite double as its shortest round-trip text (non-finite: null, as dump does).
    void Double(double value);
    void String(std::string_view value);
    // A value kept as a tree (members of type Json).
    void Value(const Json& value);

private:
    static constexpr size_t MaxDepth = 256;
    struct Level {
        bool Array = false;
        bool Empty = true;
    };

    void Open(char bracket, bool array);
    void Close(char bracket);
    void Scalar(std::string_view text) {
        BeforeValue();
        _out.append(text);
    }
    // The separator and line break an element of an array needs (a member's value
    // follows its key directly).
    void BeforeValue();
    // The separator and line break before the next member or element of the open level.
    void NextElement();
    void NewLine(size_t depth) {
        _out.push_back('\n');
        _out.append(depth * static_cast<size_t>(_indent), ' ');
    }
    void Escaped(std::string_view value);

    std::string& _out;
    int _indent;
    std::array<Level, MaxDepth> _levels{};
    size_t _depth = 0;
    bool _afterKey = false;
};

} // namespace platform::json
