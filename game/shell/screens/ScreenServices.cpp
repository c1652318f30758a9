// The installed screen services.
#include "screens/ScreenServices.h"

#include "core/Qov.h"
#include "language/Language.h"

namespace {
const ScreenServices* current = nullptr;
}

namespace screen_services {

void install(const ScreenServices* services) { current = services; }
const ScreenServices* installed() { return current; }
GameConfigurationRecord* configuration() { return current ? current->configuration : nullptr; }
FontQuad* fontSmall() { return current ? current->fontSmall : nullptr; }
FontQuad* fontMedium() { return current ? current->fontMedium : nullptr; }
FontQuad* fontLarge() { return current ? current->fontLarge : nullptr; }

WString text(int32_t id) {
    const Language* language = qov ? qov->pLanguage.get() : nullptr;
    if (!language || language->currentLanguage < 0 || !Language::isValidTextId(id)) return WString();
    return language->get(id);
}

} // namespace screen_services
