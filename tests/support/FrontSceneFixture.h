// The GUI items' world plus the pictures the front-end drawables look up by name: a sprite
// texture with any number of frames, registered under a name and its frame names "<name>:<n>".
#pragma once

#include "GuiFixture.h"

class FrontSceneFixture : public GuiFixture {
protected:
    // A texture of `frames` frames of 16 x 16 in rows of 8, each also registered as
    // "<name>:<n>".
    Texture* spriteTexture(const WString& name, int frames) {
        auto* t = new Texture(16 * std::min(frames, 8), 16 * ((frames + 7) / 8), TEXTURE_KEEP_SOURCE);
        t->skins.clear();
        for (int i = 0; i < frames; ++i) {
            auto* quad = new Quad();
            quad->texture = t;
            const int x = (i % 8) * 16, y = (i / 8) * 16;
            quad->setSourceRect(ImageRect{x, y, y + 16, x + 16});
            t->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        add(t, name);
        for (int i = 0; i < frames; ++i) add(t->skins[size_t(i)].get(), name + u":" + utf8ToWString(std::to_string(i)));
        return t;
    }
};
