// Seedable random streams: one for what changes the outcome of play, one for looks only.
#pragma once

#include <cstdint>
#include <random>

namespace eg {

class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    /// Uniform float in [min, max], both ends included.
    float range(float min, float max);
    /// Uniform int in [min, max): the top is excluded. Returns min when max <= min.
    int range(int min, int max);
    /// Uniform float in [0, 1].
    float value();
    uint64_t next() { return engine_(); }

  private:
    std::mt19937_64 engine_;
};

/// The process-wide streams. `gameplay` decides battles; `cosmetic` only what things look like.
struct Random {
    static RandomStream& gameplay();
    static RandomStream& cosmetic();
    /// Reseeds both streams (the cosmetic one from a derived seed).
    static void seed(uint64_t seed);
};

}  // namespace eg
