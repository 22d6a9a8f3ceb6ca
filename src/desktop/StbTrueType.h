#pragma once
// stb_truetype's declarations; its implementation is compiled once, in StbTrueType.cpp.
#include <stb_truetype.h>
