// Reading a generated WAV back and measuring what it holds, since a test cannot listen: where its
// energy lies in pitch and time, how large its sample steps are, and whether it repeats itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace eg::test {

struct WavSound {
    int rate = 0;
    int channels = 0;             // 0: the file is not a 16-bit PCM WAV
    std::vector<double> samples;  // the first channel, -1 to 1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

WavSound readWav(const std::filesystem::path& file);

/// The size of sample-to-sample step that the fraction `q` of a clip's steps stay under.
double stepQuantile(const std::vector<double>& x, double q);

/// The step from a loop's last sample back to its first.
double seamStep(const std::vector<double>& x);

/// The share of the energy of x[from, to) that lies between `lowHz` and `highHz`.
double bandShare(const std::vector<double>& x, int rate, double lowHz, double highHz, std::size_t from,
                 std::size_t to);

/// The energy-weighted mean frequency of x[from, to).
double spectralCentroid(const std::vector<double>& x, int rate, std::size_t from, std::size_t to);

/// The strongest frequency of x[from, to) between `lowHz` and `highHz`.
double strongestFrequency(const std::vector<double>& x, int rate, std::size_t from, std::size_t to,
                          double lowHz = 0, double highHz = 1e9);

/// The mean power of x[from, to) at one frequency.
double toneLevel(const std::vector<double>& x, int rate, double hz, std::size_t from, std::size_t to);

/// Seconds from the start until the sound has fallen for good 40 dB below its loudest 5 ms.
double audibleSeconds(const WavSound& sound);

/// Seconds from the start to the sample furthest from silence.
double secondsToPeak(const WavSound& sound);

struct Repeat {
    double similarity = 0;  // 1: the clip shifted this far is the clip itself
    double shift = 0;       // seconds
};

/// The clip taken as an endless loop: the shift between `minShift` and `maxShift` seconds at which
/// it is most like itself, and how alike (the normalised circular autocorrelation).
Repeat bestRepeat(const std::vector<double>& x, int rate, double minShift, double maxShift);

/// How regular the clip's onsets are: the best normalised autocorrelation of its onset strength
/// (rises in 10 ms loudness) at a lag between `minLag` and `maxLag` seconds, and that lag.
Repeat beatStrength(const std::vector<double>& x, int rate, double minLag, double maxLag);

}  // namespace eg::test
