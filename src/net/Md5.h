#pragma once
// MD5 as the protocol's signatures use it: 32 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace net {

std::string Md5Hex(std::string_view bytes);

}  // namespace net
