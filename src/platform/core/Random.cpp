/*
 * Turns 64-bit engine draws into floats and ints, and holds two process-wide streams that advance
 * separately, so draws from one never shift the results of the other.
 */
#include "platform/core/Random.h"

namespace eg {

float RandomStream::value() {
    // 24 random bits over 2^24 - 1 gives exactly 0 and exactly 1 as possible results.
    const uint64_t bits = engine_() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::range(float min, float max) { return min + (max - min) * value(); }

int RandomStream::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the distance between two ints can exceed int. For range(3, 7) the
    // span is 4, and a draw of 10 gives 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

RandomStream& Random::gameplay() {
    static RandomStream s(1);
    return s;
}

RandomStream& Random::cosmetic() {
    static RandomStream s(0x9e3779b97f4a7c15ull);
    return s;
}

void Random::seed(uint64_t seed) {
    gameplay().seed(seed);
    cosmetic().seed(seed ^ 0x9e3779b97f4a7c15ull);
}

}  // namespace eg
