// An empty record that sits beside the level records; the game keeps it for the level-file tools.
#pragma once

/// Carries nothing; no code of the game reads or writes one.
struct DataArgs {};
