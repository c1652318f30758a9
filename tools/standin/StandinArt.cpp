// The stand-in pictures, drawn by kind: framed panels for the GUI, an arrow for the pointer,
// simple flags, gradients and stars for backgrounds, silhouettes for ships and creatures,
// glows for bullets and explosions. Each picture depends only on the texture's name, the
// skin's index and the cell size, so the set is the same on every run and at both scales.
#include "StandinArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

uint32_t artHashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

struct Random {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    float unit() { return float(next() >> 8) / float(1 << 24); }
    float range(float a, float b) { return a + (b - a) * unit(); }
};

bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The textures whose width the strips lay along their length and scroll: the beam weapons',
// the electric arcs (the fence's beam, the electricity weapons' and the bosses' strikes) and the
// warning line that marks where a strike will run, and the enemies' wedges of light.
bool scrolledAlongBeam(const std::string& name) {
    return name == "lightning" || name == "plasmaSmooth" || name == "plasmaNoise" || name == "crazyBeam" ||
           name == "electroBeam1" || name == "electroBeam5" || name == "warningBeam" ||
           name.starts_with("taperBeam");
}

// A saturated colour from a hue in turns.
Rgba hue(float h, float saturation = 0.75f, float value = 0.95f) {
    h -= std::floor(h);
    auto channel = [&](float offset) {
        const float k = std::fmod(offset + h * 6.0f, 6.0f);
        return value * (1.0f - saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

// Coordinates inside a cell: u and v from 0 to 1.
struct Frame {
    const Cell& c;
    float X(float u) const { return c.x + u * c.w; }
    float Y(float v) const { return c.y + v * c.h; }
    float S(float k) const { return k * std::min(c.w, c.h); }
    Pt P(float u, float v) const { return {X(u), Y(v)}; }
    std::vector<Pt> poly(std::initializer_list<std::pair<float, float>> uv) const {
        std::vector<Pt> out;
        for (const auto& p : uv) out.push_back(P(p.first, p.second));
        return out;
    }
};

// Points of a polygon rotated by `angle` about (cx, cy), from offsets in units of `size`.
std::vector<Pt> turned(float cx, float cy, float size, float angle, std::initializer_list<Pt> shape) {
    std::vector<Pt> out;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const Pt& p : shape) out.push_back({cx + size * (p.x * c - p.y * s), cy + size * (p.x * s + p.y * c)});
    return out;
}

// ---- GUI --------------------------------------------------------------------------------

void menuFrame(Canvas& cv, const Frame& f, const std::string& name, int k) {
    const Cell& c = f.c;
    const float r = c.h * 0.32f, t = std::max(1.5f, c.h * 0.05f);
    const bool field = has(name, "editbox");
    if (k == 0) {
        // Opaque: what moves behind an item never shows through its face.
        cv.roundRect(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, Rgba::hex(0x0B1426));
        const Rgba top = field ? Rgba::hex(0x101C30) : Rgba::hex(0x24426E), bottom = field ? Rgba::hex(0x0A1220) : Rgba::hex(0x13243F);
        cv.roundRect(c.x + t + 1, c.y + t + 1, c.x + c.w - t - 1, c.y + c.h * 0.5f, r * 0.6f, top.shade(1.25f).alpha(0.55f));
        cv.roundRect(c.x + t + 1, c.y + c.h * 0.45f, c.x + c.w - t - 1, c.y + c.h - t - 1, r * 0.6f, bottom.alpha(0.7f));
        cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, t, Rgba::hex(field ? 0x5E7FA8 : 0x7FA8D8));
    } else {
        // The glow laid over the frame of the chosen item.
        cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, t * 1.6f, Rgba::hex(0xFFE27A));
        cv.roundRect(c.x + t + 2, c.y + t + 2, c.x + c.w - t - 2, c.y + c.h - t - 2, r * 0.7f, Rgba::hex(0xFFD24A, 0.22f));
    }
}

void dialogPanel(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    const float r = f.S(0.18f), t = std::max(2.0f, f.S(0.05f));
    // Nearly black: the captions the panels carry range from light green to the dark green of
    // titles, hints and greyed rows, which keeps its contrast only on a very dark face.
    static const uint32_t fills[3] = {0x080C16, 0x0A101C, 0x0E0A16};
    cv.roundRect(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, Rgba::hex(fills[k % 3]));
    cv.gradient(c.x + t, c.y + t, c.x + c.w - t, c.y + c.h * 0.5f, Rgba(1, 1, 1, 0.025f), Rgba(1, 1, 1, 0.0f));
    cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, t, Rgba::hex(k == 2 ? 0xC08AE0 : 0x8FB4E8));
}

// A speech bubble, 64 x 64 units, stretched by its 20-unit borders: a dark rounded box over
// the upper 51 units, so that the bubble's light green (or magenta) text reads on it, and the
// tail in the lower left corner, its tip near the corner, where the bubble's position lies.
void speechBubble(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    const float u = c.w / 64.0f, t = std::max(1.5f, 2.0f * u);
    static const uint32_t fills[3] = {0x14243C, 0x1C1C3C, 0x2A1830};
    const Rgba fill = Rgba::hex(fills[k % 3]), rim = Rgba::hex(0xD8E4F4);
    auto P = [&](float x, float y) { return Pt{c.x + x * u, c.y + y * u}; };
    cv.roundRect(c.x + 1 * u, c.y + 1 * u, c.x + 63 * u, c.y + 51 * u, 10 * u, fill);
    cv.roundFrame(c.x + 1 * u, c.y + 1 * u, c.x + 63 * u, c.y + 51 * u, 10 * u, t, rim);
    cv.polygon({P(9, 46), P(3, 63), P(19, 46)}, fill);
    cv.line(P(10, 50).x, P(10, 50).y, P(3, 63).x, P(3, 63).y, t, rim);
    cv.line(P(3, 63).x, P(3, 63).y, P(18, 50).x, P(18, 50).y, t, rim);
}

void guiGeneric(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    static const uint32_t fills[3] = {0x283038, 0x304058, 0x202224};
    static const uint32_t rims[3] = {0x9AA4B0, 0xF0D060, 0x505458};
    cv.rect(c.x, c.y, c.x + c.w, c.y + c.h, Rgba::hex(fills[k % 3], 0.92f));
    cv.roundFrame(c.x, c.y, c.x + c.w, c.y + c.h, 0.0f, 2.0f, Rgba::hex(rims[k % 3]));
}

void pointer(Canvas& cv, const Frame& f, int k) {
    // The tip at the cell's centre, where the pointer's position is drawn.
    const float s = f.c.w / 64.0f * (k ? 0.9f : 1.0f), x = f.X(0.5f), y = f.Y(0.5f);
    const std::vector<Pt> arrow = {{x, y},
                                   {x, y + 21 * s},
                                   {x + 5 * s, y + 16 * s},
                                   {x + 9 * s, y + 24 * s},
                                   {x + 12.5f * s, y + 22.5f * s},
                                   {x + 8.5f * s, y + 14.5f * s},
                                   {x + 15 * s, y + 14.5f * s}};
    std::vector<Pt> shadow = arrow;
    for (Pt& p : shadow) p.x += 1.5f * s, p.y += 1.5f * s;
    cv.polygon(shadow, Rgba(0, 0, 0, 0.45f));
    cv.polygon(arrow, k ? Rgba::hex(0xFFE680) : Rgba::hex(0xFFFFFF));
    std::vector<Pt> outline = arrow;
    outline.push_back(arrow[0]);
    cv.polyline(outline, std::max(1.0f, 1.2f * s), Rgba::hex(0x101018));
}

// Simple flags in the order of the flag texture: en fr de it es ru he el pl ro pt ja ko cs.
void flag(Canvas& cv, const Frame& f, int index) {
    const Cell& c = f.c;
    auto band = [&](float u0, float v0, float u1, float v1, uint32_t rgb) { cv.rect(f.X(u0), f.Y(v0), f.X(u1), f.Y(v1), Rgba::hex(rgb)); };
    auto vertical3 = [&](uint32_t a, uint32_t b, uint32_t d) { band(0, 0, 1 / 3.0f, 1, a), band(1 / 3.0f, 0, 2 / 3.0f, 1, b), band(2 / 3.0f, 0, 1, 1, d); };
    auto horizontal3 = [&](uint32_t a, uint32_t b, uint32_t d) { band(0, 0, 1, 1 / 3.0f, a), band(0, 1 / 3.0f, 1, 2 / 3.0f, b), band(0, 2 / 3.0f, 1, 1, d); };
    switch (index) {
    case 0: // a red cross on white
        band(0, 0, 1, 1, 0xFFFFFF), band(0.42f, 0, 0.58f, 1, 0xC8102E), band(0, 0.38f, 1, 0.62f, 0xC8102E);
        break;
    case 1: vertical3(0x0055A4, 0xFFFFFF, 0xEF4135); break;
    case 2: horizontal3(0x000000, 0xDD0000, 0xFFCE00); break;
    case 3: vertical3(0x009246, 0xFFFFFF, 0xCE2B37); break;
    case 4: band(0, 0, 1, 1, 0xAA151B), band(0, 0.25f, 1, 0.75f, 0xF1BF00); break;
    case 5: horizontal3(0xFFFFFF, 0x0039A6, 0xD52B1E); break;
    case 6: { // two blue stripes and a star of two triangles
        band(0, 0, 1, 1, 0xFFFFFF), band(0, 0.1f, 1, 0.22f, 0x0038B8), band(0, 0.78f, 1, 0.9f, 0x0038B8);
        const float cx = f.X(0.5f), cy = f.Y(0.5f), r = f.S(0.2f);
        for (float a : {-kPi / 2, kPi / 2}) {
            std::vector<Pt> tri;
            for (int i = 0; i < 3; ++i) tri.push_back({cx + r * std::cos(a + i * 2 * kPi / 3), cy + r * std::sin(a + i * 2 * kPi / 3)});
            tri.push_back(tri[0]);
            cv.polyline(tri, std::max(1.0f, f.S(0.04f)), Rgba::hex(0x0038B8));
        }
        break;
    }
    case 7: // blue and white stripes, a white cross in the corner
        for (int i = 0; i < 9; ++i) band(0, i / 9.0f, 1, (i + 1) / 9.0f, i % 2 ? 0xFFFFFF : 0x0D5EAF);
        band(0, 0, 0.38f, 5 / 9.0f, 0x0D5EAF), band(0.15f, 0, 0.23f, 5 / 9.0f, 0xFFFFFF), band(0, 2 / 9.0f, 0.38f, 3 / 9.0f, 0xFFFFFF);
        break;
    case 8: band(0, 0, 1, 0.5f, 0xFFFFFF), band(0, 0.5f, 1, 1, 0xDC143C); break;
    case 9: vertical3(0x002B7F, 0xFCD116, 0xCE1126); break;
    case 10: band(0, 0, 0.4f, 1, 0x006600), band(0.4f, 0, 1, 1, 0xFF0000), cv.disc(f.X(0.4f), f.Y(0.5f), f.S(0.22f), Rgba::hex(0xFFCC00)); break;
    case 11: band(0, 0, 1, 1, 0xFFFFFF), cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.3f), Rgba::hex(0xBC002D)); break;
    case 12: {
        band(0, 0, 1, 1, 0xFFFFFF);
        cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.25f), Rgba::hex(0x003478));
        cv.clip(int(c.x), int(c.y), int(c.x + c.w), int(f.Y(0.5f)));
        cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.25f), Rgba::hex(0xCD2E3A));
        cv.clip(int(c.x), int(c.y), int(c.x + c.w), int(c.y + c.h));
        for (float u : {0.15f, 0.85f}) band(u - 0.04f, 0.22f, u + 0.04f, 0.78f, 0x000000);
        break;
    }
    default: // white over red, a blue wedge at the hoist
        band(0, 0, 1, 0.5f, 0xFFFFFF), band(0, 0.5f, 1, 1, 0xD7141A);
        cv.polygon(f.poly({{0, 0}, {0.5f, 0.5f}, {0, 1}}), Rgba::hex(0x11457E));
        break;
    }
    cv.roundFrame(c.x, c.y, c.x + c.w, c.y + c.h, 0.0f, 1.5f, Rgba::hex(0x202020, 0.8f));
}

void flagOverlay(Canvas& cv, const Frame& f) {
    const Cell& c = f.c;
    cv.roundFrame(c.x, c.y, c.x + c.w, c.y + c.h, 3.0f, std::max(2.0f, f.S(0.07f)), Rgba::hex(0xFFF0A0));
    cv.gradient(c.x + 3, c.y + 3, c.x + c.w - 3, c.y + c.h * 0.45f, Rgba(1, 1, 1, 0.35f), Rgba(1, 1, 1, 0.0f));
}

// ---- backgrounds and scenes ---------------------------------------------------------------

void stars(Canvas& cv, const Frame& f, Random& rng, int count, float brightness) {
    for (int i = 0; i < count; ++i) {
        const float x = f.X(rng.unit()), y = f.Y(rng.unit()), b = brightness * rng.range(0.3f, 1.0f);
        const Rgba tint = hue(rng.unit(), 0.25f, 1.0f).alpha(b);
        if (rng.unit() < 0.08f) cv.glow(x, y, f.S(0.02f) + 2.0f, tint, 2.0f);
        cv.disc(x, y, rng.range(0.45f, 0.9f), tint);
    }
}

// Star fields repeat edge to edge across the screen: an even ground, and every glow and star
// drawn again one cell over in each direction, so that what leaves one side enters the other.
void starfield(Canvas& cv, const Frame& f, const std::string& name, Random& rng) {
    const Cell& c = f.c;
    const float h0 = rng.unit();
    cv.rect(c.x, c.y, c.x + c.w, c.y + c.h, has(name, "Rax") ? hue(0.62f, 0.6f, 0.035f) : hue(h0, 0.7f, 0.07f));
    auto wrapped = [&](float x, float y, const auto& draw) {
        for (float dy : {-c.h, 0.0f, c.h})
            for (float dx : {-c.w, 0.0f, c.w}) draw(x + dx, y + dy);
    };
    if (has(name, "Hyperspace")) {
        for (int i = 0; i < 90; ++i) {
            const float x = f.X(rng.unit()), y = f.Y(rng.unit()), len = f.S(rng.range(0.03f, 0.15f));
            const Rgba streak(0.8f, 0.9f, 1.0f, rng.range(0.3f, 0.9f));
            wrapped(x, y, [&](float px, float py) { cv.line(px, py, px, py + len, 1.0f, streak); });
        }
        return;
    }
    // The menus' field lies behind small and dim text (hints, greyed items): its haze stays
    // faint and its stars are mostly dim, so that the text keeps its contrast.
    const bool menu = has(name, "Rax");
    for (int i = 0; i < 3; ++i) {
        const float x = f.X(rng.unit()), y = f.Y(rng.unit()), r = f.S(rng.range(0.2f, 0.35f));
        const Rgba tint = hue(h0 + rng.range(-0.1f, 0.2f), 0.6f, 0.5f).alpha(menu ? 0.07f : 0.18f);
        wrapped(x, y, [&](float px, float py) { cv.glow(px, py, r, tint); });
    }
    const int count = int(c.w * c.h / 220.0f);
    for (int i = 0; i < count; ++i) {
        const float x = f.X(rng.unit()), y = f.Y(rng.unit()), lit = rng.range(0.3f, 1.0f), r = rng.range(0.45f, 0.9f);
        const float b = menu ? lit * lit * 0.7f : lit;
        const Rgba tint = hue(rng.unit(), 0.25f, 1.0f).alpha(b);
        const bool bright = rng.unit() < 0.08f;
        wrapped(x, y, [&](float px, float py) {
            if (bright) cv.glow(px, py, f.S(0.02f) + 2.0f, tint, 2.0f);
            cv.disc(px, py, r, tint);
        });
    }
}

void backdrop(Canvas& cv, const Frame& f, const std::string& name, Random& rng, bool opaque) {
    const Cell& c = f.c;
    Rgba top = hue(rng.unit(), 0.6f, 0.35f), bottom = hue(rng.unit(), 0.6f, 0.12f);
    // The sea darkens with depth from a deep blue; dark enough that bright shots stand out.
    if (has(name, "underwater") || has(name, "Caustics")) top = Rgba::hex(0x0E2C4C), bottom = Rgba::hex(0x06182E);
    // The storm's clouds stay dark (the lightning lights them): bright shots stand out on them.
    if (has(name, "storm")) top = Rgba::hex(0x262B33), bottom = Rgba::hex(0x101216);
    if (has(name, "earth")) top = Rgba::hex(0x6FA8E0), bottom = Rgba::hex(0xCFE6F5);
    if (has(name, "galaxy")) top = Rgba::hex(0x0A0620), bottom = Rgba::hex(0x02020A);
    if (!opaque) top.a = bottom.a = 0.6f;
    cv.gradient(c.x, c.y, c.x + c.w, c.y + c.h, top, bottom);
    if (has(name, "galaxy")) {
        // The spiral keeps the size it has on a 128-unit picture, in the middle of the sky.
        const float side = std::min(c.w, c.h) / 5.0f;
        const Cell core{c.x + 0.5f * (c.w - side), c.y + 0.5f * (c.h - side), side, side};
        const Frame g{core};
        for (int i = 0; i < 160; ++i) {
            const float t = rng.unit() * 3.0f, arm = float(i % 2) * kPi;
            const float r = g.S(0.05f + 0.13f * t), a = arm + t * 2.2f + rng.range(-0.25f, 0.25f);
            cv.glow(g.X(0.5f) + r * std::cos(a), g.Y(0.5f) + 0.6f * r * std::sin(a), g.S(0.06f), hue(0.7f + 0.1f * t, 0.5f, 0.9f).alpha(0.35f));
        }
        cv.glow(g.X(0.5f), g.Y(0.5f), g.S(0.18f), Rgba::hex(0xFFF2D0, 0.9f));
        // Stars as thick as on the small picture, over the whole sky.
        for (float y = c.y; y < c.y + c.h; y += side)
            for (float x = c.x; x < c.x + c.w; x += side) {
                const Cell patch{x, y, side, side};
                stars(cv, Frame{patch}, rng, 120, 0.8f);
            }
        return;
    }
    for (int i = 0; i < 6; ++i)
        cv.glow(f.X(rng.unit()), f.Y(rng.unit()), f.S(rng.range(0.15f, 0.35f)), Rgba(1, 1, 1, has(name, "storm") || has(name, "underwater") ? 0.06f : 0.12f));
    if (has(name, "underwater") || has(name, "Caustics"))
        for (int i = 0; i < 5; ++i) {
            const float u = rng.unit();
            cv.polygon(f.poly({{u, 0}, {u + 0.06f, 0}, {u + 0.25f, 1}, {u + 0.12f, 1}}), Rgba(0.8f, 0.95f, 1.0f, 0.08f));
        }
    if (has(name, "earth")) cv.ellipse(f.X(0.5f), f.Y(1.05f), f.S(0.9f), f.S(0.35f), Rgba::hex(0x4C8C3A));
}

// The hens' craft of the story, seen from the side and facing left: a long blue-grey hull with
// a domed bridge, an orange beak at the front and a red comb on top.
void henCraft(Canvas& cv, const Frame& f) {
    const Rgba hull = Rgba::hex(0x4C7290), dark = hull.shade(0.6f);
    const float len = 0.46f, thick = 0.14f;
    cv.ball(f.X(0.5f), f.Y(0.56f), f.S(len), f.S(thick), hull);
    cv.ellipse(f.X(0.52f), f.Y(0.64f), f.S(len * 0.8f), f.S(thick * 0.35f), dark);
    cv.ball(f.X(0.56f), f.Y(0.44f), f.S(0.14f), f.S(0.1f), Rgba::hex(0x9AD8F0));
    cv.polygon(f.poly({{0.5f - len + 0.04f, 0.5f}, {0.5f - len - 0.08f, 0.57f}, {0.5f - len + 0.04f, 0.63f}}),
               Rgba::hex(0xF0A020));
    cv.polygon(f.poly({{0.5f, 0.44f}, {0.54f, 0.34f}, {0.58f, 0.4f}, {0.62f, 0.33f}, {0.64f, 0.45f}}), Rgba::hex(0xE03030));
    cv.polygon(f.poly({{0.86f, 0.5f}, {0.98f, 0.4f}, {0.98f, 0.72f}, {0.86f, 0.62f}}), dark);
}

// The small copy of the villain's ship that tumbles through the scenes and across the play
// field: a sleek little craft facing right, lighter than the villain's own, with a canopy, a
// red stripe along a row of lit windows, swept fins and a glowing engine at its tail, and as
// large as the three circles it is hit by (centres -35, 15 and 65 units along it, 10, 10 and
// 5 above its middle, radii 30, 30 and 25), so a player shoots at what is drawn. Units are
// the cell's height over 96, y up.
void henDrone(Canvas& cv, const Frame& f) {
    const float u = f.c.h / 96.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const auto at = [&](float x, float y) { return Pt{cx + x * u, cy - y * u}; };
    const auto shape = [&](std::initializer_list<Pt> points) {
        std::vector<Pt> out;
        for (const Pt& p : points) out.push_back(at(p.x, p.y));
        return out;
    };
    const Rgba hull = Rgba::hex(0x8FB4D4), dark = Rgba::hex(0x3E5A74), edge = Rgba::hex(0x1E2C3C);
    // The fins behind the hull.
    cv.polygon(shape({{-44, 30}, {-66, 50}, {-52, 50}, {-16, 32}}), dark);
    cv.polygon(shape({{-44, -12}, {-66, -30}, {-52, -30}, {-16, -16}}), dark);
    const std::vector<Pt> body = shape({{-64, 24}, {-30, 38}, {30, 38}, {66, 28}, {90, 10}, {94, 5}, {90, 0},
                                        {66, -14}, {30, -20}, {-30, -20}, {-64, -8}});
    cv.polygon(body, hull);
    // The lower half in shadow.
    cv.polygon(shape({{-64, 8}, {94, 5}, {90, 0}, {66, -14}, {30, -20}, {-30, -20}, {-64, -8}}), hull.shade(0.72f));
    cv.polygon(shape({{-62, 12}, {88, 7}, {86, 3}, {-62, 6}}), Rgba::hex(0xD83A3A));
    for (int i = 0; i < 5; ++i) {
        const Pt light = at(-40.0f + 18.0f * float(i), 18.0f);
        cv.disc(light.x, light.y, 3.5f * u, Rgba::hex(0xFFE070));
    }
    const Pt canopy = at(46, 27);
    cv.ball(canopy.x, canopy.y, 20.0f * u, 9.0f * u, Rgba::hex(0x9AD8F0));
    cv.ellipse(canopy.x - 6 * u, canopy.y - 3 * u, 7.0f * u, 2.5f * u, Rgba(1, 1, 1, 0.7f));
    std::vector<Pt> outline = body;
    outline.push_back(body[0]);
    cv.polyline(outline, std::max(1.5f, 2.5f * u), edge);
    // The engine: a nozzle with its glow.
    cv.roundRect(at(-72, 20).x, at(-72, 20).y, at(-62, -4).x, at(-62, -4).y, 2.0f * u, Rgba::hex(0x4A5058));
    const Pt flame = at(-76, 8);
    cv.glow(flame.x, flame.y, 12.0f * u, Rgba::hex(0xFFA030, 0.9f));
    cv.disc(flame.x + 3 * u, flame.y, 4.0f * u, Rgba::hex(0xFFF0C0));
}

// A loose feather, drawn diagonally: a white vane around a pale quill.
void storyFeather(Canvas& cv, const Frame& f) {
    cv.polygon(f.poly({{0.18f, 0.84f}, {0.3f, 0.5f}, {0.56f, 0.22f}, {0.84f, 0.14f}, {0.72f, 0.42f}, {0.46f, 0.7f}}),
               Rgba::hex(0xEDEAE2));
    cv.polygon(f.poly({{0.3f, 0.6f}, {0.5f, 0.38f}, {0.7f, 0.26f}, {0.6f, 0.44f}}), Rgba::hex(0xD2CEC4));
    cv.line(f.X(0.12f), f.Y(0.9f), f.X(0.82f), f.Y(0.16f), f.S(0.025f), Rgba::hex(0xB8A890));
}

// The intro's close-up of the villain's flagship, panned from end to end: space above, and the
// flagship's pale hull filling the lower half with its seams, lit windows and gun turrets. The
// scene's captions stand in dark brown along the bottom of the screen, on the hull.
void flagshipCloseUp(Canvas& cv, const Frame& f, Random& rng) {
    const Cell& c = f.c;
    cv.gradient(c.x, c.y, c.x + c.w, c.y + c.h, Rgba::hex(0x060A1C), Rgba::hex(0x1A1430));
    stars(cv, f, rng, 160, 0.8f);
    const Rgba hull = Rgba::hex(0xC4D2E0), seam = Rgba::hex(0x8C9CB0);
    // The hull's upper edge swells gently along the ship.
    std::vector<Pt> outline;
    for (int i = 0; i <= 32; ++i) {
        const float u = float(i) / 32.0f;
        outline.push_back(f.P(u, 0.5f - 0.06f * std::sin(u * kPi)));
    }
    outline.push_back(f.P(1.0f, 1.0f));
    outline.push_back(f.P(0.0f, 1.0f));
    cv.polygon(outline, hull);
    cv.polyline(std::vector<Pt>(outline.begin(), outline.begin() + 33), f.S(0.012f), hull.shade(1.1f));
    for (int i = 1; i < 16; ++i) cv.line(f.X(float(i) / 16.0f), f.Y(0.52f), f.X(float(i) / 16.0f), f.Y(1.0f), f.S(0.004f), seam);
    cv.line(f.X(0.0f), f.Y(0.7f), f.X(1.0f), f.Y(0.7f), f.S(0.006f), seam);
    for (int i = 0; i < 40; ++i) cv.rect(f.X(0.02f + 0.024f * float(i)), f.Y(0.6f), f.X(0.032f + 0.024f * float(i)), f.Y(0.63f), Rgba::hex(0xFFE070));
    for (float u : {0.15f, 0.4f, 0.65f, 0.9f}) {
        cv.ball(f.X(u), f.Y(0.5f - 0.06f * std::sin(u * kPi)), f.S(0.06f), f.S(0.04f), seam);
        cv.line(f.X(u), f.Y(0.48f - 0.06f * std::sin(u * kPi)), f.X(u + 0.04f), f.Y(0.38f - 0.06f * std::sin(u * kPi)), f.S(0.012f), seam.shade(0.8f));
    }
}

void scene(Canvas& cv, const Frame& f, const std::string& name, Random& rng, bool opaque) {
    const Cell& c = f.c;
    if (name == "henterpriseCloseUp") return flagshipCloseUp(cv, f, rng);
    if (has(name, "worldmap")) {
        cv.rect(c.x, c.y, c.x + c.w, c.y + c.h, Rgba::hex(0x1E4E8C));
        for (int i = 0; i < 7; ++i)
            cv.ellipse(f.X(rng.range(0.1f, 0.9f)), f.Y(rng.range(0.15f, 0.85f)), f.S(rng.range(0.08f, 0.2f)),
                       f.S(rng.range(0.06f, 0.14f)), Rgba::hex(0x5E9A4A));
        return;
    }
    cv.gradient(c.x, c.y, c.x + c.w, c.y + c.h, Rgba::hex(0x0C1230, opaque ? 1.0f : 0.9f), Rgba::hex(0x3A2850, opaque ? 1.0f : 0.9f));
    stars(cv, f, rng, 40, 0.7f);
    cv.ball(f.X(0.7f), f.Y(0.3f), f.S(0.16f), f.S(0.16f), hue(rng.unit(), 0.5f, 0.9f));
    cv.ellipse(f.X(0.3f), f.Y(1.0f), f.S(0.7f), f.S(0.3f), Rgba::hex(0x1A1426));
    // A big craft in the sky of the story pictures.
    cv.ellipse(f.X(0.35f), f.Y(0.45f), f.S(0.22f), f.S(0.07f), Rgba::hex(0x8A93A6));
    cv.ellipse(f.X(0.35f), f.Y(0.41f), f.S(0.08f), f.S(0.05f), Rgba::hex(0xB8E0F0));
}

void planet(Canvas& cv, const Frame& f, const std::string& name, int k, Random& rng) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f), r = f.S(0.44f);
    if (has(name, "sun")) {
        // The sun's ball is as large as an energy ball hurts: 50 units from its centre at its
        // picture's own size (the glow reaches a little beyond).
        cv.glow(cx, cy, f.S(0.49f), Rgba::hex(0xFFB030, 0.8f), 1.5f);
        cv.ball(cx, cy, f.S(50.0f / 128.0f), f.S(50.0f / 128.0f), Rgba::hex(0xFFE070));
        return;
    }
    if (has(name, "football")) {
        // The ball fills its 32-unit picture as far as the 15-unit circle it is hit by: a white
        // ball with a black pentagon in the middle and five round its edge.
        const float ball = f.S(15.0f / 32.0f);
        cv.ball(cx, cy, ball, ball, Rgba::hex(0xF2F2F2));
        const auto pentagon = [&](float px, float py, float size, float turn) {
            std::vector<Pt> p;
            for (int i = 0; i < 5; ++i) {
                const float a = turn + float(i) * 2 * kPi / 5;
                p.push_back({px + size * std::cos(a), py + size * std::sin(a)});
            }
            cv.polygon(p, Rgba::hex(0x1C1C1C));
        };
        pentagon(cx, cy, ball * 0.3f, -kPi / 2);
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 2 * kPi / 5 + kPi / 2;
            pentagon(cx + 0.78f * ball * std::cos(a), cy + 0.78f * ball * std::sin(a), ball * 0.24f, a);
        }
        cv.ring(cx, cy, ball, std::max(1.0f, ball * 0.06f), Rgba::hex(0x9098A0));
        return;
    }
    // The story's planets by role: the water planet, the cave planet, the storm planet and
    // Earth (skins 0 to 3); the intro's "earth" is Earth too.
    const int role = name == "planets" ? k % 4 : has(name, "earth") ? 3 : -1;
    static const uint32_t kBases[4] = {0x1A9CB8, 0x8A6440, 0x6A6E86, 0x2F6FC0};
    static const uint32_t kLands[4] = {0x9FE4F8, 0x4E3826, 0xE4E6EE, 0x3E9A48};
    const Rgba base = role >= 0 ? Rgba::hex(kBases[role]) : hue(rng.unit() + 0.23f * float(k), 0.55f, 0.85f);
    cv.glow(cx, cy, r * 1.12f, base.alpha(0.5f));
    cv.ball(cx, cy, r, r, base);
    cv.clip(int(f.c.x), int(f.c.y), int(f.c.x + f.c.w), int(f.c.y + f.c.h));
    if (role == 1) {
        // Rock: craters, each with a lit rim.
        for (int i = 0; i < 7; ++i) {
            const float a = rng.range(0.0f, 2 * kPi), d = r * std::sqrt(rng.unit()) * 0.75f, cr = r * rng.range(0.08f, 0.18f);
            cv.disc(cx + d * std::cos(a), cy + d * std::sin(a), cr * 1.15f, base.shade(1.25f));
            cv.disc(cx + d * std::cos(a), cy + d * std::sin(a), cr, Rgba::hex(kLands[1]));
        }
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const float v = rng.range(-0.7f, 0.7f);
        const Rgba land = role >= 0 ? Rgba::hex(kLands[role], role == 2 ? 0.7f : 0.9f)
                                    : base.shade(rng.range(0.7f, 1.2f)).alpha(0.6f);
        // Storm bands run the whole width; land and islands are patches.
        const float width = role == 2 ? 0.9f : role == 0 ? rng.range(0.08f, 0.2f) : rng.range(0.2f, 0.6f);
        cv.ellipse(cx + r * (role == 2 ? 0.0f : rng.range(-0.5f, 0.5f)), cy + r * v, r * width * std::sqrt(1 - v * v),
                   r * (role == 2 ? 0.06f : 0.1f), land);
    }
    if (role == 3)
        for (int side : {-1, 1}) cv.ellipse(cx, cy + side * r * 0.9f, r * 0.35f, r * 0.1f, Rgba::hex(0xF4F8FC));
}

// ---- things in the game -------------------------------------------------------------------

void ship(Canvas& cv, const Frame& f, const std::string& name) {
    // One silhouette, pointing up, that every layer of the ship shares.
    const std::vector<Pt> hull = f.poly({{0.5f, 0.06f}, {0.6f, 0.3f}, {0.62f, 0.62f}, {0.9f, 0.74f}, {0.92f, 0.86f},
                                         {0.6f, 0.82f}, {0.56f, 0.94f}, {0.44f, 0.94f}, {0.4f, 0.82f}, {0.08f, 0.86f},
                                         {0.1f, 0.74f}, {0.38f, 0.62f}, {0.4f, 0.3f}});
    if (has(name, "Cockpit")) {
        cv.ellipse(f.X(0.5f), f.Y(0.36f), f.S(0.06f), f.S(0.12f), Rgba::hex(0x60D0FF));
        cv.ellipse(f.X(0.48f), f.Y(0.32f), f.S(0.02f), f.S(0.05f), Rgba(1, 1, 1, 0.8f));
        return;
    }
    if (has(name, "Specular")) {
        cv.line(f.X(0.47f), f.Y(0.2f), f.X(0.44f), f.Y(0.7f), f.S(0.03f), Rgba(1, 1, 1, 0.5f));
        cv.line(f.X(0.2f), f.Y(0.78f), f.X(0.4f), f.Y(0.7f), f.S(0.02f), Rgba(1, 1, 1, 0.4f));
        return;
    }
    cv.polygon(hull, Rgba::hex(0x8C99AC));
    cv.polygon(f.poly({{0.5f, 0.06f}, {0.6f, 0.3f}, {0.62f, 0.62f}, {0.5f, 0.66f}}), Rgba::hex(0x6A7688));
    cv.rect(f.X(0.18f), f.Y(0.68f), f.X(0.24f), f.Y(0.88f), Rgba::hex(0x5A6474));
    cv.rect(f.X(0.76f), f.Y(0.68f), f.X(0.82f), f.Y(0.88f), Rgba::hex(0x5A6474));
    std::vector<Pt> outline = hull;
    outline.push_back(hull[0]);
    cv.polyline(outline, std::max(1.0f, f.S(0.02f)), Rgba::hex(0x2A3038));
}

void shipPaint(Canvas& cv, const Frame& f, const std::string& name) {
    // White, so that the chosen paint colour tints it; the letter picks a pattern.
    const char variant = name.back();
    const Rgba paint(1, 1, 1, 1);
    if (has(name, "Fuselage")) {
        if (variant == 'A') cv.polygon(f.poly({{0.5f, 0.1f}, {0.58f, 0.3f}, {0.6f, 0.62f}, {0.4f, 0.62f}, {0.42f, 0.3f}}), paint);
        if (variant == 'B') cv.rect(f.X(0.47f), f.Y(0.14f), f.X(0.53f), f.Y(0.9f), paint);
        if (variant == 'C') for (float v : {0.3f, 0.45f, 0.6f}) cv.rect(f.X(0.41f), f.Y(v), f.X(0.59f), f.Y(v + 0.06f), paint);
        if (variant == 'D') cv.polygon(f.poly({{0.5f, 0.5f}, {0.6f, 0.62f}, {0.56f, 0.92f}, {0.44f, 0.92f}, {0.4f, 0.62f}}), paint);
    } else if (has(name, "Pods")) {
        const float len = variant == 'A' ? 0.2f : variant == 'B' ? 0.12f : 0.06f;
        for (float u : {0.18f, 0.76f}) cv.rect(f.X(u), f.Y(0.88f - len), f.X(u + 0.06f), f.Y(0.88f), paint);
    } else {
        const float inner = variant == 'A' ? 0.62f : variant == 'B' ? 0.7f : variant == 'C' ? 0.78f : 0.84f;
        for (int side : {-1, 1}) {
            const float a = 0.5f + side * 0.12f, b = 0.5f + side * (inner - 0.5f + 0.1f), tip = 0.5f + side * 0.42f;
            cv.polygon(f.poly({{a, 0.66f}, {std::min(b, tip) * (side > 0) + std::max(b, tip) * (side < 0), 0.74f}, {tip, 0.8f}, {a, 0.78f}}), paint);
        }
    }
}

// The astronaut, a chicken in a space suit, in the parts the game lays over each other about
// its centre (units: the cell's width over 96, the centre in the middle, up on the screen up):
// the suit's torso under the hit circle 10 below the centre (25 units) and the helmet over the
// one 28 above it (16 units), whole (0), its glass cracked (1) and the suit torn open (2); the
// legs, left (3) and right (4), whole and torn (5, 6); and the arm (8), a sleeve from the
// left end of its strip (at the shoulder) to the glove past its middle, which the game bends
// and mirrors.
void astronaut(Canvas& cv, const Frame& f, int k) {
    const float u = f.c.w / 96.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const Rgba suit = Rgba::hex(0xF2F4F8), seam = Rgba::hex(0x9AA4B4), orange = Rgba::hex(0xF08A24);
    if (k == 8) {
        cv.line(f.X(0.02f), cy, cx + 6 * u, cy, 11 * u, suit);
        cv.line(f.X(0.2f), cy - 5 * u, f.X(0.2f), cy + 5 * u, std::max(1.0f, u), seam);
        cv.ball(cx + 12 * u, cy, 8 * u, 7 * u, orange);
        return;
    }
    if (k >= 3) {
        const float side = k == 3 || k == 5 ? -1.0f : 1.0f;
        const bool torn = k >= 5;
        const float x = cx + side * 11 * u, bottom = torn ? 28 * u : 40 * u;
        cv.line(x, cy + 18 * u, x + side * 3 * u, cy + bottom - 6 * u, 12 * u, torn ? suit.shade(0.8f) : suit);
        if (torn) {
            cv.polygon({{x - 6 * u, cy + bottom - 6 * u}, {x - 2 * u, cy + bottom}, {x + 2 * u, cy + bottom - 5 * u},
                        {x + 6 * u, cy + bottom}}, Rgba::hex(0xF4D040));
            return;
        }
        cv.roundRect(x + side * 3 * u - 8 * u, cy + bottom - 6 * u, x + side * 3 * u + 8 * u + side * 3 * u, cy + bottom + 2 * u, 3 * u, orange);
        return;
    }
    // The backpack behind the torso, the torso, its chest panel and belt.
    cv.roundRect(cx - 22 * u, cy - 8 * u, cx + 22 * u, cy + 26 * u, 6 * u, seam);
    cv.ball(cx, cy + 10 * u, 21 * u, 24 * u, suit);
    cv.rect(cx - 19 * u, cy + 24 * u, cx + 19 * u, cy + 28 * u, seam);
    cv.roundRect(cx - 9 * u, cy + 2 * u, cx + 9 * u, cy + 16 * u, 2 * u, Rgba::hex(0x506070));
    for (int i = 0; i < 3; ++i) cv.disc(cx - 5 * u + float(i) * 5 * u, cy + 7 * u, 1.8f * u, i == 1 ? orange : Rgba::hex(0x60E060));
    if (k == 2) {
        // Torn open: the bird's feathers show through a ragged hole.
        cv.polygon({{cx - 14 * u, cy + 14 * u}, {cx - 4 * u, cy + 8 * u}, {cx + 6 * u, cy + 12 * u}, {cx + 15 * u, cy + 9 * u},
                    {cx + 12 * u, cy + 22 * u}, {cx, cy + 26 * u}, {cx - 12 * u, cy + 22 * u}},
                   Rgba::hex(0xF4D040));
    }
    // The helmet: a glass bubble with the chicken's face inside and a gold rim at the neck.
    const float hy = cy - 28 * u;
    cv.ellipse(cx, cy - 13 * u, 15 * u, 4 * u, Rgba::hex(0xD8B050));
    cv.ball(cx, hy, 17 * u, 17 * u, Rgba::hex(0xC8E8FF, 0.55f));
    cv.ball(cx, hy + 2 * u, 11 * u, 11 * u, Rgba::hex(0xF4D040));
    cv.polygon({{cx - 3 * u, hy - 11 * u}, {cx, hy - 16 * u}, {cx + 3 * u, hy - 11 * u}}, Rgba::hex(0xE03030));
    for (int side : {-1, 1}) {
        cv.disc(cx + float(side) * 4.5f * u, hy, 3 * u, Rgba::hex(0xFFFFFF));
        cv.disc(cx + float(side) * 4 * u, hy + 0.5f * u, 1.5f * u, Rgba::hex(0x101010));
    }
    cv.polygon({{cx - 3 * u, hy + 4 * u}, {cx + 3 * u, hy + 4 * u}, {cx, hy + 9 * u}}, Rgba::hex(0xF0A020));
    cv.ellipse(cx - 7 * u, hy - 8 * u, 5 * u, 2.5f * u, Rgba(1, 1, 1, 0.7f));
    cv.ring(cx, hy, 17 * u, std::max(1.0f, 1.5f * u), Rgba::hex(0xA0C8E8));
    if (k >= 1)
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * 1.7f + 0.5f;
            cv.line(cx + 4 * u, hy - 6 * u, cx + 4 * u + std::cos(a) * 14 * u, hy - 6 * u + std::sin(a) * 14 * u,
                    std::max(1.0f, u), Rgba(1, 1, 1, 0.9f));
        }
}

void chicken(Canvas& cv, const Frame& f, const std::string& name, int k, int count) {
    if (name == "astronaut5") return astronaut(cv, f, k);
    const float phase = count > 1 ? float(k) / float(count) : 0.0f, flap = std::sin(phase * 2 * kPi);
    Rgba body = Rgba::hex(0xF4F0E4);
    if (has(name, "chick") || has(name, "Chick")) body = Rgba::hex(0xFFD83A);
    if (has(name, "Frozen")) body = Rgba::hex(0xA8DDF5);
    if (has(name, "Metal")) body = Rgba::hex(0xA0A8B4);
    if (has(name, "Zigzag")) body = Rgba::hex(0xE86A4A);
    if (has(name, "Pilot")) body = Rgba::hex(0x6A8A4A);
    if (has(name, "Underwear")) body = Rgba::hex(0xF0F0F0);
    if (has(name, "astronaut")) body = Rgba::hex(0xE8ECF0);
    if (has(name, "henSolo")) body = Rgba::hex(0xC89A60);
    const bool eyesOnly = has(name, "Eyes"), wingsOnly = has(name, "Wings"), faceOnly = has(name, "Face"),
               bodyOnly = has(name, "Body");
    const float cx = f.X(0.5f), s = f.S(1.0f);
    auto eyes = [&](float y, float r) {
        for (int side : {-1, 1}) {
            cv.disc(cx + side * r * 1.3f, y, r, Rgba::hex(0xFFFFFF));
            cv.disc(cx + side * r * 1.3f + r * 0.25f * std::cos(phase * 2 * kPi), y + r * 0.2f, r * 0.5f, Rgba::hex(0x101010));
        }
    };
    // The chick's eyes are a sheet of their own, drawn over its body where its own head has them.
    if (eyesOnly) return eyes(f.Y(0.28f), s * 0.06f);
    if (wingsOnly) {
        for (int side : {-1, 1})
            cv.ellipse(cx + side * s * 0.28f, f.Y(0.5f) - flap * s * 0.08f, s * 0.2f, s * 0.1f, body.shade(0.9f));
        return;
    }
    // A chicken's face is its head, drawn over the top of its body sheet (the body shows below it,
    // between the wings): comb, eyes and beak, or a helmet round it.
    if (faceOnly) {
        cv.ball(cx, f.Y(0.3f), s * 0.2f, s * 0.2f, body);
        if (has(name, "Helmet")) cv.ring(cx, f.Y(0.3f), s * 0.22f, s * 0.05f, Rgba::hex(has(name, "Dive") ? 0x9AB8D0 : 0x506040));
        else cv.polygon(f.poly({{0.46f, 0.13f}, {0.5f, 0.05f}, {0.54f, 0.13f}}), Rgba::hex(has(name, "Elmo") ? 0xF07020 : 0xE03030));
        eyes(f.Y(0.28f), s * 0.055f);
        cv.polygon(f.poly({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.5f, 0.44f}}), Rgba::hex(0xF0A020));
        return;
    }
    if (!bodyOnly) {
        for (int side : {-1, 1})
            cv.ellipse(cx + side * s * 0.3f, f.Y(0.55f) - flap * s * 0.1f, s * 0.16f, s * 0.09f, body.shade(0.85f));
    }
    cv.ball(cx, f.Y(0.6f), s * 0.3f, s * 0.32f, body);
    if (bodyOnly) return;
    cv.ball(cx, f.Y(0.3f), s * 0.2f, s * 0.2f, body);
    cv.polygon(f.poly({{0.47f, 0.12f}, {0.5f, 0.06f}, {0.53f, 0.12f}}), Rgba::hex(0xE03030));
    // A chick's eyes come from the eye sheet drawn over it; the other birds carry their own.
    if (!has(name, "chick")) eyes(f.Y(0.28f), s * 0.055f);
    cv.polygon(f.poly({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.5f, 0.44f}}), Rgba::hex(0xF0A020));
    if (has(name, "Scuba")) cv.ring(cx, f.Y(0.3f), s * 0.22f, s * 0.04f, Rgba::hex(0x80C0E0, 0.8f));
}

// A robed figure standing behind a crystal ball: a hooded robe widening to the ground, a face
// with eyes in the hood and two hands over the ball. Her frames differ in the ball's glow and
// the lift of her hands, so that the two pictures alternate visibly.
void figure(Canvas& cv, const Frame& f, int k, int count) {
    const float phase = count > 1 ? float(k) / float(count) : 0.0f;
    const float cx = f.X(0.5f), s = f.S(1.0f);
    const Rgba robe = Rgba::hex(0x6A2C8A), skin = Rgba::hex(0xE8C09A);
    cv.polygon(f.poly({{0.38f, 0.3f}, {0.62f, 0.3f}, {0.86f, 0.97f}, {0.14f, 0.97f}}), robe);
    for (int i = 0; i < 5; ++i)
        cv.disc(f.X(0.3f + 0.1f * float(i)), f.Y(0.86f - 0.04f * float(i % 2)), s * 0.012f, Rgba::hex(0xFFE070));
    cv.ball(cx, f.Y(0.24f), s * 0.16f, s * 0.18f, robe.shade(0.75f));
    cv.ellipse(cx, f.Y(0.27f), s * 0.09f, s * 0.11f, skin);
    for (int side : {-1, 1}) cv.disc(cx + side * s * 0.035f, f.Y(0.25f), s * 0.014f, Rgba::hex(0x201020));
    cv.line(cx - s * 0.03f, f.Y(0.32f), cx + s * 0.03f, f.Y(0.32f), s * 0.01f, Rgba::hex(0x803040));
    const float glow = 0.55f + 0.45f * std::cos(phase * 2 * kPi);
    cv.rect(cx - s * 0.07f, f.Y(0.74f), cx + s * 0.07f, f.Y(0.8f), Rgba::hex(0x3A2A1A));
    cv.glow(cx, f.Y(0.66f), s * 0.22f, Rgba::hex(0x80E8FF, glow));
    cv.ball(cx, f.Y(0.66f), s * 0.09f, s * 0.09f, Rgba::hex(0x9AD8F0).mix(Rgba::hex(0xFFFFFF), 0.4f * glow));
    const float lift = s * 0.05f * phase;
    for (int side : {-1, 1}) cv.disc(cx + side * s * 0.13f, f.Y(0.6f) - lift, s * 0.035f, skin);
}

// The ice boss's layouts: each opaque art pixel whose column and row add up to an odd number
// becomes one cube, so every mark is one such pixel (at hq2x a mark covers 2 x 2 pixels). Skin 0
// the body (an oval), 1 and 2 the limbs (short slanted rows), 3 the arm (a row of touching cubes
// from its root, the middle of the left edge, out to 18 pixels). At the boss's 15 units a pixel
// the body is 300 x 150 units and both arms span 540: the boss leaves room to pass beneath it
// and beside it on an 800 x 480 field.
int iceLayoutMarks(int k, int (*marks)[2], int capacity) {
    int n = 0;
    auto add = [&](int x, int y) {
        if (n < capacity && (x + y) % 2 == 1) marks[n][0] = x, marks[n][1] = y, ++n;
    };
    switch (k) {
    case 0:
        for (int y = 27; y <= 37; y += 2)
            for (int x = 22; x <= 42; x += 2)
                if ((x - 32) * (x - 32) * 36 + (y - 32) * (y - 32) * 100 <= 3600) add(x, y);
        break;
    case 1:
    case 2:
        for (int i = 0; i < 6; ++i) add(26 + 2 * i, 29 + 2 * (i / 2));
        break;
    default:
        for (int x = 2; x <= 18; x += 2) add(x, 33);
        break;
    }
    return n;
}

void iceLayout(Canvas& cv, const Frame& f, int k) {
    int marks[256][2];
    const int n = iceLayoutMarks(k, marks, 256);
    const float u = f.c.w / 64.0f; // one art pixel of the 64-unit cell
    for (int i = 0; i < n; ++i) {
        const float x = f.c.x + float(marks[i][0]) * u, y = f.c.y + float(marks[i][1]) * u;
        cv.rect(x, y, x + u, y + u, Rgba::hex(0xC8F0FF));
    }
}

// The villain's great ship as the game shows it, its front hull at the top edge: the cell is
// 1024 x 512 hull units around the hull point (the cell's middle), the off-screen side up. The
// hull is the part of the big disc that reaches into the view (its hit circle: 700 units
// around a point 600 behind the hull point), with the two tube wings and the prow that reach
// further in, out to the tubes, the beam emitter and the mouth the ship fires from; the
// bridge with its beak sits on the hull point.
void henterpriseHull(Canvas& cv, const Frame& f) {
    const float k = f.c.w / 1024.0f;
    const auto at = [&](float x, float y) { return Pt{f.X(0.5f) + x * k, f.Y(0.5f) - y * k}; };
    const auto poly = [&](std::initializer_list<Pt> pts) {
        std::vector<Pt> out;
        for (const Pt& p : pts) out.push_back(at(p.x, p.y));
        return out;
    };
    const Rgba hull = Rgba::hex(0x4C7290), dark = hull.shade(0.55f), light = Rgba::hex(0x7FA6C8);
    const Rgba beak = Rgba::hex(0xF0A020);
    for (int side : {-1, 1}) {
        const auto s = float(side);
        cv.polygon(poly({{s * 90, -40}, {s * 350, -120}, {s * 345, -175}, {s * 150, -232}, {s * 60, -150}}), dark);
        cv.polygon(poly({{s * 100, -50}, {s * 335, -125}, {s * 330, -165}, {s * 155, -218}, {s * 72, -145}}), hull);
    }
    cv.polygon(poly({{-70, -60}, {70, -60}, {34, -205}, {-34, -205}}), hull.shade(0.8f));
    const Pt centre = at(0, 600);
    cv.disc(centre.x, centre.y, 700.0f * k, hull);
    cv.ring(centre.x, centre.y, 690.0f * k, 12.0f * k, dark);
    cv.ring(centre.x, centre.y, 640.0f * k, 4.0f * k, dark);
    for (int i = -6; i <= 6; ++i) {
        const float a = -1.5707963f + 0.075f * float(i);
        const Pt p = {centre.x + 665.0f * k * std::cos(a), centre.y - 665.0f * k * std::sin(a)};
        cv.disc(p.x, p.y, 5.0f * k, Rgba::hex(0xFFE070));
    }
    for (const Pt& t : {Pt{165, -210}, Pt{214, -193}, Pt{263, -176}, Pt{312, -160}}) {
        for (int side : {-1, 1}) {
            const Pt p = at(float(side) * t.x, t.y);
            cv.disc(p.x, p.y, 15.0f * k, light);
            cv.disc(p.x, p.y, 10.0f * k, Rgba::hex(0x101820));
        }
    }
    const Pt emitter = at(0, -190);
    cv.disc(emitter.x, emitter.y, 14.0f * k, Rgba::hex(0x9AD8F0));
    cv.polygon(poly({{-30, -205}, {30, -205}, {0, -238}}), beak);
    // The bridge on the hull point: a dome with two eyes and a beak.
    const Pt b = at(0, 0);
    const float r = 25.6f * k;
    cv.ball(b.x, b.y, r * 1.5f, r * 1.2f, light);
    cv.ball(b.x, b.y, r, r * 0.9f, hull);
    cv.ball(b.x - 0.3f * r, b.y - 0.25f * r, r * 0.22f, r * 0.22f, Rgba::hex(0xFFFFFF));
    cv.ball(b.x + 0.3f * r, b.y - 0.25f * r, r * 0.22f, r * 0.22f, Rgba::hex(0xFFFFFF));
    cv.polygon({{b.x - 0.2f * r, b.y + 0.15f * r}, {b.x + 0.2f * r, b.y + 0.15f * r}, {b.x, b.y + 0.5f * r}}, beak);
}

// The chicken bosses' colours, one range each, told apart by the picture checks: the
// special-forces chicken green, the special-needs chicken brown, the emperor crimson.
Rgba chickenBossColour(const std::string& name) {
    if (has(name, "specialForces")) return Rgba::hex(0x58B848);
    if (has(name, "specialNeeds")) return Rgba::hex(0x785830);
    return Rgba::hex(0xB83040);
}

// A chicken boss's head around the point 70 units above the centre (cx, cy), as large as the
// circle it is hit by (40 units; the emperor's 45), with its comb, or a crown, on top.
void chickenBossHead(Canvas& cv, float cx, float cy, float u, Rgba base, bool crowned) {
    const float hy = cy - 70 * u, r = (crowned ? 45 : 40) * u;
    cv.ball(cx, hy, r, r * 0.95f, base.shade(1.1f));
    if (crowned)
        cv.polygon({{cx - 26 * u, hy - 34 * u}, {cx - 30 * u, hy - 60 * u}, {cx - 13 * u, hy - 46 * u}, {cx, hy - 64 * u},
                    {cx + 13 * u, hy - 46 * u}, {cx + 30 * u, hy - 60 * u}, {cx + 26 * u, hy - 34 * u}},
                   Rgba::hex(0xF0C838));
    else
        cv.polygon({{cx - 12 * u, hy - 36 * u}, {cx, hy - 56 * u}, {cx + 12 * u, hy - 36 * u}}, Rgba::hex(0xE03030));
    for (int side : {-1, 1}) {
        cv.ball(cx + float(side) * 15 * u, hy - 8 * u, 10 * u, 10 * u, Rgba::hex(0xFFFFFF));
        cv.disc(cx + float(side) * 14 * u, hy - 6 * u, 4.5f * u, Rgba::hex(0x200808));
    }
    cv.polygon({{cx - 9 * u, hy + 6 * u}, {cx + 9 * u, hy + 6 * u}, {cx, hy + 22 * u}}, Rgba::hex(0xF0A020));
}

// The chicken bosses' parts, each drawn where it sits on the boss: every part is placed at the
// boss's centre, so a picture's middle is that centre (units: the picture's width or height
// over its size in units, y up). The body covers the circles it is hit by (the belly's 56 units
// around a point 32 below the centre, the sides' 32 at 64 either side; the emperor's body also
// its head's 45 at 70 above the centre, taller for it); the head sits 70 above the centre; the
// legs hang below the belly; the arm strip bends from its root at the centre (its left edge)
// out past the side circles; the grenade and the knife are shots.
void chickenBossPart(Canvas& cv, const Frame& f, const std::string& name, int k, int count) {
    const Rgba base = chickenBossColour(name);
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    if (has(name, "Body")) {
        const float u = f.c.w / 208.0f;
        if (k == 1) {
            // The special-needs chicken's jelly: a soft sheen over the belly.
            cv.ball(cx, cy + 28 * u, 80 * u, 52 * u, Rgba::hex(0xC8E0A0, 0.35f));
            return;
        }
        cv.ball(cx, cy + 28 * u, 94 * u, 64 * u, base);
        cv.ellipse(cx, cy + 44 * u, 52 * u, 30 * u, base.shade(1.25f));
        // The emperor has no head of its own: its body carries it, crowned.
        if (has(name, "henperor")) chickenBossHead(cv, cx, cy, u, base, true);
        return;
    }
    if (has(name, "Head")) {
        const float u = f.c.h / 240.0f;
        chickenBossHead(cv, cx, cy, u, base, false);
        if (count > 1) cv.ring(cx, cy - 70 * u, 40 * u * (0.6f + 0.3f * float(k) / float(count)), 3 * u, Rgba(1, 1, 1, 0.3f));
        return;
    }
    // The limb sheet.
    if (k == 0 || k == 1) {
        const float u = f.c.h / 208.0f, side = k == 0 ? -1.0f : 1.0f;
        const float x = cx + side * 30 * u;
        cv.line(x, cy + 70 * u, x + side * 6 * u, cy + 96 * u, 9 * u, Rgba::hex(0xF0A020));
        cv.polygon({{x + side * 6 * u - 12 * u, cy + 100 * u}, {x + side * 6 * u + 12 * u, cy + 100 * u},
                    {x + side * 6 * u, cy + 92 * u}},
                   Rgba::hex(0xF0A020));
        return;
    }
    if (k == 2) {
        // The wing along the strip, thick at its root (the left edge), feathered at its tip.
        const float u = f.c.h / 44.0f;
        cv.polygon({{f.X(0.0f), cy - 16 * u}, {f.X(0.8f), cy - 12 * u}, {f.X(0.98f), cy}, {f.X(0.8f), cy + 12 * u},
                    {f.X(0.0f), cy + 16 * u}},
                   base.shade(0.85f));
        for (int i = 0; i < 3; ++i) cv.line(f.X(0.55f + 0.12f * float(i)), cy - 10 * u, f.X(0.62f + 0.12f * float(i)), cy + 10 * u, 2 * u, base.shade(0.6f));
        return;
    }
    if (k == 3) {
        // The grenade: a bright olive-yellow ball with a red band and a lit fuse light, its
        // pin ring on top; bright on dark space, its dark outline on light skies (a dim dark
        // green ball vanished on black space).
        cv.ball(cx, cy, f.S(0.3f), f.S(0.34f), Rgba::hex(0xC8D048));
        cv.rect(cx - f.S(0.29f), cy - f.S(0.04f), cx + f.S(0.29f), cy + f.S(0.04f), Rgba::hex(0xE04030));
        cv.glow(cx, cy - f.S(0.18f), f.S(0.1f), Rgba::hex(0xFFF0A0, 0.9f));
        cv.ring(cx, f.Y(0.2f), f.S(0.1f), f.S(0.04f), Rgba::hex(0xE0E0E8));
        return;
    }
    // The knife, blade to the right.
    cv.polygon(f.poly({{0.3f, 0.42f}, {0.92f, 0.46f}, {0.98f, 0.5f}, {0.92f, 0.54f}, {0.3f, 0.58f}}), Rgba::hex(0xE8ECF4));
    cv.rect(f.X(0.04f), f.Y(0.4f), f.X(0.3f), f.Y(0.6f), Rgba::hex(0xE0A040));
}

// The crab's parts. The body's pieces are drawn around its centre (units: the picture's height
// over 256, y up): the shell as large as the circle it is hit by (100 units around a point 20
// above the centre), then the four armour plates a damage stage shatters, at their places
// (-70, 80), (70, 80), (-90, 65) and (90, 65), and the same plates cracked. A tentacle segment
// reaches back from its joint (the picture's middle) to the joint before it, around the
// circle it is hit by (24 units, 64 behind the joint); the second skin is its mirror image. The
// launching tip is a last segment of the same length (its joint as far from the joint before),
// around its own circle (38 behind its joint), with the launcher's housing at the joint.
void crabPart(Canvas& cv, const Frame& f, const std::string& name, int k) {
    const Rgba shell = Rgba::hex(0x8050C0), plate = Rgba::hex(0x9A86B8);
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    if (has(name, "Tentacle") || has(name, "Attachments")) {
        const bool tip = has(name, "Attachments");
        const float u = f.c.h / 64.0f, y = cy + (tip ? 2.0f : k == 1 ? -5.0f : 5.0f) * u;
        cv.polygon({{cx + 6 * u, y - 14 * u}, {cx - 40 * u, y - 22 * u}, {cx - 88 * u, y - 24 * u}, {cx - 92 * u, y},
                    {cx - 88 * u, y + 24 * u}, {cx - 40 * u, y + 22 * u}, {cx + 6 * u, y + 14 * u}},
                   shell);
        cv.ellipse(cx - (tip ? 38.0f : 64.0f) * u, y, 16 * u, 12 * u, shell.shade(1.2f));
        if (!tip) {
            cv.disc(cx, y, 12 * u, shell.shade(0.7f));
            return;
        }
        cv.rect(cx - 10 * u, y - 13 * u, cx + 20 * u, y + 13 * u, Rgba::hex(0xA8C4D4));
        cv.disc(cx + 8 * u, y, 6 * u, Rgba::hex(0x3078B8));
        return;
    }
    const float u = f.c.h / 256.0f;
    if (k == 0) {
        cv.ball(cx, cy - 20 * u, 102 * u, 96 * u, shell.shade(0.85f));
        for (int side : {-1, 1}) {
            cv.ball(cx + float(side) * 30 * u, cy - 60 * u, 14 * u, 14 * u, Rgba::hex(0xFFFFFF));
            cv.disc(cx + float(side) * 30 * u, cy - 58 * u, 6 * u, Rgba::hex(0x200808));
        }
        return;
    }
    static const Pt kPlates[4] = {{-70, 80}, {70, 80}, {-90, 65}, {90, 65}};
    const Pt at = kPlates[(k - 1) % 4];
    const float px = cx + at.x * u, py = cy - at.y * u;
    const bool cracked = k >= 5;
    cv.ball(px, py, 30 * u, 24 * u, cracked ? plate.shade(0.6f) : plate);
    if (cracked) {
        cv.line(px - 20 * u, py - 14 * u, px + 4 * u, py + 2 * u, 3 * u, Rgba::hex(0x201830));
        cv.line(px + 4 * u, py + 2 * u, px + 18 * u, py + 16 * u, 3 * u, Rgba::hex(0x201830));
    }
}

// The level's jellyfish, seen from the side and swimming to the right (the game turns it to its
// heading and lays the bell forward of its position, the tentacles behind it). Skin 0 the bell:
// its rim at the left edge, where the jellyfish's hit circle is centred, its dome reaching to the
// right, translucent pink with a lighter rim, its inner organs showing through. Skin 1 the
// tentacles: hanging from the right edge (under the bell's rim) and trailing to the left, two
// frilled arms among thin strands.
void jellyfishBell(Canvas& cv, const Frame& f) {
    const float cy = f.Y(0.5f), rim = f.X(0.06f);
    const float length = f.X(0.86f) - rim, half = f.c.h * 0.44f;
    const Rgba body = Rgba::hex(0xFF8ADC, 0.85f), light = Rgba::hex(0xFFE0F8, 0.95f), dark = Rgba::hex(0x9A2E8A, 0.9f);
    cv.glow(rim + length * 0.45f, cy, length * 0.7f, Rgba::hex(0xFF90E0, 0.3f));
    // The dome: a full half round from the rim forward (a bell, not a cone).
    std::vector<Pt> dome;
    for (int i = 0; i <= 32; ++i) {
        const float a = -kPi / 2 + kPi * float(i) / 32.0f, c = std::cos(a), s = std::sin(a);
        dome.push_back({rim + std::pow(std::max(c, 0.0f), 0.6f) * length, cy + (s < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(s), 0.8f) * half});
    }
    cv.polygon(dome, body);
    cv.polyline(dome, std::max(1.0f, f.S(0.035f)), dark);
    // The lit cap and the inner organs: four pale horseshoes round the middle.
    cv.ellipse(rim + length * 0.62f, cy - half * 0.35f, length * 0.22f, half * 0.18f, light.alpha(0.5f));
    for (int i = 0; i < 4; ++i) {
        const float oy = cy + (float(i) - 1.5f) * half * 0.36f;
        cv.ring(rim + length * 0.38f, oy, half * 0.13f, std::max(1.0f, f.S(0.025f)), Rgba::hex(0xFFF0A0, 0.75f));
    }
    // The scalloped rim.
    cv.line(rim, cy - half, rim, cy + half, std::max(1.5f, f.S(0.05f)), light);
    for (int i = 0; i < 6; ++i) cv.disc(rim, cy - half + (float(i) + 0.5f) * half / 3.0f, f.S(0.035f), light);
}

void jellyfishTentacles(Canvas& cv, const Frame& f) {
    const float root = f.X(0.98f), cy = f.Y(0.5f);
    // Thin strands, each swinging a little, from under the rim to the left edge.
    for (int j = 0; j < 7; ++j) {
        const float y0 = cy + (float(j) - 3.0f) * f.c.h * 0.1f;
        std::vector<Pt> strand;
        for (int i = 0; i <= 12; ++i) {
            const float t = float(i) / 12.0f;
            strand.push_back({root - t * (root - f.X(0.02f)), y0 + std::sin(t * 7.0f + float(j)) * f.c.h * 0.04f * t});
        }
        cv.polyline(strand, std::max(1.0f, f.S(0.03f)), Rgba::hex(0xFFB8F0, 0.85f));
    }
    // Two frilled arms in the middle, shorter and thicker.
    for (int side : {-1, 1}) {
        const float y0 = cy + float(side) * f.c.h * 0.06f;
        for (int i = 0; i < 8; ++i) {
            const float t = float(i) / 8.0f;
            const float x = root - t * (root - f.X(0.3f));
            cv.ball(x, y0 + std::sin(t * 9.0f) * f.c.h * 0.03f, f.S(0.06f) * (1.0f - 0.5f * t), f.S(0.05f) * (1.0f - 0.4f * t),
                    Rgba::hex(0xF070D0, 0.9f));
        }
    }
}

void boss(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    if (name == "bossHenterpriseFront") return henterpriseHull(cv, f);
    if (name == "jellyfish") return k == 0 ? jellyfishBell(cv, f) : jellyfishTentacles(cv, f);
    if (has(name, "specialForces") || has(name, "specialNeeds") || has(name, "henperor"))
        return chickenBossPart(cv, f, name, k, count);
    if (has(name, "bossCrab5")) return crabPart(cv, f, name, k);
    const Rgba base = hue(rng.unit(), 0.55f, 0.8f);
    const float phase = count > 1 ? float(k) / float(count) : 0.0f;
    if (has(name, "Limbs") || has(name, "Tentacle")) {
        const float a = phase * 2 * kPi;
        std::vector<Pt> arm;
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8.0f;
            arm.push_back(f.P(0.5f + 0.18f * std::sin(a + t * 3.0f) * t, 0.1f + 0.8f * t));
        }
        for (size_t i = 1; i < arm.size(); ++i)
            cv.line(arm[i - 1].x, arm[i - 1].y, arm[i].x, arm[i].y, f.S(0.16f * (1.0f - 0.6f * float(i) / 8.0f)), base);
        return;
    }
    const float cx = f.X(0.5f), cy = f.Y(0.52f), r = f.S(0.4f);
    if (has(name, "Jellyfish") || has(name, "jellyfish")) {
        cv.ball(cx, f.Y(0.4f), r, r * 0.7f, base.alpha(0.85f));
        for (int i = 0; i < 5; ++i) {
            const float u = 0.25f + 0.125f * float(i);
            cv.line(f.X(u), f.Y(0.6f), f.X(u + 0.04f * std::sin(phase * 6.28f + float(i))), f.Y(0.95f), f.S(0.04f), base.alpha(0.7f));
        }
        return;
    }
    cv.ball(cx, cy, r, r * 0.9f, base);
    if (has(name, "Apron")) {
        cv.roundRect(f.X(0.3f), f.Y(0.45f), f.X(0.7f), f.Y(0.9f), f.S(0.05f), Rgba::hex(0xF4F4F4));
        return;
    }
    cv.ball(f.X(0.38f), f.Y(0.42f), r * 0.22f, r * 0.22f, Rgba::hex(0xFFFFFF));
    cv.ball(f.X(0.62f), f.Y(0.42f), r * 0.22f, r * 0.22f, Rgba::hex(0xFFFFFF));
    cv.disc(f.X(0.39f), f.Y(0.44f), r * 0.1f, Rgba::hex(0x200808));
    cv.disc(f.X(0.63f), f.Y(0.44f), r * 0.1f, Rgba::hex(0x200808));
    cv.polygon(f.poly({{0.42f, 0.58f}, {0.58f, 0.58f}, {0.5f, 0.72f}}), Rgba::hex(0xF0A020));
    if (count > 1) cv.ring(cx, cy, r * (0.6f + 0.3f * phase), f.S(0.03f), Rgba(1, 1, 1, 0.3f));
}

// The bar barriers, one picture a kind, each as wide and as high as the circles it is hit by
// (units: the cell's width over 80, the barrier's centre in the middle): a steel girder between
// two end pods (the side circles, 22 units out) with a housing in the middle where the damage
// lights sit. Kinds 0 to 2 grow heavier and darker, 3 is a slim rail, 4 the armoured one.
void barrierBar(Canvas& cv, const Frame& f, int k) {
    const float u = f.c.w / 80.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    static const uint32_t kSteel[5] = {0x8A9AAE, 0x7A8698, 0x646E80, 0x98A8B8, 0x5A6272};
    static const float kHalfHeight[5] = {12, 14, 15, 11, 19}, kPod[5] = {12, 12, 12, 11, 16};
    const Rgba steel = Rgba::hex(kSteel[k % 5]), dark = steel.shade(0.55f), stripe = Rgba::hex(0xE8C040);
    const float hh = kHalfHeight[k % 5] * u, pod = kPod[k % 5] * u;
    // The girder, its top lit, with hazard stripes along it.
    cv.roundRect(cx - 30 * u, cy - hh * 0.55f, cx + 30 * u, cy + hh * 0.55f, 3 * u, dark);
    cv.roundRect(cx - 29 * u, cy - hh * 0.5f, cx + 29 * u, cy + hh * 0.4f, 3 * u, steel);
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        const float x = cx + float(i) * 7.5f * u;
        cv.polygon({{x - 2 * u, cy + hh * 0.4f}, {x + 1 * u, cy - hh * 0.5f}, {x + 3.5f * u, cy - hh * 0.5f}, {x + 0.5f * u, cy + hh * 0.4f}},
                   k == 4 ? stripe.shade(0.8f) : stripe.alpha(0.8f));
    }
    // The end pods with their bolts.
    for (int side : {-1, 1}) {
        const float px = cx + float(side) * 22 * u;
        cv.ball(px, cy, pod, pod * (k == 3 ? 0.8f : 1.0f), steel.shade(1.1f));
        cv.ring(px, cy, pod * 0.92f, std::max(1.0f, 1.5f * u), dark);
        cv.disc(px, cy, pod * 0.3f, dark);
    }
    // The housing of the lights.
    cv.roundRect(cx - 16 * u, cy - hh * 0.75f, cx + 16 * u, cy + hh * 0.75f, 3 * u, dark.shade(0.8f));
    cv.roundFrame(cx - 16 * u, cy - hh * 0.75f, cx + 16 * u, cy + hh * 0.75f, 3 * u, std::max(1.0f, 1.2f * u), steel.shade(1.3f));
}

// The damage lights of the bar barriers, one picture a stage, white so that the barrier's
// colour (green, yellow, red) tints them: a row of four lamps in the housing, all lit when
// whole, one fewer at each stage.
void barrierLights(Canvas& cv, const Frame& f, int k, int count) {
    const float u = f.c.w / 48.0f, cy = f.Y(0.5f);
    const int lit = std::max(1, count - k);
    for (int i = 0; i < 4; ++i) {
        const float x = f.X(0.5f) + (float(i) - 1.5f) * 8.0f * u;
        if (i < lit) {
            cv.glow(x, cy, 6.0f * u, Rgba(1, 1, 1, 0.6f));
            cv.disc(x, cy, 3.2f * u, Rgba(1, 1, 1, 1));
        } else {
            cv.disc(x, cy, 3.2f * u, Rgba(0.25f, 0.25f, 0.25f, 0.9f));
        }
    }
}

// The spherical barrier, one picture a stage: an armoured ball as large as the circle it is hit
// by (22 units around a point 4 below the centre, the cell being 64 units), its plates cracking
// and falling away stage by stage, the core glowing through.
void barrierSphere(Canvas& cv, const Frame& f, int k) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f) + 4 * u, r = 23 * u;
    const Rgba steel = Rgba::hex(0x7E8CA4), dark = steel.shade(0.5f), core = Rgba::hex(0x60E0FF);
    cv.glow(cx, cy, r * 1.2f, core.alpha(0.25f + 0.2f * float(k)));
    cv.ball(cx, cy, r, r, steel);
    // Plates: eight round the ball and one in front; each stage knocks three off.
    for (int i = 0; i < 9; ++i) {
        const bool gone = i >= 9 - 3 * k;
        const float a = float(i) * 2 * kPi / 8 + 0.3f;
        const float px = i == 8 ? cx : cx + std::cos(a) * r * 0.62f, py = i == 8 ? cy : cy + std::sin(a) * r * 0.62f;
        if (gone) {
            cv.disc(px, py, r * 0.22f, core.shade(0.8f));
            continue;
        }
        cv.ball(px, py, r * 0.3f, r * 0.3f, steel.shade(1.15f));
        cv.ring(px, py, r * 0.3f, std::max(1.0f, u), dark);
    }
    cv.ring(cx, cy, r, std::max(1.0f, 1.5f * u), dark);
    if (k > 0)
        for (int i = 0; i < k * 2; ++i) {
            const float a = float(i) * 2.4f;
            cv.line(cx + std::cos(a) * r * 0.2f, cy + std::sin(a) * r * 0.2f, cx + std::cos(a + 0.3f) * r * 0.95f,
                    cy + std::sin(a + 0.3f) * r * 0.95f, std::max(1.0f, 1.2f * u), Rgba::hex(0x101820));
        }
}

// The submarine seen from the side, its bow to the left (the way it fires its torpedoes when
// not mirrored): a long yellow hull about its centre, as long as its hit circle is wide, the
// conning tower with its periscope on top, lit portholes along it, the grey screw and the rudder
// at the stern.
void submarine(Canvas& cv, const Frame& f) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f) + 3 * u;
    const Rgba hull = Rgba::hex(0xE8B830), dark = hull.shade(0.55f), glass = Rgba::hex(0xFFF0B0);
    // The stern's rudder and screw behind the hull.
    cv.polygon({{cx + 22 * u, cy}, {cx + 30 * u, cy - 9 * u}, {cx + 31 * u, cy + 9 * u}}, dark);
    cv.ellipse(cx + 30 * u, cy, 2 * u, 7 * u, Rgba::hex(0x8A8A90));
    // The conning tower and periscope.
    cv.line(cx - 2 * u, cy - 14 * u, cx - 2 * u, cy - 22 * u, std::max(1.0f, 1.5f * u), dark);
    cv.line(cx - 2 * u, cy - 22 * u, cx - 6 * u, cy - 22 * u, std::max(1.0f, 1.5f * u), dark);
    cv.roundRect(cx - 8 * u, cy - 16 * u, cx + 8 * u, cy - 6 * u, 3 * u, hull.shade(0.85f));
    // The hull, lit from above, its bow to the left.
    cv.ball(cx, cy, 27 * u, 11 * u, hull);
    cv.line(cx - 20 * u, cy + 6 * u, cx + 20 * u, cy + 6 * u, std::max(1.0f, u), dark.alpha(0.6f));
    for (int i = 0; i < 3; ++i) {
        const float x = cx - 12 * u + float(i) * 10 * u;
        cv.disc(x, cy - 1 * u, 3.2f * u, dark);
        cv.disc(x, cy - 1 * u, 2.2f * u, glass);
    }
}

// The torpedo, nose up as the painters draw a sprite the game turns to its heading: the last
// picture its body (a grey cylinder with a red warhead and tail fins), the ones before it the
// screw at its tail, one blade position each.
void torpedo(Canvas& cv, const Frame& f, int k, int count) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const Rgba steel = Rgba::hex(0xC0C8D4), dark = steel.shade(0.55f);
    if (k < count - 1) {
        const float spread = 5.0f * u * std::cos(float(k) * kPi / float(std::max(1, count - 1)));
        cv.ellipse(cx - spread, cy + 21 * u, std::max(1.5f * u, std::abs(spread)) * 0.6f + u, 2 * u, Rgba::hex(0xC8A040));
        cv.ellipse(cx + spread, cy + 21 * u, std::max(1.5f * u, std::abs(spread)) * 0.6f + u, 2 * u, Rgba::hex(0xC8A040));
        cv.disc(cx, cy + 21 * u, 1.5f * u, dark);
        return;
    }
    for (int side : {-1, 1})
        cv.polygon({{cx + float(side) * 3 * u, cy + 10 * u}, {cx + float(side) * 9 * u, cy + 19 * u}, {cx + float(side) * 3 * u, cy + 17 * u}}, dark);
    cv.ball(cx, cy, 4.5f * u, 19 * u, steel);
    cv.ball(cx, cy - 14 * u, 4 * u, 5.5f * u, Rgba::hex(0xD03A2A));
    cv.line(cx - 4 * u, cy + 4 * u, cx + 4 * u, cy + 4 * u, std::max(1.0f, u), dark);
}

// The sphere ship, one picture a damage stage: an armoured ball as large as its hit circle
// (30 units about the centre), a band of lights round its middle and a dark bridge window,
// cracked and scorched more at each stage.
void sphereship(Canvas& cv, const Frame& f, int k) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f), r = 30 * u;
    const Rgba hull = Rgba::hex(0x9AA4B8).shade(1.0f - 0.15f * float(k)), dark = hull.shade(0.5f);
    cv.ball(cx, cy, r, r, hull);
    cv.ellipse(cx, cy + 3 * u, r, 5 * u, dark);
    for (int i = 0; i < 7; ++i) {
        const float x = cx + (float(i) - 3.0f) * 8 * u, w = std::sqrt(std::max(0.0f, 1.0f - (x - cx) * (x - cx) / (r * r)));
        if (w < 0.3f) continue;
        cv.disc(x, cy + 3 * u, 2 * u * w, i % 2 ? Rgba::hex(0xFFE060) : Rgba::hex(0xFF5040));
    }
    cv.ball(cx, cy - 12 * u, 11 * u, 6 * u, Rgba::hex(0x183040));
    cv.ellipse(cx - 4 * u, cy - 14 * u, 4 * u, 1.5f * u, Rgba::hex(0x80D0FF, 0.8f));
    cv.ring(cx, cy, r, std::max(1.0f, 1.5f * u), dark);
    for (int i = 0; i < k * 3; ++i) {
        const float a = float(i) * 2.1f + 0.4f;
        cv.line(cx + std::cos(a) * r * 0.35f, cy + std::sin(a) * r * 0.35f, cx + std::cos(a + 0.25f) * r * 0.95f,
                cy + std::sin(a + 0.25f) * r * 0.95f, std::max(1.0f, 1.3f * u), Rgba::hex(0x141414));
    }
    if (k > 0) cv.glow(cx + 10 * u, cy + 12 * u, 8 * u * float(k), Rgba::hex(0x202020, 0.6f));
}

// The safe the ship must break, one picture a stage: a steel strongbox with hinges, a round
// combination dial and a handle, dented and cracked more at each stage, its door sprung ajar
// at the last one. As large as the circle it is hit by (40 units about its centre).
void safebox(Canvas& cv, const Frame& f, int k, int count) {
    const float u = f.c.w / 80.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const Rgba steel = Rgba::hex(0x4E6A5A), dark = steel.shade(0.5f), brass = Rgba::hex(0xD8B050);
    const bool open = count > 1 && k == count - 1;
    cv.roundRect(cx - 36 * u, cy - 36 * u, cx + 36 * u, cy + 36 * u, 5 * u, dark);
    if (open) cv.rect(cx - 28 * u, cy - 28 * u, cx + 28 * u, cy + 28 * u, Rgba::hex(0x100C08));
    const float shift = open ? 14 * u : 0.0f;
    cv.roundRect(cx - 29 * u - shift, cy - 29 * u, cx + 29 * u - shift * 2.5f, cy + 29 * u, 3 * u, steel);
    cv.roundFrame(cx - 29 * u - shift, cy - 29 * u, cx + 29 * u - shift * 2.5f, cy + 29 * u, 3 * u, std::max(1.0f, 1.5f * u), steel.shade(1.4f));
    for (float y : {-18.0f, 18.0f}) cv.rect(cx - 33 * u, cy + y * u - 4 * u, cx - 28 * u, cy + y * u + 4 * u, Rgba::hex(0x30302C));
    const float dx = cx + 6 * u - shift * 1.7f;
    cv.disc(dx, cy, 13 * u, dark);
    cv.ball(dx, cy, 11 * u, 11 * u, Rgba::hex(0xB8BCC4));
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        cv.line(dx + std::cos(a) * 8 * u, cy + std::sin(a) * 8 * u, dx + std::cos(a) * 10.5f * u, cy + std::sin(a) * 10.5f * u,
                std::max(1.0f, 0.8f * u), Rgba::hex(0x303030));
    }
    cv.line(dx, cy, dx, cy - 7 * u, std::max(1.0f, 1.5f * u), Rgba::hex(0xC02020));
    cv.roundRect(dx + 14 * u, cy - 10 * u, dx + 18 * u, cy + 10 * u, 2 * u, brass);
    for (int i = 0; i < k * 3; ++i) {
        const float x = cx + (float(i % 5) - 2.0f) * 11 * u, y = cy + (float(i / 5) - 0.5f) * 30 * u + float(i % 3) * 4 * u;
        cv.line(x - 5 * u, y - 6 * u, x + 3 * u, y + 5 * u, std::max(1.0f, 1.2f * u), Rgba::hex(0x141414));
    }
}

// The fence's end post, seen from above whichever way the fence runs: a round emitter with a
// ring of insulator fins and a glowing node in the middle, where the arc leaves it.
void fenceEndpoint(Canvas& cv, const Frame& f) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const Rgba steel = Rgba::hex(0x7A8494), fin = Rgba::hex(0xE4DCC8);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        cv.ball(cx + std::cos(a) * 20 * u, cy + std::sin(a) * 20 * u, 6 * u, 6 * u, fin);
    }
    cv.ball(cx, cy, 17 * u, 17 * u, steel);
    cv.ring(cx, cy, 17 * u, std::max(1.0f, 1.5f * u), steel.shade(0.5f));
    cv.glow(cx, cy, 14 * u, Rgba::hex(0xA070FF, 0.9f));
    cv.disc(cx, cy, 5 * u, Rgba::hex(0xF4ECFF));
}

// The chaingun's turret seen from above (the game does not turn it: it fires any way round):
// an armoured round base as large as its hit circle (30 units about the centre) with bolts
// round its rim, six stubby barrels all round it, and a dome with its red sensor eye.
void chaingunTurret(Canvas& cv, const Frame& f) {
    const float u = f.c.w / 64.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    const Rgba steel = Rgba::hex(0x6E7888), dark = steel.shade(0.5f);
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3 + kPi / 6;
        cv.line(cx + std::cos(a) * 14 * u, cy + std::sin(a) * 14 * u, cx + std::cos(a) * 30 * u, cy + std::sin(a) * 30 * u,
                5 * u, Rgba::hex(0x2C3038));
        cv.disc(cx + std::cos(a) * 30 * u, cy + std::sin(a) * 30 * u, 2 * u, Rgba::hex(0x101014));
    }
    cv.ball(cx, cy, 24 * u, 24 * u, steel);
    cv.ring(cx, cy, 24 * u, std::max(1.0f, 1.5f * u), dark);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        cv.disc(cx + std::cos(a) * 20 * u, cy + std::sin(a) * 20 * u, 1.6f * u, dark);
    }
    cv.ball(cx, cy, 13 * u, 13 * u, steel.shade(1.25f));
    cv.glow(cx, cy, 8 * u, Rgba::hex(0xFF3020, 0.8f));
    cv.disc(cx, cy, 3.5f * u, Rgba::hex(0xFFB0A0));
}

// The spawner, the machine the birds come out of: skin 0 an armoured ring as large as its hit
// circle (35 units about the centre) with clamps and lights round it and an open middle; skin 1
// the rippling membrane of light the game lays in that middle, through which the birds come.
void spawner(Canvas& cv, const Frame& f, int k) {
    const float u = f.c.w / 80.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    if (k == 1) {
        cv.glow(cx, cy, 30 * u, Rgba::hex(0x60FFB0, 0.9f), 1.2f);
        for (int i = 0; i < 3; ++i) cv.ring(cx, cy, (8.0f + 7.0f * float(i)) * u, 2 * u, Rgba::hex(0xC8FFE0, 0.6f));
        return;
    }
    const Rgba steel = Rgba::hex(0x7C6A94), dark = steel.shade(0.5f);
    cv.ring(cx, cy, 28 * u, 14 * u, steel);
    cv.ring(cx, cy, 35 * u, std::max(1.0f, 1.5f * u), dark);
    cv.ring(cx, cy, 21 * u, std::max(1.0f, 1.5f * u), dark);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2 + kPi / 4;
        cv.ball(cx + std::cos(a) * 30 * u, cy + std::sin(a) * 30 * u, 7 * u, 7 * u, steel.shade(1.3f));
        cv.disc(cx + std::cos(a) * 30 * u, cy + std::sin(a) * 30 * u, 2.5f * u, dark);
    }
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        if (i % 3 == 1) continue;
        cv.glow(cx + std::cos(a) * 28 * u, cy + std::sin(a) * 28 * u, 3.5f * u, Rgba::hex(0x80FF60, 0.9f));
    }
}

// The player's satellites, drawn nose up like every picture (the game turns them to their
// heading, forward to the right at angle 0): small pods as wide as half their 64-unit cell,
// whose forward part ends in the orange-red of a hot muzzle (the warhead on the rocket).
const Rgba kSatelliteMuzzle = Rgba::hex(0xFF5A1E);

// The microgun: a steel pod with a drum and three barrels forward; its pictures turn the
// barrels through a third of a turn, after which they look the same again.
void satelliteMicrogun(Canvas& cv, const Frame& f, int k, int count) {
    const float cx = f.X(0.5f);
    const Rgba steel = Rgba::hex(0x8A96A8), dark = Rgba::hex(0x2E343E);
    for (int side : {-1, 1})
        cv.roundRect(cx + side * f.S(0.13f) - f.S(0.05f), f.Y(0.58f), cx + side * f.S(0.13f) + f.S(0.05f), f.Y(0.84f),
                     f.S(0.03f), steel.shade(0.7f));
    cv.ball(cx, f.Y(0.64f), f.S(0.15f), f.S(0.17f), steel);
    cv.rect(cx - f.S(0.15f), f.Y(0.66f), cx + f.S(0.15f), f.Y(0.7f), Rgba::hex(0x3C78C8));
    cv.ball(cx, f.Y(0.46f), f.S(0.09f), f.S(0.06f), steel.shade(0.8f));
    const float turn = (count > 1 ? float(k) / float(count) : 0.0f) * 2 * kPi / 3;
    struct Barrel {
        float depth, offset;
    };
    std::vector<Barrel> barrels;
    for (int i = 0; i < 3; ++i) {
        const float a = turn + float(i) * 2 * kPi / 3;
        barrels.push_back({std::sin(a), std::cos(a)});
    }
    std::sort(barrels.begin(), barrels.end(), [](const Barrel& a, const Barrel& b) { return a.depth < b.depth; });
    for (const Barrel& b : barrels) {
        const float x = cx + b.offset * f.S(0.055f), light = 0.75f + 0.35f * b.depth;
        cv.rect(x - f.S(0.022f), f.Y(0.14f), x + f.S(0.022f), f.Y(0.46f), dark.shade(1.0f + light));
        cv.disc(x, f.Y(0.14f), f.S(0.024f), kSatelliteMuzzle.shade(0.8f + 0.2f * light));
    }
    cv.rect(cx - f.S(0.08f), f.Y(0.24f), cx + f.S(0.08f), f.Y(0.27f), steel.shade(0.9f));
}

// The flamethrower: a squat pod with a fuel tank behind it and a flared nozzle forward, the
// pilot flame at its lip flickering from picture to picture.
void satelliteFlamethrower(Canvas& cv, const Frame& f, int k, int count) {
    const float cx = f.X(0.5f);
    const Rgba tank = Rgba::hex(0x963834), body = Rgba::hex(0x707A6A), brass = Rgba::hex(0xB08A48);
    cv.roundRect(cx - f.S(0.11f), f.Y(0.6f), cx + f.S(0.11f), f.Y(0.88f), f.S(0.1f), tank);
    for (float v : {0.67f, 0.8f}) cv.rect(cx - f.S(0.11f), f.Y(v), cx + f.S(0.11f), f.Y(v + 0.025f), tank.shade(0.55f));
    cv.ellipse(cx - f.S(0.05f), f.Y(0.7f), f.S(0.02f), f.S(0.07f), Rgba(1, 1, 1, 0.35f));
    cv.roundRect(cx - f.S(0.16f), f.Y(0.42f), cx + f.S(0.16f), f.Y(0.64f), f.S(0.06f), body);
    cv.rect(cx - f.S(0.16f), f.Y(0.5f), cx + f.S(0.16f), f.Y(0.53f), body.shade(0.6f));
    cv.line(cx + f.S(0.14f), f.Y(0.6f), cx + f.S(0.1f), f.Y(0.7f), f.S(0.025f), Rgba::hex(0x303030));
    cv.polygon({{cx - f.S(0.05f), f.Y(0.42f)}, {cx + f.S(0.05f), f.Y(0.42f)}, {cx + f.S(0.08f), f.Y(0.22f)},
                {cx - f.S(0.08f), f.Y(0.22f)}},
               brass);
    cv.rect(cx - f.S(0.085f), f.Y(0.2f), cx + f.S(0.085f), f.Y(0.24f), brass.shade(0.6f));
    // The pilot flame: a little taller or shorter in each picture.
    static const float kFlicker[] = {1.0f, 0.8f, 1.15f, 0.9f, 1.05f, 0.75f};
    const float size = count > 1 ? kFlicker[k % 6] : 1.0f;
    cv.ellipse(cx, f.Y(0.2f - 0.05f * size), f.S(0.05f * size), f.S(0.07f * size), kSatelliteMuzzle);
    cv.ellipse(cx, f.Y(0.19f - 0.02f * size), f.S(0.025f), f.S(0.035f * size), Rgba::hex(0x80C8FF));
}

// The flugun: a green, veined, living pod with a fleshy mouth forward, swelling through its
// pictures (the first is the pod at rest).
void satelliteFlugun(Canvas& cv, const Frame& f, int k, int count) {
    const float cx = f.X(0.5f), cy = f.Y(0.56f);
    const float swell = 1.0f + 0.18f * (count > 1 ? float(k) / float(count - 1) : 0.0f);
    const float rx = f.S(0.17f) * swell, ry = f.S(0.2f) * swell;
    const Rgba skin = Rgba::hex(0x5CB040);
    for (int side : {-1, 1})
        cv.ellipse(cx + side * rx * 0.8f, cy + ry * 0.55f, rx * 0.35f, ry * 0.3f, skin.shade(0.6f));
    cv.ball(cx, cy, rx, ry, skin);
    for (int i = 0; i < 4; ++i) {
        const float a = -kPi / 2 + (float(i) - 1.5f) * 0.55f;
        cv.line(cx, cy + ry * 0.5f, cx + std::cos(a) * rx * 0.9f, cy + std::sin(a) * ry * 0.9f, f.S(0.012f),
                Rgba::hex(0x2E6A24, 0.8f));
    }
    for (const Pt& p : {Pt{-0.45f, 0.1f}, Pt{0.4f, 0.25f}, Pt{0.1f, 0.45f}, Pt{-0.2f, -0.3f}})
        cv.disc(cx + p.x * rx, cy + p.y * ry, f.S(0.02f) * swell, Rgba::hex(0xB8E870, 0.8f));
    const float my = cy - ry * 0.98f;
    cv.ellipse(cx, my, f.S(0.07f) * swell, f.S(0.045f) * swell, kSatelliteMuzzle.shade(0.85f));
    cv.ellipse(cx, my, f.S(0.035f) * swell, f.S(0.02f) * swell, Rgba::hex(0x3A1010));
}

// The rocket, one of the three the rocket satellite carries and the one it fires: a white
// body with a red warhead, fins and a small glow at its nozzle.
void satelliteRocket(Canvas& cv, const Frame& f) {
    const float cx = f.X(0.5f);
    const Rgba body = Rgba::hex(0xD8DCE2), fin = Rgba::hex(0x5A6470);
    for (int side : {-1, 1})
        cv.polygon({{cx + side * f.S(0.06f), f.Y(0.62f)}, {cx + side * f.S(0.17f), f.Y(0.84f)},
                    {cx + side * f.S(0.06f), f.Y(0.8f)}},
                   fin);
    cv.roundRect(cx - f.S(0.065f), f.Y(0.3f), cx + f.S(0.065f), f.Y(0.8f), f.S(0.03f), body);
    cv.rect(cx - f.S(0.065f), f.Y(0.5f), cx + f.S(0.065f), f.Y(0.53f), fin);
    cv.polygon({{cx - f.S(0.065f), f.Y(0.32f)}, {cx, f.Y(0.12f)}, {cx + f.S(0.065f), f.Y(0.32f)}}, kSatelliteMuzzle);
    cv.rect(cx - f.S(0.04f), f.Y(0.8f), cx + f.S(0.04f), f.Y(0.85f), fin.shade(0.6f));
    cv.glow(cx, f.Y(0.87f), f.S(0.05f), Rgba::hex(0xFFE0A0, 0.8f));
}

// The dock, where a satellite rides beside the ship: a cradle ring with four clamps reaching
// in; lit (skin 1) its clamps and rim glow cyan, turned by the game while a free satellite may
// come to it.
void satelliteDock(Canvas& cv, const Frame& f, int k) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    const bool lit = k == 1;
    const Rgba steel = lit ? Rgba::hex(0x9AB4C8) : Rgba::hex(0x6A7480), light = Rgba::hex(0x50E0FF);
    if (lit) cv.ring(cx, cy, f.S(0.3f), f.S(0.1f), light.alpha(0.35f));
    cv.ring(cx, cy, f.S(0.3f), f.S(0.045f), steel);
    cv.ring(cx, cy, f.S(0.3f), f.S(0.01f), steel.shade(0.5f));
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2 + kPi / 4;
        cv.polygon(turned(cx, cy, f.S(1.0f), a, {{0.34f, -0.06f}, {0.2f, -0.035f}, {0.2f, 0.035f}, {0.34f, 0.06f}}),
                   steel.shade(0.8f));
        cv.disc(cx + std::cos(a) * f.S(0.22f), cy + std::sin(a) * f.S(0.22f), f.S(0.02f),
                lit ? light : Rgba::hex(0x283038));
    }
}

void machine(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    if (name == "satelliteMicrogun") return satelliteMicrogun(cv, f, k, count);
    if (name == "satelliteFlamethrower") return satelliteFlamethrower(cv, f, k, count);
    if (name == "satelliteFlugun") return satelliteFlugun(cv, f, k, count);
    if (name == "satelliteRocket") return satelliteRocket(cv, f);
    if (name == "dock") return satelliteDock(cv, f, k);
    if (name == "barrier5") return barrierBar(cv, f, k);
    if (name == "barrierSphere") return barrierSphere(cv, f, k);
    if (name == "submarine") return submarine(cv, f);
    if (name == "torpedo") return torpedo(cv, f, k, count);
    if (name == "sphereship5") return sphereship(cv, f, k);
    if (name == "safebox") return safebox(cv, f, k, count);
    if (name == "fenceEndpoint") return fenceEndpoint(cv, f);
    if (name == "chaingunBase") return chaingunTurret(cv, f);
    if (name == "spawner") return spawner(cv, f, k);
    const Rgba metal = hue(rng.unit(), 0.25f, 0.7f);
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    const float phase = count > 1 ? float(k) / float(count) : 0.0f;
    if (has(name, "torpedo") || has(name, "Missile") || has(name, "Rocket")) {
        cv.roundRect(f.X(0.4f), f.Y(0.15f), f.X(0.6f), f.Y(0.8f), f.S(0.1f), metal);
        cv.polygon(f.poly({{0.4f, 0.7f}, {0.28f, 0.88f}, {0.4f, 0.82f}}), metal.shade(0.7f));
        cv.polygon(f.poly({{0.6f, 0.7f}, {0.72f, 0.88f}, {0.6f, 0.82f}}), metal.shade(0.7f));
        cv.glow(cx, f.Y(0.88f), f.S(0.1f + 0.05f * phase), Rgba::hex(0xFFA030, 0.9f));
        return;
    }
    if (has(name, "bomb")) {
        // A round iron mine as large as the 20-unit circle it is hit by, lit from the upper
        // left so that it shows against the dark sky: a steel rim, a red-and-yellow warning
        // band, rivets, and the brass fuse cap on its right where the fuse burns (20 units
        // right of its centre and 5 up, where the game lights the fuse's sparks).
        const float r = f.S(19.0f / 64.0f);
        const Rgba iron = Rgba::hex(0x3A4050);
        cv.ball(cx, cy, r, r, iron);
        cv.ring(cx, cy, r, std::max(1.0f, f.S(0.025f)), Rgba::hex(0x98A4B8));
        cv.each(cx - r, cy - r * 0.16f, cx + r, cy + r * 0.16f, [&](int x, int y, float px, float py) {
            const float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy > r * r * 0.9f) return;
            const bool stripe = int(std::floor((dx - dy) / (r * 0.22f))) % 2 == 0;
            cv.blend(x, y, stripe ? Rgba::hex(0xE8C030) : Rgba::hex(0xC02828), 0.95f);
        });
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3 + kPi / 6;
            cv.disc(cx + 0.62f * r * std::cos(a), cy + 0.62f * r * std::sin(a), f.S(0.022f), Rgba::hex(0xA8B0C0));
        }
        cv.ellipse(cx - r * 0.4f, cy - r * 0.5f, r * 0.28f, r * 0.14f, Rgba(1, 1, 1, 0.45f));
        const float fx = f.X(0.5f + 20.0f / 64.0f), fy = f.Y(0.5f - 5.0f / 64.0f);
        cv.roundRect(cx + r * 0.72f, cy - r * 0.34f, cx + r * 0.98f, cy + r * 0.06f, f.S(0.02f), Rgba::hex(0xC09048));
        cv.line(cx + r * 0.95f, cy - r * 0.16f, fx, fy, f.S(0.03f), Rgba::hex(0xD8C8A0));
        cv.glow(fx, fy, f.S(0.06f), Rgba::hex(0xFFE070));
        return;
    }
    if (has(name, "ufo") || has(name, "sphereship")) {
        cv.ball(cx, f.Y(0.58f), f.S(0.44f), f.S(0.16f), metal);
        cv.ball(cx, f.Y(0.45f), f.S(0.18f), f.S(0.16f), Rgba::hex(0x9AD8F0, 0.9f));
        for (int i = 0; i < 5; ++i)
            cv.disc(f.X(0.2f + 0.15f * float(i)), f.Y(0.62f), f.S(0.03f), (i + k) % 2 ? Rgba::hex(0xFFE060) : Rgba::hex(0xFF6060));
        return;
    }
    if (name == "fan") {
        // The last picture is the glow that fades in over the turning blades: a warm halo
        // along the guard ring.
        if (count > 1 && k == count - 1) {
            for (int i = 0; i < 4; ++i)
                cv.ring(cx, cy, f.S(0.45f), f.S(0.035f + 0.03f * float(i)), Rgba::hex(0xFFE8A0, 0.5f - 0.1f * float(i)));
            cv.ring(cx, cy, f.S(0.45f), f.S(0.02f), Rgba::hex(0xFFF8E0));
            cv.glow(cx, cy, f.S(0.1f), Rgba::hex(0xFFF4C8, 0.8f));
            return;
        }
        // Four broad blades on a hub inside a guard ring with spokes; each picture turns the
        // blades by its share of a quarter turn.
        const Rgba steel = Rgba::hex(0xB8C4D0), blade = Rgba::hex(0x5A8AB8);
        const int turns = std::max(1, count - 1);
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * kPi / 2 + phase * float(count) / float(turns) * kPi / 2;
            cv.polygon(turned(cx, cy, f.S(1.0f), a, {{0.06f, -0.04f}, {0.22f, -0.14f}, {0.4f, -0.1f}, {0.42f, 0.02f},
                                                      {0.3f, 0.1f}, {0.06f, 0.05f}}),
                       blade);
            cv.polygon(turned(cx, cy, f.S(1.0f), a, {{0.06f, -0.04f}, {0.22f, -0.14f}, {0.4f, -0.1f}, {0.24f, -0.06f}}),
                       blade.shade(1.35f));
        }
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * kPi / 4 + kPi / 8;
            cv.line(cx + f.S(0.1f) * std::cos(a), cy + f.S(0.1f) * std::sin(a), cx + f.S(0.45f) * std::cos(a),
                    cy + f.S(0.45f) * std::sin(a), f.S(0.012f), steel.alpha(0.8f));
        }
        cv.ring(cx, cy, f.S(0.45f), f.S(0.035f), steel);
        cv.ring(cx, cy, f.S(0.3f), f.S(0.012f), steel.alpha(0.6f));
        cv.ball(cx, cy, f.S(0.08f), f.S(0.08f), Rgba::hex(0xD0D8E0));
        return;
    }
    cv.roundRect(f.X(0.12f), f.Y(0.18f), f.X(0.88f), f.Y(0.82f), f.S(0.1f), metal);
    cv.roundRect(f.X(0.2f), f.Y(0.26f), f.X(0.8f), f.Y(0.5f), f.S(0.06f), metal.shade(1.2f));
    for (float u : {0.2f, 0.8f})
        for (float v : {0.26f, 0.74f}) cv.disc(f.X(u), f.Y(v), f.S(0.025f), metal.shade(0.6f));
    cv.ball(cx, f.Y(0.62f), f.S(0.1f), f.S(0.1f), count > 1 ? hue(phase).shade(0.9f) : Rgba::hex(0x60D0FF));
    if (has(name, "gun") || has(name, "chaingun"))
        cv.rect(f.X(0.46f), f.Y(0.02f), f.X(0.54f), f.Y(0.2f), metal.shade(0.6f));
}

void egg(Canvas& cv, const Frame& f, const std::string& name) {
    if (has(name, "Break")) {
        cv.ellipse(f.X(0.5f), f.Y(0.6f), f.S(0.36f), f.S(0.2f), Rgba::hex(0xF8F6F0));
        cv.ball(f.X(0.5f), f.Y(0.58f), f.S(0.14f), f.S(0.12f), Rgba::hex(0xFFC020));
        return;
    }
    if (has(name, "Shell")) {
        cv.polygon(f.poly({{0.2f, 0.5f}, {0.5f, 0.2f}, {0.8f, 0.5f}, {0.7f, 0.45f}, {0.6f, 0.55f}, {0.5f, 0.45f}, {0.4f, 0.55f}, {0.3f, 0.45f}}), Rgba::hex(0xF4EEDC));
        return;
    }
    // The egg fills its cell about its centre, as the egg's hit reaches from its centre.
    cv.ball(f.X(0.5f), f.Y(0.5f), f.S(0.34f), f.S(0.42f), Rgba::hex(0xF6F0E0));
}

void bullet(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    const Rgba colour = has(name, "Droppings") ? Rgba::hex(0xC8E070) : hue(rng.unit(), 0.7f, 1.0f);
    const float grow = count > 1 ? 1.0f - 0.25f * float(k) / float(count - 1) : 1.0f;
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    if (has(name, "Droppings")) {
        // A sickly yellow-green blob with a paler sheen (the boss's jelly), bright on dark
        // space; its outline shows it on light skies.
        cv.ball(cx, cy, f.S(0.25f), f.S(0.3f), colour);
        cv.ellipse(cx - f.S(0.06f), cy - f.S(0.1f), f.S(0.08f), f.S(0.06f), Rgba::hex(0xF4FCD0, 0.9f));
        return;
    }
    if (has(name, "Pollen")) {
        // A pollen grain: a golden ball studded with short spikes, as large as it hurts (a
        // quarter of the picture's half diagonal), in a faint yellow haze.
        const float grain = f.S(0.25f * 0.7071f);
        cv.glow(cx, cy, grain * 1.7f, Rgba::hex(0xFFE060, 0.25f));
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 2 * kPi / 12;
            cv.polygon(turned(cx, cy, grain, a, {{0.8f, -0.22f}, {1.28f, 0.0f}, {0.8f, 0.22f}}), Rgba::hex(0xE0A020));
        }
        cv.ball(cx, cy, grain, grain, Rgba::hex(0xF4C838));
        for (int i = 0; i < 7; ++i) {
            const float a = float(i) * 2 * kPi / 7 + 0.4f, d = grain * (i % 2 ? 0.55f : 0.3f);
            cv.disc(cx + d * std::cos(a), cy + d * std::sin(a), grain * 0.1f, Rgba::hex(0xB87818));
        }
        return;
    }
    if (artOutlined(name, k)) {
        // An enemy's bolt, white so that the game's colour for it is its colour: a solid core
        // with a hot, lighter middle (its outline follows), so that the colour shows at full
        // strength; a soft glow round it would show only as a dim ring over the outline.
        cv.ball(cx, cy, f.S(0.22f), f.S(0.36f) * grow, Rgba(1, 1, 1, 1));
        return;
    }
    cv.glow(cx, cy, f.S(0.48f) * grow, colour.alpha(0.9f), 1.6f);
    if (has(name, "Bolt") || has(name, "Fork")) cv.ellipse(cx, cy, f.S(0.1f), f.S(0.32f) * grow, Rgba(1, 1, 1, 0.95f));
    else cv.disc(cx, cy, f.S(0.14f) * grow, Rgba(1, 1, 1, 0.95f));
}

void beam(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    const Cell& c = f.c;
    if (has(name, "warningStrip")) {
        // The border of a zone, which the game bends into a ring round the zone and tints with
        // the zone's colour (white here): a marked boundary of light, not a barrier. A soft
        // glow across the band, brightest along its middle, a bright line along the middle and
        // beacons along it, four a picture, which the ring repeats all round (the picture fills
        // the texture's width, so the repeats join without a gap).
        cv.each(c.x, c.y, c.x + c.w, c.y + c.h, [&](int x, int y, float, float py) {
            const float t = std::max(0.0f, 1.0f - std::fabs(py - f.Y(0.5f)) / (c.h * 0.5f));
            cv.blend(x, y, Rgba(1, 1, 1, 1), 0.55f * t * t);
        });
        cv.rect(c.x, f.Y(0.44f), c.x + c.w, f.Y(0.56f), Rgba(1, 1, 1, 0.95f));
        for (int i = 0; i < 4; ++i) {
            const float x = f.X((float(i) + 0.5f) / 4.0f);
            cv.glow(x, f.Y(0.5f), c.h * 0.5f, Rgba(1, 1, 1, 0.6f));
            cv.disc(x, f.Y(0.5f), c.h * 0.2f, Rgba(1, 1, 1, 1));
        }
        return;
    }
    if (has(name, "ladder")) {
        // Dashes along the picture's length, which the route map repeats along its route.
        for (float u = 0.0f; u < 1.0f; u += 0.125f) cv.rect(f.X(u), f.Y(0.25f), f.X(u + 0.08f), f.Y(0.75f), Rgba(1, 1, 1, 0.9f));
        return;
    }
    if (has(name, "taperBeam")) {
        // An enemy's wedge of light, drawn along the texture's width (its length) and across
        // its height (its opening): lit over the whole of both, brightest along the middle, so
        // the wedge shows as far and as wide as it hurts.
        const Rgba tint = has(name, "Gold")   ? Rgba::hex(0xFFC840)
                          : has(name, "Blue") ? Rgba::hex(0x60A0FF)
                                              : Rgba::hex(0xFF70D0);
        cv.each(c.x, c.y, c.x + c.w, c.y + c.h, [&](int x, int y, float, float py) {
            const float t = std::max(0.0f, 1.0f - std::fabs(py - f.Y(0.5f)) / (c.h * 0.5f));
            cv.blend(x, y, tint.mix(Rgba(1, 1, 1, 1), std::pow(t, 4.0f)), 0.6f + 0.4f * t);
        });
        // Its two edges dark, so that the wedge's sides stand out from a light sky too.
        const float edge = std::max(2.0f, c.h / 16.0f);
        cv.rect(c.x, c.y, c.x + c.w, c.y + edge, Rgba::hex(0x000000));
        cv.rect(c.x, c.y + c.h - edge, c.x + c.w, c.y + c.h, Rgba::hex(0x000000));
        return;
    }
    if (name == "warningBeam") {
        // White, so that each warning's colour tints it: a thin line with dashes along it that
        // run along the strip as it scrolls (four a picture, none across the seam).
        // The strips lay the picture's height across the line: it stays a thin line.
        cv.rect(c.x, f.Y(0.48f), c.x + c.w, f.Y(0.52f), Rgba(1, 1, 1, 0.5f));
        for (int i = 0; i < 4; ++i)
            cv.roundRect(f.X(0.25f * float(i) + 0.05f), f.Y(0.43f), f.X(0.25f * float(i) + 0.17f), f.Y(0.57f), f.S(0.04f),
                         Rgba(1, 1, 1, 0.85f));
        return;
    }
    const Rgba colour = has(name, "electro") ? Rgba::hex(0x8CC8FF) : hue(rng.unit(), 0.7f, 1.0f);
    const bool wavy = has(name, "lightning") || has(name, "electro") || has(name, "crazy") || has(name, "Noise");
    if (scrolledAlongBeam(name)) {
        // A band of light along the whole texture, its waves repeating across the width so
        // that the scrolled picture joins: the beam is lit along its length whatever the
        // scroll.
        cv.each(c.x, c.y, c.x + c.w, c.y + c.h, [&](int x, int y, float px, float py) {
            float d = std::fabs(py - f.Y(0.5f)) / (c.h * 0.5f);
            if (wavy) d = std::fabs(py - f.Y(0.5f + 0.18f * std::sin((px - c.x) / c.w * 2 * kPi * 2 + float(k)))) / (c.h * 0.5f);
            const float t = std::max(0.0f, 1.0f - d);
            if (t <= 0) return;
            cv.blend(x, y, colour.mix(Rgba(1, 1, 1, 1), std::pow(t, 6.0f)), std::pow(t, 2.0f));
        });
        return;
    }
    // A column of light across the whole cell, so that it joins when it repeats.
    cv.each(c.x, c.y, c.x + c.w, c.y + c.h, [&](int x, int y, float px, float py) {
        float d = std::fabs(px - f.X(0.5f)) / (c.w * 0.5f);
        if (wavy)
            d = std::fabs(px - f.X(0.5f + 0.18f * std::sin((py - c.y) / c.h * 2 * kPi * 2 + float(k)))) / (c.w * 0.5f);
        const float t = std::max(0.0f, 1.0f - d);
        if (t <= 0) return;
        cv.blend(x, y, colour.mix(Rgba(1, 1, 1, 1), std::pow(t, 6.0f)), std::pow(t, 2.0f));
    });
    (void)count;
}

void coin(Canvas& cv, const Frame& f, int k, int count) {
    const float squeeze = count > 1 ? std::fabs(std::cos(float(k) / float(count) * kPi)) : 1.0f;
    const float rx = f.S(0.4f) * std::max(0.15f, squeeze), ry = f.S(0.4f);
    cv.ball(f.X(0.5f), f.Y(0.5f), rx, ry, Rgba::hex(0xF2C230));
    cv.ellipse(f.X(0.5f), f.Y(0.5f), rx * 0.7f, ry * 0.7f, Rgba::hex(0xD9A520));
    cv.ellipse(f.X(0.5f), f.Y(0.5f), rx * 0.3f, ry * 0.3f, Rgba::hex(0xF8DC70));
}

// A corn cob lying along +x, the way it flies, over the whole of its wide cell: the cob is hit
// along four circles from its husk at the back to its tip, and it is drawn wherever they lie.
void cornCob(Canvas& cv, const Frame& f) {
    const Rgba husk = Rgba::hex(0x6AA040), kernel = Rgba::hex(0xF2CC48);
    cv.polygon(f.poly({{0.02f, 0.2f}, {0.3f, 0.36f}, {0.3f, 0.64f}, {0.02f, 0.8f}, {0.12f, 0.5f}}), husk);
    cv.ball(f.X(0.5f), f.Y(0.5f), f.c.w * 0.44f, f.c.h * 0.34f, kernel);
    // Rows of kernels along the cob.
    for (int column = 0; column < 12; ++column)
        for (int row = 0; row < 3; ++row) {
            const float u = 0.16f + 0.062f * float(column) + (row % 2 ? 0.031f : 0.0f);
            const float v = 0.36f + 0.14f * float(row);
            if (u > 0.88f) continue;
            cv.ellipse(f.X(u), f.Y(v), f.c.w * 0.022f, f.c.h * 0.055f, Rgba::hex(0xFFE680));
        }
    cv.polygon(f.poly({{0.04f, 0.26f}, {0.34f, 0.42f}, {0.22f, 0.5f}}), husk.shade(0.85f));
}

// A corn pellet's streak, nose up: a thin warm line of light, brightest at its tip at the
// top and fading towards its tail; the game turns it along the pellet's flight.
void cornStreak(Canvas& cv, const Frame& f) {
    const Cell& c = f.c;
    const Rgba warm = Rgba::hex(0xF8D860);
    cv.each(c.x, c.y, c.x + c.w, c.y + c.h, [&](int x, int y, float px, float py) {
        const float across = std::max(0.0f, 1.0f - std::fabs(px - f.X(0.5f)) / (c.w * 0.06f));
        const float along = 1.0f - (py - c.y) / c.h;
        if (across <= 0 || along <= 0) return;
        cv.blend(x, y, warm.mix(Rgba(1, 1, 1, 1), std::pow(across, 4.0f) * along), std::pow(across, 1.5f) * std::pow(along, 1.5f));
    });
}

void food(Canvas& cv, const Frame& f, const std::string& name, int k) {
    if (name == "corn") return cornCob(cv, f);
    int kind = k % 5;
    if (has(name, "popcorn") || has(name, "Corn") || has(name, "corn")) kind = 5;
    if (has(name, "Burger")) kind = 2;
    switch (kind) {
    case 0: // a drumstick
        cv.line(f.X(0.55f), f.Y(0.55f), f.X(0.82f), f.Y(0.82f), f.S(0.09f), Rgba::hex(0xF4EEE0));
        cv.disc(f.X(0.84f), f.Y(0.8f), f.S(0.06f), Rgba::hex(0xF4EEE0));
        cv.ball(f.X(0.42f), f.Y(0.42f), f.S(0.26f), f.S(0.22f), Rgba::hex(0xC0782C));
        break;
    case 1: // a fried egg
        cv.ellipse(f.X(0.5f), f.Y(0.5f), f.S(0.4f), f.S(0.32f), Rgba::hex(0xFAFAF4));
        cv.ball(f.X(0.52f), f.Y(0.48f), f.S(0.14f), f.S(0.14f), Rgba::hex(0xFFB020));
        break;
    case 2: // a burger
        cv.ball(f.X(0.5f), f.Y(0.4f), f.S(0.36f), f.S(0.2f), Rgba::hex(0xD89A48));
        cv.rect(f.X(0.16f), f.Y(0.5f), f.X(0.84f), f.Y(0.6f), Rgba::hex(0x6A3A20));
        cv.rect(f.X(0.14f), f.Y(0.47f), f.X(0.86f), f.Y(0.51f), Rgba::hex(0x5EB040));
        cv.roundRect(f.X(0.16f), f.Y(0.6f), f.X(0.84f), f.Y(0.72f), f.S(0.05f), Rgba::hex(0xD89A48));
        break;
    case 3: // a red fruit
        cv.ball(f.X(0.5f), f.Y(0.55f), f.S(0.32f), f.S(0.3f), Rgba::hex(0xD83030));
        cv.line(f.X(0.5f), f.Y(0.28f), f.X(0.56f), f.Y(0.14f), f.S(0.04f), Rgba::hex(0x6A4020));
        cv.ellipse(f.X(0.62f), f.Y(0.2f), f.S(0.08f), f.S(0.04f), Rgba::hex(0x50A030));
        break;
    case 4: // a cheese wedge
        cv.polygon(f.poly({{0.15f, 0.7f}, {0.85f, 0.7f}, {0.85f, 0.4f}, {0.2f, 0.55f}}), Rgba::hex(0xF8D040));
        cv.disc(f.X(0.6f), f.Y(0.6f), f.S(0.05f), Rgba::hex(0xD8A820));
        break;
    default: // a kernel
        // The corn gun's pellet is a streak with a kernel at its tip: its first picture is
        // the streak alone (the kernel is drawn on its own at the tip).
        if (name == "bulletCorn" && k == 0) return cornStreak(cv, f);
        cv.ball(f.X(0.5f), f.Y(0.5f), f.S(0.3f), f.S(0.36f), Rgba::hex(0xF8E070));
        cv.ball(f.X(0.42f), f.Y(0.4f), f.S(0.16f), f.S(0.16f), Rgba::hex(0xFFFFF0));
        break;
    }
}

void key(Canvas& cv, const Frame& f) {
    const Rgba gold = Rgba::hex(0xF0C840);
    cv.ring(f.X(0.3f), f.Y(0.5f), f.S(0.14f), f.S(0.08f), gold);
    cv.line(f.X(0.42f), f.Y(0.5f), f.X(0.88f), f.Y(0.5f), f.S(0.08f), gold);
    cv.rect(f.X(0.72f), f.Y(0.5f), f.X(0.77f), f.Y(0.66f), gold);
    cv.rect(f.X(0.82f), f.Y(0.5f), f.X(0.87f), f.Y(0.62f), gold);
}

void gift(Canvas& cv, const Frame& f, const std::string& name, Random& rng) {
    const Rgba wrap = hue(rng.unit(), 0.6f, 0.9f), ribbon = Rgba::hex(0xF8E060);
    if (has(name, "bow")) {
        cv.ellipse(f.X(0.32f), f.Y(0.5f), f.S(0.2f), f.S(0.13f), ribbon);
        cv.ellipse(f.X(0.68f), f.Y(0.5f), f.S(0.2f), f.S(0.13f), ribbon);
        cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.08f), ribbon.shade(0.85f));
        return;
    }
    cv.roundRect(f.X(0.16f), f.Y(0.3f), f.X(0.84f), f.Y(0.88f), f.S(0.04f), wrap);
    cv.rect(f.X(0.12f), f.Y(0.24f), f.X(0.88f), f.Y(0.38f), wrap.shade(1.15f));
    cv.rect(f.X(0.45f), f.Y(0.24f), f.X(0.55f), f.Y(0.88f), ribbon);
}

void atom(Canvas& cv, const Frame& f, int k) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * kPi / 3 + float(k) * 0.3f;
        std::vector<Pt> orbit;
        for (int j = 0; j <= 32; ++j) {
            const float t = float(j) / 32.0f * 2 * kPi;
            const float ex = f.S(0.42f) * std::cos(t), ey = f.S(0.14f) * std::sin(t);
            orbit.push_back({cx + ex * std::cos(a) - ey * std::sin(a), cy + ex * std::sin(a) + ey * std::cos(a)});
        }
        cv.polyline(orbit, std::max(1.0f, f.S(0.03f)), Rgba::hex(0x80E0FF, 0.9f));
    }
    cv.glow(cx, cy, f.S(0.2f), Rgba::hex(0xFFFFFF));
    cv.disc(cx, cy, f.S(0.08f), Rgba::hex(0xFF6040));
}

void explosion(Canvas& cv, const Frame& f, int k, int count, Random& rng, bool smoky) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f), grow = count > 1 ? 0.6f + 0.4f * float(k) / float(count - 1) : 1.0f;
    if (smoky) {
        for (int i = 0; i < 7; ++i)
            cv.glow(cx + f.S(rng.range(-0.18f, 0.18f)), cy + f.S(rng.range(-0.18f, 0.18f)), f.S(0.3f) * grow, Rgba(0.7f, 0.7f, 0.72f, 0.45f), 1.5f);
        return;
    }
    cv.glow(cx, cy, f.S(0.5f) * grow, Rgba::hex(0xC02008, 0.8f), 1.2f);
    for (int i = 0; i < 6; ++i)
        cv.glow(cx + f.S(rng.range(-0.15f, 0.15f)), cy + f.S(rng.range(-0.15f, 0.15f)), f.S(0.25f) * grow, Rgba::hex(0xFF9020, 0.8f), 1.5f);
    cv.glow(cx, cy, f.S(0.28f) * grow, Rgba::hex(0xFFF4C0), 1.5f);
}

void glowKind(Canvas& cv, const Frame& f, const std::string& name, int k, Random& rng) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    Rgba colour = hue(rng.unit(), 0.45f, 1.0f);
    if (has(name, "Twirl")) {
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 2 * kPi / 5;
            cv.glow(cx + std::cos(a) * f.c.w * 0.25f, cy + std::sin(a) * f.c.h * 0.25f, f.S(0.3f), Rgba(0.6f, 0.7f, 1.0f, 0.35f));
        }
        return;
    }
    cv.glow(cx, cy, f.S(0.5f), colour.alpha(0.8f), 1.8f);
    if (has(name, "flare") || has(name, "glint") || has(name, "corona")) {
        const int rays = has(name, "4") ? 4 : 6;
        for (int i = 0; i < rays; ++i) {
            const float a = float(i) * 2 * kPi / float(rays) + float(k) * 0.2f;
            cv.line(cx, cy, cx + std::cos(a) * f.S(0.48f), cy + std::sin(a) * f.S(0.48f), std::max(1.0f, f.S(0.03f)), Rgba(1, 1, 1, 0.5f));
        }
    }
    cv.glow(cx, cy, f.S(0.18f), Rgba(1, 1, 1, 0.9f));
}

// A chunk of the storm's ice rocks, drawn over the circles the game gives its chunk (centres
// and radii in units of the 160-unit picture about its centre, y up, as the game places them):
// grey-blue rock with jagged edges, shaded from the upper left, with ice caked on its upper
// faces, frost along the lit rims and cracks across it.
void iceRock(Canvas& cv, const Frame& f, int k) {
    struct Circle {
        float x, y, r;
    };
    static const std::vector<Circle> kChunks[5] = {
        {{0, 0, 62}},
        {{-4, -12, 58}, {28, 46, 30}},
        {{4, 6, 50}},
        {{28, 40, 36}, {-10, 8, 50}, {-20, -48, 25}},
        {{-30, 50, 28}, {-10, 8, 50}, {38, -48, 30}},
    };
    const float u = f.c.w / 160.0f, cx = f.X(0.5f), cy = f.Y(0.5f);
    Random rng{0x1CE0u + uint32_t(k) * 977u};
    const std::vector<Circle>& chunk = kChunks[k % 5];
    const Rgba rock = Rgba::hex(0x7A8AA0), ice = Rgba::hex(0xD8F2FF), edge = Rgba::hex(0x262E3A);
    // The jagged outline of each lump, a little beyond its circle at its corners.
    std::vector<std::vector<Pt>> lumps;
    std::vector<Pt> peaks;
    for (const Circle& c : chunk) {
        std::vector<Pt> lump;
        const int corners = 9;
        for (int i = 0; i < corners; ++i) {
            const float a = float(i) * 2 * kPi / float(corners) + rng.range(-0.2f, 0.2f);
            const float d = c.r * u * rng.range(0.97f, 1.1f);
            lump.push_back({cx + c.x * u + d * std::cos(a), cy - c.y * u + d * std::sin(a)});
        }
        lumps.push_back(lump);
        // The lump's top lies towards the light, up and to the left of its middle.
        peaks.push_back({cx + c.x * u - c.r * u * 0.25f, cy - c.y * u - c.r * u * 0.25f});
    }
    for (const auto& lump : lumps) {
        std::vector<Pt> closed = lump;
        closed.push_back(lump[0]);
        cv.polyline(closed, std::max(1.5f, 3.0f * u), edge);
    }
    // Facets from the top to each edge, lit by how they face the upper left; those facing
    // it are caked with ice.
    for (size_t l = 0; l < lumps.size(); ++l) {
        const auto& lump = lumps[l];
        for (size_t i = 0; i < lump.size(); ++i) {
            const Pt& a = lump[i];
            const Pt& b = lump[(i + 1) % lump.size()];
            const float mx = (a.x + b.x) / 2 - peaks[l].x, my = (a.y + b.y) / 2 - peaks[l].y;
            const float facing = -(mx * 0.7071f + my * 0.7071f) / std::max(1.0f, std::hypot(mx, my));
            const Rgba face = rock.shade(0.8f + 0.3f * facing);
            cv.polygon({peaks[l], a, b}, facing > 0.2f ? face.mix(ice, 0.75f) : face);
        }
    }
    for (size_t l = 0; l < lumps.size(); ++l) {
        const auto& lump = lumps[l];
        for (size_t i = 0; i < lump.size(); i += 2)
            cv.line(peaks[l].x, peaks[l].y, lump[i].x, lump[i].y, std::max(1.0f, 1.2f * u), Rgba::hex(0xFFFFFF, 0.35f));
        const Circle& c = chunk[l];
        const float x = cx + c.x * u, y = cy - c.y * u, r = c.r * u;
        // Frost along the lit rim, cracks across the shaded side.
        cv.polyline({lump[4 % lump.size()], lump[5 % lump.size()], lump[6 % lump.size()], lump[7 % lump.size()]},
                    std::max(1.0f, r * 0.06f), Rgba(1, 1, 1, 0.9f));
        const float a = rng.range(0.0f, kPi / 2);
        cv.polyline({{x + r * 0.1f * std::cos(a), y + r * 0.1f * std::sin(a)},
                     {x + r * 0.45f * std::cos(a + 0.3f), y + r * 0.45f * std::sin(a + 0.3f)},
                     {x + r * 0.8f * std::cos(a - 0.2f), y + r * 0.8f * std::sin(a - 0.2f)}},
                    std::max(1.0f, r * 0.035f), edge.alpha(0.8f));
    }
}

void debris(Canvas& cv, const Frame& f, const std::string& name, int k, Random& rng) {
    if (name == "iceRocks") return iceRock(cv, f, k);
    Rgba colour = hue(rng.unit(), 0.2f, 0.6f);
    if (has(name, "Glass") || has(name, "Crystal") || has(name, "crystal") || has(name, "Ice") || has(name, "ice"))
        colour = Rgba::hex(0xA0E4FF, 0.75f);
    if (has(name, "Eggshell")) colour = Rgba::hex(0xF4EEDC);
    if (name == "crystal") {
        // The crystal spike a boss thrusts out of the ground: a long faceted shard along the
        // picture's width, its tip to the right (the way it thrusts), broad enough over its
        // whole length to cover the circles a ship crashes into along it.
        // Its facets: a bright upper face, a deep lower one, a ridge along the middle and the
        // tip's own faces, with glints along the ridge; violet at the root, ice-blue at the tip.
        const float h = f.S(0.17f) / f.c.h;
        const Rgba root = Rgba::hex(0x7A58D8), tip = Rgba::hex(0x9CE8FF);
        cv.each(f.c.x, f.Y(0.5f - h), f.c.x + f.c.w, f.Y(0.5f + h), [&](int x, int y, float px, float py) {
            const float u = (px - f.c.x) / f.c.w, v = std::fabs(py - f.Y(0.5f)) / (h * f.c.h);
            if (u < 0.01f || u > 0.99f || (u > 0.74f && v > (0.99f - u) / 0.25f)) return;
            const Rgba c = root.mix(tip, std::clamp(u / 0.8f, 0.0f, 1.0f));
            cv.blend(x, y, py < f.Y(0.5f) ? c.shade(1.3f) : c.shade(0.75f), 0.92f);
        });
        const std::vector<Pt> outline = f.poly({{0.01f, 0.5f - h}, {0.74f, 0.5f - h}, {0.99f, 0.5f}, {0.74f, 0.5f + h},
                                                {0.01f, 0.5f + h}, {0.01f, 0.5f - h}});
        cv.line(f.X(0.01f), f.Y(0.5f), f.X(0.99f), f.Y(0.5f), std::max(1.0f, f.S(0.03f)), Rgba::hex(0xE8F8FF, 0.9f));
        cv.line(f.X(0.74f), f.Y(0.5f - h), f.X(0.74f), f.Y(0.5f + h), std::max(1.0f, f.S(0.02f)), Rgba::hex(0xE8F8FF, 0.6f));
        for (float u : {0.22f, 0.48f, 0.7f}) {
            cv.line(f.X(u), f.Y(0.5f - h), f.X(u + 0.06f), f.Y(0.5f), std::max(1.0f, f.S(0.015f)), Rgba::hex(0xFFFFFF, 0.35f));
            cv.glow(f.X(u + 0.06f), f.Y(0.5f), f.S(0.07f), Rgba::hex(0xFFFFFF, 0.8f));
        }
        cv.polyline(outline, std::max(1.0f, f.S(0.03f)), Rgba::hex(0x4A3090));
        return;
    }
    if (has(name, "Screw") || has(name, "Nut")) {
        cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.3f), Rgba::hex(0x9098A4));
        if (has(name, "Nut")) cv.disc(f.X(0.5f), f.Y(0.5f), f.S(0.12f), Rgba(0, 0, 0, 0.8f));
        else cv.line(f.X(0.3f), f.Y(0.5f), f.X(0.7f), f.Y(0.5f), f.S(0.08f), Rgba::hex(0x404850));
        return;
    }
    std::vector<Pt> shard;
    const int corners = 5 + int(rng.next() % 3);
    for (int i = 0; i < corners; ++i) {
        const float a = float(i) * 2 * kPi / float(corners) + float(k), r = f.S(rng.range(0.22f, 0.45f));
        shard.push_back({f.X(0.5f) + r * std::cos(a), f.Y(0.5f) + r * std::sin(a)});
    }
    cv.polygon(shard, colour);
    shard.push_back(shard[0]);
    cv.polyline(shard, std::max(1.0f, f.S(0.03f)), colour.shade(1.3f));
}

void particle(Canvas& cv, const Frame& f, const std::string& name, int k, int count) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    if (has(name, "feather")) {
        cv.ellipse(cx, cy, f.S(0.14f), f.S(0.4f), Rgba::hex(0xFAFAF4, 0.95f));
        cv.line(cx, f.Y(0.12f), cx, f.Y(0.9f), std::max(1.0f, f.S(0.03f)), Rgba::hex(0xC8C0B0));
        return;
    }
    if (has(name, "ubble")) {
        cv.disc(cx, cy, f.S(0.42f), Rgba::hex(0x90D0FF, 0.18f));
        cv.ring(cx, cy, f.S(0.42f), std::max(1.0f, f.S(0.05f)), Rgba::hex(0xD0F0FF, 0.8f));
        cv.disc(f.X(0.36f), f.Y(0.34f), f.S(0.08f), Rgba(1, 1, 1, 0.9f));
        return;
    }
    if (has(name, "snow")) {
        // A small, faint flake in the middle of its cell: the snow drifts over the menus' buttons
        // and dialogs, so it must neither hide nor outshine their text.
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * kPi / 3;
            cv.line(cx, cy, cx + std::cos(a) * f.S(0.09f), cy + std::sin(a) * f.S(0.09f), std::max(1.0f, f.S(0.02f)), Rgba(0.85f, 0.9f, 1.0f, 0.3f));
        }
        cv.glow(cx, cy, f.S(0.07f), Rgba(1, 1, 1, 0.35f));
        return;
    }
    // Sparks: a hot point of light with a faint glint, the same whichever way it flies (the
    // particles that carry it are not turned to their heading); the frames twinkle.
    const float twinkle = count > 1 ? 0.8f + 0.2f * std::cos(float(k) / float(count) * 2 * kPi) : 1.0f;
    cv.glow(cx, cy, f.S(0.34f) * twinkle, Rgba::hex(0xFFB040, 0.75f), 1.6f);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 4 + float(k) * 0.4f;
        const float reach = f.S(i % 2 ? 0.16f : 0.28f) * twinkle;
        cv.line(cx - std::cos(a) * reach, cy - std::sin(a) * reach, cx + std::cos(a) * reach, cy + std::sin(a) * reach,
                std::max(1.0f, f.S(0.03f)), Rgba(1, 0.95f, 0.8f, 0.45f));
    }
    cv.glow(cx, cy, f.S(0.14f), Rgba(1, 1, 0.92f, 1.0f), 1.4f);
}

// Pictograms that differ in shape and colour from skin to skin.
// A satellite's ammunition gauge, drawn over its pod and turned with it: a row of five lights
// across the pod's tail, one going out a picture as the ammunition is spent (the last one
// amber).
void satelliteAmmo(Canvas& cv, const Frame& f, int k, int count) {
    const int lit = count > 1 ? std::max(1, 5 - k * 5 / count) : 5;
    cv.roundRect(f.X(0.34f), f.Y(0.87f), f.X(0.66f), f.Y(0.95f), f.S(0.02f), Rgba::hex(0x20242A));
    for (int i = 0; i < 5; ++i) {
        const float u = 0.37f + 0.065f * float(i);
        const Rgba on = lit == 1 ? Rgba::hex(0xFFD040) : Rgba::hex(0x60FF70);
        cv.rect(f.X(u), f.Y(0.89f), f.X(u + 0.05f), f.Y(0.93f), i < lit ? on : Rgba::hex(0x404850));
    }
}

void icon(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    if (name.rfind("satellite", 0) == 0 && has(name, "Ammo")) return satelliteAmmo(cv, f, k, count);
    if (name == "barrier5damageLeds") return barrierLights(cv, f, k, count);
    // The editor tints its symbols (white, or red where marked): they are drawn white.
    const Rgba tint = hue(rng.unit() + 0.13f * float(k), 0.6f, 0.95f);
    const Rgba colour = has(name, "editor_symbols") ? Rgba(1, 1, 1) : tint;
    const float cx = f.X(0.5f), cy = f.Y(0.5f), r = f.S(0.36f), t = std::max(1.0f, f.S(0.08f));
    if (has(name, "medals")) {
        cv.line(cx, f.Y(0.05f), cx, f.Y(0.4f), f.S(0.14f), hue(0.1f * float(k / 3), 0.6f, 0.8f));
        cv.ball(cx, f.Y(0.62f), f.S(0.3f), f.S(0.3f), k % 3 == 0 ? Rgba::hex(0xF2C230) : k % 3 == 1 ? Rgba::hex(0xC8CCD4) : Rgba::hex(0xC07A40));
        cv.polygon(turned(cx, f.Y(0.62f), f.S(0.16f), float(k) * 0.4f, {{0, -1}, {0.3f, -0.3f}, {1, -0.3f}, {0.45f, 0.15f}, {0.6f, 0.9f}, {0, 0.45f}, {-0.6f, 0.9f}, {-0.45f, 0.15f}, {-1, -0.3f}, {-0.3f, -0.3f}}), Rgba(1, 1, 1, 0.85f));
        return;
    }
    if (has(name, "crosshair")) {
        cv.ring(cx, cy, r, t * 0.6f, Rgba::hex(0xFF4040));
        cv.line(cx, cy - r * 1.3f, cx, cy - r * 0.5f, t * 0.6f, Rgba::hex(0xFF4040));
        cv.line(cx, cy + r * 0.5f, cx, cy + r * 1.3f, t * 0.6f, Rgba::hex(0xFF4040));
        cv.line(cx - r * 1.3f, cy, cx - r * 0.5f, cy, t * 0.6f, Rgba::hex(0xFF4040));
        cv.line(cx + r * 0.5f, cy, cx + r * 1.3f, cy, t * 0.6f, Rgba::hex(0xFF4040));
        return;
    }
    if (has(name, "pushpin") || has(name, "mapMarker")) {
        cv.line(cx, cy, cx, f.Y(0.92f), t * 0.6f, Rgba::hex(0xC0C0C0));
        cv.ball(cx, f.Y(0.35f), r * 0.7f, r * 0.7f, hue(0.02f + 0.2f * float(k)));
        return;
    }
    switch (k % 8) {
    case 0: cv.ball(cx, cy, r, r, colour); break;
    case 1: cv.roundRect(cx - r, cy - r, cx + r, cy + r, r * 0.2f, colour); break;
    case 2: cv.polygon({{cx, cy - r}, {cx + r, cy + r * 0.8f}, {cx - r, cy + r * 0.8f}}, colour); break;
    case 3: cv.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, colour); break;
    case 4: cv.line(cx - r, cy - r, cx + r, cy + r, t, colour), cv.line(cx - r, cy + r, cx + r, cy - r, t, colour); break;
    case 5: cv.ring(cx, cy, r * 0.8f, t, colour); break;
    case 6: cv.line(cx - r, cy, cx + r, cy, t, colour), cv.line(cx, cy - r, cx, cy + r, t, colour); break;
    default: cv.polygon(turned(cx, cy, r, 0.0f, {{0, -1}, {0.25f, -0.3f}, {1, -0.3f}, {0.4f, 0.15f}, {0.6f, 0.9f}, {0, 0.45f}, {-0.6f, 0.9f}, {-0.4f, 0.15f}, {-1, -0.3f}, {-0.25f, -0.3f}}), colour); break;
    }
    if (k >= 8) cv.ring(cx, cy, r * 1.15f, std::max(1.0f, t * 0.4f), Rgba(1, 1, 1, 0.7f));
}

// The cave's far wall, which the cave level lays in its rear parallax layer behind the play
// field as the cave's sky: dark rock faces in shades of brown and violet, split by black
// fissures, with a few veins of faintly glowing crystal and the shadows of stalactites hanging
// from above. It stays dark, so that every shot and hazard stands out from it, and it repeats
// both ways without a seam.
void caveSky(Canvas& cv, const Frame& f, Random& rng) {
    const Cell& c = f.c;
    cv.gradient(c.x, c.y, c.x + c.w, c.y + c.h, Rgba::hex(0x1E1820), Rgba::hex(0x16121A));
    const auto wrapped = [&](float u, float v, const std::function<void(float, float)>& draw) {
        for (float du : {-1.0f, 0.0f, 1.0f})
            for (float dv : {-1.0f, 0.0f, 1.0f}) draw(f.X(u + du), f.Y(v + dv));
    };
    // Rock faces: broad, faint patches lighter and darker than the wall.
    for (int i = 0; i < 28; ++i) {
        const float u = rng.unit(), v = rng.unit(), r = f.S(rng.range(0.06f, 0.16f)), flat = rng.range(0.5f, 0.9f);
        const Rgba tone = (i % 3 ? Rgba::hex(0x2C2228) : Rgba::hex(0x241E2E)).alpha(rng.range(0.5f, 0.9f));
        wrapped(u, v, [&](float x, float y) { cv.ellipse(x, y, r, r * flat, tone); });
    }
    // Fissures: crooked black lines.
    for (int i = 0; i < 7; ++i) {
        float u = rng.unit(), v = rng.unit();
        for (int s = 0; s < 6; ++s) {
            const float nu = u + rng.range(-0.05f, 0.05f), nv = v + rng.range(0.02f, 0.07f);
            wrapped(0.0f, 0.0f, [&](float x, float y) {
                cv.line(x + u * c.w, y + v * c.h, x + nu * c.w, y + nv * c.h, std::max(1.0f, f.S(0.008f)), Rgba::hex(0x08060A, 0.9f));
            });
            u = nu, v = nv;
        }
    }
    // Stalactites' shadows hanging down the wall.
    for (int i = 0; i < 6; ++i) {
        const float u = (float(i) + rng.range(0.1f, 0.9f)) / 6.0f, v = rng.unit(), len = rng.range(0.08f, 0.2f), half = rng.range(0.015f, 0.03f);
        wrapped(u, v, [&](float x, float y) {
            cv.polygon({{x - f.S(half), y}, {x + f.S(half), y}, {x, y + f.S(len)}}, Rgba::hex(0x100C12, 0.7f));
        });
    }
    // Crystal veins, glowing faintly violet and blue.
    for (int i = 0; i < 5; ++i) {
        const float u = rng.unit(), v = rng.unit();
        const Rgba glow = i % 2 ? Rgba::hex(0x7050C0) : Rgba::hex(0x4070B0);
        float ends[3][2];
        for (auto& e : ends) e[0] = rng.range(-0.03f, 0.03f), e[1] = rng.range(-0.03f, 0.03f);
        wrapped(u, v, [&](float x, float y) {
            cv.glow(x, y, f.S(0.05f), glow.alpha(0.25f));
            for (const auto& e : ends)
                cv.line(x, y, x + f.S(e[0]), y + f.S(e[1]), std::max(1.0f, f.S(0.006f)), glow.shade(1.3f).alpha(0.5f));
        });
    }
}

void terrain(Canvas& cv, const Frame& f, const std::string& name, Random& rng, bool opaque) {
    if (name == "caveWallUpper") return caveSky(cv, f, rng);
    const Cell& c = f.c;
    Rgba base = Rgba::hex(0x6A5A4A);
    if (has(name, "ice") || has(name, "Ice")) base = Rgba::hex(0x9CC8E0);
    // Floors are either dark or light, never the mid tone on which neither a shot's light body
    // nor its dark outline would stand out: dark rock under water and in the cave, light soil.
    if (has(name, "underwater")) base = Rgba::hex(0x22303C);
    if (has(name, "cave")) base = Rgba::hex(0x2C2420);
    if (has(name, "ground")) base = Rgba::hex(0x9A7848);
    const bool trims = has(name, "Trim") || has(name, "Upper");
    // Terrain textures repeat along the strips laid on the ground: a disc that crosses one side
    // comes in again at the other, so that the repeats meet without a seam.
    const auto wrappedDisc = [&](float u, float v, float r, const Rgba& colour) {
        for (float du : {-1.0f, 0.0f, 1.0f}) cv.disc(f.X(u + du), f.Y(v), r, colour);
    };
    if (trims) {
        // The levels lay a trim strip 12 of its 64 units below the terrain's edge (v = 0.81): the
        // rock starts there, where the ground is solid, with a lit rim along it and pebbles that
        // rise no more than two units above it.
        const float edge = 1.0f - 12.0f / 64.0f;
        cv.rect(c.x, f.Y(edge), c.x + c.w, c.y + c.h, base);
        cv.rect(c.x, f.Y(edge), c.x + c.w, f.Y(edge + 0.04f), base.shade(1.35f));
        for (int i = 0; i < 24; ++i) wrappedDisc(float(i) / 24.0f + rng.range(0.0f, 0.03f), edge + 0.035f, f.S(0.035f), base.shade(1.2f));
    } else {
        cv.rect(c.x, c.y, c.x + c.w, c.y + c.h, base.alpha(opaque ? 1.0f : 0.95f));
    }
    for (int i = 0; i < 40; ++i) {
        const float u = rng.unit(), v = trims ? rng.range(0.86f, 1.0f) : rng.unit();
        wrappedDisc(u, v, f.S(rng.range(0.02f, trims ? 0.05f : 0.08f)), base.shade(rng.range(0.7f, 1.3f)).alpha(0.7f));
    }
}

// The cave plant's sheet, drawn as the game lays it (along +x, the stem's heading): 0 the stem,
// a strip that repeats along the whole stem without a seam; 1 the bud at its tip; 2 and 3 the
// leaves, growing from the middle of their picture forwards to one side; 4 and 5 the fruit,
// pale so that the plant's fruit colour tints it.
void cavePlant(Canvas& cv, const Frame& f, int k) {
    const Rgba stalk = Rgba::hex(0x4E8A3A), dark = Rgba::hex(0x2E5A24), pink = Rgba::hex(0xF070C0);
    if (k == 0) {
        cv.rect(f.X(0.0f), f.Y(0.3f), f.X(1.0f), f.Y(0.7f), stalk);
        cv.rect(f.X(0.0f), f.Y(0.3f), f.X(1.0f), f.Y(0.36f), dark);
        cv.rect(f.X(0.0f), f.Y(0.64f), f.X(1.0f), f.Y(0.7f), dark);
        // Nodes every quarter, none across the seam.
        for (int i = 0; i < 4; ++i) cv.ellipse(f.X(0.125f + 0.25f * float(i)), f.Y(0.5f), f.S(0.25f), f.S(0.24f), dark);
        return;
    }
    const float cx = f.X(0.5f), cy = f.Y(0.5f);
    if (k == 1) {
        for (int i = 0; i < 5; ++i) {
            const float a = -1.2f + 0.6f * float(i);
            cv.ellipse(cx + std::cos(a) * f.S(0.22f), cy + std::sin(a) * f.S(0.22f), f.S(0.16f), f.S(0.16f), pink.shade(0.8f));
        }
        cv.ball(cx, cy, f.S(0.26f), f.S(0.24f), pink);
        return;
    }
    if (k == 2 || k == 3) {
        const Rgba leaf = k == 2 ? Rgba::hex(0x5AA040) : Rgba::hex(0x6CB448);
        cv.polygon(f.poly({{0.5f, 0.5f}, {0.62f, 0.3f}, {0.8f, 0.14f}, {0.98f, 0.08f}, {0.9f, 0.28f}, {0.74f, 0.44f}}), leaf);
        cv.line(cx, cy, f.X(0.96f), f.Y(0.1f), std::max(1.0f, f.S(0.03f)), dark);
        return;
    }
    cv.ball(cx, cy, f.S(0.3f), f.S(0.3f), Rgba::hex(0xF4F0E8));
}

// The level's tentacle: the game lays the texture's width along the bent body again and again
// (it tapers the body itself towards the tip), so the picture is a band across its whole height
// whose ends meet: muscular purple skin, lit along its upper side, the underside's rows of pale
// suckers, eight large and eight small to a picture.
void tentacleStrip(Canvas& cv, const Frame& f) {
    const Rgba skin = Rgba::hex(0x9A3C86), lit = Rgba::hex(0xD078B8), under = Rgba::hex(0x6A2458);
    cv.gradient(f.X(0.0f), f.Y(0.0f), f.X(1.0f), f.Y(1.0f), lit, under);
    cv.rect(f.X(0.0f), f.Y(0.3f), f.X(1.0f), f.Y(0.62f), skin.alpha(0.6f));
    cv.rect(f.X(0.0f), f.Y(0.0f), f.X(1.0f), f.Y(0.04f), under.shade(0.7f));
    cv.rect(f.X(0.0f), f.Y(0.96f), f.X(1.0f), f.Y(1.0f), under.shade(0.6f));
    cv.rect(f.X(0.0f), f.Y(0.12f), f.X(1.0f), f.Y(0.17f), Rgba::hex(0xF0A8DC, 0.5f));
    for (int i = 0; i < 16; ++i) {
        const bool large = i % 2 == 0;
        const float x = f.X((float(i) + 0.5f) / 16.0f), y = f.Y(large ? 0.76f : 0.84f);
        const float r = f.S(large ? 0.085f : 0.05f);
        cv.ball(x, y, r, r * 0.85f, Rgba::hex(0xF4C4DC));
        cv.ring(x, y, r, std::max(1.0f, f.S(0.015f)), under.shade(0.8f));
        cv.disc(x, y, r * 0.4f, Rgba::hex(0x8A3A6A));
    }
}

void plant(Canvas& cv, const Frame& f, const std::string& name, int k, int count, Random& rng) {
    if (name == "tentacle") return tentacleStrip(cv, f);
    const Rgba green = has(name, "tentacle") || has(name, "Tentacle") ? Rgba::hex(0xB05AA0) : hue(0.28f + rng.range(-0.04f, 0.06f), 0.6f, 0.7f);
    const float sway = count > 1 ? std::sin(float(k) / float(count) * 2 * kPi) : 0.0f;
    if (has(name, "moss") || has(name, "grass")) {
        for (int i = 0; i < 12; ++i) {
            const float u = (float(i) + 0.5f) / 12.0f;
            cv.line(f.X(u), f.Y(1.0f), f.X(u + 0.03f * sway + rng.range(-0.04f, 0.04f)), f.Y(rng.range(0.35f, 0.7f)), std::max(1.0f, f.S(0.04f)), green);
        }
        return;
    }
    if (name == "cavePlant") return cavePlant(cv, f, k);
    // A picture wider than tall holds a stalk per square, so that it repeats along a strip.
    const int stalks = std::max(1, int(f.c.w / f.c.h + 0.5f));
    for (int j = 0; j < stalks; ++j) {
        const float across = (float(j) + 0.5f) / float(stalks), reach = 1.0f / float(stalks);
        std::vector<Pt> stem;
        for (int i = 0; i <= 10; ++i) {
            const float t = float(i) / 10.0f;
            stem.push_back(f.P(across + (0.12f * sway + 0.06f * std::sin(t * 6.0f + float(j))) * t * reach, 0.95f - 0.85f * t));
        }
        for (size_t i = 1; i < stem.size(); ++i)
            cv.line(stem[i - 1].x, stem[i - 1].y, stem[i].x, stem[i].y, f.S(0.09f * (1.0f - 0.5f * float(i) / 10.0f)), green);
        if (has(name, "Plant") || has(name, "vase"))
            cv.ball(stem.back().x, stem.back().y, f.S(0.14f), f.S(0.12f), hue(0.9f + 0.05f * float(k), 0.6f, 0.9f));
    }
}

void gauge(Canvas& cv, const Frame& f, const std::string& name, int k, int count) {
    const Cell& c = f.c;
    if (name == "percentageBar" || name == "hudDestruction") {
        // The boss's bar at the top centre and the destruction gauge at the side: a thin trough
        // the field shows through, darkened (a boss's head may stand behind it), and its fill.
        const float r = std::min(c.w, c.h) * 0.4f;
        if (k == 0) {
            cv.roundRect(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, Rgba::hex(0x0C1424, 0.7f));
            cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, 1.5f, Rgba::hex(0x7FA8D8, 0.9f));
            return;
        }
        const bool boss = name == "percentageBar";
        cv.roundRect(c.x + 3, c.y + 3, c.x + c.w - 3, c.y + c.h - 3, r * 0.6f,
                     boss ? Rgba::hex(0xF05A3C, 0.85f) : Rgba::hex(0x60D070, 0.8f));
        return;
    }
    const float r = f.S(0.12f);
    cv.roundRect(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, Rgba::hex(0x0C1424, 0.7f));
    cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, std::max(1.5f, f.S(0.04f)), Rgba::hex(0x7FA8D8));
    if (count > 1 && k > 0) cv.roundRect(c.x + 4, c.y + 4, c.x + c.w - 4, c.y + c.h - 4, r * 0.6f, hue(0.33f - 0.08f * float(k)).alpha(0.6f));
}

// The pictures beside the HUD's numbers and the heat gauge, about 13 units across, centred
// at (x, y) in pixels; u is the size of one unit.
void hudIcon(Canvas& cv, int which, float x, float y, float u) {
    auto P = [&](float dx, float dy) { return Pt{x + dx * u, y + dy * u}; };
    switch (which) {
    case 0: // lives: the ship, nose up
        cv.polygon({P(0, -6.5f), P(2, -1), P(6.5f, 3.5f), P(6.5f, 5.5f), P(2, 4), P(0, 6), P(-2, 4), P(-6.5f, 5.5f),
                    P(-6.5f, 3.5f), P(-2, -1)},
                   Rgba::hex(0xE8EEF8));
        cv.ellipse(x, y - 1.5f * u, 1.2f * u, 2.2f * u, Rgba::hex(0x4AA8FF));
        return;
    case 1: // missiles: a rocket flying up and to the right
        cv.polygon({P(-4.5f, 2.5f), P(3.5f, -5.5f), P(5.5f, -5.5f), P(5.5f, -3.5f), P(-2.5f, 4.5f)}, Rgba::hex(0xD8DCE4));
        cv.polygon({P(3.5f, -5.5f), P(6.5f, -6.5f), P(5.5f, -3.5f)}, Rgba::hex(0xFF5040));
        cv.polygon({P(-4.5f, 2.5f), P(-6.5f, 0.5f), P(-3, -0.5f)}, Rgba::hex(0xFF5040));
        cv.polygon({P(-2.5f, 4.5f), P(-0.5f, 6.5f), P(0.5f, 3)}, Rgba::hex(0xFF5040));
        cv.disc(x - 5.2f * u, y + 5.2f * u, 1.6f * u, Rgba::hex(0xFFC040));
        return;
    case 2: // power: a lightning bolt
        cv.polygon({P(1.5f, -6.5f), P(-4, 1), P(-0.5f, 1), P(-2, 6.5f), P(4, -1.5f), P(0.5f, -1.5f)}, Rgba::hex(0xFFE040));
        return;
    case 3: // food: a drumstick
        cv.line(x + 1 * u, y + 1 * u, x + 5 * u, y + 5 * u, 1.6f * u, Rgba::hex(0xF4EEDC));
        cv.disc(x + 5.3f * u, y + 4 * u, 1.3f * u, Rgba::hex(0xF4EEDC));
        cv.disc(x + 4 * u, y + 5.3f * u, 1.3f * u, Rgba::hex(0xF4EEDC));
        cv.ellipse(x - 1.5f * u, y - 1.5f * u, 4.8f * u, 4.2f * u, Rgba::hex(0xC87830));
        cv.ellipse(x - 2.5f * u, y - 2.8f * u, 1.8f * u, 1.2f * u, Rgba::hex(0xE8A860));
        return;
    default: // heat: a flame
        cv.polygon({P(0, -6.5f), P(3.5f, -1), P(4.5f, 2.5f), P(2.5f, 6), P(-2.5f, 6), P(-4.5f, 2.5f), P(-3, -1.5f),
                    P(-1, 0)},
                   Rgba::hex(0xFF7020));
        cv.ellipse(x, y + 3 * u, 2 * u, 2.6f * u, Rgba::hex(0xFFD040));
        return;
    }
}

// The HUD's panels, 256 x 32 units. Skin 0 hangs from the top corner of the player's side
// (mirrored on the right): the score ends 92 units in, the heat gauge's 96 units lie centred 168
// units in, 16 units down. Skins 1 and 2 stand on the bottom edge, 66 units beyond the left
// (right) side of the screen: the four numbers start 92, 132, 172 and 212 units from the
// panel's left end (52, 92, 132 and 172 for the right-hand panel), 14 units above the bottom,
// and each has its picture just before it.
void hudPanel(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    const float u = c.w / 256.0f;
    auto X = [&](float x) { return c.x + x * u; };
    auto Y = [&](float y) { return c.y + y * u; };
    const Rgba body = Rgba::hex(0x0C1424, 0.78f), rim = Rgba::hex(0x7FA8D8), well = Rgba::hex(0x04070E, 0.9f);
    const float t = std::max(1.5f, 1.5f * u);
    if (k == 0) {
        cv.roundRect(X(-12), Y(-12), X(228), Y(31), 10 * u, body.alpha(0.4f));
        cv.roundFrame(X(-12), Y(-12), X(228), Y(31), 10 * u, t, rim);
        cv.roundRect(X(6), Y(5), X(97), Y(27), 4 * u, well);
        hudIcon(cv, 4, X(107), Y(16), u * 0.8f);
        cv.roundRect(X(118), Y(8), X(218), Y(24), 3 * u, well);
        cv.roundFrame(X(118), Y(8), X(218), Y(24), 3 * u, std::max(1.0f, u), rim.alpha(0.7f));
        return;
    }
    if (k == 1 || k == 2) {
        // The bottom panels lie over the field where the ship flies: the ship shows through them.
        const float first = k == 1 ? 92.0f : 52.0f;
        const float left = first - 30.0f, right = first + 158.0f;
        cv.roundRect(X(left), Y(3), X(right), Y(44), 10 * u, body.alpha(0.4f));
        cv.roundFrame(X(left), Y(3), X(right), Y(44), 10 * u, t, rim);
        for (int i = 0; i < 4; ++i) hudIcon(cv, i, X(first + 40.0f * float(i) - 9.0f), Y(18), u * 0.85f);
        return;
    }
    cv.roundRect(X(1), Y(1), X(255), Y(31), 8 * u, body);
    cv.roundFrame(X(1), Y(1), X(255), Y(31), 8 * u, t, rim);
}

// The heat gauge's five layers, 96 x 12 units: layer 0 fills first and is yellow, layer 4 last
// and red; they lie over each other, so the gauge reddens as the weapon heats up.
void heatGauge(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    const Rgba colour = hue(0.15f - 0.0375f * float(k), 0.85f, 1.0f);
    cv.gradient(c.x, c.y + 1, c.x + c.w, c.y + c.h - 1, colour.shade(1.1f), colour.shade(0.7f));
}

void progressBar(Canvas& cv, const Frame& f, int k) {
    const Cell& c = f.c;
    const float r = c.h * 0.3f;
    if (k == 0) {
        cv.roundRect(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, Rgba::hex(0x0C1424, 0.85f));
        cv.roundFrame(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, r, 2.0f, Rgba::hex(0x7FA8D8));
    } else {
        cv.gradient(c.x + 3, c.y + 3, c.x + c.w - 3, c.y + c.h - 3, Rgba::hex(0x9AF0A0), Rgba::hex(0x2A9A50));
    }
}

void emblem(Canvas& cv, const Frame& f, const std::string& name) {
    const float cx = f.X(0.5f), cy = f.Y(0.5f), r = std::min(f.c.w, f.c.h) * 0.45f;
    if (has(name, "qorbelmaw")) {
        // The maker's sign: three rings about a core.
        for (int i = 0; i < 3; ++i) {
            const float a = float(i) * 2 * kPi / 3 - kPi / 2;
            cv.ring(cx + std::cos(a) * r * 0.35f, cy + std::sin(a) * r * 0.35f, r * 0.5f, r * 0.08f, hue(0.55f + 0.1f * float(i)).alpha(0.9f));
        }
        cv.ball(cx, cy, r * 0.25f, r * 0.25f, Rgba::hex(0xF0F4FF));
        return;
    }
    // The game's badge: a winged planet with a ship across it.
    for (int side : {-1, 1})
        cv.polygon({{cx + side * r * 0.6f, cy - r * 0.1f}, {cx + side * f.c.w * 0.48f, cy - r * 0.55f},
                    {cx + side * f.c.w * 0.42f, cy - r * 0.2f}, {cx + side * f.c.w * 0.46f, cy + r * 0.05f},
                    {cx + side * f.c.w * 0.38f, cy + r * 0.15f}, {cx + side * r * 0.6f, cy + r * 0.35f}},
                   Rgba::hex(0xE8C050));
    cv.glow(cx, cy, r * 1.1f, Rgba::hex(0x60A0FF, 0.5f));
    cv.ball(cx, cy, r * 0.78f, r * 0.78f, Rgba::hex(0x3A70C8));
    cv.ring(cx, cy, r * 0.8f, r * 0.07f, Rgba::hex(0xE8C050));
    cv.ellipse(cx - r * 0.2f, cy + r * 0.25f, r * 0.35f, r * 0.14f, Rgba::hex(0x5EAA60));
    cv.polygon(turned(cx, cy, r * 0.5f, 0.5f, {{0, -1}, {0.3f, 0.2f}, {0.9f, 0.6f}, {0.25f, 0.55f}, {0, 0.8f}, {-0.25f, 0.55f}, {-0.9f, 0.6f}, {-0.3f, 0.2f}}), Rgba::hex(0xF4F6FA));
}

} // namespace

int artSkinCount(ArtKind kind, const std::string& name, int fewest) {
    // Eight pictures of the blades over a quarter turn (the blades repeat every quarter) and the
    // glow: at full speed the blades step about one picture a frame at sixty frames a second.
    if (kind == ArtKind::Machine && name == "fan") return std::max(fewest, 9);
    // The microgun's barrels turn, the flamethrower's pilot flame flickers and the flugun swells
    // through four pictures each.
    if (kind == ArtKind::Machine && (name == "satelliteMicrogun" || name == "satelliteFlamethrower" || name == "satelliteFlugun"))
        return std::max(fewest, 4);
    // A satellite's ammunition gauge: five lights going out one by one.
    if (kind == ArtKind::Icon && name.rfind("satellite", 0) == 0 && has(name, "Ammo")) return std::max(fewest, 5);
    return fewest;
}

ArtLayout artLayout(ArtKind kind, const std::string& name, bool opaque, int count) {
    ArtLayout layout;
    // The sheet most textures use: square cells, 64 units for up to four skins, else 32;
    // backgrounds 128, star fields 256.
    const bool starfield = name.rfind("starfield", 0) == 0;
    const int cell = opaque ? (starfield ? 256 : 128) : count <= 4 ? 64 : 32;
    layout.cellWidth = layout.cellHeight = cell;
    layout.columns = int(std::ceil(std::sqrt(double(count))));
    switch (kind) {
    case ArtKind::MenuFrame:
        // Items stand 50 units apart: a 40-unit frame leaves a gap between neighbours.
        layout.cellWidth = 64, layout.cellHeight = 40, layout.columns = 1;
        break;
    case ArtKind::Flags:
        layout.cellWidth = 80, layout.cellHeight = 54, layout.columns = 4;
        break;
    case ArtKind::Symbols:
        layout.cellWidth = 6, layout.cellHeight = 8, layout.columns = 16;
        break;
    case ArtKind::HudPanel:
        layout.cellWidth = 256, layout.cellHeight = 32, layout.columns = 1;
        break;
    case ArtKind::Gauge:
        // The boss's bar lies across the top centre, the destruction gauge stands at the side.
        if (name == "percentageBar") layout.cellWidth = 256, layout.cellHeight = 14, layout.columns = 1;
        if (name == "hudDestruction") layout.cellWidth = 12, layout.cellHeight = 160, layout.columns = 2;
        // The network game's scoreboard stands from its bottom left corner 210 units in from the
        // screen's right edge out past the screen's right edge and top, so that its frame
        // leaves the values (which end 1 unit in from the edge) inside: it holds the heading
        // and four players' rows of 24 units.
        if (name == "gui-game-scoreboard") layout.cellWidth = 240, layout.cellHeight = 128;
        break;
    case ArtKind::Swatch:
        // The swatches stand 50 units apart in rows and columns: a 44-unit picture leaves a gap.
        layout.cellWidth = layout.cellHeight = 44, layout.columns = 1;
        break;
    case ArtKind::HeatGauge:
        layout.cellWidth = 96, layout.cellHeight = 12, layout.columns = 1;
        break;
    case ArtKind::Emblem:
        if (name == "logo") layout.cellWidth = 256, layout.cellHeight = 128;
        if (name == "qorbelmaw") layout.cellWidth = layout.cellHeight = 128;
        break;
    case ArtKind::Glow:
        if (name == "logoTwirl") layout.cellWidth = 256, layout.cellHeight = 128;
        break;
    case ArtKind::Backdrop:
        // The story's galaxy lies behind the intro and the route map, whose scenes never move
        // their camera: it covers the 800 x 480 screen, so nothing of the paused game (its
        // background, its HUD) shows around it.
        if (name == "galaxy") layout.cellWidth = 1024, layout.cellHeight = 640;
        // The sea's backdrop is drawn four times its size behind the water levels: it covers a
        // 1280 x 768 play field.
        if (name == "underwaterBG") layout.cellWidth = 320, layout.cellHeight = 192;
        // The storm's sky and its flash are drawn at their size: they cover the 1280 x 768
        // field. The earth's sky is taller than the field, which it slides along as the camera
        // travels the level, from its top at the start to its ground at the end.
        if (name == "storm1" || name == "storm2") layout.cellWidth = 1280, layout.cellHeight = 768;
        if (name == "earthBG") layout.cellWidth = 1280, layout.cellHeight = 1152;
        break;
    case ArtKind::Scene:
        // The villain's close-up pans from its left end to its right end: it is wider than the
        // screen and covers its height.
        if (name == "henterpriseCloseUp") layout.cellWidth = 1280, layout.cellHeight = 512;
        // The cut-scene sheet's small copies of the villain's ship tumble across the play field
        // as the great ship's drones: their skins are as large as the drones are hit; the
        // villain's ship and the feather keep their 64 units.
        if (name == "henterpriseCutscene") {
            layout.cellWidth = 192, layout.cellHeight = 96;
            layout.skinSizes = {{64, 64}, {192, 96}, {192, 96}, {64, 64}};
        }
        break;
    case ArtKind::Planet:
        // The story's planets and the fan that stands on Earth are scenery of the cut-scenes,
        // drawn at their pictures' size: big enough to be seen for what they are.
        if (name == "planets") layout.cellWidth = layout.cellHeight = 160;
        // The football is hit 15 units about its centre, and drawn as far.
        if (name == "football") layout.cellWidth = layout.cellHeight = 32;
        // The sun is the energy balls' picture too, which hurt as far out as its ball.
        if (name == "sun") layout.cellWidth = layout.cellHeight = 128;
        break;
    case ArtKind::Machine:
        if (name == "fan") layout.cellWidth = layout.cellHeight = 224;
        // A bar barrier is as wide and as high as its circles reach (76 x 40 units at most).
        if (name == "barrier5") layout.cellWidth = 80, layout.cellHeight = 40, layout.columns = 1;
        // The safebox covers the circle it is hit by (40 units about its centre).
        if (name == "safebox") layout.cellWidth = layout.cellHeight = 80;
        // So does the spawner's ring (35 units).
        if (name == "spawner") layout.cellWidth = layout.cellHeight = 80;
        // The satellites keep the 64-unit cells of the sheets of one picture whatever their
        // count (the dock too: its size is the reach at which it catches a satellite).
        if (name.rfind("satellite", 0) == 0 || name == "dock") layout.cellWidth = layout.cellHeight = 64;
        break;
    case ArtKind::Debris:
        // An ice rock's chunk at its full size reaches 76 units from its centre with its circles.
        if (name == "iceRocks") layout.cellWidth = layout.cellHeight = 160;
        break;
    case ArtKind::Icon:
        // The bar barriers' lights fit the housing in the middle of the bar.
        if (name == "barrier5damageLeds") layout.cellWidth = 48, layout.cellHeight = 12, layout.columns = 1;
        // A satellite's ammunition gauge lies over its pod: the pod's 64-unit cell.
        if (name.rfind("satellite", 0) == 0 && has(name, "Ammo")) layout.cellWidth = layout.cellHeight = 64;
        break;
    case ArtKind::Boss:
        // The villain's great ship is as big as its hit circle reaches into the view.
        if (name == "bossHenterpriseFront") layout.cellWidth = 1024, layout.cellHeight = 512;
        // The level planets' bosses cover the circles they are hit by (the coop's reach 150
        // units from its centre, the cave boss's 126, the jellyfish's weak spot 118 along its
        // nose), as a player shoots at what is drawn.
        if (name == "bossJellyfish" || name == "bossCave") layout.cellWidth = layout.cellHeight = 288;
        // The level's jellyfish: the bell about as long and high as its hit circle (25 units
        // about the bell's rim) is wide, the tentacles as long behind it.
        if (name == "jellyfish") layout.cellWidth = layout.cellHeight = 48;
        if (name == "bossCoop") layout.cellWidth = layout.cellHeight = 320;
        // The chicken bosses' parts and the crab's are drawn where they sit on the boss (each
        // part is placed at its centre) and as large as the circles they are hit by.
        if (has(name, "specialForces") || has(name, "specialNeeds") || has(name, "henperor")) {
            if (has(name, "Body")) layout.cellWidth = layout.cellHeight = 208;
            if (name == "henperorBody") layout.cellHeight = 272;
            if (has(name, "Head")) layout.cellWidth = 112, layout.cellHeight = 240;
            if (has(name, "Limbs")) {
                layout.cellWidth = 112, layout.cellHeight = 208;
                layout.skinSizes = {{112, 208}, {112, 208}, {112, 44}, {32, 32}, {32, 32}};
            }
        }
        if (name == "bossCrab5Body") layout.cellWidth = layout.cellHeight = 256;
        if (name == "bossCrab5Tentacle" || name == "bossCrab5Attachments") layout.cellWidth = 192, layout.cellHeight = 64;
        break;
    case ArtKind::Food:
        // The corn cob lies along its heading, as long as the hit circles along it reach.
        if (name == "corn") layout.cellWidth = 192, layout.cellHeight = 64, layout.columns = 1;
        break;
    case ArtKind::Egg:
        // A dropped egg hits 8 units from its centre at its size 1 (the great ship's, drawn
        // five times as large, 40): the egg is drawn over that circle and little beyond it.
        if (name == "egg") layout.cellWidth = layout.cellHeight = 24;
        break;
    case ArtKind::Chicken:
        // The chickens that stream out of Earth towards the ship grow to their picture's size.
        if (name == "vevezevPuppet") layout.cellWidth = layout.cellHeight = 112;
        // The astronaut's parts lie over each other about its centre and reach as far as its
        // two circles (the helmet's top 44 units above the centre, the torso's foot 35 below).
        if (name == "astronaut5") layout.cellWidth = layout.cellHeight = 96, layout.columns = 3;
        break;
    case ArtKind::Beam:
        // The route map's ribbon repeats the whole texture along its route: the picture fills
        // the texture's width (every texture is at least 256 units wide) and its height is
        // the ribbon's width.
        if (name == "ladder") layout.cellWidth = 256, layout.cellHeight = 16;
        // A zone's ring repeats the whole texture round the ring the same way; the picture's
        // height is the ring's band.
        if (name == "warningStrip") layout.cellWidth = 256, layout.cellHeight = 32, layout.columns = 1;
        // The beam weapons' strips lay the texture's width along the beam (the arcs once, the
        // positron stream repeated) and scroll it by shares of that width: the picture fills
        // the texture's width.
        // The texture is made square when it is loaded: the rows of a sheet of five stay within
        // its width.
        if (scrolledAlongBeam(name)) layout.cellWidth = 256, layout.cellHeight = count > 4 ? 48 : 64, layout.columns = 1;
        break;
    case ArtKind::Particle:
        // An air bubble is drawn at 1 to 6 times its picture's size (a torpedo's and the ship's
        // exhaust 1 to 4, a burst 4 to 6): a small bubble at 1.
        if (name == "airBubble") layout.cellWidth = layout.cellHeight = 8;
        break;
    case ArtKind::Terrain:
        // Laid along the terrain, these repeat the whole texture along their strips: the picture
        // fills the texture's width (every texture is at least 256 units wide).
        layout.cellWidth = 256, layout.columns = 1;
        // The cave's far wall is laid as tiles behind the whole field: one square picture.
        if (name == "caveWallUpper") layout.cellHeight = 256;
        break;
    case ArtKind::Plant:
        // The plants that grow along the terrain repeat the same way, a few stalks a picture.
        if (name == "seaweed" || name == "grass" || name == "moss")
            layout.cellWidth = 256, layout.cellHeight = 128, layout.columns = 1;
        // The cave plant's stem repeats its whole texture along the stem: the stem's strip fills
        // the sheet's width, and the bud, leaves and fruit stand in cells below it.
        if (name == "cavePlant") layout.cellWidth = layout.cellHeight = 64, layout.columns = 4, layout.stripHeight = 32;
        // The tentacle's body repeats its whole texture along the body: the picture fills the
        // texture's width; the body is as thick as the picture is high (its circles reach up to
        // about 57 units from its middle).
        if (name == "tentacle") layout.cellWidth = 256, layout.cellHeight = 128, layout.columns = 1;
        break;
    default:
        break;
    }
    return layout;
}

namespace {

void paintUpright(Canvas& cv, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell);

} // namespace

namespace {

void paintFacing(Canvas& cv, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell);

// A dark outline round what is drawn in the cell: every pixel within `reach` of the picture's
// visible part (at least half opaque) and not in it becomes a near-black rim, solid where it
// touches the picture and fading at its outer edge, under whatever soft glow lay there; the
// visible part itself becomes opaque, laid over the same dark. A
// shot drawn this way stands out from a light sky through its rim and from dark space through
// its body. A band that runs along the whole cell (a beam's strip) gets its rims along its
// edges; the rims stop at the cell's sides, where the strip repeats.
// A dark colour (no channel above 0.55) lightened towards white, so that a body over dark
// space stands out from it; lighter and saturated colours (a red warhead) stay as they are.
Rgba lifted(const Rgba& c) {
    const float top = std::max({c.r, c.g, c.b});
    if (top >= 0.55f) return c;
    return c.mix(Rgba(1, 1, 1, c.a), (0.55f - top) / (1.0f - top) * 0.85f);
}

void outlineSilhouette(Canvas& cv, const Cell& cell) {
    const int x0 = int(cell.x), y0 = int(cell.y), w = int(cell.w), h = int(cell.h);
    const int reach = std::max(2, int(std::lround(std::min(cell.w, cell.h) / 16.0f)));
    const Rgba rim = Rgba::hex(0x000000);
    std::vector<uint8_t> solid(size_t(w) * size_t(h));
    // The outline hugs what is at least half opaque: a faint haze round a shot (a fuse's
    // sparks, a glow) stays outside it, as wide as before.
    const float visible = 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) solid[size_t(y) * size_t(w) + size_t(x)] = cv.get(x0 + x, y0 + y).a >= visible;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (solid[size_t(y) * size_t(w) + size_t(x)]) {
                // Inside, the picture lies over the dark ground of its outline and is lightened:
                // a translucent glow there shows as light on the rim's dark, and the body shows
                // the same over any backdrop.
                const Rgba above = cv.get(x0 + x, y0 + y);
                cv.set(x0 + x, y0 + y, lifted(rim.mix(Rgba(above.r, above.g, above.b, 1.0f), above.a)));
                continue;
            }
            float nearest = float(reach) + 1.0f;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || !solid[size_t(sy) * size_t(w) + size_t(sx)]) continue;
                    nearest = std::min(nearest, std::sqrt(float(dx * dx + dy * dy)));
                }
            if (nearest > float(reach) + 1.0f) continue;
            // Solid out to `reach`, then a fringe under half opaque that smooths its edge.
            const float cover = nearest <= float(reach) + 0.5f ? 1.0f : std::clamp(0.4f * (float(reach) + 1.5f - nearest), 0.0f, 0.4f);
            const Rgba above = cv.get(x0 + x, y0 + y);
            // The rim goes under the glow, which keeps a little of its light over it.
            Rgba out = rim.alpha(cover);
            const float glow = above.a * 0.15f;
            out = out.mix(Rgba(above.r, above.g, above.b, out.a), glow);
            out.a = std::max(out.a, above.a);
            cv.set(x0 + x, y0 + y, out);
        }
}

} // namespace

void paintSkin(Canvas& cv, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell) {
    paintFacing(cv, kind, name, opaque, k, count, cell);
    if (artOutlined(name, k)) outlineSilhouette(cv, cell);
}

namespace {

void paintFacing(Canvas& cv, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell) {
    if (artFacingOf(name) == ArtFacing::AsSeen || cell.w != cell.h)
        return paintUpright(cv, kind, name, opaque, k, count, cell);
    // The painters draw every sprite nose up; one the game turns to its heading is turned a
    // quarter clockwise, nose to the right, as the game draws it at angle 0.
    const int side = int(cell.w);
    Canvas upright(side, side);
    paintUpright(upright, kind, name, opaque, k, count, Cell{0.0f, 0.0f, cell.w, cell.h});
    const int x0 = int(cell.x), y0 = int(cell.y);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) cv.set(x0 + x, y0 + y, upright.get(y, side - 1 - x));
}

void paintUpright(Canvas& cv, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell) {
    const Frame f{cell};
    Random rng{artHashOf(name) * 2654435761u + 12345u};
    rng.next();
    switch (kind) {
    case ArtKind::MenuFrame: return menuFrame(cv, f, name, k);
    case ArtKind::DialogPanel: return dialogPanel(cv, f, k);
    case ArtKind::SpeechBubble: return speechBubble(cv, f, k);
    case ArtKind::GuiGeneric: return guiGeneric(cv, f, k);
    case ArtKind::Swatch:
        // The face is the swatch's colour (white, tinted by it) inside a darker rim of the same
        // colour, so that each swatch shows its colour as a whole patch.
        if (k == 0) {
            cv.roundRect(cell.x + 1, cell.y + 1, cell.x + cell.w - 1, cell.y + cell.h - 1, 5.0f, Rgba::hex(0xFFFFFF));
            return cv.roundFrame(cell.x + 1, cell.y + 1, cell.x + cell.w - 1, cell.y + cell.h - 1, 5.0f, 2.5f, Rgba::hex(0x80868E));
        }
        return cv.roundFrame(cell.x + 1, cell.y + 1, cell.x + cell.w - 1, cell.y + cell.h - 1, 4.0f, 4.0f, Rgba::hex(0xFFE27A));
    case ArtKind::ProgressBar: return progressBar(cv, f, k);
    case ArtKind::Gauge: return gauge(cv, f, name, k, count);
    case ArtKind::HudPanel: return hudPanel(cv, f, k);
    case ArtKind::HeatGauge: return heatGauge(cv, f, k);
    case ArtKind::Pointer: return pointer(cv, f, k);
    case ArtKind::Flags: return k % 2 ? flagOverlay(cv, f) : flag(cv, f, k / 2);
    case ArtKind::Emblem: return emblem(cv, f, name);
    case ArtKind::Starfield: return starfield(cv, f, name, rng);
    case ArtKind::Backdrop: return backdrop(cv, f, name, rng, opaque);
    case ArtKind::Scene:
        // The cut-scene sheet holds the villain's ship, its small copies and a feather.
        if (name == "henterpriseCutscene") return k == 3 ? storyFeather(cv, f) : k == 0 ? henCraft(cv, f) : henDrone(cv, f);
        return scene(cv, f, name, rng, opaque);
    case ArtKind::Planet: return planet(cv, f, name, k, rng);
    case ArtKind::Ship: return ship(cv, f, name);
    case ArtKind::ShipPaint: return shipPaint(cv, f, name);
    case ArtKind::Chicken: return chicken(cv, f, name, k, count);
    case ArtKind::Figure: return figure(cv, f, k, count);
    case ArtKind::Boss: return boss(cv, f, name, k, count, rng);
    case ArtKind::Machine: return machine(cv, f, name, k, count, rng);
    case ArtKind::Egg: return egg(cv, f, name);
    case ArtKind::Bullet: return bullet(cv, f, name, k, count, rng);
    case ArtKind::Beam: return beam(cv, f, name, k, count, rng);
    case ArtKind::Coin: return coin(cv, f, k, count);
    case ArtKind::Food: return food(cv, f, name, k);
    case ArtKind::Key: return key(cv, f);
    case ArtKind::Gift: return gift(cv, f, name, rng);
    case ArtKind::Atom: return atom(cv, f, k);
    case ArtKind::Explosion: return explosion(cv, f, k, count, rng, false);
    case ArtKind::Smoke: return explosion(cv, f, k, count, rng, true);
    case ArtKind::Glow: return glowKind(cv, f, name, k, rng);
    case ArtKind::Ring:
        if (has(name, "portal")) cv.glow(f.X(0.5f), f.Y(0.5f), f.S(0.5f), Rgba::hex(0x8040FF, 0.6f));
        cv.ring(f.X(0.5f), f.Y(0.5f), f.S(0.38f), std::max(1.5f, f.S(0.07f)), hue(rng.unit(), 0.5f, 1.0f).alpha(0.9f));
        return;
    case ArtKind::Debris: return debris(cv, f, name, k, rng);
    case ArtKind::Particle: return particle(cv, f, name, k, count);
    case ArtKind::Icon: return icon(cv, f, name, k, count, rng);
    case ArtKind::Symbols:
        // The tiny face's symbols: the text cursor at 1 (its blink shows 2, nothing), the
        // other codes as in the larger faces.
        if (k == 1) return cv.rect(cell.x + cell.w * 0.4f, cell.y, cell.x + cell.w * 0.6f, cell.y + cell.h, Rgba(1, 1, 1, 1));
        if (k == 2) return;
        return paintSymbol(cv, k, cell);
    case ArtKind::Terrain: return terrain(cv, f, name, rng, opaque);
    case ArtKind::Plant: return plant(cv, f, name, k, count, rng);
    case ArtKind::IceLayout: return iceLayout(cv, f, k);
    }
}

} // namespace

void paintSymbol(Canvas& cv, int code, const Cell& cell) {
    const Frame f{cell};
    const Rgba white(1, 1, 1, 1);
    // A square box in the cell's middle, above the baseline area.
    const float side = std::min(cell.w, cell.h) * 0.8f, cx = f.X(0.5f), cy = cell.y + cell.h * 0.48f;
    const float r = side / 2, t = std::max(1.0f, side * 0.14f);
    auto arrow = [&](float angle) {
        // An arrow pointing along `angle` (0 = right), shaft and head.
        const float c = std::cos(angle), s = std::sin(angle);
        cv.line(cx - c * r, cy - s * r, cx + c * r * 0.6f, cy + s * r * 0.6f, t, white);
        cv.polygon({{cx + c * r, cy + s * r}, {cx + c * r * 0.1f - s * r * 0.7f, cy + s * r * 0.1f + c * r * 0.7f},
                    {cx + c * r * 0.1f + s * r * 0.7f, cy + s * r * 0.1f - c * r * 0.7f}},
                   white);
    };
    switch (code) {
    case 0: cv.roundFrame(cx - r, cy - r, cx + r, cy + r, 0.0f, t * 0.7f, white); break;
    case 1: cv.polyline({{cx - r, cy}, {cx - r * 0.25f, cy + r * 0.75f}, {cx + r, cy - r * 0.8f}}, t * 1.2f, white); break;
    case 2:
        cv.line(cx - r * 0.8f, cy - r * 0.8f, cx + r * 0.8f, cy + r * 0.8f, t * 1.2f, white);
        cv.line(cx - r * 0.8f, cy + r * 0.8f, cx + r * 0.8f, cy - r * 0.8f, t * 1.2f, white);
        break;
    case 3: arrow(kPi); break;
    case 4: arrow(0.0f); break;
    case 5: arrow(-kPi / 2); break;
    case 6: arrow(kPi / 2); break;
    case 7: cv.polygon({{cx - r * 0.7f, cy}, {cx + r * 0.5f, cy - r * 0.8f}, {cx + r * 0.5f, cy + r * 0.8f}}, white); break;
    case 8: cv.polygon({{cx + r * 0.7f, cy}, {cx - r * 0.5f, cy - r * 0.8f}, {cx - r * 0.5f, cy + r * 0.8f}}, white); break;
    case 9: { // back: a hook turning left
        std::vector<Pt> hook;
        for (int i = 0; i <= 12; ++i) {
            const float a = -kPi / 2 + kPi * float(i) / 12.0f;
            hook.push_back({cx + r * 0.2f + std::cos(a) * r * 0.6f, cy + r * 0.1f + std::sin(a) * r * 0.6f});
        }
        hook.push_back({cx - r * 0.3f, cy + r * 0.7f});
        cv.polyline(hook, t, white);
        cv.polygon({{cx - r, cy - r * 0.5f}, {cx - r * 0.1f, cy - r}, {cx - r * 0.1f, cy}}, white);
        break;
    }
    case 10: // next: a double chevron
        for (float dx : {-0.45f, 0.25f}) cv.polyline({{cx + (dx - 0.3f) * r, cy - r * 0.7f}, {cx + (dx + 0.3f) * r, cy}, {cx + (dx - 0.3f) * r, cy + r * 0.7f}}, t, white);
        break;
    case 11: cv.disc(cx, cy, r * 0.5f, white); break;
    case 12: { // reset: a circular arrow
        std::vector<Pt> arc;
        for (int i = 0; i <= 14; ++i) {
            const float a = 0.3f + 1.6f * kPi * float(i) / 14.0f;
            arc.push_back({cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f});
        }
        cv.polyline(arc, t, white);
        cv.polygon({{arc.back().x + r * 0.4f, arc.back().y}, {arc.back().x - r * 0.2f, arc.back().y - r * 0.45f}, {arc.back().x - r * 0.2f, arc.back().y + r * 0.45f}}, white);
        break;
    }
    case 13: // help: a ring with a dot and a bar
        cv.ring(cx, cy, r * 0.85f, t * 0.8f, white);
        cv.disc(cx, cy - r * 0.4f, t * 0.6f, white);
        cv.line(cx, cy - r * 0.05f, cx, cy + r * 0.45f, t, white);
        break;
    case 14: // unlock: an open padlock
        cv.roundRect(cx - r * 0.7f, cy - r * 0.05f, cx + r * 0.7f, cy + r * 0.85f, r * 0.15f, white);
        cv.polyline({{cx - r * 0.45f, cy}, {cx - r * 0.45f, cy - r * 0.6f}, {cx, cy - r * 0.9f}, {cx + r * 0.45f, cy - r * 0.6f}, {cx + r * 0.45f, cy - r * 0.4f}}, t * 0.8f, white);
        break;
    case 16: // fly: a play triangle in a ring
        cv.ring(cx, cy, r * 0.85f, t * 0.7f, white);
        cv.polygon({{cx + r * 0.5f, cy}, {cx - r * 0.3f, cy - r * 0.45f}, {cx - r * 0.3f, cy + r * 0.45f}}, white);
        break;
    default: { // a distinct regular shape per remaining code
        const int corners = 3 + code % 5;
        std::vector<Pt> shape;
        for (int i = 0; i < corners; ++i) {
            const float a = float(i) * 2 * kPi / float(corners) + float(code) * 0.3f;
            shape.push_back({cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f});
        }
        if (code % 2) cv.polygon(shape, white);
        else shape.push_back(shape[0]), cv.polyline(shape, t * 0.7f, white);
        break;
    }
    }
}
