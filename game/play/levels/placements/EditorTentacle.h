// The tentacle placement of a rail level: a long tapering body that grows along a level path
// out of the scenery. Each firing of its trigger makes an in-game tentacle that finds this
// object again by its editor UID and reads its path, looks and tuning from it while it lives.
#pragma once

#include "levels/A99Object.h"
#include "levels/RailActivationLength.h"

class EditorBezierPath;
class MeshSkin;
class Quad;

class EditorTentacle : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kDefaultSpeed = 512.0f;
    // The body's length along its skin when no texture is loaded (runs without resources).
    static constexpr float kStandInWidth = 512.0f;
    static constexpr float kStandInHeight = 64.0f;
    static constexpr int32_t kMaxColumns = 1024;

    EditorTentacle();
    ~EditorTentacle() override;

    // EditorObject's, then "pRefQuad", "pBezier", "appearRail", "disappearRail",
    // "movementSpeed", "movementAcceleration", "recoverSpeedFraction", "painPause",
    // "overallScaling", "minimumExtension", "painRetraction" and the three texture flags.
    void addPropertiesTo(PropertyContainer* container) override;
    // Values a file may carry that the game cannot run with are taken into range (one console
    // line each); the minimum extension is kept within the path.
    void netPostReplicate2() override;

    bool canSpawn() const override { return true; }
    // The in-game tentacle; null, with a console line, without a path.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;
    // The game's enemy container.
    QovBase* getSpawnedObjectList() override;

    // The width of the body's texture (the stand-in width without one).
    float quadWidth() const;
    // The path's length; the texture's width without a path or for a length that is not a
    // positive finite number.
    float bodyLength() const;

    // The tapering body of `length` on `skin`: columns of 24 (3 rows) with detail on, 32 (2
    // rows) off, at least 2 and at most kMaxColumns; full thickness `scale` up to the last 256
    // units, then down to 0 at the tip. The factors before the final scaling of the radii are
    // left in `factors` when asked for.
    static void setupTentacleSkin(MeshSkin* skin, Quad* refQuad, float length, float scale, bool flipH, bool flipV,
                                  bool rotate90, int32_t detail, std::vector<float>* factors = nullptr);
    // The column count and rows for a length and detail setting.
    static int32_t columnsFor(float length, int32_t detail);

    Quad* pRefQuad = nullptr;
    EditorBezierPath* pBezier = nullptr;
    RailActivationLength appearRail;
    RailActivationLength disappearRail;
    float movementSpeed = kDefaultSpeed;
    float movementAcceleration = kDefaultSpeed;
    float recoverSpeedFraction = 0.125f;
    float overallScaling = 1.0f;
    float minimumExtension = 0.0f;
    float painRetraction = 50.0f;
    double painPause = 1.0;
    bool bTexFlipHorizontal = false;
    bool bTexFlipVertical = false;
    bool bTexRotate90 = false;
};
