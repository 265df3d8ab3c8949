#pragma once
// The JSON type and the reader and writer entries, declared without the JSON library, for
// headers that only name them: DRAVOLT_JSON_EXTERN(T) beside a record keeps every file
// that includes it from compiling the record's reader and writer (Json.h has them).
#include <nlohmann/json_fwd.hpp>

namespace platform::json {

using Json = nlohmann::ordered_json;
class TextReader;
class TextWriter;

template <class T> void Write(const T& value, Json& out);
template <class T> void Read(const Json& in, T& value);
template <class T> void WriteText(const T& value, TextWriter& out);
template <class T> void ReadText(TextReader& in, T& value);

} // namespace platform::json

// A record whose reader pulls in many others (a whole section of a document) is
// compiled once, in a file of its own: DRAVOLT_JSON_EXTERN(T) beside the record, at
// global scope, keeps every other file from instantiating its reader and writer, and
// DRAVOLT_JSON_INSTANTIATE(T) in that one file makes them.
#define DRAVOLT_JSON_EXTERN(T)                                                              \
    extern template void platform::json::Read<T>(const platform::json::Json&, T&);         \
    extern template void platform::json::ReadText<T>(platform::json::TextReader&, T&);     \
    extern template void platform::json::Write<T>(const T&, platform::json::Json&);        \
    extern template void platform::json::WriteText<T>(const T&, platform::json::TextWriter&);
#define DRAVOLT_JSON_INSTANTIATE(T)                                                         \
    template void platform::json::Read<T>(const platform::json::Json&, T&);                \
    template void platform::json::ReadText<T>(platform::json::TextReader&, T&);            \
    template void platform::json::Write<T>(const T&, platform::json::Json&);               \
    template void platform::json::WriteText<T>(const T&, platform::json::TextWriter&);
