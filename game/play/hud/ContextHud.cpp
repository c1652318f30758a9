// The head-up display's message lines.
#include "hud/ContextHud.h"

#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(ContextHud, Context, class_ids::ContextHud)

ContextHud::Line* ContextHud::line(int32_t messenger) {
    switch (messenger) {
    case 1: return &messenger1;
    case 2: return &messenger2;
    case 3: return &messenger3;
    case 9: return &messenger9;
    default: return nullptr;
    }
}

void ContextHud::showMessage(int32_t messenger, const WString& text, double duration) {
    Line* target = line(messenger);
    if (!target) return;
    target->text = text;
    target->timeLeft = text.empty() ? 0.0 : duration;
}

void ContextHud::tickContents(double time, double dt) {
    for (Line* l : {&messenger1, &messenger2, &messenger3, &messenger9}) {
        if (l->text.empty()) continue;
        l->timeLeft -= dt;
        if (l->timeLeft <= 0.0) {
            l->text.clear();
            l->timeLeft = 0.0;
        }
    }
    Context::tickContents(time, dt);
}
