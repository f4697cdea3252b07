/*
 * Fills buffers from the kernel's random source and turns them into hexadecimal identifiers. Both
 * makers of text go through the same filler, so a failure throws before any text exists.
 */
#include "platform/standins/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace eg::services {

namespace {

// The high half of each byte comes first: 0xA7 gives "a7" or "A7", depending on the digits passed.
std::string toHex(const uint8_t* bytes, std::size_t size, const char* digits) {
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace

void secureRandomBytes(void* out, std::size_t size) {
    auto* p = static_cast<uint8_t*>(out);
    std::size_t got = 0;
    while (got < size) {
        // getrandom may return fewer bytes than asked for, so each round goes on after those
        // already filled.
        const ssize_t n = ::getrandom(p + got, size - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            throw std::runtime_error("the system's secure random source is unavailable");
        }
    }
}

std::string newRandomId() {
    uint8_t b[16];
    secureRandomBytes(b, sizeof b);
    // Only the high four bits are replaced: 0xB7 becomes 0x47.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // Only the top two bits are replaced: 0xF3 becomes 0xB3.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = toHex(b, sizeof b, "0123456789abcdef");
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

std::string randomHex(std::size_t bytes) {
    std::vector<uint8_t> b(bytes);
    secureRandomBytes(b.data(), b.size());
    return toHex(b.data(), b.size(), "0123456789ABCDEF");
}

}  // namespace eg::services
