// A small software painter for the stand-in art: antialiased discs, rounded boxes, polygons,
// strokes and gradients composited over an ARGB image, clipped to one skin's cell at a time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba() = default;
    constexpr Rgba(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    static Rgba hex(uint32_t rgb, float a = 1.0f) {
        return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
    }
    Rgba alpha(float k) const { return {r, g, b, a * k}; }
    Rgba mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba shade(float k) const { return {std::min(1.0f, r * k), std::min(1.0f, g * k), std::min(1.0f, b * k), a}; }
};

struct Pt {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height), Rgba(0, 0, 0, 0)) {
        clip(0, 0, width, height);
    }
    int width() const { return width_; }
    int height() const { return height_; }

    // Painting is limited to this rectangle (right and bottom exclusive).
    void clip(int left, int top, int right, int bottom) {
        cl_ = std::max(0, left), ct_ = std::max(0, top);
        cr_ = std::min(width_, right), cb_ = std::min(height_, bottom);
    }

    // Composites `c` at coverage `k` over the pixel (source over).
    void blend(int x, int y, const Rgba& c, float k) {
        if (x < cl_ || y < ct_ || x >= cr_ || y >= cb_) return;
        const float a = std::clamp(c.a * k, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        Rgba& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
        const float out = a + d.a * (1.0f - a);
        if (out <= 0.0f) return;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
        d.a = out;
    }
    void set(int x, int y, const Rgba& c) {
        if (x < cl_ || y < ct_ || x >= cr_ || y >= cb_) return;
        pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    }
    Rgba get(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    // Calls f(x, y, px, py) for every pixel of the clip rectangle that the box may touch,
    // px and py being the pixel's centre.
    template <class F> void each(float x0, float y0, float x1, float y1, F f) {
        const int left = std::max(cl_, int(std::floor(x0)) - 1), right = std::min(cr_, int(std::ceil(x1)) + 1);
        const int top = std::max(ct_, int(std::floor(y0)) - 1), bottom = std::min(cb_, int(std::ceil(y1)) + 1);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) f(x, y, float(x) + 0.5f, float(y) + 0.5f);
    }

    // Coverage of a signed distance (negative inside) over one pixel.
    static float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

    void fill(const Rgba& c) {
        each(float(cl_), float(ct_), float(cr_), float(cb_), [&](int x, int y, float, float) { blend(x, y, c, 1.0f); });
    }
    void rect(float x0, float y0, float x1, float y1, const Rgba& c) { roundRect(x0, y0, x1, y1, 0.0f, c); }
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        each(x0, y0, x1, y1, [&](int x, int y, float px, float py) {
            const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            blend(x, y, c, cover(outside + std::min(std::max(qx, qy), 0.0f) - radius));
        });
    }
    // A rounded box's outline of the given thickness.
    void roundFrame(float x0, float y0, float x1, float y1, float radius, float thickness, const Rgba& c) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        each(x0, y0, x1, y1, [&](int x, int y, float px, float py) {
            const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - radius;
            blend(x, y, c, cover(std::fabs(d + thickness / 2) - thickness / 2));
        });
    }
    void ellipse(float cx, float cy, float rx, float ry, const Rgba& c) {
        each(cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, float px, float py) {
            const float nx = (px - cx) / rx, ny = (py - cy) / ry, n = std::hypot(nx, ny);
            blend(x, y, c, cover((n - 1.0f) * std::min(rx, ry)));
        });
    }
    void disc(float cx, float cy, float r, const Rgba& c) { ellipse(cx, cy, r, r, c); }
    // A body lit from the upper left: the colour darkening towards the lower right edge.
    void ball(float cx, float cy, float rx, float ry, const Rgba& c) {
        each(cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, float px, float py) {
            const float nx = (px - cx) / rx, ny = (py - cy) / ry, n = std::hypot(nx, ny);
            const float light = std::clamp(1.15f - 0.45f * std::hypot(nx + 0.4f, ny + 0.45f), 0.35f, 1.2f);
            blend(x, y, c.shade(light), cover((n - 1.0f) * std::min(rx, ry)));
        });
    }
    // A soft glow: full colour in the middle, fading to nothing at radius r.
    void glow(float cx, float cy, float r, const Rgba& c, float power = 2.0f) {
        each(cx - r, cy - r, cx + r, cy + r, [&](int x, int y, float px, float py) {
            const float t = 1.0f - std::hypot(px - cx, py - cy) / r;
            if (t > 0) blend(x, y, c, std::pow(t, power));
        });
    }
    void ring(float cx, float cy, float r, float thickness, const Rgba& c) {
        each(cx - r - thickness, cy - r - thickness, cx + r + thickness, cy + r + thickness,
             [&](int x, int y, float px, float py) {
                 blend(x, y, c, cover(std::fabs(std::hypot(px - cx, py - cy) - r) - thickness / 2));
             });
    }
    // A stroke between two points with round ends.
    void line(float x0, float y0, float x1, float y1, float thickness, const Rgba& c) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy), h = thickness / 2;
        each(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
             [&](int x, int y, float px, float py) {
                 const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
                 blend(x, y, c, cover(std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - h));
             });
    }
    void polyline(const std::vector<Pt>& pts, float thickness, const Rgba& c) {
        for (size_t i = 1; i < pts.size(); ++i) line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, thickness, c);
    }
    // A filled polygon (even-odd), four samples a pixel.
    void polygon(const std::vector<Pt>& pts, const Rgba& c) {
        if (pts.size() < 3) return;
        float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
        for (const Pt& p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        auto inside = [&](float px, float py) {
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                if ((pts[i].y > py) != (pts[j].y > py) &&
                    px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    in = !in;
            return in;
        };
        each(x0, y0, x1, y1, [&](int x, int y, float px, float py) {
            int hits = 0;
            for (float oy : {-0.25f, 0.25f})
                for (float ox : {-0.25f, 0.25f}) hits += inside(px + ox, py + oy);
            if (hits) blend(x, y, c, float(hits) / 4.0f);
        });
    }
    // A vertical gradient over a box.
    void gradient(float x0, float y0, float x1, float y1, const Rgba& top, const Rgba& bottom) {
        each(x0, y0, x1, y1, [&](int x, int y, float px, float py) {
            if (px < x0 || px > x1 || py < y0 || py > y1) return;
            blend(x, y, top.mix(bottom, std::clamp((py - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)), 1.0f);
        });
    }

    // The image as 0xAARRGGBB, rows top to bottom.
    std::vector<uint32_t> argb() const {
        std::vector<uint32_t> out(pixels_.size());
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const Rgba& p = pixels_[i];
            auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            out[i] = byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
        }
        return out;
    }

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
    int cl_ = 0, ct_ = 0, cr_ = 0, cb_ = 0;
};
