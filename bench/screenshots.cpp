// bench-libs: orbavel_shell
// A saved system's picture: a 1920 × 1080 screen reduced to 512 × 288 with bilinear filtering, and
// the PNG written for it, against the full-size PNG a gallery screenshot writes. "pixels/s" counts
// pixels of the screen read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "shell/ImageRescale.h"
#include "shell/PngEncoder.h"

namespace {
using orbavel::RgbImage;

RgbImage screen(int width, int height) {
    std::mt19937 random(7);
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    // Smooth gradients with some noise, like a starry scene: neither trivially compressible nor random.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>(random() % 32);
        }
    }
    return image;
}

const RgbImage& fullHd() {
    static const RgbImage image = screen(1920, 1080);
    return image;
}

void Rescale512x288(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(orbavel::rescaleBilinear(fullHd(), 512, 288));
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
    state.SetLabel("pixels/s of the screen");
}
BENCHMARK(Rescale512x288)->Unit(benchmark::kMillisecond);

void ReducedPicture(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orbavel-bench-reduced.png";
    for (auto _ : state) orbavel::writePngFile(file, orbavel::rescaleBilinear(fullHd(), 512, 288));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(ReducedPicture)->Unit(benchmark::kMillisecond);

void FullSizePicture(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orbavel-bench-full.png";
    for (auto _ : state) orbavel::writePngFile(file, fullHd());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(FullSizePicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
