#pragma once
// Reading and writing records through their field lists (Reflect.h).
//  - Keys keep declaration order (ordered_json); "$type" is first where written.
//  - Null members (empty shared_ptr / optional) are not written; a null in the input
//    leaves the member as the constructor set it. Keys a record lacks are ignored.
//  - Collections in the input replace the constructor's; nothing is merged.
//  - Enumerations are numbers as values, member names as map keys.
//  - Doubles are written so that they read back to the same value; a non-finite
//    number is clamped to the largest finite value of its type, with a warning.
//  - A shared_ptr<Base> to a polymorphic Base holding another type carries
//    "$type"; the type is resolved by the current binder (JsonContext).
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <bitset>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Base/Exceptions.h"
#include "Json/JsonFwd.h"
#include "Json/Reflect.h"
#include "Json/TextReader.h"
#include "Json/TextWriter.h"
#include "Json/TypeRegistry.h"

namespace platform::json {

// Decides which concrete types polymorphic members may name, both ways.
class ITypeBinder {
public:
    virtual ~ITypeBinder() = default;
    // "$type" value split into assembly and type name -> the type to create.
    virtual const TypeInfo& BindToType(const std::string& assembly, const std::string& typeName) const = 0;
    // A concrete type -> (assembly, type name) to write.
    virtual std::pair<std::string, std::string> BindToName(const TypeInfo& type) const = 0;
};

// Admits every registered type under its registered name.
class RegistryBinder : public ITypeBinder {
public:
    const TypeInfo& BindToType(const std::string& assembly, const std::string& typeName) const override;
    std::pair<std::string, std::string> BindToName(const TypeInfo& type) const override;
};

// Settings of the read or write under way on this thread.
struct JsonContext {
    const ITypeBinder* Binder = nullptr;  // null: the registry binder
    bool TypeNames = true;                 // write and read "$type"

    static JsonContext& Current();
};

namespace detail {
// The last "$type" a read under one scope resolved, with its binder: a document's
// records of one kind follow each other, so most are bound without splitting the name
// or asking the binder again.
struct TypeNameCache {
    const ITypeBinder* Binder = nullptr;
    std::string Text;
    const TypeInfo* Type = nullptr;
};
// The innermost scope's cache on this thread (null outside any scope).
TypeNameCache*& CurrentTypeNameCache();
} // namespace detail

// Sets the current context for a scope.
class JsonContextScope {
public:
    explicit JsonContextScope(JsonContext context)
        : _saved(JsonContext::Current()), _savedCache(detail::CurrentTypeNameCache()) {
        JsonContext::Current() = context;
        detail::CurrentTypeNameCache() = &_cache;
    }
    ~JsonContextScope() {
        JsonContext::Current() = _saved;
        detail::CurrentTypeNameCache() = _savedCache;
    }
    JsonContextScope(const JsonContextScope&) = delete;
    JsonContextScope& operator=(const JsonContextScope&) = delete;

private:
    JsonContext _saved;
    detail::TypeNameCache* _savedCache;
    detail::TypeNameCache _cache;
};

// Parses text, turning parse errors into JsonException.
Json Parse(const std::string& text);
// Round-trip-exact dump (indent < 0: compact).
std::string Dump(const Json& j, int indent = 2);

template <class T> void Write(const T& value, Json& out);
template <class T> void Read(const Json& in, T& value);
// Write's text, straight to the writer (no tree): the same bytes Dump(ToJson(value)) gives.
template <class T> void WriteText(const T& value, TextWriter& out);
// Read straight from the text (no tree); refuses (TextReader::Refused or an error)
// wherever Read might do anything else. FromText is the entry that falls back.
template <class T> void ReadText(TextReader& in, T& value);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T> struct IsSet : std::false_type {};
template <class T, class C, class A> struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};


void WarnNonFinite(double value);
void WarnOutOfRange(double value);
// A double read into a float: out of float range is undefined as a cast, so it is
// clamped (with a warning) like a non-finite write.
float NarrowToFloat(double value);

// Both readers put map members in document order; a sorted map takes keys that come in
// order at its end without a search.
template <class M, class K, class V>
void InsertOrAssignLast(M& map, K&& key, V&& element) {
    if constexpr (requires { map.insert_or_assign(map.cend(), std::forward<K>(key), std::forward<V>(element)); })
        map.insert_or_assign(map.cend(), std::forward<K>(key), std::forward<V>(element));
    else
        map.insert_or_assign(std::forward<K>(key), std::forward<V>(element));
}
// The double that prints as the shortest text reading back to the same float.
double ShortestDouble(float value);
[[noreturn]] void ThrowRead(const std::string& what);
std::string SplitTypeName(const std::string& value, std::string& assembly);
const ITypeBinder& CurrentBinder();
// A "$type" value ("Full.Type.Name, Assembly") bound by the current binder.
const TypeInfo& BindTypeName(std::string_view value);

// Is a JSON value null or absent in the sense "keep the default".
inline bool IsNull(const Json& j) { return j.is_null(); }

template <class K>
K KeyFromString(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>::value) {
            for (auto& [v, n] : DravoltEnumNames(K{}))
                if (text == n) return v;
        }
        try {
            size_t used = 0;
            long long n = std::stoll(text, &used);
            if (used == text.size()) return static_cast<K>(n);
        } catch (const std::exception&) {
        }
        ThrowRead("unknown enumeration member '" + text + "'");
    } else {
        try {
            size_t used = 0;
            long long n = std::stoll(text, &used);
            if (used == text.size()) return static_cast<K>(n);
        } catch (const std::exception&) {
        }
        ThrowRead("map key '" + text + "' is not an integer");
    }
}

// An integer of T's range; a whole float is accepted, anything else is an error.
template <class T>
T ReadInteger(const Json& in) {
    using Limits = std::numeric_limits<T>;
    if (in.is_number_unsigned()) {
        auto n = in.get<uint64_t>();
        if (n <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(n);
    } else if (in.is_number_integer()) {
        auto n = in.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (n >= static_cast<int64_t>(Limits::min()) && n <= static_cast<int64_t>(Limits::max())) return static_cast<T>(n);
        } else {
            if (n >= 0 && static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(n);
        }
    } else if (in.is_number_float()) {
        double d = in.get<double>();
        if (std::floor(d) != d) ThrowRead("expected an integer");
        // 2^63 and 2^64 are exact doubles; the maximum of a 64-bit type is not.
        if (d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0) return static_cast<T>(d);
    } else {
        ThrowRead("expected an integer");
    }
    ThrowRead("value " + in.dump() + " is out of range");
}

// ReadInteger's rules on a number read from the text; anything it would refuse is refused.
template <class T>
T ReadIntegerText(const TextReader::Number& number) {
    using Limits = std::numeric_limits<T>;
    using Type = TextReader::NumberType;
    if (number.Type == Type::Unsigned) {
        if (number.Unsigned <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(number.Unsigned);
    } else if (number.Type == Type::Integer) {
        const int64_t n = number.Integer;
        if constexpr (std::is_signed_v<T>) {
            if (n >= static_cast<int64_t>(Limits::min()) && n <= static_cast<int64_t>(Limits::max())) return static_cast<T>(n);
        } else {
            if (n >= 0 && static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(n);
        }
    } else {
        const double d = number.Float;
        if (std::floor(d) == d && d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0)
            return static_cast<T>(d);
    }
    TextReader::Refuse();
}

// The fields both writers write, in order: empty pointers and optionals are left out.
template <class T, class F>
void ForEachWrittenField(const T& value, F&& write) {
    ForEachField<T>([&](const auto& field) {
        const auto& member = value.*(field.Member);
        using M = std::decay_t<decltype(member)>;
        if constexpr (IsShared<M>::value || IsOptional<M>::value) {
            if (!member) return;
        }
        write(field.Name, member);
    });
}

template <class T>
void WriteFields(const T& value, Json& out) {
    // Field names are unique: append without the ordered map's linear key search.
    auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    ForEachWrittenField(value, [&](const char* name, const auto& member) {
        Json child;
        Write(member, child);
        members.emplace_back(name, std::move(child));
    });
}

// The fields as members of the object the writer has open.
template <class T>
void WriteFieldsText(const T& value, TextWriter& out) {
    ForEachWrittenField(value, [&](const char* name, const auto& member) {
        out.Key(name);
        WriteText(member, out);
    });
}

template <class T>
void ReadFields(const Json& in, T& value) {
    // Keys usually come in field order: try the key after the last match first.
    auto hint = in.begin();
    ForEachField<T>([&](const auto& field) {
        if (field.ReadOnly) return;
        auto it = hint != in.end() && hint.key() == field.Name ? hint : in.find(field.Name);
        if (it == in.end()) return;
        hint = std::next(it);
        if (it->is_null()) return;
        try {
            Read(*it, value.*(field.Member));
        } catch (const JsonException& e) {
            throw JsonException(std::string(field.Name) + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") + e.what());
        }
    });
}

template <class T>
constexpr size_t FieldCount() {
    size_t count = std::tuple_size_v<decltype(T::JsonFields())>;
    if constexpr (HasReadOnlyFields<T>::value) count += std::tuple_size_v<decltype(T::JsonReadOnlyFields())>;
    return count;
}

// The names a record's members are read under, by field index (read-only fields are
// never read), and whether they are unique: two fields of one name both take the one
// member of the text, which only the tree reader does.
template <class T>
struct FieldTable {
    static constexpr size_t Count = FieldCount<T>();
    std::array<std::string_view, Count> Names{};
    std::array<bool, Count> Readable{};
    bool Unique = true;

    FieldTable() {
        size_t i = 0;
        ForEachField<T>([&](const auto& field) {
            Names[i] = field.Name;
            Readable[i] = !field.ReadOnly;
            ++i;
        });
        for (size_t a = 0; a < Count; ++a)
            for (size_t b = a + 1; b < Count; ++b)
                if (Readable[a] && Readable[b] && Names[a] == Names[b]) Unique = false;
    }
    static const FieldTable& Get() {
        static const FieldTable table;
        return table;
    }
    // Count when no field reads this key. Keys usually come in field order: the one
    // after the last match is tried first.
    size_t Find(std::string_view key, size_t hint) const {
        if (hint < Count && Readable[hint] && Names[hint] == key) return hint;
        for (size_t i = 0; i < Count; ++i)
            if (Readable[i] && Names[i] == key) return i;
        return Count;
    }
};

template <class T>
void ReadFieldAt(TextReader& in, T& value, size_t index) {
    size_t i = 0;
    ForEachField<T>([&](const auto& field) {
        if (i++ == index) ReadText(in, value.*(field.Member));
    });
}

// The members of the object the reader has open (`first`: none read yet). A member
// given twice, or a second "$type" where one decides the type (`typed`), is refused:
// the tree keeps the last of them only.
template <class T>
void ReadFieldsText(TextReader& in, T& value, bool first, bool typed) {
    const FieldTable<T>& table = FieldTable<T>::Get();
    if (!table.Unique) TextReader::Refuse();
    std::bitset<FieldTable<T>::Count> seen;
    size_t hint = 0;
    std::string_view key;
    while (in.NextKey(first, key)) {
        const size_t index = table.Find(key, hint);
        if (index == FieldTable<T>::Count) {
            if (typed && key == "$type") TextReader::Refuse();
            in.Skip();
            continue;
        }
        if (seen[index]) TextReader::Refuse();
        seen[index] = true;
        hint = index + 1;
        ReadFieldAt(in, value, index);
    }
}

// How both writers write a value behind a base pointer: through its registered type
// (null: an unregistered value of exactly the base type, written with the base's own
// fields), with "$type" where TypeName is not empty.
struct PolymorphicWriting {
    const TypeInfo* Info = nullptr;
    std::string TypeName;
};

template <class Base>
PolymorphicWriting PolymorphicWritingOf(const Base& object) {
    const bool exact = std::type_index(typeid(object)) == std::type_index(typeid(Base));
    PolymorphicWriting writing{TypeRegistry::Instance().FindByType(typeid(object)), std::string()};
    if constexpr (HasFields<Base>::value) {
        if (!writing.Info && exact) return writing;
    }
    if (!writing.Info) throw InvalidOperationException("Type is not registered for serialization: " + QualifiedTypeNameOf(object));
    if (JsonContext::Current().TypeNames && !exact) {
        auto [assembly, name] = CurrentBinder().BindToName(*writing.Info);
        writing.TypeName = name + ", " + assembly;
    }
    return writing;
}

template <class Base>
void WritePolymorphic(const std::shared_ptr<Base>& value, Json& out) {
    const Base& object = *value;
    const PolymorphicWriting writing = PolymorphicWritingOf(object);
    out = Json::object();
    if (!writing.Info) {
        if constexpr (HasFields<Base>::value) WriteFields(object, out);
        return;
    }
    if (!writing.TypeName.empty()) out["$type"] = writing.TypeName;
    writing.Info->Write(dynamic_cast<const void*>(&object), out);
}

template <class Base>
void WritePolymorphicText(const std::shared_ptr<Base>& value, TextWriter& out) {
    const Base& object = *value;
    const PolymorphicWriting writing = PolymorphicWritingOf(object);
    out.BeginObject();
    if (!writing.Info) {
        if constexpr (HasFields<Base>::value) WriteFieldsText(object, out);
    } else {
        if (!writing.TypeName.empty()) {
            out.Key("$type");
            out.String(writing.TypeName);
        }
        writing.Info->WriteText(dynamic_cast<const void*>(&object), out);
    }
    out.EndObject();
}

template <class Base>
void ReadPolymorphic(const Json& in, std::shared_ptr<Base>& value) {
    if (!in.is_object()) ThrowRead("expected an object");
    auto type = in.find("$type");
    const TypeInfo* info = nullptr;
    if (JsonContext::Current().TypeNames && type != in.end() && type->is_string()) {
        info = &BindTypeName(type->get_ref<const std::string&>());
    } else if constexpr (!std::is_abstract_v<Base>) {
        info = TypeRegistry::Instance().FindByType(typeid(Base));
        if constexpr (HasFields<Base>::value) {
            if (!info) {
                auto created = std::make_shared<Base>();
                ReadFields(in, *created);
                value = std::move(created);
                return;
            }
        }
    }
    if (!info)
        throw JsonException("Could not create an instance of type " + QualifiedTypeName<Base>() +
                            ". Type is an interface or abstract class and cannot be instantiated.");
    std::shared_ptr<void> created = info->Create();
    auto typed = TypeRegistry::Instance().Upcast<Base>(*info, created);
    if (!typed)
        throw JsonException("Type specified in JSON '" + info->FullName + "' is not compatible with '" +
                            QualifiedTypeName<Base>() + "'.");
    info->Read(in, created.get());
    value = std::move(typed);
}

// ReadPolymorphic from the text: the type is known only when "$type" comes first, as
// both writers put it; a "$type" further on is left to the tree.
template <class Base>
void ReadPolymorphicText(TextReader& in, std::shared_ptr<Base>& value) {
    const bool typeNames = JsonContext::Current().TypeNames;
    in.BeginObject();
    bool first = true;
    const size_t start = in.Position();
    std::string_view key;
    const TypeInfo* info = nullptr;
    if (typeNames && in.NextKey(first, key) && key == "$type" && in.Peek() == TextReader::Kind::String) {
        info = &BindTypeName(in.ReadString());
    } else {
        in.Rewind(start);
        first = true;
        if constexpr (!std::is_abstract_v<Base>) {
            info = TypeRegistry::Instance().FindByType(typeid(Base));
            if constexpr (HasFields<Base>::value) {
                if (!info) {
                    auto created = std::make_shared<Base>();
                    ReadFieldsText(in, *created, first, typeNames);
                    value = std::move(created);
                    return;
                }
            }
        }
    }
    if (!info || !info->ReadText) TextReader::Refuse();
    std::shared_ptr<void> created = info->Create();
    auto typed = TypeRegistry::Instance().Upcast<Base>(*info, created);
    if (!typed) TextReader::Refuse();
    info->ReadText(in, created.get(), first, typeNames);
    value = std::move(typed);
}

} // namespace detail

template <class T>
void Write(const T& value, Json& out) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            WarnNonFinite(static_cast<double>(value));
            out = std::isnan(value) ? T(0)
                  : value > 0      ? std::numeric_limits<T>::max()
                                   : std::numeric_limits<T>::lowest();
        } else if constexpr (std::is_same_v<T, float>) {
            out = ShortestDouble(value);
        } else {
            out = value;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) Write(*value, out); else out = nullptr;
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!value) { out = nullptr; return; }
        if constexpr (std::is_polymorphic_v<E>) WritePolymorphic(value, out);
        else Write(*value, out);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value || IsSet<T>::value) {
        out = Json::array();
        for (const auto& item : value) {
            Json child;
            Write(item, child);
            out.push_back(std::move(child));
        }
    } else if constexpr (IsMap<T>::value) {
        out = Json::object();
        for (const auto& [k, v] : value) {
            Json child;
            Write(v, child);
            out[KeyToString(k)] = std::move(child);
        }
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
    } else {
        static_assert(HasFields<T>::value, "type has no field list (DRAVOLT_FIELDS)");
        out = Json::object();
        WriteFields(value, out);
    }
}

template <class T>
void WriteText(const T& value, TextWriter& out) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteText(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) out.Int(static_cast<int64_t>(value));
        else out.UInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            WarnNonFinite(static_cast<double>(value));
            out.Double(static_cast<double>(std::isnan(value) ? T(0)
                                           : value > 0      ? std::numeric_limits<T>::max()
                                                            : std::numeric_limits<T>::lowest()));
        } else if constexpr (std::is_same_v<T, float>) {
            out.Double(ShortestDouble(value));
        } else {
            out.Double(static_cast<double>(value));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) WriteText(*value, out); else out.Null();
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!value) { out.Null(); return; }
        if constexpr (std::is_polymorphic_v<E>) WritePolymorphicText(value, out);
        else WriteText(*value, out);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value || IsSet<T>::value) {
        out.BeginArray();
        for (const auto& item : value) WriteText(item, out);
        out.EndArray();
    } else if constexpr (IsMap<T>::value) {
        out.BeginObject();
        for (const auto& [k, v] : value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(k)>, std::string>) out.Key(k);
            else out.Key(KeyToString(k));
            WriteText(v, out);
        }
        out.EndObject();
    } else if constexpr (std::is_same_v<T, Json>) {
        out.Value(value);
    } else {
        static_assert(HasFields<T>::value, "type has no field list (DRAVOLT_FIELDS)");
        out.BeginObject();
        WriteFieldsText(value, out);
        out.EndObject();
    }
}

template <class T>
void Read(const Json& in, T& value) {
    using namespace detail;
    if (in.is_null()) return;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!in.is_boolean()) ThrowRead("expected a boolean");
            value = in.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (in.is_string()) value = KeyFromString<T>(in.get<std::string>());
            else value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
        } else if constexpr (std::is_integral_v<T>) {
            value = ReadInteger<T>(in);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!in.is_number()) ThrowRead("expected a number");
            if constexpr (std::is_same_v<T, float>) {
                value = NarrowToFloat(in.get<double>());
            } else {
                value = in.get<T>();
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!in.is_string()) ThrowRead("expected a string");
            value = in.get_ref<const std::string&>();
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type inner{};
            Read(in, inner);
            value = std::move(inner);
        } else if constexpr (IsShared<T>::value) {
            using E = typename T::element_type;
            if constexpr (std::is_polymorphic_v<E>) {
                ReadPolymorphic(in, value);
            } else {
                auto created = std::make_shared<E>();
                Read(in, *created);
                value = std::move(created);
            }
        } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
            if (!in.is_array()) ThrowRead("expected an array");
            T result;
            if constexpr (IsVector<T>::value) result.reserve(in.size());
            size_t index = 0;
            for (const auto& item : in) {
                try {
                    if constexpr (IsVector<T>::value && !std::is_same_v<typename T::value_type, bool>) {
                        // In place: the element is never moved (the vector is dropped on an error).
                        Read(item, result.emplace_back());
                    } else {
                        typename T::value_type element{};
                        Read(item, element);
                        if constexpr (IsSet<T>::value) result.insert(std::move(element));
                        else result.push_back(std::move(element));
                    }
                } catch (const JsonException& e) {
                    throw JsonException("[" + std::to_string(index) + "]" +
                                        (e.what()[0] == '[' ? "" : ".") + e.what());
                }
                ++index;
            }
            value = std::move(result);
        } else if constexpr (IsArray<T>::value) {
            if (!in.is_array()) ThrowRead("expected an array");
            T result{};
            for (size_t i = 0; i < result.size() && i < in.size(); ++i) Read(in[i], result[i]);
            value = std::move(result);
        } else if constexpr (IsMap<T>::value) {
            if (!in.is_object()) ThrowRead("expected an object");
            T result;
            for (auto it = in.begin(); it != in.end(); ++it) {
                typename T::mapped_type element{};
                try {
                    Read(it.value(), element);
                } catch (const JsonException& e) {
                    throw JsonException(it.key() + (e.what()[0] == '[' ? "" : ".") + e.what());
                }
                InsertOrAssignLast(result, KeyFromString<typename T::key_type>(it.key()), std::move(element));
            }
            value = std::move(result);
        } else if constexpr (std::is_same_v<T, Json>) {
            value = in;
        } else {
            static_assert(HasFields<T>::value, "type has no field list (DRAVOLT_FIELDS)");
            if (!in.is_object()) ThrowRead("expected an object");
            ReadFields(in, value);
        }
    } catch (const nlohmann::json::exception& e) {
        ThrowRead(e.what());
    }
}

template <class T>
void ReadText(TextReader& in, T& value) {
    using namespace detail;
    if (in.TryNull()) return;
    if constexpr (std::is_same_v<T, bool>) {
        value = in.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        if (in.Peek() == TextReader::Kind::String) value = KeyFromString<T>(std::string(in.ReadString()));
        else value = static_cast<T>(ReadIntegerText<std::underlying_type_t<T>>(in.ReadNumber()));
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadIntegerText<T>(in.ReadNumber());
    } else if constexpr (std::is_floating_point_v<T>) {
        const double d = in.ReadNumber().AsDouble();
        if constexpr (std::is_same_v<T, float>) {
            value = NarrowToFloat(d);
        } else {
            static_assert(std::is_same_v<T, double>, "floating point members are float or double");
            value = d;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        value.assign(in.ReadString());
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        ReadText(in, inner);
        value = std::move(inner);
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if constexpr (std::is_polymorphic_v<E>) {
            ReadPolymorphicText(in, value);
        } else {
            auto created = std::make_shared<E>();
            ReadText(in, *created);
            value = std::move(created);
        }
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        // Into the member itself: on any refusal the whole value is read again anyway.
        in.BeginArray();
        value.clear();
        bool first = true;
        while (in.NextItem(first)) {
            if constexpr (IsVector<T>::value && !std::is_same_v<typename T::value_type, bool>) {
                ReadText(in, value.emplace_back());
            } else {
                typename T::value_type element{};
                ReadText(in, element);
                if constexpr (IsSet<T>::value) value.insert(std::move(element));
                else value.push_back(std::move(element));
            }
        }
    } else if constexpr (IsArray<T>::value) {
        in.BeginArray();
        T result{};
        bool first = true;
        for (size_t i = 0; in.NextItem(first); ++i) {
            if (i < result.size()) ReadText(in, result[i]);
            else in.Skip();
        }
        value = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        in.BeginObject();
        T result;
        bool first = true;
        std::string_view text;
        while (in.NextKey(first, text)) {
            // The key first: an escaped key's text is the reader's and the value may reuse it.
            auto key = KeyFromString<typename T::key_type>(std::string(text));
            typename T::mapped_type element{};
            ReadText(in, element);
            // A repeated key keeps its place and takes the last value, as in the tree.
            InsertOrAssignLast(result, std::move(key), std::move(element));
        }
        value = std::move(result);
    } else if constexpr (std::is_same_v<T, Json>) {
        const std::string_view text = in.Skip();
        value = Json::parse(text.begin(), text.end());
    } else {
        static_assert(HasFields<T>::value, "type has no field list (DRAVOLT_FIELDS)");
        in.BeginObject();
        ReadFieldsText(in, value, true, false);
    }
}

// Registers a concrete type under its qualified name for the given bases:
//   RegisterType<Definitions::Rewards::CurrencyRewardDef, Definitions::Rewards::IRewardDef>("Definitions");
template <class C, class... Bases>
void RegisterType(const std::string& assembly) {
    TypeInfo info;
    info.FullName = QualifiedTypeName<C>();
    info.Assembly = assembly;
    info.Type = typeid(C);
    info.Create = [] { return std::shared_ptr<void>(std::make_shared<C>()); };
    info.Read = [](const Json& in, void* object) { detail::ReadFields(in, *static_cast<C*>(object)); };
    info.ReadText = [](TextReader& in, void* object, bool first, bool typed) {
        detail::ReadFieldsText(in, *static_cast<C*>(object), first, typed);
    };
    info.Write = [](const void* object, Json& out) { detail::WriteFields(*static_cast<const C*>(object), out); };
    info.WriteText = [](const void* object, TextWriter& out) {
        detail::WriteFieldsText(*static_cast<const C*>(object), out);
    };
    info.Upcasts.emplace_back(std::type_index(typeid(C)), [](const std::shared_ptr<void>& p) { return p; });
    (info.Upcasts.emplace_back(std::type_index(typeid(Bases)),
                               [](const std::shared_ptr<void>& p) {
                                   return std::shared_ptr<void>(p, static_cast<Bases*>(static_cast<C*>(p.get())));
                               }),
     ...);
    TypeRegistry::Instance().Add(std::move(info));
}

// Whole-document helpers.
template <class T>
Json ToJson(const T& value) {
    Json j;
    Write(value, j);
    return j;
}

template <class T>
T FromJson(const Json& j) {
    T value{};
    Read(j, value);
    return value;
}

// FromJson<T>(Parse(text)) straight from the text, with no tree. Text the reader
// refuses (bad input, or a form only the tree reads alike, such as a repeated member)
// is read again through the tree: the result, and the error, are always FromJson's.
template <class T>
T FromText(const std::string& text) {
    try {
        T value{};
        TextReader in(text);
        ReadText(in, value);
        in.End();
        return value;
    } catch (...) {
    }
    return FromJson<T>(Parse(text));
}

// The text of a value without a tree (indent < 0: compact): Dump(ToJson(value), indent).
template <class T>
std::string ToText(const T& value, int indent = 2) {
    std::string text;
    TextWriter writer(text, indent);
    WriteText(value, writer);
    return text;
}

} // namespace platform::json

