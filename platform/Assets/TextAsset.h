#pragma once
// A text file loaded by address (localization dictionaries). The address is the file's
// name without extension: a text resource name ("Localization/DefaultDictionary") or a
// bare name found anywhere below an asset root ("RemoteDictionary_English").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Asset.h"
#include "Assets/Assets.h"

namespace platform {

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), _text(std::move(text)) {}
    const std::string& text() const { return _text; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(_text.begin(), _text.end()); }

private:
    std::string _text;
};

std::shared_ptr<TextAsset> LoadTextAsset(const std::string& address);

template <>
struct AssetProviderTraits<TextAsset> {
    static constexpr bool HasDefault = true;
    static std::shared_ptr<TextAsset> Load(const std::string& address) { return LoadTextAsset(address); }
};

} // namespace platform
