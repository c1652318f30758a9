#include "gui/GuiServices.h"

#include "audio/Sound.h"
#include "font/FontQuad.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

GuiServices& GuiServices::get() {
    static GuiServices services;
    return services;
}

FontQuad* guiFont(const WString& name) { return ResourceManager::findInstalled<FontQuad>(true, name); }

void playGuiSound(const WString& name) { ResourceManager::findInstalled<Sound>(true, name)->play(); }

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
