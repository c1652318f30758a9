// Shaping Bezier paths in the editor.
#include "editor/BezierPathEditing.h"

#include <cmath>

#include "levels/placements/EditorBezierPath.h"

namespace {

float squaredDistance(V3 a, V3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

int32_t nearest(const std::vector<BezierPath::Vertex>& list, V3 at, bool handles) {
    float best = 9.998e7f;
    int32_t found = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const V3 p = list[i].position, t = list[i].tangent;
        const float d = squaredDistance(handles ? V3(p.x + t.x, p.y + t.y, p.z + t.z) : p, at);
        if (d < best) {
            best = d;
            found = int32_t(i);
        }
    }
    return found;
}

void straightenList(std::vector<BezierPath::Vertex>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].position.y = 0.0f;
        if (i == 0) continue;
        const V3 a = list[i - 1].position, b = list[i].position;
        const V3 quarter(0.25f * (b.x - a.x), 0.25f * (b.y - a.y), 0.25f * (b.z - a.z));
        list[i - 1].tangent = quarter;
        list[i].tangent = quarter;
    }
}

// The vertex nearest to the point moves there (or its tangent reaches it); false without vertices.
bool dragNearest(std::vector<BezierPath::Vertex>& list, V3 at, bool handles) {
    const int32_t i = nearest(list, at, handles);
    if (i < 0) return false;
    BezierPath::Vertex& v = list[size_t(i)];
    if (handles)
        v.tangent = V3(at.x - v.position.x, at.y - v.position.y, at.z - v.position.z);
    else
        v.position = at;
    return true;
}

} // namespace

void BezierPathEditing::addVertex(BezierPath& path, V3 at) { path.addVertex(at.x, at.y, at.z, 0.0f, 0.0f, 0.0f); }

void BezierPathEditing::closeLoop(BezierPath& path) {
    if (!path.bLooping && path.vertices().size() >= 2) path.closeLoop();
}

void BezierPathEditing::removeLastVertex(BezierPath& path) {
    std::vector<BezierPath::Vertex> list = path.vertices();
    if (list.size() <= 2) return;
    list.pop_back();
    path.setVertices(list, path.bLooping);
}

void BezierPathEditing::straighten(BezierPath& path) {
    std::vector<BezierPath::Vertex> list = path.vertices();
    straightenList(list);
    path.setVertices(list, path.bLooping);
}

int32_t BezierPathEditing::findNearestVertex(const BezierPath& path, V3 at) { return nearest(path.vertices(), at, false); }

int32_t BezierPathEditing::findNearestTangentHandle(const BezierPath& path, V3 at) {
    return nearest(path.vertices(), at, true);
}

bool BezierPathEditing::moveNearestVertex(BezierPath& path, V3 at) {
    std::vector<BezierPath::Vertex> list = path.vertices();
    if (!dragNearest(list, at, false)) return false;
    path.setVertices(list, path.bLooping);
    return true;
}

bool BezierPathEditing::dragNearestTangent(BezierPath& path, V3 at) {
    std::vector<BezierPath::Vertex> list = path.vertices();
    if (!dragNearest(list, at, true)) return false;
    path.setVertices(list, path.bLooping);
    return true;
}

std::vector<V3> BezierPathEditing::samples(const BezierPath& path) {
    std::vector<V3> points;
    if (path.isEmpty()) return points;
    const int32_t n = 32 * int32_t(path.segments.size());
    const float length = path.getLength();
    for (int32_t i = 0; i < n; ++i) {
        V3 p;
        float heading = 0.0f;
        path.evaluateStyle(&p, float(i) * length / float(n - 1), &heading);
        points.push_back(p);
    }
    return points;
}

BezierPathEditing::ReadOut BezierPathEditing::readOut(const BezierPath& path, V3 at) {
    return readOut(samples(path), path.getLength(), at);
}

BezierPathEditing::ReadOut BezierPathEditing::readOut(const std::vector<V3>& points, float length, V3 at) {
    ReadOut out;
    float best = 999999.0f;
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        const V3 a = points[j], b = points[j + 1];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        if (len <= 0.0f) continue; // no direction: its neighbours hold the same point
        const float mx = at.x - a.x, my = at.y - a.y;
        const float p = (mx * ex + my * ey) / len;
        float d, u;
        if (p < 0.0f) {
            d = std::sqrt(mx * mx + my * my);
            u = 0.0f;
        } else if (p > len) {
            d = std::hypot(at.x - b.x, at.y - b.y);
            u = 1.0f;
        } else {
            d = std::fabs(mx * ey / len - my * ex / len);
            u = p / len;
        }
        // Ties go to the later pair.
        if (d <= best) {
            best = d;
            out.valid = true;
            out.point = V3(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u);
            out.fraction = (float(j) + u) / float(points.size() - 1);
        }
    }
    out.distance = out.fraction * length;
    return out;
}

std::vector<BezierPath::Vertex> BezierPathEditing::verticesOf(const EditorBezierPath& path) {
    std::vector<BezierPath::Vertex> list;
    for (int32_t i = 0; i < path.vertexCount(); ++i) {
        const EditorBezierVertex* v = path.vertexAt(i);
        BezierPath::Vertex copy;
        if (v) {
            copy.position = v->position;
            copy.tangent = v->tangent;
        }
        list.push_back(copy);
    }
    return list;
}

void BezierPathEditing::store(EditorBezierPath& path, const std::vector<BezierPath::Vertex>& list) {
    for (size_t i = 0; i < list.size(); ++i) path.setVertex(int32_t(i), list[i].position, list[i].tangent);
}

void BezierPathEditing::straighten(EditorBezierPath& path) {
    std::vector<BezierPath::Vertex> list = verticesOf(path);
    straightenList(list);
    store(path, list);
}

bool BezierPathEditing::moveNearestVertex(EditorBezierPath& path, V3 at) {
    std::vector<BezierPath::Vertex> list = verticesOf(path);
    if (!dragNearest(list, at, false)) return false;
    store(path, list);
    return true;
}

bool BezierPathEditing::dragNearestTangent(EditorBezierPath& path, V3 at) {
    std::vector<BezierPath::Vertex> list = verticesOf(path);
    if (!dragNearest(list, at, true)) return false;
    store(path, list);
    return true;
}

std::vector<V3> BezierPathEditing::samples(const EditorBezierPath& path) {
    std::vector<V3> points;
    if (path.segmentCount() == 0) return points;
    const int32_t n = 32 * path.segmentCount();
    for (int32_t i = 0; i < n; ++i) points.push_back(path.evaluateStyle(float(i) * path.totalLength / float(n - 1)));
    return points;
}
