/*
 * Gives a test its own directory for the lifetime of one object; declare it before the objects
 * that use it, so that it is destroyed after them.
 */
#pragma once
#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed at the end.
class SdkTestFolder {
public:
    SdkTestFolder() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("dravolt_sdk_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~SdkTestFolder() {
        // With an error code a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string Path() const { return _path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};
