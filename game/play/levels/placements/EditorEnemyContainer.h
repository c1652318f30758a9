// Placements of a group of enemies: a timed generator (spawner), a generator that keeps N in
// play, and a formation that moves its members as one. Each makes its in-game container and
// fills it with the in-game enemies of other placements, numbering them through the
// spawn-sequence counter (a starting index of their own, or the same index for every member).
//
// A level file can make the references run in a circle (a formation that holds itself, through
// spawners and mixers) or ask for any number of instances: nested spawns stop at a depth of
// kMaxNesting and a spawner makes at most kMaxInstances, each with a console line.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "levels/placements/EditorEnemy.h"

class EditorEnemyContainer : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kMaxNesting = 16;
    static constexpr int32_t kMaxInstances = 1000;

    EditorEnemyContainer();
    // EditorEnemy's, then "startingSpawnSequence", "bRevertSpawnSequence".
    void addPropertiesTo(PropertyContainer* container) override;

    // Holds the spawns nested inside one trigger's spawn; false (with a console line naming
    // `placement`) when the nesting is already kMaxNesting deep. Containers and the mixer open
    // one around what they spawn inside.
    class Nesting {
    public:
        explicit Nesting(const EditorEnemy* placement);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool allowed() const { return allowed_; }

    private:
        bool allowed_;
    };

    // The instances a spawner makes: none without an enemy to spawn, at most kMaxInstances.
    int32_t instancesFor(const EditorEnemy* contained, int32_t instances) const;

    int32_t startingSpawnSequence = -1; // below 0: go on from the caller's index
    bool bRevertSpawnSequence = false;  // every member at the starting index

protected:
    // The member loop: each member's complete spawn under the counter, handed to `adopt`, the
    // counter set back to the start or advanced by the members that count. A member that makes
    // nothing is not adopted; the counter moves all the same.
    void spawnMembers(int32_t* spawnSequence, EditorEnemy* const* members, int32_t count,
                      const std::function<void(Enemy*)>& adopt);
    // A spawner's generator: made through the spawn door with its set-up call, recorded under
    // the caller's index, then given its instances of `contained` to park.
    template <class G, class Setup>
    G* spawnGenerator(int32_t* spawnSequence, Setup setup, EditorEnemy* contained, int32_t instances) {
        G* generator = spawnObject(new G(), setup);
        if (!generator) return nullptr;
        runtime_addSpawnedObject(*spawnSequence, generator);
        const std::vector<EditorEnemy*> members(size_t(instancesFor(contained, instances)), contained);
        spawnMembers(spawnSequence, members.data(), int32_t(members.size()),
                     [generator](Enemy* e) { generator->setContainedEnemy(e); });
        return generator;
    }
};

class EditorEnemySpawner : public EditorEnemyContainer {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemySpawner();
    // The container's, then "pContainedEnemy", "instancesToSpawn", "initialDelay",
    // "separationDelayMin", "separationDelayMax", "batchCount", "bForceSpawnIfEmpty".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
    // Ctrl+L: the editor enemy under the pointer becomes the one spawned.
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    EditorEnemy* pContainedEnemy = nullptr;
    int32_t instancesToSpawn = 9;
    double initialDelay = 0.0;
    double separationDelayMin = 0.1;
    double separationDelayMax = 0.1;
    int32_t batchCount = 1;
    bool bForceSpawnIfEmpty = false;
};

class EditorEnemySpawnerEveryN : public EditorEnemyContainer {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemySpawnerEveryN();
    // The container's, then "pContainedEnemy", "instancesToSpawn", "numberN".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
    // Ctrl+L: the editor enemy under the pointer becomes the one spawned.
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    EditorEnemy* pContainedEnemy = nullptr;
    int32_t instancesToSpawn = 9;
    int32_t numberN = 999;
};

class EditorEnemyFormation : public EditorEnemyContainer {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kMembers = 10;
    EditorEnemyFormation();
    // The container's, then "pMember0" .. "pMember9".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
    // Ctrl+L on an editor enemy: a member leaves (the later slots move down), another joins
    // in the first empty slot (the last slot when all are full).
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    EditorEnemy* pMember[kMembers] = {};
};
