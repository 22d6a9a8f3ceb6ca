#pragma once
// Writers killed part-way through their saves: each round a child saves two contents in turn
// without end and is killed at a moment from the start of one save to twice its length, so kills
// fall before, during and after the rename. After each kill the file is read back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace orbavel::testing {

struct KilledWriters {
    int sawFirst = 0, sawSecond = 0;
    int brokenRound = -1;  // the first round whose file held neither content, -1 for none
};

// save(second) writes the first or the second content; held() reads the file back: 0 or 1 for
// the content it holds whole, anything else (or a throw, which fails the test) for neither.
template <class Save, class Held>
KilledWriters killWritersDuringSaves(int rounds, Save&& save, Held&& held) {
    const auto started = std::chrono::steady_clock::now();
    save(false);
    const long saveMicroseconds = std::max<long>(
        200, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    KilledWriters result;
    for (int round = 0; round < rounds; ++round) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            for (bool second = true;; second = !second) save(second);
        }
        ::usleep(static_cast<useconds_t>(saveMicroseconds * ((round * 37) % 200) / 100));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        const int which = held();
        if (which == 0) ++result.sawFirst;
        else if (which == 1) ++result.sawSecond;
        else if (result.brokenRound < 0) result.brokenRound = round;
    }
    return result;
}

}  // namespace orbavel::testing
