#pragma once
// Class-wide game state lives in holder classes; each registers its reset() here once so test
// fixtures can put the whole process back to its starting values. Nothing else calls resetAll().
#include <functional>
#include <vector>

namespace orbavel {

class Holders {
public:
    Holders() = delete;
    // Registers a holder's reset; call from a static initialiser in the holder's own .cpp so the
    // registration is linked whenever the holder is. A holder that is all header registers from an
    // inline member there: a .cpp that nothing calls into is never linked from the library.
    static bool add(void (*reset)());
    static void resetAll();
};

}  // namespace orbavel
