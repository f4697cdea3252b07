// The states of a unit's state machine.
#pragma once

#include <cstdint>

/// What a unit is doing; `Will` is the winners' state once a battle has stopped. Stored as a
/// number, so members keep their values.
enum class UnitState : int32_t { Null = 0, Idle = 1, Run = 2, Attack = 3, Die = 4, Will = 5 };
