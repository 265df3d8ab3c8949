#pragma once
// Base of the assets the platform loads by address (audio clips, sprites, mixers,
// data assets). Scene-object templates are plain GameObjects instead.
#include <string>

namespace platform {

class Asset {
public:
    explicit Asset(std::string name) : _name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

// A picture cut from a texture. Addresses of the form "Atlas[Icon]" select one
// sprite of an atlas; how the loader resolves them is up to its provider.
class Sprite : public Asset {
public:
    using Asset::Asset;
};

} // namespace platform
