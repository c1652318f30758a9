// The game's one global object, made right after the engine: the configuration record and
// the player profiles, the stack of screens, the shared fonts and GUI themes, the root of
// every loaded resource, the exit page, the last high-score row and the arc-sine table. It
// starts the game in two phases around the loading screen: initPreLoader prepares what the
// loading screen needs and pushes it; the loading screen's last step calls initPostLoader,
// which builds the themes and the start-up screens.
#pragma once

#include <cstdint>

#include "app/GameHost.h"
#include "base/WString.h"
#include "persistence/GameConfiguration.h"
#include "persistence/ProfileManager.h"
#include "persistence/UserDataPaths.h"
#include "screens/ScreenServices.h"

class Context;
class ContextManager;
class ContextMenuBackground;
class ContextSnow;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class QovBase;
class RuntimeClassManager;

class Global : public GameHost {
public:
    Global();
    // The shared screens and themes, the screen manager (which deletes only the screens still
    // stacked that ask for it), the resources (their names forgotten first); then the profiles
    // and the configuration record save themselves once more as they go.
    ~Global() override;

    // Numbers the run-time classes, mounts the main archive, registers the loading screen's
    // and the pointer's textures, creates the screen manager and pushes the loading screen.
    void initPreLoader() override;
    // The loading screen's last step: themes, shared screens, the main menu and above it the
    // title, the splash and the logo screens.
    void initPostLoader();
    // Makes the main menu and pushes it.
    virtual void createMainMenu() = 0;
    // Logs "Saving.", then writes the profiles, the configuration record and the engine's
    // user configuration, in this order.
    void saveUserData();
    // Frame rate, sample rate, volumes, video mode, detail and controller dead zone from the
    // configuration record; a width or height below 0 keeps the current one.
    void applyConfiguration(int32_t width, int32_t height);

    // GameHost.
    FrameRoot* getContextManager() override;
    bool isQuitRequested() const override;
    WString getExitUrl() const override { return exitURL; }

    static WString getDataFileName(); // "RaxVesperil.dat"
    static WString getDataFilePath(); // beside the program

    // The loading screen's maker. The loading screen registers it; while none is registered
    // (a build without it and its data) initPreLoader builds the themes and the shared
    // screens and pushes the main menu at once, without the splash, title and logo screens.
    static Context* (*loaderFactory)(Global& global);
    // Tests number the classes of their own manager; null: the program's.
    RuntimeClassManager* classManager = nullptr;

    GameConfiguration config;
    ProfileManager profiles;
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    ContextManager* contextManager = nullptr;
    ContextMenuBackground* backgroundContext = nullptr;
    ContextSnow* snowContext = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    QovBase* resourceRoot = nullptr;
    WString exitURL;
    int32_t lastHighscoreIndex = -1;
    float asinTable[256];

private:
    // A texture from the data, kept under the resource root and registered under `name`;
    // nothing when the file is not there (a build that has no data yet).
    void addTextureIfPresent(uint32_t flags, const WString& file, const WString& name);
    // Themes, the shared backdrop and snow, and the main menu pushed.
    void buildSharedScreens();
    // Publishes the configuration and the fonts to the screens.
    void publishScreenServices();

    ScreenServices screenServices_;
};

// The game object while one exists.
extern Global* theGlobal;

WString getCrashRecordingName(); // "crash.RaxVesperil.net"
WString getCrashRecordingPath(); // in the user-data folder
