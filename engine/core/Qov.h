// The engine object: one instance, reached by all code through the global pointer `qov`.
// It creates and owns the services in a fixed order, reads the static and the user
// configuration, holds the engine-wide state, keeps the list of every live object, saves
// the user configuration and shuts everything down in numbered stages.
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "files/FileEngineState.h"
#include "object/EngineMode.h"
#include "object/ObjectList.h"
#include "object/RuntimeClass.h"
#include "render/device/FrameStats.h"
#include "time/QovTimer.h"

namespace plat {
class Window;
}
class Logger;
class MemoryIniFile;
class ErrorManager;
class QovInput;
class QovGraphics;
class QovAudio;
class QovNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class InputFocusManager;
class Language;
struct LanguageEngineState;
class QovBase;
class FrameRoot;
class QovRenderDevice;
class QovScreenEngine;

// The debug access code that [Qov] debugCode must equal to unlock the debug displays and
// commands (console, time keys, leak report, debug drawing). It guards nothing else and is
// no security measure: a developer switch, which a build may set to a value of its own.
#ifndef QOV_DEBUG_ACCESS_CODE
#define QOV_DEBUG_ACCESS_CODE 31862
#endif

WString getConfigFileName();       // "RaxVesperil.cfg"
WString getConfigFilePath();       // the user-data folder + getConfigFileName()
WString getStaticConfigFileName(); // "RaxVesperil.cfg.static"
WString getStaticConfigFilePath(); // the program's folder + getStaticConfigFileName()

// Tests keep their static configuration in a folder of their own (the program's folder is
// shared by every test). An empty folder, the default, means the program's folder.
void setStaticConfigFolderForTesting(const WString& folderWithSlash);

class Qov {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    enum : int32_t {
        MODE_FROZEN = EngineMode::MODE_FROZEN,
        MODE_PAUSED = EngineMode::MODE_PAUSED,
        MODE_OK = EngineMode::MODE_OK
    };
    static constexpr int kStatisticsRingSize = 512;

    // The handles come from the program entry's window layer and are opaque here. Every
    // failure inside is fatal in the service that fails.
    Qov(void* hAppInstance, void* hWindowHandle);
    // The shutdown: saves the user configuration, deletes the services in the stages
    // "1..." to "13...", reports leaked objects while debug access is unlocked.
    virtual ~Qov();

    Qov(const Qov&) = delete;
    Qov& operator=(const Qov&) = delete;

    // Writes the machine description (OS, memory, process tree) into the log and sets
    // operatingSystemName.
    void dumpSystemInfo();
    // Writes the user configuration file (atomically; a failure is logged as a warning).
    // A damaged file that could not be moved aside at start-up is left as it is.
    // Waits for the writes in the background first, so that it comes after them.
    void saveConfiguration();
    // The same on the background writer: the settings are gathered and the text made here,
    // the file written there; a failure is logged when the writer reports it.
    void saveConfigurationInBackground();

    // One frame of the idle loop: settles the engine mode from the window focus and the
    // device, then ticks (when the mode allows), renders and presents. `root` is the root of
    // the game's screens, or null.
    void frame(FrameRoot* root);
    // Steps the mode one level at a time to the requested one, telling the services and every
    // object of each step; ignored during shutdown.
    void changeQOVmode(int32_t requested);
    // The frame pacing timer's last frame time; with debug access unlocked F11 held makes it
    // five times longer and F10 held ten times shorter.
    double getFrameDelta() const;
    // "<user-data folder>RaxVesperil <UTC date and time> <game time>.tga" (".bmp" while Right
    // Shift is down): where the F9 key saves the picture.
    WString getScreenshotFilePath() const;

    // The program entry's window, or null (engines without a window: tests and tools).
    plat::Window* window() const { return static_cast<plat::Window*>(hWindowHandle); }

    void* hAppInstance;
    void* hWindowHandle;
    std::unique_ptr<Logger> pLogger;
    std::unique_ptr<MemoryIniFile> pConfig;
    std::unique_ptr<ErrorManager> pErrorManager;
    std::unique_ptr<QovInput> pQovInput;
    std::unique_ptr<QovGraphics> pQovGraphics;
    std::unique_ptr<QovAudio> pQovAudio;
    std::unique_ptr<QovNetwork> pQovNetwork;
    std::unique_ptr<FileManager> pFileManager;
    std::unique_ptr<ResourceManager> pResourceManager;
    std::unique_ptr<TimeKeeper> pTimeKeeper;
    std::unique_ptr<Console> pConsole;
    QovTimer timer;
    std::unique_ptr<FontGDI> pFontGDI;
    std::unique_ptr<InputFocusManager> pInputFocusManager;
    std::unique_ptr<Language> pLanguage;
    // What the language store reads of the engine (mask and key names), installed while the
    // engine lives.
    std::unique_ptr<LanguageEngineState> languageEngineState_;

    bool debugLocked = true;
    int32_t debugLevel = 0; // bits of the debug displays; 0 while debug access is locked
    int32_t debugAccessCode = QOV_DEBUG_ACCESS_CODE;
    WString operatingSystemName = u"<unknown>";
    int32_t defaultLanguage = 0;
    bool bTickWhilePaused = false;
    double maxFrameDelta = 0.5;
    double fps = 0.0;
    bool bShuttingDown = false;
    int32_t singleLanguage = 0;
    WString languageMask;
    int32_t ditherDepth = 0;
    int32_t hq2x = 0;
    bool bDeferLoading = true;
    bool bWindowFocus = true;
    bool bResetPresentation = false;
    int32_t frameCounter = 0;
    int32_t buildVariant = 1;

    FrameStats frameStats; // what the drawing classes counted this frame

    int32_t workTimeRing[kStatisticsRingSize];
    int32_t textureMemoryRing[kStatisticsRingSize];
    int32_t imageMemoryRing[kStatisticsRingSize];
    int32_t soundMemoryRing[kStatisticsRingSize];
    int32_t streamMemoryRing[kStatisticsRingSize];

    ObjectList objectList;
    double lastFrameEnd = 0.0;
    double totalWorkTime = 0.0;
    double potentialFrameRate = 0.0; // 1 / the last ticked frame's work time

    // Game-time stamps of the last ticked frame's steps, kept from frame to frame.
    double tickStart = 0.0;
    double workStart = 0.0;
    double tickEnd = 0.0;
    double consoleEnd = 0.0;
    double renderEnd = 0.0;
    double presentStart = 0.0;
    double hudTime = 0.0;
    double presentEnd = 0.0;
    double waitEnd = 0.0;
    QovBase* pCurrentContext = nullptr;
    int32_t qovMode = MODE_OK;

    // What the file manager, the resource registry and the image code read of the engine:
    // hq2x, deferred loading, the debug lock and the log.
    FileEngineState fileEngineState;

private:
    // The parts of frame(): the engine mode settled from the focus and the device (false: the
    // frame ends there), the ticked frame's input, sound and tick, and what a ticked frame
    // does after the screens drew (statistics, pictures, console, debug displays).
    bool settleModeForFrame();
    void tickFrame(FrameRoot* root);
    void finishTickedRender(FrameRoot* root);
    // The debug lines and graphs chosen by debugLevel, in the console's view; `counts` are the
    // frame's draw counters as they stood before the console drew.
    void drawDebugOverlays(const FrameStats& counts);
    void drawDebugGraphs(float top, float right, float bottom);
    void readStaticConfiguration();
    void readUserConfiguration();
    // Puts the services' settings into the configuration; false when it must not be saved
    // (a damaged file that could not be moved aside).
    bool gatherConfiguration();
    void reportLeaks();
    // Deletes the services in the shutdown's order and withdraws what the engine published;
    // with `logStages` the numbered stage lines, the leak report and the closing line.
    void releaseServices(bool logStages);
    // Lets abandoned HTTP workers end (bounded), so that none is left inside the HTTP library
    // while the program ends.
    void waitForHttpWorkers();

    ObjectList* previousObjectList_ = nullptr;
    // The user configuration on disk was damaged and could not be moved aside: it is never
    // saved over.
    bool bKeepDamagedConfiguration_ = false;
    // What the drawing classes read of the engine, installed while the engine lives.
    std::unique_ptr<QovRenderDevice> renderDevice_;
    // What the screens read of the engine, installed while the engine lives.
    std::unique_ptr<QovScreenEngine> screenEngine_;
};

// The one engine, null while none exists. Set before the first service is created.
extern Qov* qov;
