// Writing 2,000 and 32,000 replicated objects (renderables: state, collision sensitivity,
// position, rotation, scale, colour) into one packet per tick, four ways side by side: the
// object's netSerialize (the table shared by its class), a descriptor tree kept per object as
// before, the tree built and thrown away on every call as before that, and the anchor: the
// same fields written straight into the packet; and the first and the anchor in turns (the
// ratio to read). "heap/object" is what the first netSerialize of each object allocated (the
// packet's buffer is grown beforehand).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "object/ObjectList.h"
#include "property/PropertyContainer.h"
#include "render/Renderable.h"
#include "wire/Packet.h"

#include "InTurns.h"

namespace {

struct Scene {
    ObjectList list;
    ObjectList* previous = ObjectList::current();
    std::vector<std::unique_ptr<Renderable>> objects;
    explicit Scene(int count) {
        ObjectList::setCurrent(&list);
        for (int i = 0; i < count; ++i) {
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

void report(benchmark::State& state, const Packet& p, double heapPerObject = 0.0) {
    state.counters["packetBytes"] = double(p.size());
    state.counters["heap/object"] = heapPerObject;
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

double heapInUse() { return double(mallinfo2().uordblks); }

void writeWithNetSerialize(Scene& scene, Packet& p) {
    p.resetToWrite();
    for (auto& object : scene.objects) object->netSerialize(&p);
    benchmark::DoNotOptimize(p.data());
}

void BM_NetSerialize(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Packet p(Packet::FLAG_COMMANDS, 0x800000); // grown beforehand: not counted as heap
    const double before = heapInUse();
    for (auto& object : scene.objects) object->netSerialize(&p);
    const double heap = (heapInUse() - before) / double(scene.objects.size());
    for (auto _ : state) writeWithNetSerialize(scene, p);
    report(state, p, heap);
}
BENCHMARK(BM_NetSerialize)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// What netSerialize did before the tables were shared: a tree kept with every object.
void BM_NetSerializeTreePerObject(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Packet p(Packet::FLAG_COMMANDS, 0x800000);
    const double before = heapInUse();
    std::vector<std::unique_ptr<PropertyContainer>> trees;
    trees.reserve(scene.objects.size());
    for (auto& object : scene.objects) trees.push_back(object->getProperties());
    const double heap = (heapInUse() - before) / double(scene.objects.size());
    for (auto _ : state) {
        p.resetToWrite();
        for (auto& tree : trees) {
            tree->netSerializeProperty(&p);
            uint8_t hasChildren = 0;
            p.doBit(hasChildren, 0);
        }
        benchmark::DoNotOptimize(p.data());
    }
    trees.clear();
    report(state, p, heap);
}
BENCHMARK(BM_NetSerializeTreePerObject)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// What netSerialize did before the tree was kept: build, run, delete.
void BM_NetSerializeTreePerCall(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Packet p(Packet::FLAG_COMMANDS, 0x800000);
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
BENCHMARK(BM_NetSerializeTreePerCall)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The anchor: the same fields in the same order, written by hand.
void writeByHand(Scene& scene, Packet& p) {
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

void BM_NetSerializeByHand(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Packet p(Packet::FLAG_COMMANDS, 0x800000);
    for (auto _ : state) writeByHand(scene, p);
    report(state, p);
}
BENCHMARK(BM_NetSerializeByHand)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// netSerialize and the anchor in turns: the ratio of the two on the same machine.
void BM_NetSerializeAgainstByHand(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    Packet ours(Packet::FLAG_COMMANDS, 0x800000);
    Packet byHand(Packet::FLAG_COMMANDS, 0x800000);
    compareInTurns(state, "netSerialize", [&] { writeWithNetSerialize(scene, ours); }, "byHand",
                   [&] { writeByHand(scene, byHand); });
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NetSerializeAgainstByHand)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

} // namespace
