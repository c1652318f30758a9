// The crab's tentacles.
#include "bosses/crab/CrabTentacle5.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "bosses/crab/CrabSegment5.h"
#include "controller/Spawn.h"
#include "enemies/nav/Navigator.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(CrabTentacle5, EnemyGroup, class_ids::CrabTentacle5)
QOV_RPC_CLASS(CrabTentacle5RpcConstruct, class_ids::CrabTentacle5RpcConstruct)
QOV_RPC_CLASS(CrabTentacle5RpcCurl, class_ids::CrabTentacle5RpcCurl)

namespace {

// The ordinary segments by count: offset x in the previous link's frame, scale, size factor.
struct SegmentRow {
    float x, scale, size;
};
constexpr SegmentRow kSegmentsOfOne[1] = {{0.0f, 0.75f, 1.0f}};
constexpr SegmentRow kSegmentsOfTwo[2] = {{0.0f, 1.0f, 1.0f}, {CrabTentacle5::kSegmentSpacing, 0.75f, 1.0f}};
constexpr SegmentRow kSegmentsOfThree[3] = {{0.0f, 1.0f, 1.0f},
                                            {CrabTentacle5::kSegmentSpacing, 0.75f, 1.0f},
                                            {CrabTentacle5::kSegmentSpacing, 0.75f, 0.75f}};

} // namespace

bool CrabTentacle5RpcConstruct::isAcceptable() const {
    const auto& [at, heading, count] = args;
    return std::isfinite(at.value.x) && std::isfinite(at.value.y) && std::isfinite(heading) && count >= 0 &&
           count <= CrabTentacle5::kMaxSegments;
}

bool CrabTentacle5RpcCurl::isAcceptable() const {
    const auto& [a0, a1, a2, a3, speed] = args;
    return std::isfinite(a0) && std::isfinite(a1) && std::isfinite(a2) && std::isfinite(a3) && std::isfinite(speed) &&
           speed > 0.0f;
}

CrabTentacle5::CrabTentacle5() {
    bonusWhenCleared = 1;
    deleteWhenEmpty = 1;
    inOrder = 1;
    countsTowardTotal = 0;
    bPrimary = false;
}

void CrabTentacle5::construct(float x, float y, float z, float heading, int32_t count) {
    CrabTentacle5RpcConstruct::call(this, RpcPosition(V3(x, y, z)), heading, count);
}

void CrabTentacle5::curl(float a0, float a1, float a2, float a3, float speed) {
    CrabTentacle5RpcCurl::call(this, a0, a1, a2, a3, speed);
}

void CrabTentacle5::local_construct(const RpcPosition& at, float heading, int32_t count) {
    if (!navigator) Enemy::createNavigator();
    if (navigator) navigator->setFixedTarget(at.value.x, at.value.y, 0.0f, heading, nullptr);
    buildSegments(count, at.value.x < 0.0f);
}

void CrabTentacle5::buildSegments(int32_t count, bool mirrored) {
    const SegmentRow* rows = count == 1 ? kSegmentsOfOne : count == 2 ? kSegmentsOfTwo : count == 3 ? kSegmentsOfThree
                                                                                                     : nullptr;
    for (int32_t i = 0; rows && i < count; ++i) {
        const SegmentRow& row = rows[i];
        spawnInto(
            new CrabSegment5Tentacle(),
            [&](CrabSegment5Tentacle* s) { s->construct(row.x, 0.0f, 0.0f, row.scale, row.size, mirrored); },
            [this](CrabSegment5Tentacle* s) { addMember(s); });
    }
}

void CrabTentacle5::tick(double time, double dt) {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* base = dynamic_cast<Renderable*>(c)) {
            base->setPostXform(&xform);
            break;
        }
    EnemyGroup::tick(time, dt);
}

std::vector<CrabTentacle5::CurlStep> CrabTentacle5::curlSteps(const std::vector<int32_t>& ks, const float (&angles)[4],
                                                              float speed) {
    std::vector<CurlStep> steps;
    float period = 1.0f / speed, delay = 0.0f, rate = speed;
    for (int32_t k : ks) {
        steps.push_back(CurlStep{angles[k < 3 ? k : 3], delay, rate});
        delay += period / 8.0f;
        period *= 0.75f;
        rate = 1.0f / period;
    }
    return steps;
}

void CrabTentacle5::local_curl(float a0, float a1, float a2, float a3, float speed) {
    std::vector<CrabSegment5*> links;
    for (BasicLink* c = firstChild; c; c = c->next) links.push_back(dynamic_cast<CrabSegment5*>(c));
    std::vector<CrabSegment5*> visited;
    std::vector<int32_t> ks;
    for (auto k = static_cast<int32_t>(links.size()) - 1; k >= 0; --k) {
        CrabSegment5* segment = links[static_cast<size_t>(k)];
        if (!segment || segment->bDeleted || segment->bDisabled) continue;
        visited.push_back(segment);
        ks.push_back(k);
    }
    const float angles[4] = {a0, a1, a2, a3};
    const std::vector<CurlStep> steps = curlSteps(ks, angles, speed);
    for (size_t i = 0; i < steps.size(); ++i) visited[i]->curlTo(steps[i].angle, steps[i].delay, steps[i].rate);
}
