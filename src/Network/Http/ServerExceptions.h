#pragma once
// The error kinds a game server reports; callers map server answers to them.
#include <cstdint>
#include <string>

#include "Base/Exceptions.h"

namespace Network::Http {

class AuthenticationException : public platform::Exception {
public:
    using platform::Exception::Exception;
};

class BlockedUserException : public platform::Exception {
public:
    BlockedUserException(const std::string& message, std::int64_t userId) : platform::Exception(message), UserId(userId) {}
    std::int64_t UserId;
};

class MaintenanceException : public platform::Exception {
public:
    // DateFinish: when the maintenance ends, Unix milliseconds UTC.
    MaintenanceException(const std::string& message, std::int64_t dateFinishUnixMs)
        : platform::Exception(message), DateFinish(dateFinishUnixMs) {}
    std::int64_t DateFinish;
};

class OutdatedVersionException : public platform::Exception {
public:
    OutdatedVersionException(const std::string& message, std::string version)
        : platform::Exception(message), Version(std::move(version)) {}
    std::string Version;
};

class VersionNotSupportedException : public platform::Exception {
public:
    using platform::Exception::Exception;
};

} // namespace Network::Http
