#pragma once
// A preferences store of text values in memory that counts its saves; numbers read
// as their fallback and are not kept.
#include <map>
#include <string>

#include "Storage/IPreferencesStore.h"

class MemoryPreferencesStore : public platform::IPreferencesStore {
public:
    bool HasKey(const std::string& key) const override { return Values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { Values.erase(key); }
    void DeleteAll() override { Values.clear(); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = Values.find(key);
        return it == Values.end() ? fallback : it->second;
    }
    int GetInt(const std::string&, int fallback) const override { return fallback; }
    float GetFloat(const std::string&, float fallback) const override { return fallback; }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    void Save() override { ++Saves; }

    std::map<std::string, std::string> Values;
    int Saves = 0;
};
