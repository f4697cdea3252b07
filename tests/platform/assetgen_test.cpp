// Runs the art and sound generator on small manifests and checks the files it writes.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/resources/Resources.h"
#include "support/CaseNames.h"
#include "support/SoundAnalysis.h"
#include "support/TempDir.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;
using eg::test::readWav;
using eg::test::seamStep;
using eg::test::stepQuantile;
using eg::test::toneLevel;
using eg::test::WavSound;

// The macro must expand to a string literal, as it is joined to the rest of the path at compile
// time. The tests run the built tool as a process of its own, so it has to be built first.
const char* const kTool = EGGFRONT_TEST_BINARY_DIR "/tools/assetgen";

struct RunResult {
    // Stays -1 when the command could not be started or did not exit normally, which matches
    // neither the 0 nor the 1 that the tests expect.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the tool through the shell and waits for it to end. Paths are put in single quotes so that
// spaces in them hold, and the manifests are passed in the order given, which some tests depend
// on.
RunResult runAssetgen(const fs::path& out, const std::vector<fs::path>& manifests) {
    std::string command = std::string("'") + kTool + "' --out '" + out.string() + "'";
    for (const fs::path& manifest : manifests) command += " '" + manifest.string() + "'";
    // Error lines go into the same pipe as normal output, so a test can search one string for
    // either.
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads until the tool closes its end. Closing the pipe earlier could cut the tool off while
    // it is still writing.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A missing file gives no bytes rather than an error, so callers check the size or let the parse
// fail.
Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PNG stores its numbers with the highest byte first: 00 00 00 1E gives 30. Each byte is widened
// before the shift, because a plain byte would become a signed int and a shift by 24 could run
// into the sign bit. The caller makes sure that four bytes are there.
std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// WAV stores its numbers with the lowest byte first, so the loop starts at the last byte and works
// down. For 44 AC with size 2, v is first 0xAC and then 0xAC44, which is 44100. The result is
// unsigned; a signed sample needs a cast by the caller.
std::uint32_t littleEndian(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Four bytes as text, for the chunk names in PNG and WAV files. at + 4 must not pass the end of b.
std::string tag(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// The header of a PNG as its first chunk, IHDR, states it.
struct PngHeader {
    // While this is false the other fields are just zeros and say nothing about the file.
    bool valid = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

PngHeader readPngHeader(const fs::path& file) {
    static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes b = readBytes(file);
    PngHeader header;
    // 33 bytes are the 8 of the signature, then IHDR's length (4), name (4), data (13) and
    // checksum (4). The size is tested first, so that the comparison and the reads up to byte 25
    // stay inside the buffer.
    if (b.size() < 33 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return header;
    // The length sits at 8 and the name at 12, so the data begins at 16: width, height at 20, bit
    // depth at 24 and colour type at 25.
    if (bigEndian32(b, 8) != 13 || tag(b, 12) != "IHDR") return header;
    header.valid = true;
    header.width = static_cast<int>(bigEndian32(b, 16));
    header.height = static_cast<int>(bigEndian32(b, 20));
    header.bitDepth = b[24];
    header.colourType = b[25];
    return header;
}

// Decoded pixels, to check what was drawn where.
struct Picture {
    // Zero when the file could not be loaded, so tests assert the size before they look at a
    // pixel.
    int width = 0;
    int height = 0;
    // Row after row from the top, each pixel as red, green, blue, alpha from 0 to 255.
    std::vector<std::array<int, 4>> pixels;
    // In a picture 24 wide, (3, 8) is entry 8 * 24 + 3 = 195. There is no range check: x and y
    // must lie inside the picture.
    std::array<int, 4> at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Failure to load or convert gives an empty picture instead of ending the test here.
Picture loadPicture(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return picture;
    // RGBA32 means the bytes lie in the order R, G, B, A on both little-endian and big-endian
    // machines, so the loop can read them by position whatever format the file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the converted surface is checked, so the early return below leaks nothing.
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // pitch is the length of a row in bytes and may include padding after the last pixel,
            // so w * 4 would drift on such surfaces.
            const std::uint8_t* p = bytes + y * rgba->pitch + x * 4;
            picture.pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, Bytes> readTree(const fs::path& root) {
    // With names relative to the root, trees written to two different folders can be compared
    // entry by entry.
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = readBytes(entry.path());
    }
    return files;
}

// Shared by the tests that call generate(). Sizes, colours, the number of files and the sound
// lengths are repeated as expected values there, so a change here has to be carried through to
// them. Entries leave out optional fields on purpose to show the defaults: in the atlas, "round"
// alone gives a pivot, and the clip gives no colours.
const char* const kManifest = R"({
  "sprites": [
    {"path": "UI/plain", "w": 30, "h": 20, "fill": [200, 10, 10, 255]},
    {"path": "UI/framed", "w": 40, "h": 40, "fill": [255, 255, 255, 255], "gradient": [0, 0, 0, 255],
     "outline": [0, 255, 0, 255], "outline_width": 3},
    {"path": "UI/labelled", "w": 40, "h": 40, "fill": [255, 255, 255, 255], "label": "8",
     "label_colour": [0, 0, 255, 255]}
  ],
  "atlases": [
    {"path": "Atlas/set", "sprites": [
      {"name": "wide", "w": 20, "h": 10, "fill": [255, 0, 0, 255]},
      {"name": "round", "w": 16, "h": 16, "shape": "circle", "fill": [0, 255, 0, 255], "pivot": [0.25, 0.0]},
      {"name": "tall", "w": 12, "h": 30, "shape": "triangle", "fill": [0, 0, 255, 255]},
      {"name": "tiny", "w": 7, "h": 5, "shape": "diamond", "fill": [255, 255, 0, 255]},
      {"name": "big", "w": 40, "h": 24, "shape": "egg", "fill": [0, 255, 255, 255]}
    ]}
  ],
  "frames": [
    {"path": "Video/clip", "w": 24, "h": 16, "count": 3, "fps": 4, "size": [6, 6], "shape": "circle"}
  ],
  "sounds": [
    {"path": "Sound/tone", "kind": "effect", "layers": [{"voice": "tone", "pitch": 440, "seconds": 0.2, "release": 0.05}]},
    {"path": "Sound/sweep", "kind": "effect", "layers": [
      {"voice": "tone", "wave": "saw", "pitch": 200, "bend": 24, "seconds": 0.05, "release": 0.05}]},
    {"path": "Sound/burst", "kind": "effect", "seed": 7, "layers": [
      {"voice": "noise", "attack": 0, "seconds": 0.05, "release": 0.05},
      {"voice": "fm", "pitch": "A5", "ratio": 3.5, "index": 2, "seconds": 0.04, "at": 0.01}]},
    {"path": "Sound/beat", "kind": "music", "bpm": 120, "seed": 3,
     "instruments": {"kick": {"voice": "tone", "pitch": 120, "bend": -12, "decay": 0.1, "seconds": 0.2},
                     "hat": {"voice": "noise", "filter": {"type": "highpass", "from": 6000}, "decay": 0.02, "seconds": 0.05}},
     "sections": {"a": {"bars": 1, "parts": {"kick": "X . x .", "hat": ". x . x . x x x"}}}, "form": ["a"]},
    {"path": "Sound/loop", "kind": "music", "bpm": 120,
     "instruments": {"lead": {"voice": "tone", "wave": "triangle", "release": 0.02}},
     "sections": {"a": {"bars": 1, "parts": {"lead": "C4 E4 G4 . F#3 Bb3"}}}, "form": ["a"]}
  ]
})";

class AssetgenTest : public ::testing::Test {
  protected:
    // The stream closes at the end of its statement, so the tool finds the whole text. SVG parts
    // are written through this as well, which puts them beside the manifest that names them.
    fs::path writeManifest(const std::string& name, const std::string& text) {
        const fs::path file = root_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Generates the shared manifest into <root>/<folder> and returns that folder.
    fs::path generate(const std::string& folder = "out") {
        const fs::path out = root_ / folder;
        const RunResult run = runAssetgen(out, {writeManifest("assets.json", kManifest)});
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. After a failed run the caller goes on and fails on the missing files
        // too.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return out;
    }

    // Has to be declared before root_, which is initialised from its path; members are built in
    // the order they are declared. Each test has a fixture object of its own and so a folder of
    // its own.
    eg::test::TempDir dir_{"assetgen-test"};
    const fs::path root_ = dir_.path;
};

// Reads the header from the file's bytes instead of a loaded picture, because loadPicture converts
// to RGBA and would hide a file stored with another depth or colour type.
TEST_F(AssetgenTest, WritesRgbaPngsOfTheAskedSizes) {
    const fs::path out = generate();
    struct Case {
        const char* file;
        int width;
        int height;
    };
    for (const Case& c : {Case{"UI/plain.png", 30, 20}, Case{"UI/framed.png", 40, 40},
                          Case{"Video/clip/0000.png", 24, 16}, Case{"Video/clip/0002.png", 24, 16}}) {
        SCOPED_TRACE(c.file);
        const PngHeader header = readPngHeader(out / c.file);
        ASSERT_TRUE(header.valid);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colourType, 6);  // RGBA
    }
}

TEST_F(AssetgenTest, FrameClipHasItsFramesAndDescription) {
    const fs::path dir = generate() / "Video/clip";
    // Frames count from 0, so a count of 3 ends at 0002.
    EXPECT_TRUE(fs::exists(dir / "0002.png"));
    EXPECT_FALSE(fs::exists(dir / "0003.png"));
    // Compared as parsed values, so spacing and the order of the fields don't matter, but an extra
    // or missing field does.
    const Json clip = Json::parse(readBytes(dir / "clip.json"));
    EXPECT_EQ(clip, Json::parse(R"({"fps": 4, "count": 3, "width": 24, "height": 16})"));

    // The shape travels from the left edge to the right edge.
    const Picture first = loadPicture(dir / "0000.png");
    const Picture last = loadPicture(dir / "0002.png");
    ASSERT_EQ(first.width, 24);
    ASSERT_EQ(last.width, 24);
    // The circle is 6 wide in a frame of 24: at the left edge it covers x 0 to 5, at the right
    // edge 18 to 23. So x = 3 and x = 20 tell the two ends apart, and y = 8 is the middle of 16
    // rows. White on opaque black are the colours used when the entry names none.
    EXPECT_EQ(first.at(3, 8), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(first.at(20, 8), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(last.at(3, 8), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(last.at(20, 8), (std::array<int, 4>{255, 255, 255, 255}));
}

// A layer shown for part of the clip: of three frames (progress 0, 0.5 and 1) only the middle one
// draws the flash shown from 0.4 to 0.6; the ground shown throughout is in all three.
TEST_F(AssetgenTest, ClipLayerShowsOnlyWithinItsShownSpan) {
    const RunResult run = runAssetgen(root_ / "out", {writeManifest("clip.json", R"({"frames": [
            {"path": "V/flash", "w": 20, "h": 10, "count": 3, "fps": 2, "layers": [
              {"w": 20, "h": 4, "from": [0, 6], "fill": [0, 255, 0, 255]},
              {"w": 6, "h": 4, "from": [7, 1], "shown": [0.4, 0.6], "fill": [255, 255, 0, 255]}]}]})")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    struct Case {
        const char* frame;
        std::array<int, 4> flash;
    };
    // The flash is 6 by 4 from (7, 1), so it covers x 7 to 12 and y 1 to 4, and (10, 3) lies
    // inside it. The ground covers y 6 to 9, which makes (10, 8) a pixel the flash can't touch.
    const Case cases[] = {
        {"0000.png", {0, 0, 0, 255}}, {"0001.png", {255, 255, 0, 255}}, {"0002.png", {0, 0, 0, 255}}};
    for (const Case& c : cases) {
        const Picture frame = loadPicture(root_ / "out" / "V" / "flash" / c.frame);
        ASSERT_EQ(frame.width, 20) << c.frame;
        EXPECT_EQ(frame.at(10, 3), c.flash) << c.frame;
        EXPECT_EQ(frame.at(10, 8), (std::array<int, 4>{0, 255, 0, 255})) << c.frame;
    }
}

TEST_F(AssetgenTest, AtlasIndexDescribesItsTexture) {
    const fs::path out = generate();
    const Json index = Json::parse(readBytes(out / "Atlas/set.json"));
    EXPECT_EQ(index["texture"], "set.png");
    // The index repeats the size of its texture; the two are written to separate files and must
    // agree.
    const int width = index["width"];
    const int height = index["height"];
    const PngHeader header = readPngHeader(out / "Atlas/set.png");
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, width);
    EXPECT_EQ(header.height, height);

    struct Expected {
        const char* name;
        int w;
        int h;
        std::array<int, 4> colour;
        std::array<double, 2> pivot;
    };
    // In the order of the manifest, because the index is compared by position. A sprite without a
    // pivot gets its centre, 0.5 and 0.5.
    const std::vector<Expected> expected = {{"wide", 20, 10, {255, 0, 0, 255}, {0.5, 0.5}},
                                            {"round", 16, 16, {0, 255, 0, 255}, {0.25, 0.0}},
                                            {"tall", 12, 30, {0, 0, 255, 255}, {0.5, 0.5}},
                                            {"tiny", 7, 5, {255, 255, 0, 255}, {0.5, 0.5}},
                                            {"big", 40, 24, {0, 255, 255, 255}, {0.5, 0.5}}};
    const Json& sprites = index["sprites"];
    // Must stop the test on a mismatch: sprites is const, and reading past its end is undefined.
    ASSERT_EQ(sprites.size(), expected.size());
    const Picture texture = loadPicture(out / "Atlas/set.png");
    ASSERT_EQ(texture.width, width);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& s = sprites[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(s["name"], expected[i].name);
        EXPECT_EQ(s["w"], expected[i].w);
        EXPECT_EQ(s["h"], expected[i].h);
        EXPECT_EQ(s["pivot"][0].get<double>(), expected[i].pivot[0]);
        EXPECT_EQ(s["pivot"][1].get<double>(), expected[i].pivot[1]);
        // Shapes leave their corners transparent, but all five cover the middle of their
        // rectangle, so that is the pixel compared. For "tiny", 7 by 5, it is 3 right and 2 down
        // from its corner.
        const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, width);
        EXPECT_LE(y + h, height);
        // The rectangle is measured from the top-left: its middle holds the sprite's colour.
        EXPECT_EQ(texture.at(x + w / 2, y + h / 2), expected[i].colour);
        // Compares with the earlier sprites only, which takes each pair once: ten pairs for five
        // sprites.
        for (std::size_t k = 0; k < i; ++k) {
            const Json& o = sprites[k];
            // Two rectangles are apart when one ends where the other begins, or before, in x or in
            // y. Touching is allowed: x 0 with width 20 and a neighbour at x 20 share no pixel.
            const bool apart = x + w <= o["x"].get<int>() || o["x"].get<int>() + o["w"].get<int>() <= x ||
                               y + h <= o["y"].get<int>() || o["y"].get<int>() + o["h"].get<int>() <= y;
            EXPECT_TRUE(apart) << "overlaps " << o["name"];
        }
    }
}

TEST_F(AssetgenTest, WavFilesArePcmMonoOfTheirLength) {
    const fs::path out = generate();
    // An effect lasts for its seconds plus its release: the tone is 0.2 + 0.05 = 0.25 s, times
    // 44100 is 11025 samples. The sweep and the noise in the burst take 0.05 + 0.05 = 0.1 s, which
    // is 4410.
    struct Case {
        const char* file;
        std::uint32_t samples;
    };
    // 120 bpm: a bar of four beats, and eight steps of half a beat, both last 2 s.
    for (const Case& c :
         {Case{"Sound/tone.wav", 11025}, Case{"Sound/sweep.wav", 4410}, Case{"Sound/burst.wav", 4410},
          Case{"Sound/beat.wav", 88200}, Case{"Sound/loop.wav", 88200}}) {
        SCOPED_TRACE(c.file);
        const Bytes b = readBytes(out / c.file);
        // A header of 44 bytes, then two bytes per sample. Fatal, because the reads below use
        // fixed offsets and the sample count.
        ASSERT_EQ(b.size(), 44 + 2 * c.samples);
        EXPECT_EQ(tag(b, 0), "RIFF");
        // The RIFF size leaves out its own first 8 bytes, the name and the size: 44 - 8 = 36 plus
        // the samples.
        EXPECT_EQ(littleEndian(b, 4, 4), 36 + 2 * c.samples);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(littleEndian(b, 16, 4), 16u);
        EXPECT_EQ(littleEndian(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(littleEndian(b, 22, 2), 1u);  // mono
        EXPECT_EQ(littleEndian(b, 24, 4), 44100u);
        // Bytes per second: 44100 samples of 2 bytes. It equals the sample count of the two music
        // files by chance.
        EXPECT_EQ(littleEndian(b, 28, 4), 88200u);
        EXPECT_EQ(littleEndian(b, 32, 2), 2u);
        EXPECT_EQ(littleEndian(b, 34, 2), 16u);
        EXPECT_EQ(tag(b, 36), "data");
        EXPECT_EQ(littleEndian(b, 40, 4), 2 * c.samples);
        int peak = 0;
        for (std::uint32_t i = 0; i < c.samples; ++i) {
            // The cast brings the sign back: the bytes FF FF read as 65535 but mean -1. Without it
            // the quietest negative sample would count as loud and a nearly silent file would
            // pass.
            peak = std::max(peak, std::abs(static_cast<std::int16_t>(littleEndian(b, 44 + 2 * i, 2))));
        }
        EXPECT_GT(peak, 1000) << "silent";
    }
}

TEST_F(AssetgenTest, MusicLoopMeetsItsStartWithoutAClick) {
    const WavSound loop = readWav(generate() / "Sound/loop.wav");
    // Makes sure there is a sound to measure before the steps are compared.
    ASSERT_GT(loop.samples.size(), 1000u);
    // The step across the seam is held against the steps within the loop itself, so the limit
    // follows the sound: a bright tone with large steps allows more at the seam than a soft one.
    EXPECT_LE(seamStep(loop.samples), stepQuantile(loop.samples, 0.99));
}

// The two runs differ in time and output folder, so bytes that depended on either would show up
// here. The manifest includes noise with a seed, which has to come out the same as well.
TEST_F(AssetgenTest, SameManifestGivesSameBytes) {
    const auto one = readTree(generate("one"));
    const auto two = readTree(generate("two"));
    // Three sprites, the atlas texture and its index, three frames and clip.json, and five sounds:
    // 3 + 2 + 4 + 5 = 14.
    EXPECT_EQ(one.size(), 14u);
    // With equal counts, finding every file of the first run in the second proves that neither has
    // an extra one.
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [file, bytes] : one) {
        ASSERT_TRUE(two.count(file)) << file;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its bytes.
        EXPECT_TRUE(bytes == two.at(file)) << file << " differs between runs";
    }
}

TEST_F(AssetgenTest, FillOutlineGradientAndLabelLandWhereAsked) {
    const fs::path out = generate();
    const Picture framed = loadPicture(out / "UI/framed.png");
    ASSERT_EQ(framed.width, 40);
    // The outline is 3 wide, so it covers rows 0 to 2 at the top and columns 37 to 39 on the
    // right.
    EXPECT_EQ(framed.at(20, 1), (std::array<int, 4>{0, 255, 0, 255}));   // outline, top
    EXPECT_EQ(framed.at(38, 20), (std::array<int, 4>{0, 255, 0, 255}));  // outline, right
    // Rows 5 and 34 are equally far from the top and bottom edges and lie inside the outline. An
    // even run from white to black over 40 rows gives about 220 and 35 there, so the limits of 200
    // and 50 leave room for rounding but fail if the gradient is upside down.
    const auto high = framed.at(20, 5);
    const auto low = framed.at(20, 34);
    EXPECT_GT(high[0], 200);  // the fill starts white at the top ...
    EXPECT_LT(low[0], 50);    // ... and darkens towards the bottom
    EXPECT_EQ(high[3], 255);
    EXPECT_EQ(low[3], 255);

    const Picture labelled = loadPicture(out / "UI/labelled.png");
    ASSERT_EQ(labelled.width, 40);
    EXPECT_EQ(labelled.at(20, 20), (std::array<int, 4>{0, 0, 255, 255}));  // the 8's middle stroke
    EXPECT_EQ(labelled.at(2, 2), (std::array<int, 4>{255, 255, 255, 255}));
}

struct ShapeCase {
    const char* name;
    const char* shape;
    bool cornerFilled;  // whether the top corners belong to the shape
    bool narrowTop;     // whether the shape is narrower a quarter down than a quarter up
};

// Takes WithParamInterface rather than TestWithParam because AssetgenTest already derives from
// Test, and a second Test base would be ambiguous.
class AssetgenShapeTest : public AssetgenTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(AssetgenShapeTest, ShapeIsOpaqueInsideAndTransparentAround) {
    const ShapeCase& c = GetParam();
    // Wider than it is high, so a shape that mixed up its two sides would not fit the picture as
    // expected.
    const std::string manifest =
        std::string(R"({"sprites": [{"path": "shape", "w": 48, "h": 36, "shape": ")") + c.shape +
        R"(", "fill": [10, 200, 30, 255]}]})";
    const RunResult run = runAssetgen(root_ / "out", {writeManifest("shape.json", manifest)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture p = loadPicture(root_ / "out/shape.png");
    ASSERT_EQ(p.width, 48);
    ASSERT_EQ(p.height, 36);
    EXPECT_EQ(p.at(24, 18), (std::array<int, 4>{10, 200, 30, 255}));
    EXPECT_EQ(p.at(0, 0)[3], c.cornerFilled ? 255 : 0);
    EXPECT_EQ(p.at(47, 0)[3], c.cornerFilled ? 255 : 0);
    // Counts the pixels of a row that are more than half opaque, so the soft pixels of a smoothed
    // edge count as either in or out.
    auto rowWidth = [&](int y) {
        int filled = 0;
        for (int x = 0; x < p.width; ++x) filled += p.at(x, y)[3] > 127;
        return filled;
    };
    // Rows 9 and 26 mirror each other in a height of 36, since 35 - 9 = 26. A shape that is the
    // same upside down has equal widths there; the triangle and the egg must be narrower above.
    if (c.narrowTop) {
        EXPECT_LT(rowWidth(9), rowWidth(26));
    } else {
        EXPECT_EQ(rowWidth(9), rowWidth(26));
    }
}

// "roundrect" and "bar" have cut corners, so "rect" is the one shape that fills the top corners.
INSTANTIATE_TEST_SUITE_P(Shapes, AssetgenShapeTest,
                         ::testing::Values(ShapeCase{"rect", "rect", true, false},
                                           ShapeCase{"roundrect", "roundrect", false, false},
                                           ShapeCase{"circle", "circle", false, false},
                                           ShapeCase{"ellipse", "ellipse", false, false},
                                           ShapeCase{"triangle", "triangle", false, true},
                                           ShapeCase{"egg", "egg", false, true},
                                           ShapeCase{"diamond", "diamond", false, false},
                                           ShapeCase{"bar", "bar", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* manifest;
    // Each piece must appear somewhere in the output; their order and the words between them are
    // left free.
    std::vector<const char*> mentions;  // what the error line must name
};

class AssetgenBadManifestTest : public AssetgenTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AssetgenBadManifestTest, FailsNamingTheEntryAndWritesNothing) {
    const BadCase& c = GetParam();
    // Given first, before the bad one. A tool that drew each manifest as it read it would have
    // left fine.png behind by the time it met the error. The "same_file_twice" case also needs
    // this entry to collide with.
    const fs::path good = writeManifest("good.json", R"({"sprites": [{"path": "fine", "w": 4, "h": 4}]})");
    const fs::path bad = writeManifest("bad.json", c.manifest);
    const RunResult run = runAssetgen(root_ / "out", {good, bad});
    // Exactly 1 and not just a failure, so that a crash does not pass for a reported error.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("bad.json"), std::string::npos) << run.output;
    for (const char* mention : c.mentions)
        EXPECT_NE(run.output.find(mention), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(root_ / "out/fine.png")) << "wrote files before checking every manifest";
}

// The expected pieces show how the tool points at a place: list entries count from 0, so
// sprites[1] is the second sprite, while bars of a score count from 1. In
// "part_longer_than_its_section" the "|" makes two bars where the section has one. In
// "hold_without_a_note" the "-" follows a rest, so there is no note to hold. "same_file_twice" is
// a good manifest by itself and fails for asking for a file that good.json already writes, so both
// names must be in the message.
INSTANTIATE_TEST_SUITE_P(
    Manifests, AssetgenBadManifestTest,
    ::testing::Values(
        BadCase{"not_json", R"({"sprites": [)", {"not valid JSON"}},
        BadCase{"top_level_not_object", R"([1, 2])", {"JSON object"}},
        BadCase{"unknown_section", R"({"sprite": []})", {"\"sprite\""}},
        BadCase{
            "unknown_shape",
            R"({"sprites": [{"path": "A/b", "w": 4, "h": 4}, {"path": "A/c", "w": 4, "h": 4, "shape": "blob"}]})",
            {"sprites[1]", "\"A/c\"", "\"blob\""}},
        BadCase{"missing_height", R"({"sprites": [{"path": "A/b", "w": 4}]})", {"\"A/b\"", "\"h\""}},
        BadCase{
            "size_out_of_range", R"({"sprites": [{"path": "A/b", "w": 0, "h": 4}]})", {"\"w\"", "from 1"}},
        BadCase{"one_level_and_levels",
                R"({"sprites": [{"path": "A/lv{level}", "levels": 2, "level": 1, "w": 4, "h": 4,)"
                R"( "parts": ["p.svg"]}]})",
                {"\"A/lv{level}\"", "\"level\" and \"levels\""}},
        BadCase{"level_without_parts",
                R"({"sprites": [{"path": "A/b", "w": 4, "h": 4, "level": 3}]})",
                {"\"A/b\"", "\"level\" needs \"parts\""}},
        BadCase{"shown_falls",
                R"({"frames": [{"path": "V/c", "w": 8, "h": 8, "count": 2, "fps": 1,)"
                R"( "layers": [{"w": 2, "h": 2, "shown": [0.8, 0.2]}]}]})",
                {"\"V/c\"", "\"shown\""}},
        BadCase{"misspelt_field",
                R"({"sprites": [{"path": "A/b", "w": 4, "h": 4, "colour": [1, 2, 3]}]})",
                {"\"colour\""}},
        BadCase{"bad_colour",
                R"({"sprites": [{"path": "A/b", "w": 4, "h": 4, "fill": [300, 0, 0]}]})",
                {"\"fill\""}},
        BadCase{"path_escapes_root",
                R"({"sprites": [{"path": "../outside", "w": 4, "h": 4}]})",
                {"\"../outside\""}},
        BadCase{"absolute_path", R"({"sprites": [{"path": "/tmp/x", "w": 4, "h": 4}]})", {"\"/tmp/x\""}},
        BadCase{"label_with_symbols",
                R"({"sprites": [{"path": "A/b", "w": 40, "h": 20, "label": "HI!"}]})",
                {"\"label\""}},
        BadCase{"label_too_long",
                R"({"sprites": [{"path": "A/b", "w": 10, "h": 10, "label": "LONG"}]})",
                {"\"label\"", "fit"}},
        BadCase{"duplicate_atlas_name",
                R"({"atlases": [{"path": "At", "sprites": [{"name": "x", "w": 4, "h": 4},
                                                           {"name": "x", "w": 5, "h": 5}]}]})",
                {"\"At\"", "sprites[1]", "\"x\""}},
        BadCase{"empty_atlas", R"({"atlases": [{"path": "At", "sprites": []}]})", {"\"At\""}},
        BadCase{"same_file_twice",
                R"({"sprites": [{"path": "fine", "w": 8, "h": 8}]})",
                {"fine.png", "good.json"}},
        BadCase{"zero_frames",
                R"({"frames": [{"path": "V", "w": 8, "h": 8, "count": 0, "fps": 4}]})",
                {"\"V\"", "\"count\""}},
        BadCase{"unknown_sound_kind",
                R"({"sounds": [{"path": "S", "kind": "whistle"}]})",
                {"\"S\"", "\"whistle\""}},
        BadCase{
            "bad_note",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"lead": {"voice": "tone"}},
                                "sections": {"a": {"bars": 1, "parts": {"lead": "C4 H4"}}}, "form": ["a"]}]})",
            {"\"S\"", "\"lead\"", "bar 1", "\"H4\""}},
        BadCase{
            "part_longer_than_its_section",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"lead": {"voice": "tone"}},
                                "sections": {"a": {"bars": 1, "parts": {"lead": "C4 | D4"}}}, "form": ["a"]}]})",
            {"\"S\"", "\"lead\"", "2 bars"}},
        BadCase{
            "hold_without_a_note",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"lead": {"voice": "tone"}},
                                "sections": {"a": {"bars": 2, "parts": {"lead": "C4 | . -"}}}, "form": ["a"]}]})",
            {"\"lead\"", "bar 2", "\"-\""}},
        BadCase{
            "part_for_an_unknown_instrument",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"lead": {"voice": "tone"}},
                                "sections": {"a": {"bars": 1, "parts": {"leed": "C4"}}}, "form": ["a"]}]})",
            {"\"a\"", "\"leed\""}},
        BadCase{
            "form_names_no_section",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"lead": {"voice": "tone"}},
                                "sections": {"a": {"bars": 1, "parts": {"lead": "C4"}}}, "form": ["a", "b"]}]})",
            {"\"form\"[1]", "\"b\""}},
        BadCase{
            "hit_on_an_instrument_without_pitch",
            R"({"sounds": [{"path": "S", "kind": "music", "bpm": 120, "instruments": {"tom": {"voice": "tone"}},
                                "sections": {"a": {"bars": 1, "parts": {"tom": "x ."}}}, "form": ["a"]}]})",
            {"\"tom\"", "\"pitch\""}},
        BadCase{
            "unknown_voice",
            R"({"sounds": [{"path": "S", "kind": "effect", "layers": [{"voice": "flute", "seconds": 1}]}]})",
            {"layers[0]", "\"flute\""}},
        BadCase{"field_of_another_voice",
                R"({"sounds": [{"path": "S", "kind": "effect",
                                "layers": [{"voice": "noise", "pitch": 440, "seconds": 1}]}]})",
                {"layers[0]", "\"pitch\""}},
        BadCase{"misspelt_filter_field",
                R"({"sounds": [{"path": "S", "kind": "effect", "layers": [{"voice": "noise", "seconds": 1,
                                "filter": {"type": "lowpass", "form": 300}}]}]})",
                {"filter", "\"form\""}},
        BadCase{
            "layer_without_its_length",
            R"({"sounds": [{"path": "S", "kind": "effect", "layers": [{"voice": "tone", "pitch": 440}]}]})",
            {"layers[0]", "\"seconds\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture of SVG parts: a level block shows from its level on, a list value picks the level's
// colour, and the palette of another manifest is read before the entries.
TEST_F(AssetgenTest, PictureLevelsPickTheirBlocksAndColours) {
    // The part's first square fills the picture and the second covers x and y from 10 to 19, so
    // (15, 15) shows whether the level block was drawn and (4, 4) shows the body colour alone.
    writeManifest("square.svg",
                  R"(<rect x="0" y="0" width="20" height="20" fill="{{body}}"/>)"
                  R"(<!--lv 2-3--><rect x="10" y="10" width="10" height="10" fill="{{mark}}"/><!--/lv-->)");
    const fs::path colours = writeManifest("colours.json", R"({"palette": {"mark": "#0000ff"}})");
    const fs::path pictures = writeManifest("pictures.json", R"({"sprites": [
        {"path": "P/lv{level}", "levels": 3, "w": 20, "h": 20, "parts": ["square.svg"],
         "vars": {"body": ["#ff0000", "#00ff00"]}}]})");
    // The manifest with the palette comes second on purpose: "mark" is known to the first one only
    // if palettes are gathered from all the manifests before anything is drawn.
    const RunResult run = runAssetgen(root_ / "out", {pictures, colours});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    struct Case {
        const char* file;
        std::array<int, 4> body, corner;
    };
    const Case cases[] = {
        {"P/lv1.png", {255, 0, 0, 255}, {255, 0, 0, 255}},  // no block; the list's first colour
        {"P/lv2.png", {0, 255, 0, 255}, {0, 0, 255, 255}},  // the block, the second colour
        {"P/lv3.png", {0, 255, 0, 255}, {0, 0, 255, 255}},  // past the list's end: its last colour
    };
    for (const Case& c : cases) {
        const Picture picture = loadPicture(root_ / "out" / c.file);
        ASSERT_EQ(picture.width, 20) << c.file;
        EXPECT_EQ(picture.at(4, 4), c.body) << c.file;
        EXPECT_EQ(picture.at(15, 15), c.corner) << c.file;
    }
}

// The shading rule, lit from above: a shaded grey 128 runs from its light tone, 128 + 127 x 0.28 =
// 164, at the top of the shape to its dark tone, 128 x 0.8 = 102, at the bottom, whatever the
// shape's place in the picture.
TEST_F(AssetgenTest, ShadeRunsFromTheLightToneAtTheTopToTheDarkToneAtTheBottom) {
    // The band covers rows 20 to 59 of a picture 80 high. If the shading ran over the whole
    // picture instead of the shape, row 20 would already be well past the light tone.
    writeManifest("band.svg", R"(<rect x="0" y="20" width="8" height="40" fill="{{shade #808080}}"/>)");
    const RunResult run = runAssetgen(root_ / "out", {writeManifest("shaded.json", R"({"sprites": [
            {"path": "S/band", "w": 8, "h": 80, "parts": ["band.svg"]}]})")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = loadPicture(root_ / "out" / "S" / "band.png");
    ASSERT_EQ(picture.height, 80);
    // The first row of the band, one near its middle and its last row. One channel is enough, as a
    // grey has the same value in all three.
    const int top = picture.at(4, 20)[0], middle = picture.at(4, 38)[0], bottom = picture.at(4, 59)[0];
    EXPECT_NEAR(top, 164, 3);
    // The middle is the given grey itself. A straight run between the two ends would pass through
    // 133 halfway, outside the tolerance, so this also checks that the tone between them is kept.
    EXPECT_NEAR(middle, 128, 3);
    EXPECT_NEAR(bottom, 102, 3);
    EXPECT_EQ(picture.at(4, 10)[3], 0);  // nothing above the shape
}

// A single picture drawn at one level: its level blocks and list values are those of that level.
TEST_F(AssetgenTest, PictureAtOneLevelDrawsThatLevel) {
    // The block starts at level 4, so the two entries sit on either side of its lower limit. Lists
    // count from level 1: level 4 takes the fourth colour, black, and level 3 the third, white.
    writeManifest("square.svg",
                  R"(<rect x="0" y="0" width="20" height="20" fill="{{body}}"/>)"
                  R"(<!--lv 4-6--><rect x="10" y="10" width="10" height="10" fill="#0000ff"/><!--/lv-->)");
    const RunResult run = runAssetgen(root_ / "out", {writeManifest("pictures.json", R"({"sprites": [
            {"path": "P/fourth", "level": 4, "w": 20, "h": 20, "parts": ["square.svg"],
             "vars": {"body": ["#ff0000", "#00ff00", "#ffffff", "#000000"]}},
            {"path": "P/third", "level": 3, "w": 20, "h": 20, "parts": ["square.svg"],
             "vars": {"body": ["#ff0000", "#00ff00", "#ffffff", "#000000"]}}]})")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture fourth = loadPicture(root_ / "out" / "P" / "fourth.png");
    const Picture third = loadPicture(root_ / "out" / "P" / "third.png");
    ASSERT_EQ(fourth.width, 20);
    ASSERT_EQ(third.width, 20);
    EXPECT_EQ(fourth.at(4, 4), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(fourth.at(15, 15), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(third.at(4, 4), (std::array<int, 4>{255, 255, 255, 255}));
    // Level 3 is just below the block, so the body's white shows here where level 4 has blue.
    EXPECT_EQ(third.at(15, 15), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(AssetgenTest, PictureWithAnUnknownVariableNamesThePart) {
    // Neither the entry nor a palette gives "skin" a value.
    writeManifest("face.svg", R"(<circle cx="5" cy="5" r="4" fill="{{skin}}"/>)");
    const RunResult run = runAssetgen(
        root_ / "out",
        {writeManifest("bad.json",
                       R"({"sprites": [{"path": "F/face", "w": 10, "h": 10, "parts": ["face.svg"]}]})")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("face.svg: unknown variable \"skin\""), std::string::npos) << run.output;
    // Not even the folder for the picture is made, so the variables are checked before the output
    // is touched.
    EXPECT_FALSE(fs::exists(root_ / "out" / "F"));
}

TEST_F(AssetgenTest, MusicThatRingsPastItsEndIsHeardAtItsStart) {
    // The bell's one note is the last beat; its release and the reverb ring on past the bar.
    const fs::path manifest = writeManifest("ring.json", R"({"sounds": [{"path": "ring", "kind": "music",
      "bpm": 120, "rate": 22050, "reverb": {"size": 0.8},
      "instruments": {"bell": {"voice": "fm", "ratio": 3.5, "index": 2, "decay": 0.4, "release": 0.3, "reverb": 0.5}},
      "sections": {"a": {"bars": 1, "parts": {"bell": ". . . C6"}}}, "form": ["a"]}]})");
    const RunResult run = runAssetgen(root_ / "out", {manifest});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const WavSound ring = readWav(root_ / "out/ring.wav");
    EXPECT_EQ(ring.rate, 22050);
    // Still exactly one bar: the ringing tail must not make the file longer, or a loop would fall
    // out of time.
    ASSERT_EQ(ring.samples.size(), 44100u);  // a bar of four beats at 120 bpm: 2 s
    double firstTenth = 0;
    // 2205 samples are the first 0.1 s at this rate, well inside the first beat of 0.5 s. The size
    // asserted above keeps the loop in range.
    for (std::size_t i = 0; i < 2205; ++i) firstTenth = std::max(firstTenth, std::abs(ring.samples[i]));
    EXPECT_GT(firstTenth, 0.01) << "the first beat is a rest, but the bell still rings there";
    // The tail mixed into the start has to carry on from where the end breaks off, or the loop
    // would click at its seam.
    EXPECT_LE(seamStep(ring.samples), stepQuantile(ring.samples, 0.99));
}

TEST_F(AssetgenTest, ScoreStepsHoldRestStrikeAndChordAsWritten) {
    // 120 bpm: a bar lasts 2 s and each of the first bar's four steps 0.5 s.
    const fs::path manifest = writeManifest("score.json", R"({"sounds": [{"path": "score", "kind": "music",
      "bpm": 120, "instruments": {"sine": {"voice": "tone", "pitch": "E5", "attack": 0.01, "release": 0.02}},
      "sections": {"a": {"bars": 2, "parts": {"sine": "A4 - . x | C5+G5"}}}, "form": ["a"]}]})");
    const RunResult run = runAssetgen(root_ / "out", {manifest});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const WavSound score = readWav(root_ / "out/score.wav");
    // Two bars of 2 s at 44100 samples a second. Fatal, as the windows below are cut from fixed
    // times up to 3.8 s.
    ASSERT_EQ(score.samples.size(), 176400u);
    // Measures how strong one frequency is between two times in seconds, turned into sample
    // positions: 0.1 s is sample 4410.
    const auto level = [&](double hz, double from, double to) {
        return toneLevel(score.samples, score.rate, hz, static_cast<std::size_t>(from * score.rate),
                         static_cast<std::size_t>(to * score.rate));
    };
    const double a4 = 440.0, c5 = 523.25, e5 = 659.26, g5 = 783.99;
    // The windows keep clear of the step edges, so attacks and releases stay out of them. The A4
    // ends at 1.0 s and fades within 0.02 s, long before the rest is measured from 1.1 s.
    EXPECT_GT(level(a4, 0.1, 0.45), 0.01);   // A4 ...
    EXPECT_GT(level(a4, 0.55, 0.95), 0.01);  // ... held through the second step
    EXPECT_LT(level(a4, 1.1, 1.45), 1e-5);   // the rest
    EXPECT_LT(level(e5, 1.1, 1.45), 1e-5);
    EXPECT_GT(level(e5, 1.6, 1.9), 0.01);  // x: the instrument's own pitch
    // A looser limit than for the rest: another tone is sounding here, and over a short window it
    // leaves a small trace at other frequencies too.
    EXPECT_LT(level(a4, 1.6, 1.9), 1e-3);
    EXPECT_GT(level(c5, 2.2, 3.8), 0.01);  // both notes of the chord, the whole bar
    EXPECT_GT(level(g5, 2.2, 3.8), 0.01);
    EXPECT_LT(level(e5, 2.2, 3.8), 1e-3);
}

// Needs the build's own sound files to be in place under the default resource root. It fails when
// those are out of date with the manifest, or when the tool gives other bytes for the same input.
TEST_F(AssetgenTest, TheGamesSoundManifestGivesTheBuildsBytesAgain) {
    const RunResult run =
        runAssetgen(root_ / "out", {fs::path(EGGFRONT_TEST_SOURCE_DIR) / "tools/assets/sound.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto files = readTree(root_ / "out");
    // Keeps the loop from passing on an empty or nearly empty result.
    EXPECT_GE(files.size(), 20u);
    // Goes through the files just made, so pictures and other things in the build's folder are
    // left out. A sound the build lacks reads as empty and differs.
    for (const auto& [file, bytes] : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(bytes == readBytes(eg::Resources::defaultRoot() / file)) << "differs from the build's";
    }
}

// A manifest that can't be read ends like one with bad content: exit code 1 and its name in the
// output.
TEST_F(AssetgenTest, MissingManifestIsNamed) {
    const RunResult run = runAssetgen(root_ / "out", {root_ / "absent.json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("absent.json"), std::string::npos) << run.output;
}

}  // namespace
