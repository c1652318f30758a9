// The frame's debug displays, drawn over everything after the console: text lines of frame
// timing, draw counts, resident memory and input state (debug bits 0x1 and 0x2), and graphs
// of the frame time and the resident memory along the last 512 frames (bit 0x4).

#include <algorithm>

#include "base/ResidentBytes.h"
#include "camera/Camera.h"
#include "core/Console.h"
#include "core/Qov.h"
#include "font/FontGDI.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "plat/Audio.h"
#include "render/DrawFunctions.h"
#include "render/VertexBuffer.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kFrameTimeColour = 0xFFFF0000u;
constexpr uint32_t kTargetTimeColour = 0x80FF0000u;
constexpr uint32_t kLabelBottomRight = 0x28; // right-aligned, the position at the line's bottom
constexpr uint32_t kLabelRight = 9;          // right-aligned (bit 0x1 places nothing)
constexpr double kMegabyte = 1048576.0;

// Draws lines from the top of the text area downwards, one font height apart.
class DebugTextWriter {
public:
    DebugTextWriter(FontGDI& font, float left, float top) : font_(font), left_(left), y_(top) {}

    template <typename... Args> void line(const char16_t* format, const Args&... args) {
        font_.drawTextAt(left_, y_, 0.0f, kWhite, 0, formatString(format, args...));
        y_ -= float(font_.heightPixels);
    }

private:
    FontGDI& font_;
    float left_;
    float y_;
};

// A line strip of one point per ring entry, newest at the right edge, drawn untextured
// with the identity world transform.
void drawRingGraph(const float* heights, float right, float bottom, uint32_t colour) {
    Vertex strip[Qov::kStatisticsRingSize];
    for (int k = 0; k < Qov::kStatisticsRingSize; ++k)
        strip[k] = Vertex{right - float(k), bottom + heights[k], 0.0f, colour, 0.0f, 0.0f};
    drawUntextured(strip, Qov::kStatisticsRingSize, PRIMITIVE_LINESTRIP);
}

const char16_t* mark(bool condition, const char16_t* text) { return condition ? text : u""; }

} // namespace

void Qov::drawDebugOverlays(const FrameStats& counts) {
    if (!pConsole || !pConsole->camera || !pFontGDI) return;
    Camera& camera = *pConsole->camera;
    camera.render();
    float view[4];
    camera.getViewRect(view, 0.0f);
    const float left = view[0], top = view[1], right = view[2], bottom = view[3];
    FontGDI& font = *pFontGDI;
    DebugTextWriter text(font, left, top);
    QovInput& input = *pQovInput;

    if (debugLevel & 0x1) {
        text.line(u"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%", potentialFrameRate,
                  fps, frameCounter ? totalWorkTime * 1000.0 / frameCounter : 0.0, timer.accuracy * 1000.0,
                  double(plat::audio::cpuLoad()));
    }
    if (debugLevel & 0x2) {
        text.line(u"global clock: %.3lf , delta %.3lf", timer.globalClock, getFrameDelta());
        auto ms = [](double seconds) { return int32_t(seconds * 1000.0); };
        text.line(u"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), "
                  u"misc(%2dms)",
                  ms(tickEnd - workStart), ms(consoleEnd - tickEnd), ms(renderEnd - consoleEnd), ms(hudTime),
                  ms(presentEnd - presentStart), ms(waitEnd - presentEnd), ms(tickStart - waitEnd));
        text.line(u"%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
                  counts.renderablesDrawn, counts.renderCalls, counts.verticesDrawn, counts.vbufferWrites,
                  counts.visualUpdates, counts.xformUpdates, counts.collisionTests);
        text.line(u"resident: %dK textures (%d used: %dK), %dK memoryimagefiles, %dK sounds, %dK streams, %dK "
                  u"memoryfiles.",
                  int32_t(residentTextureBytes / 1024), counts.texturesUsed,
                  int32_t(int64_t(counts.texturePixelsUsed) * 4 / 1024), int32_t(residentImageBytes / 1024),
                  int32_t(residentSoundBytes / 1024), int32_t(residentStreamBytes / 1024),
                  int32_t(residentFileBytes / 1024));
        text.line(u"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", input.inputMode, double(input.mousePos.x),
                  double(input.mousePos.y), double(input.mousePos.z));
        for (int b = 0; b < QovInput::kMouseButtons; ++b) {
            text.line(u"button: %s %s %s | %s %s %s", WString(mark(input.isPointerPressed(b), u"DOWN")),
                      WString(mark(input.isPointerHeld(b), u"PRESSED")),
                      WString(mark(input.isPointerReleased(b), u"UP")),
                      WString(mark(input.isMouseButtonPressed(b), u"MDOWN")),
                      WString(mark(input.mouseDown[b] != 0, u"MPRESSED")),
                      WString(mark(input.isMouseButtonReleased(b), u"MUP")));
        }
        for (int j = 0; j < QovInput::kMaxJoysticks; ++j) {
            WString presses = u"buttonPresses: ";
            for (int button = 0; button < 32; ++button)
                if (input.isKeyDown(272 + 48 * j + button)) presses += formatString(u"%d ", button);
            const V3 stick = input.getJoystickStick(j);
            text.line(u"joystick %d: (%.3lf,%.3lf) %s", j, double(stick.x), double(stick.y), presses);
        }
        int index = 0;
        for (BasicLink* child = input.pointerList.firstChild; child; child = child->next, ++index) {
            const auto* entry = static_cast<const InputPointer*>(child);
            // The owner shows as the low half of its address: enough to tell owners apart.
            const auto owner = uint32_t(reinterpret_cast<uintptr_t>(entry->owner));
            text.line(u"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x", index,
                      uint32_t(entry->contactId), entry->state, double(entry->screenPos.x), double(entry->screenPos.y),
                      WString(mark(entry->dragged != 0, u"DRAG")), entry->tag, owner);
        }
    }
    if (debugLevel & 0x4) drawDebugGraphs(top, right, bottom);
}

void Qov::drawDebugGraphs(float top, float right, float bottom) {
    FontGDI& font = *pFontGDI;
    const float lineHeight = float(font.heightPixels);
    constexpr int kRing = kStatisticsRingSize;
    auto ringIndex = [this](int k) { return ((frameCounter - k) % kRing + kRing) % kRing; };

    float heights[kRing];
    for (int k = 0; k < kRing; ++k) heights[k] = float(workTimeRing[ringIndex(k)]);
    drawRingGraph(heights, right, bottom, kFrameTimeColour);
    const float frameLabelY = heights[0];
    const float target = bottom + float(timer.period * 1000.0);
    drawLine(DrawSegment{right - float(kRing), target, right, target}, kTargetTimeColour, 0);

    // Strips stack: each one's height is the sum of its own figure and those drawn before it.
    struct Strip {
        const int32_t* ring;
        const char16_t* name;
        uint32_t colour;
    };
    const Strip strips[4] = {{textureMemoryRing, u"tex", 0x8000FF00u},
                             {imageMemoryRing, u"image", 0x8000FF00u},
                             {streamMemoryRing, u"stream", 0x8000FF00u},
                             {soundMemoryRing, u"sfx", 0xFF00FF00u}};
    const int now = ringIndex(0);
    double total = 0.0;
    for (const Strip& strip : strips) total += double(strip.ring[now]) / kMegabyte;
    float scale = 16.0f;
    while (scale > 0.0f && bottom + float(total) * scale > top) scale *= 0.5f;

    double below[kRing] = {};
    float labelY[4];
    for (int s = 0; s < 4; ++s) {
        const Strip& strip = strips[s];
        for (int k = 0; k < kRing; ++k) {
            below[k] += double(strip.ring[ringIndex(k)]) / kMegabyte;
            heights[k] = float(below[k]) * scale;
        }
        drawRingGraph(heights, right, bottom, strip.colour);
        labelY[s] = bottom + heights[0];
    }

    // Each label hangs below the top of its strip, the total sits above the last one. Strips
    // that lie close together (or at zero) would print their labels over each other and below
    // the window: the labels keep one line apart, inside the view, as near their strips as that
    // allows.
    for (int s = 0; s < 4; ++s) labelY[s] = std::max(labelY[s], (s == 0 ? bottom : labelY[s - 1]) + lineHeight);
    for (int s = 3; s >= 0; --s)
        labelY[s] = std::min(labelY[s], (s == 3 ? top - lineHeight : labelY[s + 1] - lineHeight));
    float labelWidth = 0.0f;
    for (int s = 0; s < 4; ++s) {
        const Strip& strip = strips[s];
        const WString label = formatString(u"%s %.1lf", WString(strip.name), double(strip.ring[now]) / kMegabyte);
        labelWidth = std::max(labelWidth, font.measureText(label).width);
        font.drawTextAt(right, labelY[s], 0.0f, strip.colour, kLabelRight, label);
    }
    const WString totalLabel = formatString(u"%.1lfMB", below[0]);
    labelWidth = std::max(labelWidth, font.measureText(totalLabel).width);
    font.drawTextAt(right, labelY[3], 0.0f, strips[3].colour, kLabelBottomRight, totalLabel);

    // The frame time's label stands on its point, inside the view; where the memory labels
    // already hold that height it moves to their left.
    const float frameY = std::clamp(bottom + frameLabelY, bottom, top - lineHeight);
    const bool covered = frameY < labelY[3] + lineHeight && frameY + lineHeight > labelY[0] - lineHeight;
    font.drawTextAt(covered ? right - labelWidth : right, frameY, 0.0f, kFrameTimeColour, kLabelBottomRight,
                    formatString(u"%.0lfms", double(frameLabelY)));
}
