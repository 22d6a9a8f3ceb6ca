// bench-libs: orbavel_common orbavel_shell
// A list item's picture: one 512 × 288 system screenshot decoded from PNG into an RGBA texture, as
// the online tab does at most once per frame and the local tab once per item. Compare the time
// with a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "common/SpriteLoading.h"
#include "shell/PngEncoder.h"

namespace {

std::vector<std::uint8_t> screenshotBytes() {
    std::mt19937 random(7);
    orbavel::RgbImage image{512, 288, std::vector<std::uint8_t>(512 * 288 * 3)};
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 512; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 512 + x) * 3];
            p[0] = static_cast<std::uint8_t>(x / 2);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(random() % 32);
        }
    const auto file = std::filesystem::temp_directory_path() / "orbavel-bench-list-picture.png";
    orbavel::writePngFile(file, image);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

void DecodeScreenshot(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = screenshotBytes();
    for (auto _ : state) {
        orbavel::Sprite sprite = orbavel::Utils::getSpriteFromBytes(bytes);
        benchmark::DoNotOptimize(sprite);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
