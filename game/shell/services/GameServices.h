// The one seam between the game object and the code below it: what the screens, the GUI
// items, the loading screen and the gameplay need of the game (its settings and the current
// profile, the shared fonts, the screen stack, saving the user data, applying the settings,
// the message box's parts, the loaded resources). The game object installs its own services
// while it lives; tests install theirs. With none installed every call answers as a program
// without a game object would: null, nothing done, a pushed screen deleted.
//
// Everything here runs on the main thread. The base class is the "nothing installed"
// answer, so an implementation overrides only what its game provides.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"

class Context;
class FontQuad;
class GameConfigurationRecord;
class IrisWipe;
class ProfileData;
class QovBase;

// The game's five shared bitmap fonts, in the order the loading screen builds them.
enum GameFont : int { FONT_TINY, FONT_SMALL, FONT_SMALL_OUTLINE, FONT_MEDIUM, FONT_LARGE, FONT_COUNT };

class GameServices {
public:
    virtual ~GameServices() = default;

    // --- The player's data.
    // The settings record; null: none (callers use the defaults or leave out what needs it).
    virtual GameConfigurationRecord* configuration() { return nullptr; }
    // The running player's profile; null: none.
    virtual ProfileData* currentProfile() { return nullptr; }
    // Writes the profiles, the settings and the engine's configuration, each atomically.
    virtual void saveUserData() {}
    // Applies the settings to the running program; a width or height below 0 keeps the screen
    // size.
    virtual void applyConfiguration(int32_t width, int32_t height) { (void)width, (void)height; }

    // --- Fonts.
    // A shared font by slot; null while it is not loaded (or `slot` is out of range).
    virtual FontQuad* font(GameFont slot) {
        (void)slot;
        return nullptr;
    }
    // Keeps a font the loading screen built in its slot.
    virtual void setFont(GameFont slot, FontQuad* font) { (void)slot, (void)font; }

    // --- The screen stack.
    // Pushes a built screen, which the stack then owns; with no stack the screen is deleted.
    virtual void pushScreen(Context* screen);
    // The screen on top of the stack, or null.
    virtual Context* topScreen() { return nullptr; }
    // Sets the closing flag of the screen on top (popped on its next tick).
    virtual void closeTopScreen() {}
    // The screen stack's wipe, which story scenes close and open; null: none.
    virtual IrisWipe* screenWipe() { return nullptr; }
    // Ends the program at the end of the frame; `exitUrl` (empty: none) is opened once the
    // engine has shut down.
    virtual void quitProgram(const WString& exitUrl) { (void)exitUrl; }

    // --- The message box's parts. Without a panel the box draws a plain one; without buttons
    // it is answered through its choose call and Escape only.
    virtual QovBase* makeMessageBoxPanel(V3 position, float width, float height) {
        (void)position, (void)width, (void)height;
        return nullptr;
    }
    virtual QovBase* makeMessageBoxButton(const WString& caption, V3 position, float width) {
        (void)caption, (void)position, (void)width;
        return nullptr;
    }
    // Reads and clears a button's clicked flag (a button this seam made).
    virtual bool takeClicked(QovBase* button) {
        (void)button;
        return false;
    }

    // --- The loading screen.
    // The plain object whose children are every resource the loading screen registers; null
    // while no game object exists (the loading screen cannot run then).
    virtual QovBase* resourceRoot() { return nullptr; }
    // The main archive's path: the program folder + "RaxVesperil.dat".
    virtual WString dataFilePath() { return WString(); }
    // Copies the device's full-screen setting into the settings record and applies them.
    virtual void applyDeviceConfiguration() {}
    // The language that matches the system's, or 0.
    virtual int32_t autodetectLanguage() { return 0; }
    // Pushes the language selection screen, which stores the choice in the engine's
    // defaultLanguage and closes.
    virtual void pushLanguageSelection() {}
    // Builds the themes and the start-up screens (called by the last loading step).
    virtual void initPostLoader() {}

    // --- Helpers that need no game object.
    // The current language's text of an id; empty while no language is selected.
    static WString text(int32_t id);
    // A shared font by its resource name ("fontTiny", "fontSmall" ...); fatal when it is not
    // registered or not a font. Called when the object that draws with it is built.
    static FontQuad* findFont(const WString& name);
    // Plays a registered sound by name, once; fatal when it is not registered or not a sound.
    static void playSound(const WString& name);

    // The installed services (null: none); the caller keeps them alive while installed.
    static void install(GameServices* services);
    static GameServices* installed();
};

// The installed services, or the answers of a program without a game object.
GameServices& gameServices();
