// orbavel-store: the online store service. See CommandLine.h for what it takes.
#include <malloc.h>
#include <sys/stat.h>

#include <iostream>
#include <stdexcept>

#include "store/CommandLine.h"

int main(int argc, char** argv) {
    // The database holds the store's credentials: files it makes are for its owner only.
    umask(077);
    // Upload bodies are megabytes on many threads. A fixed threshold keeps every such buffer in its own
    // mapping, given back when freed; left to adapt, glibc would keep them in per-thread arenas for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    try {
        const auto command = orbavel::store::parseCommandLine({argv + 1, argv + argc});
        return orbavel::store::runCommandLine(command);
    } catch (const std::invalid_argument& error) {
        std::cerr << "orbavel-store: " << error.what() << "\n" << orbavel::store::USAGE;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "orbavel-store: " << error.what() << "\n";
        return 1;
    }
}
