/*
 * Decodes a WAV into samples and measures them in time and in frequency. The band, centroid and
 * strongest-frequency measures share powerSpectrum, which windows a range and runs the FFT;
 * bestRepeat uses the same FFT for its autocorrelation, while toneLevel sums a single frequency
 * directly. audibleSeconds and beatStrength work on frame-by-frame loudness instead. Ranges are
 * half-open sample indices, with `to` cut to the clip's length. Empty or silent input mostly
 * yields 0 rather than an error.
 */
#include "support/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

namespace eg::test {
namespace {

using Complex = std::complex<double>;

// Starts at the highest byte and shifts down: 44 AC 00 00 gives 0xAC44, or 44100. There is no
// bounds check, so callers keep at + size within `b`.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t size = 1;
    while (size < n) size <<= 1;
    return size;
}

// In place, radix 2; the size must be a power of two.
void fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place passes below need. j counts in
    // reverse, carrying from the top bit down: for n = 8 it runs 4, 2, 6 as i runs 1, 2, 3.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    std::vector<Complex> roots(n / 2);
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t k = 0; k < n / 2; ++k)
        roots[k] =
            std::polar(1.0, sign * 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
    for (std::size_t length = 2; length <= n; length <<= 1) {
        // One root table serves every pass: for n = 8 and length 4 the stride is 2, so the pass
        // uses roots 0 and 2.
        const std::size_t stride = n / length;
        for (std::size_t start = 0; start < n; start += length) {
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex u = a[start + k];
                const Complex v = a[start + k + length / 2] * roots[k * stride];
                a[start + k] = u + v;
                a[start + k + length / 2] = u - v;
            }
        }
    }
    // Dividing by n makes the inverse undo the forward transform; bestRepeat relies on that scale
    // for its energy.
    if (inverse)
        for (Complex& c : a) c /= static_cast<double>(n);
}

// The power spectrum of x[from, to) under a Hann window, zero-padded to at least `minSize`.
std::vector<double> powerSpectrum(const std::vector<double>& x, std::size_t from, std::size_t to,
                                  std::size_t minSize, std::size_t& size) {
    to = std::min(to, x.size());
    // An empty or reversed range gives length 0, so the spectrum is all zeros and callers must
    // guard their division by the total.
    const std::size_t length = to > from ? to - from : 0;
    size = powerOfTwoAtLeast(std::max(length, minSize));
    std::vector<Complex> a(size);
    for (std::size_t i = 0; i < length; ++i) {
        // The window fades the range in and out, so that its cut edges do not smear energy across
        // the spectrum.
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                   static_cast<double>(length));
        a[i] = x[from + i] * window;
    }
    fft(a, false);
    // Real input has a mirrored spectrum, so bins 0 to size / 2 hold it all; bin k lies at k *
    // rate / size Hz.
    std::vector<double> power(size / 2 + 1);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(a[k]);
    return power;
}

std::vector<double> frameLoudness(const std::vector<double>& x, std::size_t frame) {
    std::vector<double> loudness;
    // Only whole frames are measured; a shorter tail is left out.
    for (std::size_t start = 0; start + frame <= x.size(); start += frame) {
        double sum = 0;
        for (std::size_t i = start; i < start + frame; ++i) sum += x[i] * x[i];
        loudness.push_back(std::sqrt(sum / static_cast<double>(frame)));
    }
    return loudness;
}

}  // namespace

WavSound readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WavSound sound;
    const auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    // Accepts just the plain layout with a 44-byte header and the data chunk at byte 36. The size
    // test comes first because tag() reads without checks. A rejected file returns with channels
    // 0.
    if (b.size() < 44 || tag(0) != "RIFF" || tag(8) != "WAVE" || tag(12) != "fmt " || tag(36) != "data")
        return sound;
    if (littleEndian(b, 20, 2) != 1 || littleEndian(b, 34, 2) != 16) return sound;
    const int channels = static_cast<int>(littleEndian(b, 22, 2));
    // The declared data length is capped at the bytes present, so a truncated file yields the
    // samples it has.
    const std::size_t bytes = std::min<std::size_t>(littleEndian(b, 40, 4), b.size() - 44);
    if (channels < 1) return sound;
    sound.channels = channels;
    sound.rate = static_cast<int>(littleEndian(b, 24, 4));
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    // Steps by whole frames but reads only the first two bytes of each, the first channel. The
    // cast restores the sign: FF FF is 65535, then -1.
    for (std::size_t at = 44; at + frameBytes <= 44 + bytes; at += frameBytes)
        sound.samples.push_back(static_cast<std::int16_t>(littleEndian(b, at, 2)) / 32767.0);
    return sound;
}

double stepQuantile(const std::vector<double>& x, double q) {
    if (x.size() < 2) return 0;
    std::vector<double> steps(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::abs(x[i + 1] - x[i]);
    // `q` must lie in 0 to 1 to keep the index in range. It rounds down: 11 steps at q = 0.25 give
    // 2.5, so the third smallest step.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
    return steps[at];
}

double seamStep(const std::vector<double>& x) { return x.empty() ? 0 : std::abs(x.front() - x.back()); }

double bandShare(const std::vector<double>& x, int rate, double lowHz, double highHz, std::size_t from,
                 std::size_t to) {
    std::size_t size = 0;
    const std::vector<double> power = powerSpectrum(x, from, to, 0, size);
    double band = 0, total = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / static_cast<double>(size);
        total += power[k];
        // The upper edge is excluded, so adjoining bands never count a bin twice.
        if (hz >= lowHz && hz < highHz) band += power[k];
    }
    return total > 0 ? band / total : 0;
}

double spectralCentroid(const std::vector<double>& x, int rate, std::size_t from, std::size_t to) {
    std::size_t size = 0;
    const std::vector<double> power = powerSpectrum(x, from, to, 0, size);
    double weighted = 0, total = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        weighted += power[k] * static_cast<double>(k) * rate / static_cast<double>(size);
        total += power[k];
    }
    return total > 0 ? weighted / total : 0;
}

double strongestFrequency(const std::vector<double>& x, int rate, std::size_t from, std::size_t to,
                          double lowHz, double highHz) {
    std::size_t size = 0;
    // Padding to at least `rate` points puts bins at most 1 Hz apart: 44100 becomes 65536, or
    // about 0.67 Hz.
    const std::vector<double> power = powerSpectrum(x, from, to, static_cast<std::size_t>(rate), size);
    double best = 0, bestPower = -1;
    // Bin 0 is skipped because it holds the constant offset, not a pitch. As bestPower starts at
    // -1, silence returns the lowest bin in the band; 0 means that no bin lay in it.
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / static_cast<double>(size);
        if (hz >= lowHz && hz < highHz && power[k] > bestPower) {
            best = hz;
            bestPower = power[k];
        }
    }
    return best;
}

double toneLevel(const std::vector<double>& x, int rate, double hz, std::size_t from, std::size_t to) {
    to = std::min(to, x.size());
    if (to <= from) return 0;
    Complex sum = 0;
    const double w = 2.0 * std::numbers::pi * hz / rate;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * std::polar(1.0, -w * static_cast<double>(i));
    // A sine of amplitude A sums to about A * N / 2, hence the factor 2 / N. Its mean power is A²
    // / 2, so a full-scale sine gives 0.5.
    const double amplitude = 2.0 * std::abs(sum) / static_cast<double>(to - from);
    return amplitude * amplitude / 2.0;
}

double audibleSeconds(const WavSound& sound) {
    const std::size_t frame = static_cast<std::size_t>(sound.rate / 200);
    const std::vector<double> loudness = frameLoudness(sound.samples, frame);
    if (loudness.empty()) return 0;
    const double floor = *std::max_element(loudness.begin(), loudness.end()) * 0.01;
    std::size_t last = 0;
    for (std::size_t i = 0; i < loudness.size(); ++i)
        if (loudness[i] > floor) last = i + 1;
    // `last` is one past the final loud frame, so its end is what counts. At 44100 Hz a frame is
    // 220 samples, and last = 100 gives 22000 / 44100, about 0.499 seconds.
    return static_cast<double>(last * frame) / sound.rate;
}

double secondsToPeak(const WavSound& sound) {
    if (sound.samples.empty()) return 0;
    const auto peak = std::max_element(sound.samples.begin(), sound.samples.end(),
                                       [](double a, double b) { return std::abs(a) < std::abs(b); });
    return static_cast<double>(peak - sound.samples.begin()) / sound.rate;
}

Repeat bestRepeat(const std::vector<double>& x, int rate, double minShift, double maxShift) {
    const std::size_t n = x.size();
    if (n < 2) return {};
    // Zero-padded to twice the length, the transform gives the straight autocorrelation l; the
    // circular one, as the loop plays, is l(s) + l(n - s).
    std::vector<Complex> a(powerOfTwoAtLeast(2 * n));
    std::copy(x.begin(), x.end(), a.begin());
    fft(a, false);
    // The inverse transform of the power spectrum is the autocorrelation, so a[0] becomes the sum
    // of squares.
    for (Complex& c : a) c = std::norm(c);
    fft(a, true);
    const double energy = a[0].real();
    if (energy <= 0) return {};
    Repeat best{-1.0, 0.0};
    // Shift 0 would match trivially, so the search starts at one sample; stopping at n - 1 keeps n
    // - s above 0.
    const auto first = static_cast<std::size_t>(std::max(1.0, minShift * rate));
    const auto last = std::min(n - 1, static_cast<std::size_t>(maxShift * rate));
    for (std::size_t s = first; s <= last; ++s) {
        // For 1, 0, 1, 0 the energy is 2 and a shift of 2 gives (1 + 1) / 2 = 1, a perfect repeat.
        const double similarity = (a[s].real() + a[n - s].real()) / energy;
        if (similarity > best.similarity) best = {similarity, static_cast<double>(s) / rate};
    }
    return best;
}

Repeat beatStrength(const std::vector<double>& x, int rate, double minLag, double maxLag) {
    const std::vector<double> loudness = frameLoudness(x, static_cast<std::size_t>(rate / 100));
    if (loudness.size() < 2) return {};
    std::vector<double> onset(loudness.size() - 1);
    for (std::size_t i = 0; i + 1 < loudness.size(); ++i)
        onset[i] = std::max(0.0, loudness[i + 1] - loudness[i]);
    double mean = 0;
    for (double v : onset) mean += v;
    mean /= static_cast<double>(onset.size());
    // Without the mean removed, the onsets' positive level alone would correlate at every lag.
    for (double& v : onset) v -= mean;
    const auto correlation = [&](std::size_t lag) {
        double sum = 0;
        for (std::size_t i = 0; i + lag < onset.size(); ++i) sum += onset[i] * onset[i + lag];
        return sum;
    };
    const double zero = correlation(0);
    if (zero <= 0) return {};
    Repeat best{-1.0, 0.0};
    // Lags count 10 ms frames, so 0.5 seconds is lag 50. `minLag` must be above 0, since lag 0
    // scores 1. The sum does not wrap, so long lags overlap less and even a steady beat scores
    // below 1.
    for (auto lag = static_cast<std::size_t>(minLag * 100); lag <= static_cast<std::size_t>(maxLag * 100);
         ++lag) {
        const double strength = correlation(lag) / zero;
        if (strength > best.similarity) best = {strength, static_cast<double>(lag) / 100.0};
    }
    return best;
}

}  // namespace eg::test
