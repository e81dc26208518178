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
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1)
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
