// assetgen: build-time generator of the game's art and sound.
//
//   assetgen --out <resource root> <manifest.json>...
//
// Every manifest is read and checked before anything is written, so a bad entry leaves the
// resource folder untouched. The output is deterministic: the same manifests give the same bytes.
// On bad input the tool prints one line naming the manifest and the entry, and exits with 1.
//
// The manifest format is described in tools/README.md; each module says what it covers:
// entry (reading one manifest entry), manifest (the plan of every file), font, canvas, shapes,
// atlas, png, sound (with synth, its voices, and score, its notation), and generate (drawing and
// writing the plan).

#include <iostream>
#include <string>
#include <vector>

#include "generate.h"
#include "manifest.h"

using namespace assetgen;

namespace {

void printUsage() {
    std::cerr << "usage: assetgen --out <resource root> <manifest.json>...\n"
                 "Generates the game's PNG sprites, atlases, frame clips and WAV sounds.\n";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string out;
        std::vector<std::string> manifests;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--out") {
                if (i + 1 >= argc) throw UsageError("--out needs a folder");
                out = argv[++i];
            } else if (arg == "--help" || arg == "-h") {
                printUsage();
                return 0;
            } else if (arg.starts_with("-")) {
                throw UsageError("unknown option " + arg);
            } else {
                manifests.push_back(arg);
            }
        }
        if (out.empty()) throw UsageError("--out is required");

        Plan plan;
        readManifests(manifests, plan);
        Writer writer(out);
        generate(plan, writer);
        std::cout << "assetgen: wrote " << writer.written() << " files under " << out << "\n";
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        printUsage();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
