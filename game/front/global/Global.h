// The game's one global object, made right after the engine: the configuration record and
// the player profiles, the stack of screens, the shared fonts and GUI themes, the root of
// every loaded resource, the exit page and the last high-score row. It starts the game in
// two phases around the loading screen: initPreLoader prepares what the loading screen needs
// and pushes it; the loading screen's last step calls initPostLoader, which builds the themes
// and the start-up screens.
#pragma once

#include <cstdint>

#include "app/GameHost.h"
#include "base/WString.h"
#include "persistence/GameConfiguration.h"
#include "persistence/ProfileManager.h"
#include "persistence/UserDataPaths.h"
#include "services/GameServices.h"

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
    // and the pointer's textures, creates the screen manager and pushes the loading screen
    // (which this object serves through its services while it lives).
    void initPreLoader() override;
    // The loading screen's last step: themes, shared screens, the main menu and above it the
    // title, the splash and the logo screens.
    void initPostLoader();
    // Makes the main menu and pushes it.
    virtual void createMainMenu() = 0;
    // The language selection screen, which the loading screen pushes when the player is to be
    // asked for the language.
    virtual Context* createLanguageSelection() = 0;
    // The language of the system's locale among the offered languages, 0 (English) when none
    // matches.
    virtual int32_t autodetectLanguage() = 0;
    // Logs "Saving.", then writes the profiles, the configuration record and the engine's
    // user configuration, in this order.
    void saveUserData();
    // Frame rate, sample rate, volumes, video mode, detail and controller dead zone from the
    // configuration record; a width or height below 0 keeps the current one.
    void applyConfiguration(int32_t width, int32_t height);
    // Writes the master server's key ([ContextNetManager] masterServer) into the user
    // configuration, empty, when it is not there, for a player to find; the match-making
    // screen reads it when an internet game starts (ContextNetManager::masterServerAddress).
    // Run at start-up.
    void offerMasterServerSetting();
    static constexpr const char16_t* kMasterServerSection = u"ContextNetManager";
    static constexpr const char16_t* kMasterServerKey = u"masterServer";
    static constexpr int32_t kMasterServerDefaultPort = 23017;

    // GameHost.
    FrameRoot* getContextManager() override;
    bool isQuitRequested() const override;
    // Every screen on the stack is asked (each may ask the user first).
    bool mayCloseWindow() override;
    // Every screen on the stack keeps what it must.
    void keepUnsavedWorkAtShutdown() override;
    WString getExitUrl() const override { return exitURL; }

    static WString getDataFileName(); // "RaxVesperil.dat"
    static WString getDataFilePath(); // beside the program

    // Tests put their own loading screen here; null: the game's loading screen.
    static Context* (*loaderFactory)(Global& global);
    // Tests number the classes of their own manager; null: the program's.
    RuntimeClassManager* classManager = nullptr;
    // The main archive the start-up mounts and the loading screen derives its other archives
    // from; tests point it at their own data.
    WString dataFile = getDataFilePath();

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

private:
    // What the code below the game object asks of it; installed while this object lives.
    class ServicesLink : public GameServices {
    public:
        explicit ServicesLink(Global& global) : global_(global) {}
        GameConfigurationRecord* configuration() override { return &global_.config; }
        ProfileData* currentProfile() override { return &global_.profiles.getCurrentProfile(); }
        void saveUserData() override { global_.saveUserData(); }
        void applyConfiguration(int32_t width, int32_t height) override { global_.applyConfiguration(width, height); }
        FontQuad* font(GameFont slot) override;
        void setFont(GameFont slot, FontQuad* font) override;
        void pushScreen(Context* screen) override;
        Context* topScreen() override;
        void closeTopScreen() override;
        void quitProgram(const WString& exitUrl) override;
        QovBase* makeMessageBoxPanel(V3 position, float width, float height) override;
        QovBase* makeMessageBoxButton(const WString& caption, V3 position, float width) override;
        bool takeClicked(QovBase* button) override;
        QovBase* resourceRoot() override { return global_.resourceRoot; }
        WString dataFilePath() override { return global_.dataFile; }
        void applyDeviceConfiguration() override;
        int32_t autodetectLanguage() override { return global_.autodetectLanguage(); }
        void pushLanguageSelection() override;
        void initPostLoader() override { global_.initPostLoader(); }

    private:
        FontQuad** slot(GameFont which);

        Global& global_;
    };

    ServicesLink services_{*this};
};

// The game object while one exists.
extern Global* theGlobal;

WString getCrashRecordingName(); // "crash.RaxVesperil.net"
WString getCrashRecordingPath(); // in the user-data folder
