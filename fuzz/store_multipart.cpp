// multipart/related upload bodies: the first line of the input is the Content-Type header, the
// rest the body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/MultipartRelated.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view header = input.substr(0, lineEnd);
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    orbavel::store::parseMultipartRelated(header, body);
    return 0;
}
