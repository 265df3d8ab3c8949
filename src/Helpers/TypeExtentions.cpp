/*
 * Shortens type names for people and builds names qualified by assembly. Readable is the core: it
 * strips namespaces, maps built-in types to keywords and calls itself for template arguments,
 * whether the name came from type_info or from text. The assembly form and the search for
 * implementing types consult the JSON type registry instead, so their results depend on what has
 * been registered by the time of the call.
 */
#include "Helpers/TypeExtentions.h"

#include <map>
#include <set>
#include <typeindex>
#include <vector>

#include "Base/TypeName.h"
#include "Json/TypeRegistry.h"

namespace Helpers {

namespace {

// Short type name -> keyword.
const std::map<std::string, std::string, std::less<>> _valueTypeNameToKeywordMap = {
    {"String", "string"}, {"Boolean", "bool"},  {"Byte", "byte"},     {"Char", "char"},   {"Decimal", "decimal"},
    {"Double", "double"}, {"Single", "float"},  {"Int32", "int"},     {"SByte", "sbyte"}, {"UInt32", "uint"},
    {"UInt64", "ulong"},  {"UInt16", "ushort"}, {"Int16", "short"},   {"Int64", "long"},
};

// How the compiler spells the built-in types (64-bit Linux), as the names above.
const std::map<std::string, std::string, std::less<>> _builtinToValueTypeName = {
    {"bool", "Boolean"},          {"unsigned char", "Byte"},       {"char", "Char"},
    {"double", "Double"},         {"float", "Single"},             {"int", "Int32"},
    {"signed char", "SByte"},     {"unsigned int", "UInt32"},      {"unsigned long", "UInt64"},
    {"unsigned long long", "UInt64"}, {"unsigned short", "UInt16"}, {"short", "Int16"},
    {"long", "Int64"},            {"long long", "Int64"},
};

// Template arguments that only restate a default.
const std::set<std::string, std::less<>> _defaultArguments = {"allocator", "char_traits", "less", "hash",
                                                               "equal_to", "default_delete"};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The part after the last namespace separator ("." or "::").
std::string_view ShortName(std::string_view qualified) {
    // The argument is a set of characters, so either separator matches and "::" needs no separate
    // case.
    size_t dot = qualified.find_last_of(".:");
    return dot == std::string_view::npos ? qualified : qualified.substr(dot + 1);
}

std::string Keyword(std::string_view shortName) {
    std::string_view name = shortName;
    // Two lookups let both spellings meet: "unsigned long" becomes "UInt64" and then "ulong",
    // while "Int32" from text matches only the second map. An unknown name passes through
    // unchanged.
    if (auto b = _builtinToValueTypeName.find(name); b != _builtinToValueTypeName.end()) name = b->second;
    auto k = _valueTypeNameToKeywordMap.find(name);
    return std::string(k != _valueTypeNameToKeywordMap.end() ? std::string_view(k->second) : name);
}

// Splits "A, B<C, D>, E" at the commas outside brackets.
std::vector<std::string_view> SplitArguments(std::string_view s) {
    std::vector<std::string_view> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Parentheses count as well, so the commas of a function type's parameters do not split
        // it.
        if (s[i] == '<' || s[i] == '(') ++depth;
        else if (s[i] == '>' || s[i] == ')') --depth;
        else if (s[i] == ',' && depth == 0) {
            out.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last argument has no comma after it; empty input therefore gives one empty entry.
    out.push_back(Trim(s.substr(start)));
    return out;
}

// For "std::vector<int, std::allocator<int>>" the head is "vector", the first argument reads "int"
// and the second is dropped as a default, giving "vector<int>".
std::string Readable(std::string_view name) {
    name = Trim(name);
    size_t open = name.find('<');
    if (open == std::string_view::npos) return Keyword(ShortName(name));
    // The matching '>' and whatever follows it (" const", "*").
    int depth = 0;
    // If no bracket closes the list, everything up to the end counts as arguments and the tail
    // stays empty.
    size_t close = name.size();
    for (size_t i = open; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>' && --depth == 0) {
            close = i;
            break;
        }
    }
    std::string_view head = ShortName(Trim(name.substr(0, open)));
    std::vector<std::string_view> args = SplitArguments(name.substr(open + 1, close - open - 1));
    std::string tail(close < name.size() ? Trim(name.substr(close + 1)) : std::string_view());
    if (head == "basic_string" && !args.empty() && args[0] == "char") return "string" + tail;
    std::string out(head);
    out += '<';
    bool first = true;
    for (std::string_view arg : args) {
        // The argument is cut at its own '<' before shortening; otherwise the last separator could
        // lie inside the brackets, and "std::less<std::string>" would shorten to "string>".
        std::string_view argHead = ShortName(Trim(arg.substr(0, arg.find('<'))));
        if (_defaultArguments.contains(argHead)) continue;
        if (!first) out += ", ";
        out += Readable(arg);
        first = false;
    }
    out += '>';
    return out + tail;
}

} // namespace

std::string TypeExtentions::ReadableName(const std::type_info& type) {
    return Readable(platform::QualifiedTypeName(type));
}

std::string TypeExtentions::ReadableName(std::string_view typeName) { return Readable(typeName); }

std::string TypeExtentions::TypeAndAssemblyName(const std::type_info& type) {
    // A registered type uses its recorded name and assembly; the rest fall back to the name's
    // text.
    if (const auto* info = platform::json::TypeRegistry::Instance().FindByType(std::type_index(type)))
        return info->FullName + ", " + info->Assembly;
    std::string full = platform::QualifiedTypeName(type);
    size_t dot = full.find('.');
    size_t open = full.find('<');
    // A dot after '<' belongs to an argument, not to the type's own namespace. "Game.Ui.Panel"
    // gets ", Game" appended, while "vector<Game.Item>" is returned as it is.
    if (dot == std::string::npos || (open != std::string::npos && open < dot)) return full;
    return full + ", " + full.substr(0, dot);
}

std::vector<const platform::json::TypeInfo*> TypeExtentions::GetClassesImplementedAnInterface(const std::type_info& type) {
    return platform::json::TypeRegistry::Instance().AssignableTo(std::type_index(type));
}

} // namespace Helpers
