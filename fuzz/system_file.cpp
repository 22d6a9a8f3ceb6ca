// System file bytes split into rows as the game reads them, then parsed into a system; a system
// that reads is turned into rows again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/KeyValueRows.h"
#include "common/TextFile.h"
#include "systemfiles/SystemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const orbavel::SaveGameData system = orbavel::SystemFile::readSaveGameData(orbavel::TextFile::splitLines(text), "fuzz");
        orbavel::SystemFile::getDataRows(system);
    } catch (const orbavel::SystemFileError&) {
    } catch (const orbavel::KeyValueRowsError&) {
    }
    return 0;
}
