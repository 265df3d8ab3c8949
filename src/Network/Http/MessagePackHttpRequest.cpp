/*
 * Builds the MessagePack options once, on the first call, and returns the same constant object for
 * encoding requests and decoding replies.
 */
#include "Network/Http/MessagePackHttpRequest.h"

namespace Network::Http {

const platform::net::MessagePackOptions& MessagePackHttpOptions() {
    static const platform::net::MessagePackOptions options{platform::net::MessagePackCompression::Lz4BlockArray,
                                                           platform::net::MessagePackSecurity::UntrustedData};
    return options;
}

} // namespace Network::Http
