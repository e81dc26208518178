/*
 * Hashes and checks passwords, makes random hex strings and computes SHA-256 digests with
 * libsodium. Each function that calls into the library goes through Start first. The hash string
 * carries its own salt and cost, so VerifyPassword needs no PasswordCost, while NeedsRehash
 * compares the stored cost with the wanted one.
 */
#include "server/Passwords.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

void Start() {
    // The static runs sodium_init once, even with several threads arriving together; a failure is
    // remembered and throws on every later call.
    static const int started = sodium_init();
    if (started < 0) throw std::runtime_error("libsodium cannot start");
}

unsigned long long Ops(const PasswordCost& cost) {
    return cost.opsLimit ? cost.opsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

std::size_t Mem(const PasswordCost& cost) { return cost.memLimit ? cost.memLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE; }

}  // namespace

PasswordCost PasswordCost::Minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
    Start();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), Ops(cost), Mem(cost)) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return hash;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
    Start();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool NeedsRehash(const std::string& hash, const PasswordCost& cost) {
    Start();
    // A string libsodium cannot parse gives -1, so it counts as needing a rehash too.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), Ops(cost), Mem(cost)) != 0;
}

std::string RandomHex(std::size_t bytes) {
    Start();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating null: 2 bytes need 5 characters, and pop_back
    // leaves 4.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::string Digest(std::string_view text) {
    Start();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace server
