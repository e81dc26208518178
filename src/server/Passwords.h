#pragma once
// Account passwords, kept only as libsodium's salted slow hashes (argon2id), and the random
// texts the server hands out (login tokens, server secrets), kept only as digests.

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// How slow a hash is; tests use the minimum, a deployment the interactive default.
struct PasswordCost {
    unsigned long long opsLimit = 0;  // 0: libsodium's interactive limits
    std::size_t memLimit = 0;
    static PasswordCost Minimum();
};

// Throws std::runtime_error when libsodium cannot start or runs out of memory.
std::string HashPassword(std::string_view password, const PasswordCost& cost);
bool VerifyPassword(const std::string& hash, std::string_view password);
// True when the hash was made with other limits than cost's and should be made again.
bool NeedsRehash(const std::string& hash, const PasswordCost& cost);

// bytes random bytes as lower-case hexadecimal digits.
std::string RandomHex(std::size_t bytes);

// The SHA-256 digest of text in lower-case hexadecimal: what is kept of tokens and secrets.
// They are random texts of 128 or more bits, so a fast unsalted digest is enough.
std::string Digest(std::string_view text);

}  // namespace server
