// The likes file as downloaded from the store: read, written again (which must read back the same)
// and ranked into pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/KeyValueRows.h"
#include "online/LikesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orbavel::LikesFile;
    try {
        const auto likes = LikesFile::read(std::string(reinterpret_cast<const char*>(data), size));
        if (LikesFile::read(LikesFile::write(likes)) != likes) std::abort();
        LikesFile::page(likes, 1, 3);
    } catch (const orbavel::KeyValueRowsError&) {
    }
    return 0;
}
