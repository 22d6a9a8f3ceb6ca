#pragma once
// Files built into the program (cmake/EmbedFiles.cmake writes their bytes).
#include <cstddef>

namespace orbavel {

struct EmbeddedBytes {
    const unsigned char* data;
    std::size_t size;
};

// assets/tutorial/Tutorial1.png … Tutorial8.png, in page order.
extern const EmbeddedBytes TUTORIAL_PICTURE_BYTES[];

}  // namespace orbavel
