/*
 * Reads one part of a score into notes with a start, a length and pitches. The text is split into
 * bars at '|' and each bar into equal steps at whitespace; a step starts a note or chord, holds
 * the last one, or rests. Times are counted in bars, so tempo plays no role here. Faults in a part
 * go to the section's fail(), while noteFrequency() just returns nothing.
 */
#include "score.h"

#include <sstream>

namespace assetgen {

// Takes a letter, an optional # or b, and one octave digit from 0 to 8. Semitones count from C, so
// A4 gives 12 * 5 + 9 = 69 and 440 Hz, and Cb4 gives 59, the same as B3.
std::optional<double> noteFrequency(const std::string& note) {
    static constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character must be left. The length is tested first, so "C#" fails before note[2]
    // is looked at.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline() yields no part after a final separator. Adding it makes "C4|" count as two bars,
    // and "C4+" a chord whose empty second note is refused.
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

}  // namespace

std::vector<ScoreNote> readPart(const Entry& section, const std::string& name, const std::string& text,
                                int bars) {
    const std::string part = "part " + inQuotes(name);
    const std::vector<std::string> barTexts = split(text, '|');
    // Also keeps barTexts[bar] within range in the loop below.
    if (static_cast<int>(barTexts.size()) != bars) {
        section.fail(part + " has " + std::to_string(barTexts.size()) + " bars, the section " +
                     std::to_string(bars));
    }
    std::vector<ScoreNote> notes;
    bool sounding = false;  // whether the last note may still be held on with "-"
    // `sounding` carries over from bar to bar, so a "-" may open a bar and lengthen a note begun
    // in the one before.
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<std::string> steps = words(barTexts[bar]);
        const std::string where = part + " bar " + std::to_string(bar + 1);
        if (steps.empty()) section.fail(where + " is empty (a bar of silence is \".\")");
        const double step = 1.0 / static_cast<double>(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string& token = steps[i];
            // With four steps in the second bar, the third starts at 1 + 0.25 * 2 = 1.5.
            const double start = bar + step * static_cast<double>(i);
            if (token == ".") {
                sounding = false;
            } else if (token == "-") {
                if (!sounding) section.fail(where + ": \"-\" has no note to hold");
                notes.back().length += step;
            } else {
                ScoreNote note;
                note.start = start;
                note.length = step;
                // "x" and "X" leave the pitches empty, and only "X" changes the velocity.
                if (token == "X") {
                    note.velocity = kAccent;
                } else if (token != "x") {
                    for (const std::string& name : split(token, '+')) {
                        const std::optional<double> freq = noteFrequency(name);
                        if (!freq) {
                            section.fail(where + ": " + inQuotes(token) +
                                         " is not a step (expected a note such as \"C4\", \"F#3\", \"Bb2\", "
                                         "a chord such as \"C4+E4+G4\", or one of x X - .)");
                        }
                        note.pitches.push_back(*freq);
                    }
                }
                notes.push_back(std::move(note));
                sounding = true;
            }
        }
    }
    return notes;
}

}  // namespace assetgen
