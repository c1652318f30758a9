// Bezier paths: segments with eight direction samples, evaluation by distance in three styles,
// and the replicated form.
#include "world/BezierPath.h"

#include <cmath>

#include "base/Fatal.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "wire/Packet.h"

namespace {

// The curve's direction at t (its derivative), or the chord's where the derivative vanishes.
float headingAt(const BezierPath::Segment& s, float t) {
    const V3 a = s.p0, b(s.p0.x + s.t0.x, s.p0.y + s.t0.y, s.p0.z + s.t0.z);
    const V3 c(s.p1.x - s.t1.x, s.p1.y - s.t1.y, s.p1.z - s.t1.z), d = s.p1;
    const float u = 1.0f - t;
    const float dx = 3.0f * u * u * (b.x - a.x) + 6.0f * u * t * (c.x - b.x) + 3.0f * t * t * (d.x - c.x);
    const float dy = 3.0f * u * u * (b.y - a.y) + 6.0f * u * t * (c.y - b.y) + 3.0f * t * t * (d.y - c.y);
    if (dx == 0.0f && dy == 0.0f) return std::atan2(d.y - a.y, d.x - a.x);
    return std::atan2(dy, dx);
}

// The heading at fraction f from the eight samples, blended along the shorter arc.
float sampledHeading(const BezierPath::Segment& s, float f) {
    const float pos = clamp01(f) * static_cast<float>(BezierPath::kSamples - 1);
    int32_t i = static_cast<int32_t>(pos);
    if (i >= BezierPath::kSamples - 1) i = BezierPath::kSamples - 2;
    const float w = pos - static_cast<float>(i);
    const float h0 = s.headings[i];
    const float h1 = unwindAngleTowards(s.headings[i + 1], h0);
    return h0 + (h1 - h0) * w;
}

} // namespace

void BezierPath::appendSegment(const V3& p0, const V3& t0, const V3& p1, const V3& t1) {
    Segment s;
    s.p0 = p0;
    s.t0 = t0;
    s.p1 = p1;
    s.t1 = t1;
    V3 previous = p0;
    for (int32_t i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSamples - 1);
        s.headings[i] = headingAt(s, t);
        const V3 p = interpolateBezier(p0, t0, p1, t1, t);
        const float dx = p.x - previous.x, dy = p.y - previous.y, dz = p.z - previous.z;
        s.length += std::sqrt(dx * dx + dy * dy + dz * dz);
        previous = p;
    }
    s.startDistance = length;
    length += s.length;
    segments.push_back(s);
}

void BezierPath::addVertex(float x, float y, float z, float tx, float ty, float tz) {
    const V3 p(x, y, z), t(tx, ty, tz);
    if (!hasVertex_) {
        hasVertex_ = true;
        first_ = p;
        firstTangent_ = t;
    } else {
        appendSegment(last_, lastTangent_, p, t);
    }
    last_ = p;
    lastTangent_ = t;
}

void BezierPath::closeLoop() {
    addVertex(first_.x, first_.y, first_.z, firstTangent_.x, firstTangent_.y, firstTangent_.z);
    bLooping = true;
}

void BezierPath::clear() {
    segments.clear();
    length = 0.0f;
    bLooping = false;
    hasVertex_ = false;
}

const BezierPath::Segment& BezierPath::locate(float distance, float* fraction) const {
    size_t lo = 0, hi = segments.size() - 1;
    while (lo < hi) { // the last segment whose start lies at or before the distance
        const size_t mid = (lo + hi + 1) / 2;
        if (segments[mid].startDistance <= distance) lo = mid;
        else hi = mid - 1;
    }
    const Segment& s = segments[lo];
    *fraction = s.length > 0.0f ? clamp01((distance - s.startDistance) / s.length) : 0.0f;
    return s;
}

bool BezierPath::place(float& distance, V3* point, float* heading, bool extendBefore, bool extendAfter) const {
    QOV_ASSERT_TEXT(!segments.empty(), u"!segments.isEmpty()");
    if (bLooping && length > 0.0f) {
        distance = std::fmod(distance, length);
        if (distance < 0.0f) distance += length;
        return true;
    }
    if (distance < 0.0f && extendBefore) {
        const Segment& s = segments.front();
        const float h = s.headings[0];
        *point = V3(s.p0.x + distance * std::cos(h), s.p0.y + distance * std::sin(h), s.p0.z);
        if (heading) *heading = h;
        return false;
    }
    if (distance > length && extendAfter) {
        const Segment& s = segments.back();
        const float h = s.headings[kSamples - 1];
        const float d = distance - length;
        *point = V3(s.p1.x + d * std::cos(h), s.p1.y + d * std::sin(h), s.p1.z);
        if (heading) *heading = h;
        return false;
    }
    if (distance < 0.0f) distance = 0.0f;
    if (distance > length) distance = length;
    return true;
}

void BezierPath::evaluate(V3* point, float distance, float* heading, bool extendBefore, bool extendAfter) const {
    // A distance within an open path needs neither wrapping nor clamping (nor an extension).
    const bool inside = !bLooping && !segments.empty() && distance >= 0.0f && distance <= length;
    if (!inside && !place(distance, point, heading, extendBefore, extendAfter)) return;
    float f;
    const Segment& s = locate(distance, &f);
    *point = interpolateBezier(s.p0, s.t0, s.p1, s.t1, f);
    if (heading) *heading = sampledHeading(s, f);
}

void BezierPath::evaluateLinear(V3* point, float distance, float* heading) const {
    if (!place(distance, point, heading, false, false)) return;
    float f;
    const Segment& s = locate(distance, &f);
    interpolateVector(*point, s.p0, s.p1, f, 1);
    if (heading) *heading = std::atan2(s.p1.y - s.p0.y, s.p1.x - s.p0.x);
}

void BezierPath::evaluateMixed(V3* point, float distance, float* heading) const {
    if (!place(distance, point, heading, false, false)) return;
    float f;
    const Segment& s = locate(distance, &f);
    interpolateVector(*point, s.p0, s.p1, f, 1);
    if (heading) *heading = sampledHeading(s, f);
}

void BezierPath::evaluateChordStyle(V3* point, float distance, float* heading) const {
    switch (style) {
    case STYLE_LINEAR: evaluateLinear(point, distance, heading); return;
    case STYLE_MIXED: evaluateMixed(point, distance, heading); return;
    default: QOV_ERROR(u"Should not be here.");
    }
}

std::vector<BezierPath::Vertex> BezierPath::vertices() const {
    std::vector<Vertex> list;
    if (!hasVertex_) return list;
    list.push_back({first_, firstTangent_});
    for (const Segment& s : segments) list.push_back({s.p1, s.t1});
    if (bLooping && list.size() > 1) list.pop_back();
    return list;
}

void BezierPath::setVertices(const std::vector<Vertex>& list, bool looping) {
    clear();
    for (const Vertex& v : list)
        addVertex(v.position.x, v.position.y, v.position.z, v.tangent.x, v.tangent.y, v.tangent.z);
    if (looping && !list.empty()) closeLoop();
}

void BezierPath::netSerializeState(Packet* packet) {
    bool looping = bLooping;
    packet->doBool(looping);
    float total = length;
    packet->doHalf(total);
    int32_t count = static_cast<int32_t>(segments.size());
    packet->doInt(count);
    if (packet->hasError()) return;
    if (packet->isWriting()) {
        for (Segment& s : segments) {
            float v[8] = {s.p0.x, s.p0.y, s.t0.x, s.t0.y, s.p1.x, s.p1.y, s.t1.x, s.t1.y};
            for (float& f : v) packet->doHalf(f);
        }
        return;
    }
    if (count < 0 || count > kMaxWireSegments) {
        packet->setError();
        return;
    }
    std::vector<float> values(static_cast<size_t>(count) * 8);
    for (float& f : values) packet->doHalf(f);
    if (packet->hasError()) return;
    const int32_t keptStyle = style;
    clear();
    style = keptStyle;
    for (int32_t i = 0; i < count; ++i) {
        const float* v = &values[static_cast<size_t>(i) * 8];
        appendSegment(V3(v[0], v[1], 0.0f), V3(v[2], v[3], 0.0f), V3(v[4], v[5], 0.0f), V3(v[6], v[7], 0.0f));
    }
    if (count > 0) {
        hasVertex_ = true;
        first_ = segments.front().p0;
        firstTangent_ = segments.front().t0;
        last_ = segments.back().p1;
        lastTangent_ = segments.back().t1;
    }
    bLooping = looping;
}
