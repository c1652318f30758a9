// The navigation steps that move an enemy with eased speed along one of the level's paths:
// the abstract eased move (speed settings only), the path move, and its three kinds whose
// in-game commands bend a grid along the path, keep the path in its place in the level, or glue
// some of its points to the level.
#pragma once

#include <cstdint>

#include "levels/placements/EditorNavCommand.h"

class EditorBezierPath;
class NavBezierBase;

class EditorNavMove : public EditorNavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // EditorNavCommand's, then "speed", "bTimeBased", "curveEasing".
    void addPropertiesTo(PropertyContainer* container) override;

    float speed = 1.0f; // time based: progress per second; else distance per second
    bool bTimeBased = true;
    int32_t curveEasing = 1;
};

class EditorNavGotoBezier : public EditorNavMove {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavGotoBezier();
    // EditorNavMove's, then "pBezier", "bUseLocalCoordinates", "startCurveA", "stopCurveA".
    void addPropertiesTo(PropertyContainer* container) override;
    // The kind's command with the speed, style, stretch and easing, its path filled from the
    // level's path. Null, with a console line, without a path of at least one segment.
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;
    // The bare command with the kind's own values, not yet registered.
    virtual NavBezierBase* createInGameCommand();

    EditorBezierPath* pBezier = nullptr;
    bool bUseLocalCoordinates = false;
    float startCurveA = 0.0f;
    float stopCurveA = 1.0f;
};

class EditorNavGotoBezierOffCenter : public EditorNavGotoBezier {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavGotoBezierOffCenter();
    // EditorNavGotoBezier's, then "offCenterStart", "offCenterStop", "offCenterInterpolation",
    // "squeezeStart", "squeezeStop", "squeezeInterpolation".
    void addPropertiesTo(PropertyContainer* container) override;
    NavBezierBase* createInGameCommand() override;

    float offCenterStart = 0.0f;
    float offCenterStop = 0.0f;
    int32_t offCenterInterpolation = 0;
    float squeezeStart = 1.0f;
    float squeezeStop = 1.0f;
    int32_t squeezeInterpolation = 0;
};

class EditorNavGotoBezierOnLevel : public EditorNavGotoBezier {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The path is copied as it is: its command adds the path's place in the level.
    EditorNavGotoBezierOnLevel();
    NavBezierBase* createInGameCommand() override;
};

class EditorNavGotoBezierGlued : public EditorNavGotoBezier {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavGotoBezierGlued();
    // EditorNavGotoBezier's, then "bGlueFirstPoint", "bGlueAllPoints", "bGlueLastPoint".
    void addPropertiesTo(PropertyContainer* container) override;
    NavBezierBase* createInGameCommand() override;

    bool bGlueFirstPoint = true;
    bool bGlueLastPoint = false;
    bool bGlueAllPoints = false;
};
