// Writing 2,000 replicated objects (renderables: state, collision sensitivity, position,
// rotation, scale, colour) into one packet per tick, three ways side by side: the object's
// netSerialize (its descriptor tree kept with the object), the tree built and thrown away on
// every call as before, and the anchor: the same fields written straight into the packet.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "object/ObjectList.h"
#include "property/PropertyContainer.h"
#include "render/Renderable.h"
#include "wire/Packet.h"

namespace {

constexpr int OBJECTS = 2000;

struct Scene {
    ObjectList list;
    ObjectList* previous = ObjectList::current();
    std::vector<std::unique_ptr<Renderable>> objects;
    Scene() {
        ObjectList::setCurrent(&list);
        for (int i = 0; i < OBJECTS; ++i) {
            auto object = std::make_unique<Renderable>();
            object->bOwnsSkin = true; // no skin reference: fields only
            object->position = V3(float(i), float(i % 37), 0.5f);
            object->rotation = V3(0.0f, 0.0f, float(i) * 0.01f);
            object->color = 0xFF000000u | uint32_t(i);
            object->timeInState = i * 0.125;
            objects.push_back(std::move(object));
        }
    }
    ~Scene() {
        objects.clear();
        ObjectList::setCurrent(previous);
    }
};

void report(benchmark::State& state, const Packet& p) {
    state.counters["packetBytes"] = double(p.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * OBJECTS);
}

void BM_NetSerializeKeptTree(benchmark::State& state) {
    Scene scene;
    Packet p(Packet::FLAG_COMMANDS);
    for (auto _ : state) {
        p.resetToWrite();
        for (auto& object : scene.objects) object->netSerialize(&p);
        benchmark::DoNotOptimize(p.data());
    }
    report(state, p);
}
BENCHMARK(BM_NetSerializeKeptTree)->Unit(benchmark::kMicrosecond);

// What netSerialize did before the tree was kept: build, run, delete.
void BM_NetSerializeTreePerCall(benchmark::State& state) {
    Scene scene;
    Packet p(Packet::FLAG_COMMANDS);
    for (auto _ : state) {
        p.resetToWrite();
        for (auto& object : scene.objects) {
            std::unique_ptr<PropertyContainer> tree = object->getProperties();
            tree->netSerializeProperty(&p);
            uint8_t hasChildren = 0;
            p.doBit(hasChildren, 0);
        }
        benchmark::DoNotOptimize(p.data());
    }
    report(state, p);
}
BENCHMARK(BM_NetSerializeTreePerCall)->Unit(benchmark::kMicrosecond);

// The anchor: the same fields in the same order, written by hand.
void BM_NetSerializeByHand(benchmark::State& state) {
    Scene scene;
    Packet p(Packet::FLAG_COMMANDS);
    for (auto _ : state) {
        p.resetToWrite();
        for (auto& object : scene.objects) {
            Renderable& r = *object;
            p.doInt(r.state);
            float timeInState = float(r.timeInState);
            p.doHalf(timeInState);
            p.doFloat(r.collisionSensitivity);
            for (V3* v : {&r.position, &r.rotation, &r.scale}) {
                p.doFloat(v->x);
                p.doFloat(v->y);
                p.doFloat(v->z);
            }
            p.doRawU32(r.color);
            uint8_t hasChildren = 0;
            p.doBit(hasChildren, 0);
        }
        benchmark::DoNotOptimize(p.data());
    }
    report(state, p);
}
BENCHMARK(BM_NetSerializeByHand)->Unit(benchmark::kMicrosecond);

} // namespace
