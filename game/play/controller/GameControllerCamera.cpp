// The cameras of the play field and the background: zoom, scroll direction, roll shake and
// the camera rail of the level planets.
#include <algorithm>
#include <cmath>

#include "camera/BlendingCamera.h"
#include "camera/EasingCamera.h"
#include "controller/GameController.h"
#include "controller/GameScreens.h"
#include "controller/Wave.h"
#include "object/RoleClientScope.h"
#include "screen/ContextBlender.h"
#include "world/ClassIdsController.h"
#include "world/LevelView.h"

QOV_RPC_CLASS(GameControllerRpcSetRailTarget, class_ids::GameControllerRpcSetRailTarget)
QOV_RPC_CLASS(GameControllerRpcRailArrive, class_ids::GameControllerRpcRailArrive)
QOV_RPC_CLASS(GameControllerRpcSetScrollAngle, class_ids::GameControllerRpcSetScrollAngle)
QOV_RPC_CLASS(GameControllerRpcSetViewScale, class_ids::GameControllerRpcSetViewScale)
QOV_RPC_CLASS(GameControllerRpcSetCameraBlend, class_ids::GameControllerRpcSetCameraBlend)
QOV_RPC_CLASS(GameControllerRpcResetTriggerPoints, class_ids::GameControllerRpcResetTriggerPoints)

namespace {

// A zoom's duration from its rate; a rate of 0 or less (level data, or a rate too small for
// the half it travels in) jumps at once instead of never arriving.
double zoomDuration(float rate) { return rate > 0.0f ? 1.0 / static_cast<double>(rate) : 0.0; }

void appendMove(Context* context, float z, double duration) {
    auto* blender = dynamic_cast<ContextBlender*>(context);
    if (!blender) return;
    auto* move = new EasingCamera(0.0f, 0.0f, z);
    move->duration = duration;
    blender->blendingCamera()->addChild(move);
}

} // namespace

namespace {
// A view scale the camera can show the field at, as a joiner's state takes it.
bool isViewScale(float scale) {
    return scale >= GameController::kLeastViewScale && scale <= GameController::kMostViewScale;
}
} // namespace

// A peer's scale outside that range (of no size, negative, not a number) drops the call.
bool GameControllerRpcSetViewScale::isAcceptable() const { return isViewScale(std::get<0>(args)); }

void GameController::setViewScale(float scale, float rate) {
    // Such a scale from level data keeps the current view rather than collapsing it.
    if (!isViewScale(scale)) return;
    GameControllerRpcSetViewScale::call(this, scale, rate);
}

void GameController::local_setViewScale(float scale, float rate) {
    viewScale = scale;
    const BackgroundScreen* bg = background();
    const float b = (bg && bg->sceneryKind() == 1) ? 1.0f + (scale - 1.0f) * 0.5f : 1.0f;
    const float w = static_cast<float>(playFieldWidth);
    appendMove(contextBackground, -(w * b * 0.5f), zoomDuration(rate));
    appendMove(contextGame, -(w * scale * 0.5f), zoomDuration(rate));
}

void GameController::setScrollAngle(float angle, float value) {
    GameControllerRpcSetScrollAngle::call(this, angle, value);
}

void GameController::local_setScrollAngle(float angle, float /*value: carried, no effect*/) {
    scrollAngle.setTarget(angle, 0.0f);
    if (BackgroundScreen* bg = background()) bg->setScrollAngle(angle);
}

void GameController::local_setCameraBlend(float amplitude, float duration) {
    for (Context* context : {contextBackground, static_cast<Context*>(contextGame)}) {
        auto* blender = dynamic_cast<ContextBlender*>(context);
        if (!blender) continue;
        BlendingCamera* camera = blender->blendingCamera();
        camera->shakeAmplitude = amplitude;
        camera->shakeDuration = duration;
        camera->shakeTime = 0.0;
    }
}

void GameController::railArrive(int32_t nodeIndex, float segmentDistance, float distance, float speed, bool braking) {
    GameControllerRpcRailArrive::call(this, nodeIndex, segmentDistance, distance, speed, braking);
}

void GameController::local_railArrive(int32_t nodeIndex, float segmentDistance, float distance, float speed,
                                      bool braking) {
    railSegmentDistance = segmentDistance;
    railDistance = distance;
    bRailBraking = braking;
    railNode = nodeIndex;
    railSpeed = speed;
    if (!level) return;
    const RailNode* node = level->railNode(nodeIndex);
    // A node index from a peer that names no node leaves the rail where it is.
    if (!node) return;
    const RailNode* previous = level->railNode(nodeIndex > 0 ? nodeIndex - 1 : 0);
    const RailNode* next = level->railNode(nodeIndex + 1);
    railTargetSpeed = node->cameraSpeed;
    railAcceleration = node->cameraAcceleration;
    float angle = node->directionOfTravel;
    if (angle < -9.0f) {
        const V3 d = next ? V3(next->position.x - node->position.x, next->position.y - node->position.y, 0.0f)
                          : V3(node->position.x - previous->position.x, node->position.y - previous->position.y, 0.0f);
        angle = std::atan2(d.y, d.x);
    }
    setScrollAngle(angle, 1.0f);
    setViewScale(node->cameraZoomFactor, node->cameraZoomTimeFactor);
}

void GameController::setRailTarget(int32_t key, double leadTime) {
    GameControllerRpcSetRailTarget::call(this, key, leadTime);
}

void GameController::local_setRailTarget(int32_t /*key: callers pass waveInPlanet*/, double leadTime) {
    if (!level) return;
    const int32_t keyed = level->findCameraRailNodeByKey(waveInPlanet);
    if (keyed < 0) return;
    double t = leadTime;
    float d = level->railNode(keyed)->railDistance;
    int32_t p = keyed - 1;
    bool stopped = false;
    while (p >= 0) {
        const RailNode* node = level->railNode(p);
        // A segment with no speed is never crossed: the walk stops at it.
        if (node->cameraSpeed <= 0.0f) {
            stopped = true;
            break;
        }
        const double s = static_cast<double>(node->segmentLength) / static_cast<double>(node->cameraSpeed);
        if (s > t) {
            stopped = true;
            break;
        }
        t -= s;
        d = node->railDistance;
        --p;
    }
    bool arrive = stopped;
    if (stopped) {
        d = static_cast<float>(d - t * static_cast<double>(level->railNode(p)->cameraSpeed));
    } else if (leadTime <= 0.0) {
        // The wave starts and no segment before its node has any length (a wave start first):
        // without an arrival the camera would never set off.
        p = 0;
        d = level->railNode(0)->railDistance;
        arrive = true;
    }

    const RoleClientScope scope;
    if (scope.isClient) return;
    const bool jump = d > railDistance || std::fabs(railDistance - d) > 200.0f;
    resetTriggerPoints();
    // A camera that has arrived nowhere yet has no speed to move on with.
    if (arrive && (jump || (!stopped && railTargetSpeed <= 0.0f)))
        railArrive(p, d - level->railNode(p)->railDistance, d, railTargetSpeed, false);
}

void GameController::resetTriggerPoints() { GameControllerRpcResetTriggerPoints::call(this); }

void GameController::local_resetTriggerPoints() {
    if (level) level->resetTriggerPoints();
}

void GameController::tickRail(double dt) {
    const RailNode* a = level->railNode(railNode);
    if (!a) return;
    const RailNode* b = level->railNode(railNode + 1);
    V3 point = a->position;
    if (b) {
        V3 u;
        float length = 0.0f;
        auto measure = [&]() {
            const V3 d(b->position.x - a->position.x, b->position.y - a->position.y, b->position.z - a->position.z);
            length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            u = length > 0.0f ? V3(d.x / length, d.y / length, d.z / length) : V3();
        };
        measure();
        {
            const RoleClientScope scope;
            if (!scope.isClient) {
                const bool stopHere = (b->nodeType == 1 || b->nodeType == 2) && state == STATE_WAVE_RUNNING &&
                                      currentWave &&
                                      !(currentWave->isFinished() && !(pendingObjects && pendingObjects->firstChild));
                // Braking distance s^2 / (2a); no deceleration means no braking distance.
                const float s = b->cameraSpeed, acc = b->cameraAcceleration;
                const float brake = acc > 0.0f ? s * (s / acc) - 0.5f * acc * (s / acc) * (s / acc) : 0.0f;
                if (railSegmentDistance > length - brake) {
                    if (stopHere && !bRailBraking)
                        railArrive(railNode, railSegmentDistance, railDistance, railTargetSpeed, true);
                    else if (!stopHere && bRailBraking)
                        railArrive(railNode, railSegmentDistance, railDistance, railTargetSpeed, false);
                }
                if (railSegmentDistance > length && !stopHere) {
                    railArrive(railNode + 1, 0.0f, railDistance, railTargetSpeed, false);
                    a = b;
                    b = level->railNode(railNode + 1);
                    if (!b) {
                        level->setCameraPosition(a->position.x, a->position.y,
                                                 contextGame ? contextGame->camera->position.z : 0.0f);
                        return;
                    }
                    measure();
                }
            }
        }
        const float step = static_cast<float>(dt);
        if (bRailBraking)
            railSpeed = std::max(railSpeed - railAcceleration * step, 0.0f);
        else if (railTargetSpeed > railSpeed)
            railSpeed = std::min(railSpeed + railAcceleration * step, railTargetSpeed);
        else
            railSpeed = std::max(railSpeed - railAcceleration * step, railTargetSpeed);
        const float travelled = railSpeed * step;
        railSegmentDistance += travelled;
        railDistance += travelled;
        if (railSegmentDistance > length + 1.0f) {
            const float excess = railSegmentDistance - (length + 1.0f);
            railSegmentDistance -= excess;
            railDistance -= excess;
        }
        point = V3(a->position.x + u.x * railSegmentDistance, a->position.y + u.y * railSegmentDistance,
                   a->position.z + u.z * railSegmentDistance);
    }
    const float cameraZ = contextGame ? contextGame->camera->position.z : 0.0f;
    level->setCameraPosition(point.x, point.y, cameraZ);
}
