// The installed screen services.
#include "screens/ScreenServices.h"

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

} // namespace screen_services
