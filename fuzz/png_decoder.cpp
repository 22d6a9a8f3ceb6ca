// PNG bytes as a downloaded system picture: decoded with and without alpha under the size limits.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbavel;
    for (const PngChannels channels : {PngChannels::Rgba, PngChannels::Rgb}) {
        try {
            decodePng({data, size}, channels);
        } catch (const PngDecodeError&) {
            return 0;
        }
    }
    return 0;
}
