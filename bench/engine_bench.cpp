// Engine costs: one frame with many active components, and instantiating a large template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"

namespace {

// A component whose update does almost nothing but write its object's rotation, so a frame full of
// them measures the cost of the update pass and the transform writes.
class Spinner : public eg::Component {
  public:
    float speed = 1;
    float angle = 0;
    void onUpdate() override {
        angle += speed;
        object().setLocalEuler({0, 0, angle});
    }
};
// Registering the field lets a template's JSON set it: the groups below ask for 2, the leaves name
// no speed and keep the default 1.
EG_COMPONENT(Spinner) { type.field("speed", &Spinner::speed); }

// A folder left by an earlier run is reused with its contents, not emptied.
std::filesystem::path tempDir(const char* name) {
    auto p = std::filesystem::temp_directory_path() / (std::string("eg-bench-") + name);
    std::filesystem::create_directories(p);
    return p;
}

void FrameWithActiveComponents(benchmark::State& state) {
    eg::EngineConfig cfg;
    cfg.dataDir = tempDir("frame");
    cfg.quietLog = true;
    eg::Engine engine(cfg);
    const int n = static_cast<int>(state.range(0));
    // Each round adds a parent and a child with one Spinner each, so 2000 makes 1000 pairs; n has
    // to be even for the item count below to be exact.
    for (int i = 0; i < n / 2; ++i) {
        auto* o = engine.scene().createObject("o" + std::to_string(i));
        o->addComponent<Spinner>();
        engine.scene().createObject("child", o)->addComponent<Spinner>();
    }
    // One frame runs before the timing, so that work done only on a first frame stays out of the
    // result.
    engine.frame();
    for (auto _ : state) engine.frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameWithActiveComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);

void InstantiateTemplate(benchmark::State& state) {
    const auto res = tempDir("tmpl");
    // A 200-node tree: 20 groups of 9 leaves plus the groups and the root... built as JSON.
    nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
    int nodes = 1;
    // The count starts at 1 for the root. Nineteen full groups of ten bring it to 191; the
    // twentieth adds itself and eight leaves, ending at exactly 200.
    for (int g = 0; nodes < 200; ++g) {
        nlohmann::json group = {{"name", "g" + std::to_string(g)},
                                {"components", {{{"type", "Spinner"}, {"speed", 2}}}},
                                {"children", nlohmann::json::array()}};
        ++nodes;
        for (int c = 0; c < 9 && nodes < 200; ++c, ++nodes)
            group["children"].push_back({{"name", "c" + std::to_string(c)},
                                         {"position", {c, g, 0}},
                                         {"components", {{{"type", "Spinner"}}}}});
        root["children"].push_back(group);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine asks for it.
    std::ofstream(res / "big.json") << root.dump();
    eg::EngineConfig cfg;
    cfg.resourceRoot = res;
    cfg.dataDir = tempDir("tmpl-data");
    cfg.quietLog = true;
    eg::Engine engine(cfg);
    auto tmpl = engine.resources().prefab("big");
    for (auto _ : state) {
        auto* o = eg::instantiate(tmpl);
        benchmark::DoNotOptimize(o);
        // Removing the copy and running a frame are untimed, and keep the copies from piling up
        // over the iterations.
        state.PauseTiming();
        engine.scene().destroy(o);
        engine.frame();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
