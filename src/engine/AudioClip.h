#pragma once
// AudioClip: decoded sound, shared between the resource registry and the channels playing it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orbavel {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;  // frames per second
    int channels = 1;        // interleaved in `samples`
    std::shared_ptr<const std::vector<std::int16_t>> samples = std::make_shared<std::vector<std::int16_t>>();
    float lengthSeconds() const {
        return samples->empty() ? 0.0f
                                : static_cast<float>(samples->size()) / static_cast<float>(sampleRate * channels);
    }
};

}  // namespace orbavel
