#include "engine/Holders.h"

namespace orbavel {

namespace {
std::vector<void (*)()>& registered() {
    static std::vector<void (*)()> resets;  // function-local: safe during static initialisation
    return resets;
}
}  // namespace

bool Holders::add(void (*reset)()) {
    registered().push_back(reset);
    return true;
}

void Holders::resetAll() {
    for (auto* reset : registered()) reset();
}

}  // namespace orbavel
