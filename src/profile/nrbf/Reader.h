#pragma once
// Decodes an MS-NRBF stream into a graph of flat arrays whose texts point into `bytes` (keep them
// alive while the graph is used). Every record type of the format's data records is read; remoting
// messages are refused. Lengths are checked against the bytes left (and null runs against a limit)
// before anything is allocated, inline nesting is bounded, and any fault throws FormatError naming
// it and its offset.
#include <cstdint>
#include <span>

#include "profile/nrbf/Records.h"

namespace orbavel::nrbf {

Graph readGraph(std::span<const std::uint8_t> bytes);

}  // namespace orbavel::nrbf
