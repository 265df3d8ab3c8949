/*
 * Gives typed, checked access to a component's settings. The constructor first compares each
 * member's name with the known list, so a misspelt one fails before any value is read. The getters
 * then share one path: an absent member yields the caller's fallback, while a present one of the
 * wrong kind ends in Fail, which throws a FormatException. A fallback therefore never hides a bad
 * value.
 */
#pragma once
// Reads one scene component's settings (a template's or a scene file's), naming the place of
// a bad value; every member must be one the component knows.
//   SceneSettingsReader r(settings, place, {"Color", "Duration"});
//   widget->_color = r.Color("Color", glm::vec4(1.0f));
#include <initializer_list>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "Base/Exceptions.h"
#include "Scene/SceneFile.h"

namespace platform::ui {

class SceneSettingsReader {
public:
    // Settings and place are kept by reference and must outlive the reader, so don't pass a
    // temporary for either. A key read by a getter has to be listed in known too, or settings that
    // contain it are rejected here.
    SceneSettingsReader(const SceneComponents::Settings& s, const std::string& place, std::initializer_list<const char*> known) : _s(s), _place(place) {
        for (auto it = s.begin(); it != s.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) throw FormatException(place + "." + it.key() + ": unknown member");
        }
    }
    bool Has(const char* key) const { return _s.contains(key); }
    float Float(const char* key, float fallback) const {
        // Asking Has first means the const lookup below only happens for a member that exists.
        if (!Has(key)) return fallback;
        if (!_s[key].is_number()) Fail(key, "expected a number");
        return _s[key].get<float>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!_s[key].is_boolean()) Fail(key, "expected true or false");
        return _s[key].get<bool>();
    }
    std::string String(const char* key, const std::string& fallback = {}) const {
        if (!Has(key)) return fallback;
        if (!_s[key].is_string()) Fail(key, "expected a text");
        return _s[key].get<std::string>();
    }
    glm::vec2 Vec2(const char* key, glm::vec2 fallback) const {
        if (!Has(key)) return fallback;
        const auto& v = _s[key];
        // The order matters: the array and its length are checked before its items are indexed, so
        // [5] fails with the message instead of reading a missing second item.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(key, "expected [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    // "#RRGGBB" or "#RRGGBBAA".
    glm::vec4 Color(const char* key, glm::vec4 fallback) const {
        if (!Has(key)) return fallback;
        // String also rejects a value that is not a text, with its own message.
        const std::string text = String(key);
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, "expected a colour #RRGGBB or #RRGGBBAA");
        glm::vec4 c{1.0f};
        // Each step of two reads one pair of digits after the '#': three pairs for a length of 7,
        // four for 9. "#FF8000" gives 255, 128 and 0, so about (1, 0.502, 0), and alpha keeps the
        // 1 set above.
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            unsigned value = 0;
            for (size_t j = 1 + i; j < 3 + i; ++j) {
                const char ch = text[j];
                int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
                if (digit < 0) Fail(key, "expected a colour #RRGGBB or #RRGGBBAA");
                value = value * 16 + static_cast<unsigned>(digit);
            }
            c[static_cast<glm::length_t>(i / 2)] = static_cast<float>(value) / 255.0f;
        }
        return c;
    }
    template <class E>
    E Enum(const char* key, E fallback, const std::map<std::string, E>& names) const {
        if (!Has(key)) return fallback;
        // Names must match a key of the map exactly, including case.
        auto it = names.find(String(key));
        if (it == names.end()) Fail(key, "unknown value '" + String(key) + "'");
        return it->second;
    }

private:
    // Being noreturn, it lets the getters use the value right after a check without an else
    // branch. For place "Hud" and key "Size" the message starts with "Hud.Size: ".
    [[noreturn]] void Fail(const char* key, const std::string& what) const { throw FormatException(_place + "." + key + ": " + what); }
    const SceneComponents::Settings& _s;
    const std::string& _place;
};

} // namespace platform::ui
