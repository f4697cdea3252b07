// A fingerprint of a battle's state, to tell whether two runs of a battle went the same way.
#pragma once

#include <cstdint>

class WarManager;

/// Folds the battle manager's counters and every unit of both sides (side, state, position,
/// health) into one 64-bit value. Two runs of a battle from the same seed and the same inputs give
/// the same value frame for frame; any difference in where a unit stands or how much health it has
/// left changes it. Floats are taken by their bits, so the value is exact, not approximate.
class WarStateHash {
  public:
    WarStateHash() = delete;
    static uint64_t Compute(const WarManager& war);
};
