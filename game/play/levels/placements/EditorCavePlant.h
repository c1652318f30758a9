// A plant of the cave planet's scenery that grows along a level path: a stem bent along the
// path, a bud at its tip and leaves scattered along the stem by the plant's own seed, so the
// same seed always gives the same plant. A trigger that fires it makes the in-game cave plant,
// which finds this object again by its editor UID and grows its fruit at the stem's tip.
// (Scenery objects share a base of their own, built with the terrain; this plant derives from
// the level objects' base until they meet.)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "levels/A99Object.h"

class EditorBezierPath;
class MeshSkin;
class Quad;
class Texture;

class EditorCavePlant : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Leaves one plant may carry: beyond this a path is long enough for the rest to be lost.
    static constexpr int32_t kMaxLeaves = 1000;

    EditorCavePlant();
    ~EditorCavePlant() override;

    // EditorObject's, then "pRefQuad", "pBezier", "overallScaling", "fruitColor", "randomSeed".
    void addPropertiesTo(PropertyContainer* container) override;
    // The skin choice sets the reference image.
    std::unique_ptr<PropertyPointer> getSkinSlot() override;
    // Grows the plant again along its path.
    void onEdited() override;
    // Builds the plant: bud and leaves from the seed.
    void netPostReplicate2() override;
    void render() override;

    bool canSpawn() const override { return true; }
    // The in-game cave plant; null, with a console line, without a path.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;
    // The game's enemy container.
    QovBase* getSpawnedObjectList() override;

    // The stem's tip in the level (the object's place without a path) and the path's heading
    // there (0 without a path).
    V3 getEndPoint() const;
    float endHeading() const;

    // One leaf: its distance along the stem, size, mirror, turn off the stem and skin (2 or 3).
    struct Leaf {
        float distance, size;
        bool mirrored;
        float turn;
        int32_t skin;
    };
    // The leaves of a stem of `length` at scale `s` from a seed: from 100 s below the tip
    // towards the base, 25 s to 200 s apart, five draws of the plant's own generator each (size,
    // mirror, turn, skin, spacing). None for a scale of 0 or less or a length that is not a
    // finite number; at most kMaxLeaves.
    static std::vector<Leaf> leafLayout(float length, float s, int32_t seed);
    // The stem's mesh for a stem of `length` at `scale`: a column every 24 units at high detail
    // (3 rows), else every 32 (2 rows), at least 2; the quad's texture repeated along it, as
    // thick as the quad at `scale` without a taper.
    static void setupStemSkin(MeshSkin* skin, Quad* quad, float length, float scale);
    // The stem along the path (straight, the quad's width long, without one), then the bud and
    // the leaves.
    void buildPlant();

    Quad* pRefQuad = nullptr;
    EditorBezierPath* pBezier = nullptr;
    float overallScaling = 1.0f;
    uint32_t fruitColor = 0xFFFFFFFFu;
    int32_t randomSeed = 0;

    Renderable head;
    std::vector<std::unique_ptr<Renderable>> leaves;

private:
    V3 toLevel(const V3& local) const;
    void buildStem(float length);
    Texture* plant_ = nullptr;
};
