// The engine object's construction, configuration and numbered shutdown.
#include "core/Qov.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "audio/QovAudio.h"
#include "base/Log.h"
#include "base/SharedRandom.h"
#include "base/Text.h"
#include "config/ConfigKeys.h"
#include "config/MemoryIniFile.h"
#include "core/Console.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/QovProcessEntry.h"
#include "core/QovRenderDevice.h"
#include "core/QovScreenEngine.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "files/MemoryBlock.h"
#include "font/FontGDI.h"
#include "graphics/QovGraphics.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "io/BackgroundWriter.h"
#include "io/SetAsideFiles.h"
#include "io/UserFile.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "net/Client.h"
#include "net/HttpFormUpload.h"
#include "net/NetPlayback.h"
#include "net/NetRole.h"
#include "net/NetTexts.h"
#include "net/QovNetwork.h"
#include "plat/Clock.h"
#include "plat/FileSystem.h"
#include "plat/KeyCodes.h"
#include "plat/SystemReport.h"
#include "plat/WayOut.h"
#include "resource/ResourceManager.h"
#include "time/TimeKeeper.h"
#include "util/SystemPaths.h"
#include "util/Version.h"

QOV_RUNTIME_CLASS_ROOT(Qov, nullptr)

Qov* qov = nullptr;

namespace {
WString staticConfigFolderOverride;
// Languages are numbered 0 to 7.
constexpr int32_t kLastLanguage = 7;
// A configuration this program writes is a few KiB; anything near this size is not one.
constexpr uint32_t kMaxUserConfigurationBytes = 1u << 20;
} // namespace

void logMessage(const std::string& function, const WString& message) {
    if (qov && qov->pLogger) qov->pLogger->print(u"%s(): %s", utf8ToWString(function), message);
}

void logRawLine(const WString& line) {
    if (qov && qov->pLogger) qov->pLogger->print(u"%s", line);
}

WString getConfigFileName() { return WString(PRODUCT_TAG) + u".cfg"; }
WString getConfigFilePath() { return getAppDataFolder() + getConfigFileName(); }
WString getStaticConfigFileName() { return WString(PRODUCT_TAG) + u".cfg.static"; }
WString getStaticConfigFilePath() {
    const WString folder = staticConfigFolderOverride.empty() ? getProgramFolder() : staticConfigFolderOverride;
    return folder + getStaticConfigFileName();
}

void setStaticConfigFolderForTesting(const WString& folderWithSlash) { staticConfigFolderOverride = folderWithSlash; }

Qov::Qov(void* hAppInstance, void* hWindowHandle) : hAppInstance(hAppInstance), hWindowHandle(hWindowHandle) {
    previousObjectList_ = ObjectList::current();
    ObjectList::setCurrent(&objectList);
    qov = this;
    renderDevice_ = std::make_unique<QovRenderDevice>(*this);
    RenderDevice::install(renderDevice_.get());
    screenEngine_ = std::make_unique<QovScreenEngine>(*this);
    ScreenEngine::install(screenEngine_.get());
    std::memset(workTimeRing, 0, sizeof workTimeRing);
    std::memset(textureMemoryRing, 0, sizeof textureMemoryRing);
    std::memset(imageMemoryRing, 0, sizeof imageMemoryRing);
    std::memset(soundMemoryRing, 0, sizeof soundMemoryRing);
    std::memset(streamMemoryRing, 0, sizeof streamMemoryRing);
    seedSharedRandom(plat::clock().milliseconds() / 1000);
    fileEngineState.log = &logMessage;
    fileEngineState.bDeferLoading = bDeferLoading;
    // The damaged files the user is told of are this run's.
    SetAsideFiles::forgetAll();

    // A fatal error that returns (a test's handler throws) leaves no half-built engine
    // published behind; the real handler never returns.
    try {
        pLogger = std::make_unique<Logger>();
        pLogger->print(u"%s", WString(u"Qov engine"));
        pLogger->print(u"Build %s, compiled %s %s", getVersionString(), utf8ToWString(__TIME__),
                       utf8ToWString(__DATE__));
        dumpSystemInfo();
        pErrorManager = std::make_unique<ErrorManager>();
        pTimeKeeper = std::make_unique<TimeKeeper>();
        pTimeKeeper->tickWhilePaused = &bTickWhilePaused;
        TimeKeeper::install(pTimeKeeper.get());
        pFileManager = std::make_unique<FileManager>(fileEngineState);
        FileManager::install(pFileManager.get());
        readStaticConfiguration();
        pLogger->print(u"HQ2X: %d", hq2x);
        readUserConfiguration();
        pResourceManager = std::make_unique<ResourceManager>(&logMessage);
        pInputFocusManager = std::make_unique<InputFocusManager>();
        QovEvent::setEventManager(pInputFocusManager.get());
        pQovInput =
            std::make_unique<QovInput>(InputEngineState{window(), pConfig.get(), &frameCounter, &debugLocked, &timer});
        pQovGraphics = std::make_unique<QovGraphics>(
            GraphicsEngineState{window(), pConfig.get(), &debugLocked, &bResetPresentation});
        pQovInput->centerMouse();
        pQovAudio = std::make_unique<QovAudio>(*pConfig, hWindowHandle);
        pFontGDI = std::make_unique<FontGDI>(12, 1.0f, 1.0f, 1.0f, u"Arial");
        pConsole = std::make_unique<Console>();
        pQovNetwork = std::make_unique<QovNetwork>(*pConfig, pTimeKeeper.get());
        pQovNetwork->consoleSink = [](const WString& line) { qov->pConsole->print(u"%s", line); };
        languageEngineState_ = std::make_unique<LanguageEngineState>(
            LanguageEngineState{.languageMask = &languageMask, .keyNames = pQovInput->keyNames});
        Language::installEngineState(languageEngineState_.get());
        Client::setEmergencyKeySource([] { return qov->pQovInput->isKeyHitBy(plat::DIK_X, 4); });
        NetPlayback::setFastForwardKeySource([] { return qov->pQovInput->isKeyDown(plat::DIK_F11); });
        // Network roles tick with the engine's frame step and report its drawing counters.
        NetRole::setFrameStepSource([](double) { return qov->getFrameDelta(); });
        NetRole::setDrawCounterSource([](int32_t(&c)[NetRole::kDrawCounters]) {
            const int32_t values[NetRole::kDrawCounters] = {
                qov->frameStats.renderablesDrawn, qov->frameStats.renderCalls,   qov->frameStats.verticesDrawn,
                qov->frameStats.vbufferWrites,    qov->frameStats.visualUpdates, qov->frameStats.xformUpdates,
                qov->frameStats.collisionTests};
            std::copy(std::begin(values), std::end(values), std::begin(c));
        });
        pLanguage = std::make_unique<Language>();
        // Network texts are the current language's; before a language is chosen, English's.
        setNetTextSource([](int32_t id) {
            const Language& language = *qov->pLanguage;
            return language.currentLanguage >= 0 ? language.getChecked(id) : language.getInLanguageChecked(id, 0);
        });
        timer.setPeriod(0.001);
        QOV_LOG(u"Started.");
    } catch (...) {
        releaseServices(false);
        throw;
    }
}

void Qov::readStaticConfiguration() {
    const ForceDiskScope diskOnly(*pFileManager, true);
    const WString path = getStaticConfigFilePath();
    pFileManager->verifyFile(path);
    MemoryIniFile staticConfig(path);
    // Below 0: every language; 0 or more: that one language, of the eight there are.
    singleLanguage = staticConfigInt(staticConfig, u"Language", u"singleLanguage", kAnyInt32Min, kLastLanguage);
    staticConfig.getBool(u"Edition", u"bHoliday");
    // 15 and 12 choose a dither; any other value none.
    ditherDepth = staticConfigInt(staticConfig, u"Graphics", u"ditherDepth", kAnyInt32Min, kAnyInt32Max);
    // The art scale: 1, or 2 for the double-size art.
    hq2x = staticConfigInt(staticConfig, u"Graphics", u"hq2x", 1, 2);
    languageMask = staticConfig.getString(u"Language", u"languageMask");
    fileEngineState.hq2x = hq2x;
}

void Qov::readUserConfiguration() {
    // A save still being written would lose its temporary file below, or be read half-way.
    BackgroundWriter::shared().finish();
    const int removed = plat::removeStaleTemporaryFiles(wstringToFileName(getAppDataFolder()));
    if (removed > 0) QOV_LOG(u"Removed %d temporary file(s) of an interrupted save.", removed);

    const WString path = getConfigFilePath();
    pConfig = std::make_unique<MemoryIniFile>(MemoryBlock());
    pConfig->filename = path;
    std::string bytes;
    WString problem;
    const UserFileRead read = readUserFile(path, kMaxUserConfigurationBytes, bytes, problem);
    const bool usable =
        read == UserFileRead::Missing ||
        (read == UserFileRead::Read && pConfig->parseChecked(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                             static_cast<uint32_t>(bytes.size()), problem));
    if (!usable) {
        // The user's settings are kept for them to repair or delete; the defaults that the
        // services add below are what the next save writes.
        if (const WString kept = moveAsideAsCorrupt(path, TXT_SETASIDECONFIGURATION); !kept.empty()) {
            QOV_LOG(u"WARNING: The configuration '%s' cannot be used (%s); it was moved to '%s' and the defaults "
                    u"are used.",
                    path, problem, kept);
        } else {
            bKeepDamagedConfiguration_ = true;
            QOV_LOG(u"WARNING: The configuration '%s' cannot be used (%s) nor moved aside; the defaults are used "
                    u"and it will not be saved over.",
                    path, problem);
        }
    }
    setUserConfiguration(pConfig.get());

    MemoryIniFile& config = *pConfig;
    configString(config, u"Qov", u"warning", u"Do NOT modify this file unless you are explicitly instructed to do so!");
    debugLevel = configInt(config, u"Qov", u"debugLevel", 0, 0, kAnyInt32Max); // a set of display bits
    const int32_t debugCode = configInt(config, u"Qov", u"debugCode", 1, kAnyInt32Min, kAnyInt32Max);
    debugLocked = debugCode != debugAccessCode;
    if (debugLocked) debugLevel = 0;
    fileEngineState.bDebugUnlocked = !debugLocked;
    // -2: detect the system's language; other negative values: ask; 0 and up: that language.
    // Every whole number is taken as it stands: the language step turns an index it does not
    // know into English and keeps the saved value.
    defaultLanguage = configInt(config, u"Qov", u"defaultLanguage", -2, kAnyInt32Min, kAnyInt32Max);
    bTickWhilePaused = configBool(config, u"Qov", u"bTickWhilePaused", false);
}

Qov::~Qov() {
    QOV_LOG(u"Initiating shutdown...");
    bShuttingDown = true;
    if (frameCounter > 0) {
        const float average = static_cast<float>(totalWorkTime) * 1000.0f / static_cast<float>(frameCounter);
        QOV_LOG(u"Rendered %d frames, avg=%.1lfms.", frameCounter, average);
    }
    saveConfiguration();

    releaseServices(true);
}

void Qov::waitForHttpWorkers() {
    // Their owners are gone with the game, which abandons their requests: they stop within about
    // a second. The bound covers a request nobody abandoned, which ends with its own time-outs.
    const int32_t running = HttpFormUpload::getRunningWorkerCount();
    if (running == 0) return;
    // Logged as part of the shutdown, beside its numbered stages.
    logMessage("Qov::~Qov", formatString(u"Waiting for %d HTTP request(s) to end...", running));
    // On the program's way out, no longer than its waits may take.
    const HttpLimits limits;
    int64_t limit = limits.connectTimeoutMs + limits.totalTimeoutMs;
    if (plat::onTheWayOut()) limit = std::max<int64_t>(0, std::min(limit, plat::wayOutWaitsEnd() - plat::monotonicMilliseconds()));
    if (!HttpFormUpload::waitForWorkers(static_cast<int32_t>(limit)))
        logMessage("Qov::~Qov", formatString(u"%d HTTP request(s) still running; going on.",
                                             HttpFormUpload::getRunningWorkerCount()));
}

void Qov::releaseServices(bool logStages) {
    // The numbered stages of the shutdown; a construction that failed part-way releases what
    // it made in the same order, without the lines.
    const auto stage = [logStages](const char16_t* line) {
        if (logStages) logMessage("Qov::~Qov", line);
    };
    stage(u"1...");
    NetRole::setFrameStepSource(nullptr);
    NetRole::setDrawCounterSource(nullptr);
    Client::setEmergencyKeySource(nullptr);
    NetPlayback::setFastForwardKeySource(nullptr);
    setNetTextSource(nullptr);
    pLanguage.reset();
    Language::installEngineState(nullptr);
    languageEngineState_.reset();
    stage(u"2...");
    waitForHttpWorkers();
    pQovNetwork.reset();
    stage(u"3...");
    pConsole.reset();
    stage(u"4...");
    pFontGDI.reset();
    stage(u"5...");
    pQovAudio.reset();
    stage(u"6...");
    pQovGraphics.reset();
    stage(u"7...");
    pQovInput.reset();
    stage(u"8...");
    QovEvent::setEventManager(nullptr);
    pInputFocusManager.reset();
    stage(u"9...");
    pResourceManager.reset();
    stage(u"10...");
    if (userConfiguration() == pConfig.get()) setUserConfiguration(nullptr);
    pConfig.reset();
    stage(u"11...");
    if (FileManager::installed() == pFileManager.get()) FileManager::install(nullptr);
    pFileManager.reset();
    stage(u"12...");
    if (TimeKeeper::installed() == pTimeKeeper.get()) TimeKeeper::install(nullptr);
    pTimeKeeper.reset();
    stage(u"13...");
    pErrorManager.reset();
    stage(u"14...");
    if (logStages) {
        if (!debugLocked) reportLeaks();
        stage(u"Done. Clean exit.");
    }
    pLogger.reset();
    if (RenderDevice::installed() == renderDevice_.get()) RenderDevice::install(nullptr);
    if (ScreenEngine::installed() == screenEngine_.get()) ScreenEngine::install(nullptr);
    if (qov == this) qov = nullptr;
    if (ObjectList::current() == &objectList) ObjectList::setCurrent(previousObjectList_);
}

// Part of the shutdown, so its lines stand under the destructor's name.
void Qov::reportLeaks() {
    const std::string function = "Qov::~Qov";
    std::vector<QovBase*> objects;
    objectList.forEach([&objects](QovBase* object) { objects.push_back(object); });
    logMessage(function, formatString(u"Objects still allocated (memory leaks?): %d", objects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        const QovBase* object = objects[i];
        WString parentText = u"--";
        if (object->parent) {
            const auto found = std::find_if(objects.begin(), objects.end(), [object](const QovBase* candidate) {
                return static_cast<const BasicLink*>(candidate) == object->parent;
            });
            parentText = found == objects.end() ? WString(u"parent=***FREED***")
                                                : formatString(u"parent=[%d]", found - objects.begin());
        }
        logMessage(function, formatString(u"%8d. %s\t\t\t(uid=%d %s)", i, object->getRuntimeClass()->getName(),
                                          object->objectUID, parentText));
    }
}

void Qov::saveConfiguration() {
    BackgroundWriter::shared().finish();
    if (!gatherConfiguration()) return;
    if (!pConfig->save())
        QOV_LOG(u"WARNING: Could not save the configuration to '%s'. The previous file is unchanged.",
                pConfig->filename);
}

void Qov::saveConfigurationInBackground() {
    if (!gatherConfiguration()) return;
    const std::string function = QOV_FUNCTION_NAME;
    const WString path = pConfig->filename;
    const std::string text = pConfig->serialize();
    BackgroundWriter& writer = BackgroundWriter::shared();
    writer.queue(
        writer.copyOf(text.data(), text.size()),
        [target = wstringToFileName(path)](BackgroundWriter::Bytes& bytes) {
            const bool written = plat::writeFileAtomically(target, bytes.data(), bytes.size());
            return BackgroundWriter::Outcome{written, written ? 0 : errno};
        },
        [function, path](const BackgroundWriter::Outcome& outcome) {
            if (!outcome.written)
                logMessage(function, formatString(u"WARNING: Could not save the configuration to '%s'. The previous "
                                                  u"file is unchanged.",
                                                  path));
        },
        wstringToUtf8(path));
}

bool Qov::gatherConfiguration() {
    if (pQovGraphics) pQovGraphics->saveConfiguration();
    if (pQovAudio) pConfig->setInt(u"QovAudio", u"frequency", pQovAudio->frequency);
    pConfig->setInt(u"Qov", u"defaultLanguage", defaultLanguage);
    return !bKeepDamagedConfiguration_;
}

namespace {

struct WindowsVersionName {
    uint32_t major;
    uint32_t minor;
    uint32_t platformId; // 0: any
    const char16_t* name;
};

constexpr WindowsVersionName kWindowsVersionNames[] = {
    {4, 0, 1, u"Windows95"},    {4, 10, 0, u"Windows98"},  {4, 90, 0, u"WindowsMe"}, {3, 51, 0, u"WindowsNT351"},
    {4, 0, 2, u"WindowsNT40"},  {5, 0, 0, u"Windows2000"}, {5, 1, 0, u"WindowsXP"},  {5, 2, 0, u"Windows2003"},
    {6, 0, 0, u"WindowsVista"}, {6, 1, 0, u"Windows7"},    {6, 2, 0, u"Windows8"},
};

} // namespace

void Qov::dumpSystemInfo() {
    const plat::OsVersion os = plat::osVersion();
    // The table names Windows versions; another system's numbers (a Linux kernel 6.1 is no
    // Windows 7) name nothing there, and the system's own name is reported instead.
    const bool windows = os.platformId == 1 || os.platformId == 2;
    if (windows) {
        for (const WindowsVersionName& row : kWindowsVersionNames) {
            if (row.major == os.major && row.minor == os.minor &&
                (row.platformId == 0 || row.platformId == os.platformId)) {
                operatingSystemName = row.name;
                break;
            }
        }
    } else if (!os.name.empty()) {
        operatingSystemName = utf8ToWString(os.name);
    }
    timer.bSleepOnly = operatingSystemName == u"Windows95";
    QOV_LOG(u"Operating system version : %s", operatingSystemName);
    // A kernel's version reads in decimal (6.18.44, not 6.12.2c); Windows numbers in hex.
    QOV_LOG(windows ? u"dwMajorVersion: %08x" : u"dwMajorVersion: %08u", os.major);
    QOV_LOG(windows ? u"dwMinorVersion: %08x" : u"dwMinorVersion: %08u", os.minor);
    QOV_LOG(windows ? u"dwBuildNumber: %08x" : u"dwBuildNumber: %08u", os.build);
    if (os.platformId == 1) QOV_LOG(u"Platform ID: Windows 9x-based");
    if (os.platformId == 2) QOV_LOG(u"Platform ID: Windows NT-based");
    QOV_LOG(u"szCSDVersion: %s", utf8ToWString(os.servicePack));

    // 64-bit figures: an address space of 128 TiB does not fit 32 bits even in KiB.
    QOV_LOG(u"Memory information:");
    const plat::MemoryStatus memory = plat::memoryStatus();
    QOV_LOG(u"dwMemoryLoad: %d", memory.loadPercent);
    QOV_LOG(u"dwTotalPhys: %lluK", memory.totalPhysical >> 10);
    QOV_LOG(u"dwAvailPhys: %lluK", memory.availablePhysical >> 10);
    QOV_LOG(u"dwTotalPageFile: %lluK", memory.totalPageFile >> 10);
    QOV_LOG(u"dwAvailPageFile: %lluK", memory.availablePageFile >> 10);
    QOV_LOG(u"dwTotalVirtual: %lluK", memory.totalVirtual >> 10);
    QOV_LOG(u"dwAvailVirtual: %lluK", memory.availableVirtual >> 10);

    std::vector<plat::ProcessRow> rows;
    if (!plat::listProcesses(rows)) return;
    QOV_LOG(u"Process tree:");
    QovProcessEntry root;
    for (const plat::ProcessRow& row : rows) {
        auto* entry = new QovProcessEntry();
        entry->processEntry = row;
        // A process listed before its parent hangs at the root until the parent arrives.
        for (BasicLink* child = root.firstChild; child;) {
            BasicLink* following = child->next;
            if (static_cast<QovProcessEntry*>(child)->processEntry.parentPid == row.pid) {
                root.removeChild(child);
                entry->addChild(child);
            }
            child = following;
        }
        QovProcessEntry* parent = root.find(row.parentPid);
        (parent ? parent : &root)->addChild(entry);
    }
    root.dump(WString());
}
