#include "net/Md5.h"

#ifdef __EMSCRIPTEN__
namespace net {
std::string Md5Hex(std::string_view bytes) { return Md5HexPortable(bytes); }
}  // namespace net
#else
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace net {

std::string Md5Hex(std::string_view bytes) {
    // Fetched once: EVP_md5() is looked up again in the provider store, under its lock, on
    // every digest.
    static const EVP_MD* const md5 = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, md5, nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (unsigned int i = 0; i < size; ++i) {
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace net
#endif
