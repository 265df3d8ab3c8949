/*
 * Converts JSON values to MessagePack bytes and back, with an optional form compressed in LZ4
 * blocks. Writing packs the value into a Buffer and, when compression is on and the result is long
 * enough, cuts it into blocks behind a header of their lengths. Reading recognises that form by
 * its first bytes, restores the blocks into one run and decodes it like plain input. Unpack runs
 * the Scanner over the bytes before msgpack-c decodes them, and input refused by these checks ends
 * in the FormatException thrown by Bad.
 */
#include "Net/MessagePack.h"

#include <lz4.h>
#include <msgpack.h>

#include <cstring>
#include <string>

#include "App/ProcessResets.h"
#include "Base/Exceptions.h"

namespace platform::net {

namespace {

using json::Json;

[[noreturn]] void Bad(const std::string& why) { throw FormatException("Unreadable MessagePack: " + why); }

// Owns the growing output of one packer. Packer keeps a pointer to Data, so a copy would write
// into the other object's buffer and free the same memory twice; hence no copying.
struct Buffer {
    msgpack_sbuffer Data;
    msgpack_packer Packer;
    Buffer() {
        msgpack_sbuffer_init(&Data);
        msgpack_packer_init(&Packer, &Data, msgpack_sbuffer_write);
    }
    ~Buffer() { msgpack_sbuffer_destroy(&Data); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    std::vector<std::uint8_t> Bytes() const {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(Data.data);
        return std::vector<std::uint8_t>(begin, begin + Data.size);
    }
};

// Walks the value recursively and writes each header before its contents, as the format demands.
// The packer picks the shortest integer form itself, so 5 takes one byte even through the 64-bit
// call.
void Pack(msgpack_packer* pk, const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: msgpack_pack_nil(pk); break;
    case Json::value_t::boolean: value.get<bool>() ? msgpack_pack_true(pk) : msgpack_pack_false(pk); break;
    case Json::value_t::number_integer: msgpack_pack_int64(pk, value.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: msgpack_pack_uint64(pk, value.get<std::uint64_t>()); break;
    case Json::value_t::number_float: msgpack_pack_double(pk, value.get<double>()); break;
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        msgpack_pack_str(pk, s.size());
        msgpack_pack_str_body(pk, s.data(), s.size());
        break;
    }
    case Json::value_t::binary: {
        const auto& b = value.get_binary();
        // The subtype becomes the signed ext type: 200 is written as -56, and ToJson casts it back
        // to 200. Binary without a subtype uses the plain bin form.
        if (b.has_subtype()) {
            msgpack_pack_ext(pk, b.size(), static_cast<std::int8_t>(b.subtype()));
            msgpack_pack_ext_body(pk, b.data(), b.size());
        } else {
            msgpack_pack_bin(pk, b.size());
            msgpack_pack_bin_body(pk, b.data(), b.size());
        }
        break;
    }
    case Json::value_t::array:
        msgpack_pack_array(pk, value.size());
        for (const auto& item : value) Pack(pk, item);
        break;
    case Json::value_t::object:
        // The header counts pairs, and key and value then follow each other directly.
        msgpack_pack_map(pk, value.size());
        for (auto it = value.begin(); it != value.end(); ++it) {
            msgpack_pack_str(pk, it.key().size());
            msgpack_pack_str_body(pk, it.key().data(), it.key().size());
            Pack(pk, it.value());
        }
        break;
    }
}

// Checks the structure before msgpack-c sees it: every length fits in what is left
// and nesting stays within the limit. Returns the end of the value.
class Scanner {
public:
    Scanner(const std::uint8_t* begin, const std::uint8_t* end, int maxDepth) : _p(begin), _end(end), _maxDepth(maxDepth) {}
    const std::uint8_t* position() const { return _p; }

    // Steps over one whole value, children included, judging by its first byte. Depth starts at 0
    // and may equal the limit. For example 0x93 announces three items, 0x82 two pairs and so four
    // items, and 0xa5 a string of five bytes.
    void Value(int depth) {
        if (depth > _maxDepth) Bad("nested deeper than " + std::to_string(_maxDepth));
        std::uint8_t b = Byte();
        // Small integers are complete in this one byte.
        if (b <= 0x7f || b >= 0xe0) return;
        if (b >= 0x80 && b <= 0x8f) return Items(2ull * (b & 0x0f), depth);
        if (b >= 0x90 && b <= 0x9f) return Items(b & 0x0f, depth);
        if (b >= 0xa0 && b <= 0xbf) return Skip(b & 0x1f);
        switch (b) {
        case 0xc0:
        case 0xc2:
        case 0xc3: return;
        case 0xc4: return Skip(Length(1));
        case 0xc5: return Skip(Length(2));
        case 0xc6: return Skip(Length(4));
        // The extra byte is the ext type, which the stored length does not count.
        case 0xc7: return Skip(Length(1) + 1);
        case 0xc8: return Skip(Length(2) + 1);
        case 0xc9: return Skip(Length(4) + 1);
        case 0xca: return Skip(4);
        case 0xcb: return Skip(8);
        case 0xcc: return Skip(1);
        case 0xcd: return Skip(2);
        case 0xce: return Skip(4);
        case 0xcf: return Skip(8);
        case 0xd0: return Skip(1);
        case 0xd1: return Skip(2);
        case 0xd2: return Skip(4);
        case 0xd3: return Skip(8);
        // Fixed ext sizes 1, 2, 4, 8 and 16, each with its type byte added.
        case 0xd4: return Skip(2);
        case 0xd5: return Skip(3);
        case 0xd6: return Skip(5);
        case 0xd7: return Skip(9);
        case 0xd8: return Skip(17);
        case 0xd9: return Skip(Length(1));
        case 0xda: return Skip(Length(2));
        case 0xdb: return Skip(Length(4));
        case 0xdc: return Items(Length(2), depth);
        case 0xdd: return Items(Length(4), depth);
        case 0xde: return Items(2ull * Length(2), depth);
        case 0xdf: return Items(2ull * Length(4), depth);
        default: Bad("reserved byte 0xc1");
        }
    }

private:
    std::uint8_t Byte() {
        if (_p >= _end) Bad("cut short");
        return *_p++;
    }
    // Lengths are big-endian: the bytes 0x01 0x02 give 258. Callers read at most four bytes, so
    // the sum cannot overflow.
    std::uint64_t Length(int bytes) {
        std::uint64_t n = 0;
        for (int i = 0; i < bytes; ++i) n = (n << 8) | Byte();
        return n;
    }
    // Compares with the bytes left before moving, so the position never passes the end, whatever
    // length was read.
    void Skip(std::uint64_t n) {
        if (n > static_cast<std::uint64_t>(_end - _p)) Bad("a length runs past the end");
        _p += n;
    }
    void Items(std::uint64_t count, int depth) {
        // Every item takes at least one byte.
        if (count > static_cast<std::uint64_t>(_end - _p)) Bad("a container claims more items than bytes");
        for (std::uint64_t i = 0; i < count; ++i) Value(depth + 1);
    }
    const std::uint8_t* _p;
    const std::uint8_t* _end;
    int _maxDepth;
};

// Strings and binaries are copied out, so the result stays valid after Unpack has destroyed the
// decoder's memory.
Json ToJson(const msgpack_object& o) {
    switch (o.type) {
    case MSGPACK_OBJECT_NIL: return nullptr;
    case MSGPACK_OBJECT_BOOLEAN: return o.via.boolean;
    case MSGPACK_OBJECT_POSITIVE_INTEGER: return o.via.u64;
    case MSGPACK_OBJECT_NEGATIVE_INTEGER: return o.via.i64;
    case MSGPACK_OBJECT_FLOAT32:
    case MSGPACK_OBJECT_FLOAT64: return o.via.f64;
    case MSGPACK_OBJECT_STR: return std::string(o.via.str.ptr, o.via.str.size);
    case MSGPACK_OBJECT_BIN: {
        const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.bin.ptr);
        return Json::binary(std::vector<std::uint8_t>(p, p + o.via.bin.size));
    }
    case MSGPACK_OBJECT_EXT: {
        const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.ext.ptr);
        return Json::binary(std::vector<std::uint8_t>(p, p + o.via.ext.size), static_cast<std::uint8_t>(o.via.ext.type));
    }
    case MSGPACK_OBJECT_ARRAY: {
        Json out = Json::array();
        for (std::uint32_t i = 0; i < o.via.array.size; ++i) out.push_back(ToJson(o.via.array.ptr[i]));
        return out;
    }
    case MSGPACK_OBJECT_MAP: {
        Json out = Json::object();
        for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
            const auto& kv = o.via.map.ptr[i];
            // JSON keys are text, so whole numbers become their decimal form. The keys 1 and "1"
            // therefore meet in one entry, and the later value replaces the earlier.
            std::string key;
            if (kv.key.type == MSGPACK_OBJECT_STR) key.assign(kv.key.via.str.ptr, kv.key.via.str.size);
            else if (kv.key.type == MSGPACK_OBJECT_POSITIVE_INTEGER) key = std::to_string(kv.key.via.u64);
            else if (kv.key.type == MSGPACK_OBJECT_NEGATIVE_INTEGER) key = std::to_string(kv.key.via.i64);
            else Bad("a map key is neither text nor a number");
            out[key] = ToJson(kv.val);
        }
        return out;
    }
    }
    Bad("unknown object kind");
}

// Expects exactly one value that fills the whole range; leftover bytes are an error. The scan
// comes first so that the decoder only sees lengths and nesting already checked.
Json Unpack(const std::uint8_t* data, std::size_t size, int maxDepth) {
    Scanner scanner(data, data + size, maxDepth);
    scanner.Value(0);
    if (scanner.position() != data + size) Bad("bytes after the value");
    msgpack_unpacked result;
    msgpack_unpacked_init(&result);
    std::size_t offset = 0;
    auto code = msgpack_unpack_next(&result, reinterpret_cast<const char*>(data), size, &offset);
    if (code != MSGPACK_UNPACK_SUCCESS) {
        msgpack_unpacked_destroy(&result);
        Bad("the decoder refused it (" + std::to_string(static_cast<int>(code)) + ")");
    }
    // ToJson can throw, for instance on an unusable map key, so the decoder's memory is released
    // on both ways out.
    try {
        Json out = ToJson(result.data);
        msgpack_unpacked_destroy(&result);
        return out;
    } catch (...) {
        msgpack_unpacked_destroy(&result);
        throw;
    }
}

// Peeks at the headers without decoding: an array whose first item is an ext value with the block
// code. Zero stands for "no match" in both offsets. For 0x92 0xc7, the array header is 1 byte and
// the type byte sits at 3, after the length. Each offset is compared with size before it is read.
bool StartsCompressedArray(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return false;
    std::size_t header = (data[0] >= 0x90 && data[0] <= 0x9f) ? 1 : data[0] == 0xdc ? 3 : data[0] == 0xdd ? 5 : 0;
    if (!header || header >= size) return false;
    std::uint8_t b = data[header];
    std::size_t typeAt = b == 0xc7 ? header + 2 : b == 0xc8 ? header + 3 : b == 0xc9 ? header + 5
                       : (b >= 0xd4 && b <= 0xd8) ? header + 1 : 0;
    return typeAt && typeAt < size && static_cast<std::int8_t>(data[typeAt]) == Lz4BlockArrayExtCode;
}

} // namespace

MessagePackOptions& MessagePackOptions::Default() {
    static MessagePackOptions options;
    // The static initialiser registers the reset once, on the first call. The reset assigns to the
    // same object, so references handed out earlier stay valid and see the defaults again.
    static const bool resetAdded = [] {
        ProcessResets::Add("platform.net.messagepack", [] { options = MessagePackOptions{}; });
        return true;
    }();
    (void)resetAdded;
    return options;
}

std::vector<std::uint8_t> ToMessagePack(const Json& value, const MessagePackOptions& options) {
    Buffer raw;
    Pack(&raw.Packer, value);
    // Short results stay plain even with compression on. No flag is needed, since the reader tells
    // the two forms apart by their start.
    if (options.Compression == MessagePackCompression::None || raw.Data.size < Lz4CompressionMinLength) return raw.Bytes();

    // Rounds up so the rest gets its own block: with blocks of 100 bytes, 250 bytes would make 3
    // blocks of 100, 100 and 50.
    std::size_t blocks = (raw.Data.size + Lz4BlockSize - 1) / Lz4BlockSize;
    // The lengths are packed one after another without an array header, and together form the body
    // of the ext item.
    Buffer lengths;
    for (std::size_t i = 0; i < blocks; ++i)
        msgpack_pack_int32(&lengths.Packer, static_cast<std::int32_t>(std::min(Lz4BlockSize, raw.Data.size - i * Lz4BlockSize)));
    Buffer out;
    msgpack_pack_array(&out.Packer, 1 + blocks);
    msgpack_pack_ext(&out.Packer, lengths.Data.size, Lz4BlockArrayExtCode);
    msgpack_pack_ext_body(&out.Packer, lengths.Data.data, lengths.Data.size);
    std::vector<char> compressed;
    for (std::size_t i = 0; i < blocks; ++i) {
        int length = static_cast<int>(std::min(Lz4BlockSize, raw.Data.size - i * Lz4BlockSize));
        // Room for the worst case, since data that does not compress can come out longer than it
        // went in.
        compressed.resize(static_cast<std::size_t>(LZ4_compressBound(length)));
        int n = LZ4_compress_default(raw.Data.data + i * Lz4BlockSize, compressed.data(), length,
                                     static_cast<int>(compressed.size()));
        if (n <= 0) throw InvalidOperationException("LZ4 compression failed");
        msgpack_pack_bin(&out.Packer, static_cast<std::size_t>(n));
        msgpack_pack_bin_body(&out.Packer, compressed.data(), static_cast<std::size_t>(n));
    }
    return out.Bytes();
}

Json FromMessagePack(std::span<const std::uint8_t> bytes, const MessagePackOptions& options) {
    if (bytes.empty()) Bad("no bytes");
    // With compression set to None the compressed form is not unwrapped but decoded as an ordinary
    // array.
    if (options.Compression == MessagePackCompression::None || !StartsCompressedArray(bytes.data(), bytes.size()))
        return Unpack(bytes.data(), bytes.size(), options.MaximumDepth);

    // The limit of 1 admits the outer array and its flat items; the caller's depth limit applies
    // to the restored content below.
    Json outer = Unpack(bytes.data(), bytes.size(), 1);
    if (!outer.at(0).is_binary()) Bad("the compressed form lacks its header");
    const auto& header = outer.at(0).get_binary();
    // The lengths are a sequence of values, not one: read them one by one.
    std::vector<std::int64_t> blockLengths;
    {
        Scanner scanner(header.data(), header.data() + header.size(), 0);
        const std::uint8_t* start = header.data();
        while (scanner.position() < header.data() + header.size()) {
            scanner.Value(0);
            // The scanner finds where each number ends, and just that slice is decoded. An empty
            // header yields no lengths.
            Json n = Unpack(start, static_cast<std::size_t>(scanner.position() - start), 0);
            if (!n.is_number_integer() || n.get<std::int64_t>() < 0) Bad("a block length is not a count");
            blockLengths.push_back(n.get<std::int64_t>());
            start = scanner.position();
        }
    }
    // The first item is the header, so three lengths need an array of four.
    if (blockLengths.size() + 1 != outer.size()) Bad("block lengths and blocks differ in number");
    std::size_t total = 0;
    for (auto n : blockLengths) {
        total += static_cast<std::size_t>(n);
        // Checked after each addition and before raw is allocated, so a claimed size over the
        // limit reserves no memory.
        if (total > options.MaximumUncompressedBytes()) Bad("the uncompressed size is over the limit");
    }
    std::vector<std::uint8_t> raw(total);
    std::size_t at = 0;
    for (std::size_t i = 0; i < blockLengths.size(); ++i) {
        const Json& block = outer.at(i + 1);
        if (!block.is_binary()) Bad("a block is not binary");
        const auto& b = block.get_binary();
        int expected = static_cast<int>(blockLengths[i]);
        // Each block is written straight behind the previous one. Passing its stated length as the
        // capacity keeps it within its own part of raw.
        int n = LZ4_decompress_safe(reinterpret_cast<const char*>(b.data()), reinterpret_cast<char*>(raw.data() + at),
                                    static_cast<int>(b.size()), expected);
        // Covers both a negative result for broken data and a block that ends early, which would
        // shift the ones after it.
        if (n != expected) Bad("a block does not decompress to its length");
        at += static_cast<std::size_t>(n);
    }
    // The restored bytes get the full scan again, because the first one saw them only as opaque
    // binaries.
    return Unpack(raw.data(), raw.size(), options.MaximumDepth);
}

} // namespace platform::net
