#pragma once
// Account passwords, kept only as libsodium's salted slow hashes (argon2id), and the random
// texts the server hands out (login tokens, server secrets).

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

}  // namespace server
