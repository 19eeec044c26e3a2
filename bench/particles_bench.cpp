// One frame of particles: 5,000 alive across the four systems, topped up as they die, updated and drawn.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/HeadlessRenderer.hpp"
#include "engine/Particles.hpp"

namespace {

// The total over all four systems together, not the number in each.
constexpr int kAlive = 5000;

// Types that use every moving part: gravity, wiggles, relative orientation, growth and alpha stages.
std::vector<eng::ParticleTypeId> makeTypes(eng::ParticleWorld& world) {
    std::vector<eng::ParticleTypeId> types;
    // Each type differs by its index: even ones grow and odd ones shrink, type 1 alone wiggles in
    // size and type 2 in direction, and type 3 is pulled towards 90 instead of 270. Type 0 has a
    // gravity strength of 0.
    for (int i = 0; i < 4; ++i) {
        const eng::ParticleTypeId id = world.createType();
        eng::ParticleType& t = world.type(id);
        t.setSprite(i, 4, i == 0);
        t.setSize(0.5, 1, i % 2 == 0 ? 0.01 : -0.005, i == 1 ? 0.05 : 0);
        t.setSpeed(3, 8, -0.1);
        t.setDirection(0, 360, 0, i == 2 ? 15 : 0);
        t.setOrientation(0, 360, 1, 0, i % 2 == 1);
        t.setGravity(0.1 * i, i == 3 ? 90 : 270);
        t.setAlpha(1, 1, 0.5);
        t.setLife(40, 120);
        types.push_back(id);
    }
    return types;
}

void particleFrame(benchmark::State& state) {
    eng::ParticleWorld world;
    eng::Random random(5);
    const std::array<eng::ParticleSystemId, 4> systems = {world.createSystem(-999999),
                                                          world.createSystem(-11), world.createSystem(-999),
                                                          world.createSystem(100)};
    const std::vector<eng::ParticleTypeId> types = makeTypes(world);
    // SimpleMetrics is given the address of this vector, so the vector is declared first and
    // outlives the renderer.
    std::vector<eng::FontInfo> fonts{eng::FontInfo{}};
    eng::HeadlessRenderer renderer(std::make_shared<eng::SimpleMetrics>(&fonts));
    // Emits one particle at a time, going round the systems from the first, and pairs each system
    // with the type of the same index. At 4,997 alive, systems 0, 1 and 2 get one each; at 5,000
    // nothing is emitted.
    auto topUp = [&] {
        for (std::size_t s = 0; world.count() < kAlive; s = (s + 1) % systems.size())
            world.emit(systems[s], types[s], random.real(1280), random.real(720), 1, random);
    };
    topUp();
    for (int i = 0; i < 200; ++i)
        world.update();  // ages spread out as they would in play
    for (auto _ : state) {
        // Topping up comes first so that the update always starts from a full crowd; its cost is
        // part of the measured frame.
        topUp();
        world.update();
        for (int depth : world.depths())
            world.draw(renderer, depth);
    }
    // Read after the last update, so it can be below kAlive by the particles that died in it.
    state.counters["particles"] = world.count();
}

}  // namespace

BENCHMARK(particleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
