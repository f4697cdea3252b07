// Scores: the note names and the bar-by-bar notation in which a piece of music writes each
// instrument's part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "entry.h"

namespace assetgen {

// How much louder an accented hit ("X") is than a plain one ("x").
constexpr double kAccent = 1.5;

// "A4" -> 440 Hz, "F#3", "Bb2"; nothing when the text is not a note.
std::optional<double> noteFrequency(const std::string& note);

// One note of a part, measured in bars from the start of its section.
struct ScoreNote {
    double start = 0;
    double length = 0;
    std::vector<double> pitches;  // Hz; empty: the instrument's own pitch
    double velocity = 1;
};

// Reads the part `name` of a section of `bars` bars, separated by "|". Each bar is divided evenly
// among its space-separated steps: a note ("C5"), a chord ("C4+E4+G4"), "x" (a hit at the
// instrument's own pitch) or "X" (an accented one), "-" (the note before goes on) or "."
// (silence). Fails through `section`, naming the part, the bar and the step.
std::vector<ScoreNote> readPart(const Entry& section, const std::string& name, const std::string& text,
                                int bars);

}  // namespace assetgen
