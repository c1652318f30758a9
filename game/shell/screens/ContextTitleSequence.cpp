// The title's cue list: a cue fires in the one frame in which the clock passes its time.
#include "screens/ContextTitleSequence.h"

#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "language/TextIds.h"
#include "scene/TitleLogo.h"
#include "screens/ContextTextScroller.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

QOV_RUNTIME_CLASS(ContextTitleSequence, Context, nullptr)

namespace {

TextRenderable* fadingText(float y, int32_t id, FontQuad* font, uint32_t colour, uint32_t flags, double duration,
                           double fadeIn, double fadeOut) {
    auto* line = new TextRenderable(0.0f, y, 0.0f, GameServices::text(id), font, colour);
    line->flags = flags;
    line->bShadow = false;
    line->duration = duration;
    line->fadeIn = fadeIn;
    line->fadeOut = fadeOut;
    return line;
}

// The intro story: each line one text in the left column, with blank lines between the parts.
constexpr int32_t kIntroLines[] = {0,           TXT_INTRO21, 0,           TXT_INTRO31, TXT_INTRO32, TXT_INTRO33,
                                   TXT_INTRO34, 0,           TXT_INTRO41, TXT_INTRO42, TXT_INTRO43, TXT_INTRO44,
                                   TXT_INTRO45, 0,           TXT_INTRO51, TXT_INTRO52, TXT_INTRO53, TXT_INTRO54,
                                   TXT_INTRO55, 0,           TXT_INTRO61};

ContextTextScroller* makeIntroScroller() {
    auto* scroller = new ContextTextScroller();
    scroller->addTitle(GameServices::text(TXT_INTRO11));
    for (int32_t id : kIntroLines) scroller->addLine(id ? GameServices::text(id) : WString(), WString());
    return scroller;
}

} // namespace

ContextTitleSequence::ContextTitleSequence(IrisWipe* wipe) : wipe_(wipe) {}

void ContextTitleSequence::onActivate(bool /*first*/) {
    if (wipe_) wipe_->current = wipe_->target = 1.0f;
}

void ContextTitleSequence::tickContents(double t, double step) {
    auto cue = [&](double at) { return t >= at && t - step < at; };
    const float height = qov && qov->pQovGraphics ? float(qov->pQovGraphics->screenHeight) : 480.0f;
    if (cue(2.0) && gameServices().font(FONT_MEDIUM))
        addChild(
            fadingText(0.0f, TXT_FWPRESENTS, gameServices().font(FONT_MEDIUM), 0xffffffffu, 0x10 | 0x4, 3.0, 0.5, 0.5));
    if (cue(6.0)) {
        auto* logo = new TitleLogo();
        logo->duration = 10.0;
        logo->fadeIn = 1.0;
        logo->fadeOut = 1.0;
        addChild(logo);
        if (gameServices().font(FONT_SMALL))
            addChild(fadingText(10.0f - height / 2.0f, TXT_COPYRIGHT, gameServices().font(FONT_SMALL), 0xc0ffffffu,
                                0x24, 4.0, 1.0, 0.5));
    }
    if (cue(15.0)) addChild(makeIntroScroller());
    if (cue(75.0) && wipe_) wipe_->target = 1.0f;
    if (t > 77.0) closing = true;
    Context::tickContents(t, step);
}
