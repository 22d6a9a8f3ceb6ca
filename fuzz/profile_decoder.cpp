// Profile file bytes through the MS-NRBF reader and the profile mapping; a decoded profile is
// written again, so the writer meets every graph the reader accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "profile/ProfileCodec.h"
#include "profile/nrbf/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const orbavel::ProfileCodec::DecodedProfile profile = orbavel::ProfileCodec::decode({data, size});
        orbavel::ProfileCodec::encode(profile.data, profile.libraryName, &profile.stringOrigins);
    } catch (const orbavel::nrbf::FormatError&) {
    }
    return 0;
}
