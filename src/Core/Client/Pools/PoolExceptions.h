/*
 * Exception types for pooling errors, which can carry the exception that caused them and, for two
 * of them, the pool or manager concerned.
 */
#pragma once
#include <exception>
#include <string>

#include "Base/Exceptions.h"

namespace Core::Client {

// Only pointers to these are stored, so the pool headers can include this one without a cycle.
class IPool;
class PoolManager;

class PoolableException : public platform::Exception {
public:
    explicit PoolableException(const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), InnerException(std::move(inner)) {}
    // Null when there was no underlying error.
    std::exception_ptr InnerException;
};

class PoolException : public platform::Exception {
public:
    PoolException(const IPool* context, const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), Context(context), InnerException(std::move(inner)) {}
    // Not owned: don't follow it once the pool may be gone.
    const IPool* Context;
    std::exception_ptr InnerException;
};

class PoolManagerException : public platform::Exception {
public:
    PoolManagerException(const PoolManager* context, const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), Context(context), InnerException(std::move(inner)) {}
    const PoolManager* Context;
    std::exception_ptr InnerException;
};

} // namespace Core::Client
