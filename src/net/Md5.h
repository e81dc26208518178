#pragma once
// MD5 as the protocol's signatures use it: 32 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace net {

std::string Md5Hex(std::string_view bytes);
// The same digest without OpenSSL: what Md5Hex is in the browser build.
std::string Md5HexPortable(std::string_view bytes);

}  // namespace net
