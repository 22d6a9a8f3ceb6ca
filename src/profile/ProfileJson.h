#pragma once
// The profile record as JSON, for `orbavel profile dump`: member names as in the records, in
// member order; floats as shortest round-trip decimals; dates as {"ticks":N,"kind":K}; null
// members as null. The root and the stored system have one member per line, lists of records
// one element per line, everything else one line. Pure ASCII, ending in a newline.
#include <string>

#include "profile/GameData.h"

namespace orbavel::ProfileJson {

std::string toJson(const GameData& data);

}  // namespace orbavel::ProfileJson
