// The gallery commands.
#include "hud/GalleryCommand.h"

#include "hud/ContextEffectGallery.h"
#include "hud/ContextSceneryGallery.h"

Context* makeGalleryScreen(const WString& command) {
    if (command == u"fxgallery") return new ContextEffectGallery();
    const WString prefix = u"scenery ";
    if (command.size() == prefix.size() + 1 && command.compare(0, prefix.size(), prefix) == 0) {
        const char16_t digit = command.back();
        if (digit >= u'1' && digit <= u'5') return new ContextSceneryGallery(int32_t(digit - u'0'));
    }
    return nullptr;
}
