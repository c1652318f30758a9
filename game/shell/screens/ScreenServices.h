// What the screens read of the game object: its configuration record and its shared fonts.
// The game object installs them while it lives; tests install their own. Everything reads
// null while nothing is installed, and the screens then leave out what needs it.
#pragma once

#include <cstdint>

#include "base/WString.h"

class FontQuad;
class GameConfigurationRecord;

struct ScreenServices {
    GameConfigurationRecord* configuration = nullptr;
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
};

namespace screen_services {

// The installed services (null: none); the caller keeps them alive while installed.
void install(const ScreenServices* services);
const ScreenServices* installed();

GameConfigurationRecord* configuration();
FontQuad* fontSmall();
FontQuad* fontMedium();
FontQuad* fontLarge();
// The current language's text of an id; empty while no language is selected.
WString text(int32_t id);

} // namespace screen_services
