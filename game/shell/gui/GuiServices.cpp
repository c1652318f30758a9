#include "gui/GuiServices.h"

#include "audio/Sound.h"
#include "font/FontQuad.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

GuiServices& GuiServices::get() {
    static GuiServices services;
    return services;
}

FontQuad* guiFont(const WString& name) { return static_cast<FontQuad*>(ResourceManager::findInstalled(true, name)); }

void playGuiSound(const WString& name) {
    // A name registered for something other than a sound is a data fault, not worth ending
    // the program over a click.
    if (auto* sound = dynamic_cast<Sound*>(ResourceManager::findInstalled(true, name))) sound->play();
}

void pushGuiScreen(Context* screen) {
    if (GuiServices::get().pushScreen)
        GuiServices::get().pushScreen(screen);
    else
        delete screen;
}

void closeTopGuiScreen() {
    if (GuiServices::get().closeTopScreen) GuiServices::get().closeTopScreen();
}

void applyGuiConfiguration() {
    if (GuiServices::get().applyConfiguration) GuiServices::get().applyConfiguration(-1, -1);
}
