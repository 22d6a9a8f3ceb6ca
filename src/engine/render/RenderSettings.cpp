/*
 * Hands RenderSettings::reset to Holders during static initialisation.
 */
#include "engine/render/RenderSettings.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&RenderSettings::reset);
}

}  // namespace orbavel
