/*
 * Turns run-time type information into dotted names: the C++ ABI demangler supplies the readable
 * spelling, "::" becomes ".", and the short form drops the namespace part of that result.
 */
#include "Base/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace platform {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so std::free is the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = QualifiedTypeName(type);
    // Cut at the last '.' outside template brackets.
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (full[i] == '.' && depth == 0) cut = i;
    }
    // "A.Box<B.C>" gives "Box<B.C>", and a name without a dot comes back whole.
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

} // namespace platform
