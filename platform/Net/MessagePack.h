#pragma once
// MessagePack, the published binary format, for JSON-shaped values (msgpack-c packs and
// unpacks; records go through their field lists as JSON first). The options follow the
// serializer the client is set up with (start-up asks for LZ4 block compression in its
// array form, for payloads of 64 bytes or more, and the untrusted-data limits).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Json/Json.h"

namespace platform::net {

enum class MessagePackCompression { None, Lz4BlockArray };
enum class MessagePackSecurity { TrustedData, UntrustedData };

struct MessagePackOptions {
    MessagePackCompression Compression = MessagePackCompression::None;
    // Every read checks that lengths fit the bytes and nesting stays within the
    // decoder's depth; untrusted data also bounds what a compressed reply may expand to.
    MessagePackSecurity Security = MessagePackSecurity::TrustedData;
    int MaximumDepth = 32;
    std::size_t MaximumUncompressedBytes() const {
        return Security == MessagePackSecurity::UntrustedData ? std::size_t{64} << 20 : std::size_t{1} << 30;
    }

    static MessagePackOptions& Default();
};

// The ext type codes of the compressed form.
constexpr std::int8_t Lz4BlockArrayExtCode = 98;
constexpr std::size_t Lz4CompressionMinLength = 64;
constexpr std::size_t Lz4BlockSize = 1u << 20;

std::vector<std::uint8_t> ToMessagePack(const json::Json& value,
                                        const MessagePackOptions& options = MessagePackOptions::Default());
// Raises FormatException for bytes that are not one complete value within the limits.
json::Json FromMessagePack(std::span<const std::uint8_t> bytes,
                           const MessagePackOptions& options = MessagePackOptions::Default());

} // namespace platform::net
