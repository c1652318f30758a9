// Skips the story sequence at a solo game's planet set-up as a player would, one scene per
// frame, for the tests that look at the game behind it.
#pragma once

#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "overlay/OverlayStack.h"
#include "session/SoloSession.h"

// Frames until the client shows the story (at most `waitLimit`), then frames that close its
// current scene until it has gone (at most `skipLimit`).
inline void skipPlanetStory(SoloSession& session, int waitLimit = 100, int skipLimit = 200) {
    auto stack = [&session]() -> OverlayStack* {
        auto* root = session.client() ? static_cast<MyRootObject*>(session.client()->root) : nullptr;
        return root ? dynamic_cast<OverlayStack*>(root->contextOverlay.get()) : nullptr;
    };
    for (int i = 0; i < waitLimit && !stack(); ++i) session.frame();
    for (int i = 0; i < skipLimit && stack(); ++i) {
        if (Context* scene = stack()->current()) scene->closing = true;
        session.frame();
    }
}
