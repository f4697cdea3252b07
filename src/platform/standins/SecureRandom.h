// Random values for identifiers that must not be guessable (guest ids, account ids): taken from the
// operating system's cryptographically secure source, never from the seedable game streams.
#pragma once

#include <cstddef>
#include <string>

namespace eg::services {

/// Fills `size` bytes from the system's secure source; throws std::runtime_error when it cannot.
void secureRandomBytes(void* out, std::size_t size);

/// A fresh random 128-bit identifier as 36 characters: 32 lower-case hexadecimal digits in groups
/// of 8, 4, 4, 4 and 12 joined by hyphens (version 4 layout). Throws like secureRandomBytes.
std::string newRandomId();

/// `bytes` secure random bytes as upper-case hexadecimal (2 characters a byte).
std::string randomHex(std::size_t bytes);

}  // namespace eg::services
