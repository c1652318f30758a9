// The effects debug screen.
#include "hud/ContextEffectGallery.h"

#include "effects/DebrisEmitter.h"
#include "effects/FlickerSprite.h"
#include "effects/SparkBurst.h"
#include "font/FontQuad.h"
#include "fx/ArtifactDisplay.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "fx/WarningStrip.h"
#include "fx/particles/AirBubble.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "fx/particles/DebrisEmitterVent.h"
#include "fx/particles/Feather.h"
#include "fx/particles/FlamePuff.h"
#include "fx/particles/GravityParticle.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace {


// A container of several particles that deletes itself when they are gone.
class Bunch : public DebrisEmitter {};

} // namespace

ContextEffectGallery::ContextEffectGallery() {
    deleteOnPop = true;
    clearColour = 0xFF000000u;
    const float xs[4] = {-300.0f, -100.0f, 100.0f, 300.0f};
    const float ys[3] = {150.0f, -10.0f, -170.0f};
    auto cell = [&](int i, const char16_t* name, std::function<QovBase*(float, float)> start, bool repeats = true) {
        cells.push_back(Cell{name, xs[i % 4], ys[i / 4], std::move(start), repeats});
    };
    cell(0, u"SparkBurst", [](float x, float y) -> QovBase* {
        return new SparkBurst(24, x, y, 0.0f, 40.0f, 90.0f, 0.0f, 2 * kAnglePi, 0, 1.0f, 1.0);
    });
    cell(1, u"FlickerSpriteFlare", [](float x, float y) -> QovBase* {
        return FlickerSprite::FlickerSpriteFlare(x, y, 0.0f, 0xFFFFC040u, 3.0f, 0.5);
    });
    cell(2, u"spawnExplosion + smoke", [](float x, float y) -> QovBase* {
        auto* both = new Bunch();
        // The sheets' frames are large: a fraction of their size fits the cell.
        both->addChild(DebrisEmitter::spawnSmoke(6, x, y, 0.0f, 20.0f, 60.0f, 0.0f, 2 * kAnglePi, 0.2f, 0.4f, 0x80FFFFFFu,
                                                 0.5, 1.0));
        both->addChild(DebrisEmitter::spawnExplosion(8, x, y, 0.0f, 10.0f, 50.0f, 0.0f, 2 * kAnglePi, 0.15f, 0.3f,
                                                     0xFFFFFFFFu, 1.0, 2.0));
        return both;
    });
    cell(3, u"DebrisEmitterVent", [](float x, float y) -> QovBase* {
        return new DebrisEmitterVent(20, x, y - 50.0f, 0.0f, 60.0f, 120.0f, kAnglePi / 2, 0.6f, 0xC0FFFFFFu, 0.7);
    });
    cell(4, u"DebrisEmitterParticles", [](float x, float y) -> QovBase* {
        return new DebrisEmitterParticles(findGameResource<Skin>(u"glint:0"), 20, x, y, 0.0f, 0.0f, 2 * kAnglePi, 20.0f,
                                          80.0f, 0.5f, 1.5f, 1.5);
    });
    cell(5, u"FlamePuff", [](float x, float y) -> QovBase* {
        auto* puffs = new Bunch();
        for (int i = 0; i < 6; ++i)
            puffs->addChild(new FlamePuff(x, y - 40.0f, 0.0f, 30.0f, 80.0f, kAnglePi / 2, 1.0f, 0.15, 0.3, 0.8, 1.6));
        return puffs;
    });
    cell(6, u"AirBubble", [](float x, float y) -> QovBase* {
        auto* bubbles = new Bunch();
        for (int i = 0; i < 6; ++i)
            bubbles->addChild(new AirBubble(x - 50.0f + 20.0f * float(i), y - 60.0f, 0.0f, 120.0f, kAnglePi / 2,
                                            0.3f + 0.1f * float(i), 0xC0FFFFFFu, 0.6));
        return bubbles;
    });
    cell(7, u"Feather (styles 0, 3, 6)", [](float x, float y) -> QovBase* {
        auto* feathers = new Bunch();
        for (int style : {0, 3, 6})
            for (int i = 0; i < 3; ++i)
                feathers->addChild(new Feather(style, x, y, 0.0f, 2 * kAnglePi * float(i) / 3 + float(style), 60.0f));
        return feathers;
    });
    cell(8, u"GravityParticle", [](float x, float y) -> QovBase* {
        auto* drops = new Bunch();
        for (int i = 0; i < 8; ++i)
            drops->addChild(new GravityParticle(findGameResource<Skin>(u"spark:1"), x, y - 20.0f, 0.0f,
                                                kAnglePi / 4 + kAnglePi / 2 * float(i) / 7, 160.0f, 1.0f, 1.2, 0.0));
        return drops;
    });
    cell(9, u"SafeZoneStrip", [](float x, float y) -> QovBase* { return new SafeZoneStrip(x, y, 0.0f, 60.0f); });
    cell(10, u"ArtifactDisplay 0-3", [](float x, float y) -> QovBase* {
        auto* row = new QovBase();
        for (int k = 0; k < ArtifactDisplay::kKinds; ++k) {
            auto* artifact = new ArtifactDisplay(k);
            artifact->restPosition = V3(x - 60.0f + 40.0f * float(k), y, 0.0f);
            artifact->setScale(0.5f, 0.5f, 1.0f);
            row->addChild(artifact);
        }
        return row;
    }, false);
    cell(11, u"SunSprite", [](float x, float y) -> QovBase* {
        return new SunSprite(x, y, 0.0f, 0.5f, 0xFFFFE080u, findGameResource<Quad>(u"godcorona2:0"), 0.8f,
                             0xA0FFA040u);
    }, false);
    for (const Cell& c : cells)
        if (!c.repeats) addChild(c.start(c.x, c.y));
}

ContextEffectGallery::~ContextEffectGallery() = default;

void ContextEffectGallery::tickContents(double t, double frameTime) {
    if (time >= nextRestart) {
        nextRestart = time + kRestartInterval;
        for (const Cell& c : cells)
            if (c.repeats) addChild(c.start(c.x, c.y));
    }
    Context::tickContents(t, frameTime);
}

void ContextEffectGallery::renderContents() {
    Context::renderContents();
    auto* font = findGameResource<FontQuad>(u"fontSmall");
    if (!font) return;
    for (const Cell& c : cells) font->drawTextAt(c.x, c.y + 70.0f, 0.0f, 0xFFFFFFFFu, 4, c.name);
}
