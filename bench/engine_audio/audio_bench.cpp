// Frames with many sound sources playing, looping and ending: time per frame and heap
// allocations per frame in steady state (expected 0).
#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace {

void BM_PlayingSourcesFrame(benchmark::State& state) {
    test_support::ServicedEngine engine;
    long changes = 0;
    engine.Get<eng::Audio>().observer = [&changes](const eng::SoundSource&, bool) { ++changes; };
    std::vector<eng::SoundSource*> shots;
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = engine.CreateObject("Speaker").Add<eng::SoundSource>();
        s.SetClip("Clip", 0.25f + 0.01f * static_cast<float>(i % 10));
        s.loop = i % 2 == 0;
        s.Play();
        if (!s.loop) shots.push_back(&s);
    }
    bench::TimeFrames(state, engine, [&shots] {
        for (eng::SoundSource* s : shots) {
            if (!s->IsPlaying()) s->Play();  // the one-shots restart as they end
        }
    });
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_PlayingSourcesFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
