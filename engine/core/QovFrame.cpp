// The engine's frame: the engine modes settled from the window focus and the device state,
// then tick, render and present, the frame statistics and the screenshot key.
#include <algorithm>
#include <vector>

#include "audio/QovAudio.h"
#include "base/Fatal.h"
#include "base/Log.h"
#include "base/ResidentBytes.h"
#include "core/Console.h"
#include "core/ErrorManager.h"
#include "core/Qov.h"
#include "core/ScheduledPictures.h"
#include "graphics/QovGraphics.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "io/BackgroundWriter.h"
#include "plat/Audio.h"
#include "plat/Clock.h"
#include "plat/KeyCodes.h"
#include "render/FrameRoot.h"
#include "time/TimeKeeper.h"
#include "util/DateTime.h"
#include "util/Sleep.h"
#include "util/SystemPaths.h"
#include "util/Version.h"

namespace {

constexpr double kMinimumFrameTime = 1e-5;

std::vector<double> scheduledPictures; // ascending

// True when a scheduled picture is due by `now`; it is taken by this frame.
bool takeScheduledPicture(double now) {
    if (scheduledPictures.empty() || scheduledPictures.front() > now) return false;
    scheduledPictures.erase(scheduledPictures.begin());
    return true;
}

} // namespace

void schedulePicture(double time) {
    scheduledPictures.insert(std::upper_bound(scheduledPictures.begin(), scheduledPictures.end(), time), time);
}

void Qov::frame(FrameRoot* root) {
    if (!settleModeForFrame()) return;
    QovGraphics& graphics = *pQovGraphics;

    const bool ticking = qovMode == MODE_OK || (bTickWhilePaused && qovMode == MODE_PAUSED);
    frameStats = FrameStats();

    TimeKeeper& clock = *pTimeKeeper;
    if (ticking) tickFrame(root);

    graphics.beginScene();
    graphics.prepareViewport();
    if (root) root->managedRender();

    if (ticking) finishTickedRender(root);

    graphics.endScene();
    if (ticking) {
        presentStart = clock.getTime();
        hudTime = presentStart - renderEnd;
    }
    graphics.flip();
    if (ticking) {
        presentEnd = clock.getTime();
        timer.wait();
        waitEnd = clock.getTime();
    }

    // A typed character lives for one frame.
    pQovInput->typedChar = 0;

    // A presentation change asked for while paused (a paused frame may tick, and loading or
    // option screens apply settings) waits here until the first frame back in MODE_OK.
    if (bResetPresentation && qovMode == MODE_OK) {
        changeQOVmode(MODE_FROZEN);
        bResetPresentation = false;
    }
}

bool Qov::settleModeForFrame() {
    QovGraphics& graphics = *pQovGraphics;
    switch (qovMode) {
    case MODE_FROZEN: {
        if (!bWindowFocus) {
            sleepMilliseconds(100);
            return false;
        }
        const int32_t level = graphics.testCooperativeLevel();
        if (level == 0 || level == QovGraphics::D3DERR_DEVICENOTRESET) {
            if (graphics.restorePresentation(true)) {
                changeQOVmode(MODE_PAUSED);
                return false;
            }
            QOV_LOG_AS("Qov::frame", u"restorePresentation() failed. Aborting...");
        } else {
            QOV_LOG_AS("Qov::frame", u"FROZEN dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::getHRESULTString(level));
        }
        sleepMilliseconds(1000);
        return false;
    }
    case MODE_PAUSED: {
        const int32_t level = graphics.testCooperativeLevel();
        if (level != 0) {
            QOV_LOG_AS("Qov::frame", u"PAUSED dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::getHRESULTString(level));
            changeQOVmode(MODE_FROZEN);
            return false;
        }
        if (bWindowFocus) {
            changeQOVmode(MODE_OK);
            return false;
        }
        if (!bTickWhilePaused) sleepMilliseconds(500);
        return true;
    }
    default: {
        const int32_t level = graphics.testCooperativeLevel();
        if (level != 0) {
            QOV_LOG_AS("Qov::frame", u"OK dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::getHRESULTString(level));
            changeQOVmode(MODE_FROZEN);
            return false;
        }
        if (!bWindowFocus) {
            changeQOVmode(MODE_PAUSED);
            return false;
        }
        return true;
    }
    }
}

void Qov::tickFrame(FrameRoot* root) {
    TimeKeeper& clock = *pTimeKeeper;
    ++frameCounter;
    // A failed save of the player's files is told on this thread.
    BackgroundWriter::shared().deliver();
    pQovInput->poll();
    plat::audio::updateOutput(100);
    if (pQovAudio) pQovAudio->update();
    tickStart = clock.getTime();
    workStart = clock.getTime();
    if (lastFrameEnd == 0.0) lastFrameEnd = workStart;
    if (root) {
        root->managedTick(0.0, 0.0);
        pInputFocusManager->update(root->rootObject());
    }
    // Stamped without screens too, so the console's share never goes negative.
    tickEnd = clock.getTime();
    if (pConsole) pConsole->managedTick(0.0, 0.0);
    consoleEnd = clock.getTime();
}

void Qov::finishTickedRender(FrameRoot* root) {
    QovGraphics& graphics = *pQovGraphics;
    TimeKeeper& clock = *pTimeKeeper;
    renderEnd = clock.getTime();
    double duration = renderEnd - lastFrameEnd;
    double work = renderEnd - workStart;
    lastFrameEnd = renderEnd;
    totalWorkTime += work;
    duration = std::max(duration, kMinimumFrameTime);
    work = std::max(work, kMinimumFrameTime);
    fps = 1.0 / duration;
    potentialFrameRate = 1.0 / work;

    const int ring = frameCounter % kStatisticsRingSize;
    workTimeRing[ring] = static_cast<int32_t>(work * 1000.0);
    textureMemoryRing[ring] = residentTextureBytes;
    imageMemoryRing[ring] = residentImageBytes;
    soundMemoryRing[ring] = residentSoundBytes;
    streamMemoryRing[ring] = residentStreamBytes;

    // The picture holds the screens only: console and overlays come after it.
    if (pQovInput->isKeyHit(plat::DIK_F9)) {
        graphics.saveScreenshot(root, getScreenshotFilePath());
    } else if (takeScheduledPicture(pTimeKeeper->getTime())) {
        const WString path = getScreenshotFilePath();
        const double start = pTimeKeeper->getPhysicalTime();
        graphics.saveScreenshot(root, path.substr(0, path.rfind(u'.')) + u".bmp");
        // A scheduled picture takes no time of the game's clock: on a busy machine saving it
        // takes seconds, which the game and its connections (silent peers time out) never see.
        pTimeKeeper->discardedTime += pTimeKeeper->getPhysicalTime() - start;
    }

    const FrameStats counts = frameStats;
    if (pConsole) pConsole->managedRender();
    if (debugLevel != 0) drawDebugOverlays(counts);
}

WString Qov::getScreenshotFilePath() const {
    const WString extension = pQovInput->isKeyDown(plat::DIK_RSHIFT) ? u"bmp" : u"tga";
    return formatString(u"%s%s %s %.3lf.%s", getAppDataFolder(), WString(PRODUCT_TAG),
                        formatUtcDateTime(plat::clock().utcSeconds()), pTimeKeeper->getTime(), extension);
}

void Qov::changeQOVmode(int32_t requested) {
    QOV_LOG(u"Change request from %d to %d (t=%.3lf).", qovMode, requested, pTimeKeeper->getTime());
    if (bShuttingDown) {
        QOV_LOG(u"Shutdown in progress -- ignoring.");
        return;
    }
    while (qovMode != requested) {
        const int32_t oldMode = qovMode;
        const int32_t newMode = requested > oldMode ? oldMode + 1 : oldMode - 1;
        qovMode = newMode;
        QOV_LOG(u"Changing mode from %d to %d.", oldMode, newMode);
        if (pQovAudio) pQovAudio->onQOVmodeChange(oldMode, newMode);
        if (pQovGraphics) pQovGraphics->onQOVmodeChange(oldMode, newMode);
        if (pQovInput) pQovInput->onQOVmodeChange(oldMode, newMode);
        QOV_LOG(u"Notifying %d objects.", objectList.count());
        objectList.forEach([oldMode, newMode](QovBase* object) { object->onQOVmodeChange(oldMode, newMode); });
    }
    QOV_LOG(u"Mode change complete.");
}

double Qov::getFrameDelta() const {
    double delta = timer.globalClock - timer.previousGlobalClock;
    if (!debugLocked && pQovInput) {
        if (pQovInput->isKeyDown(plat::DIK_F11))
            delta *= 5.0;
        else if (pQovInput->isKeyDown(plat::DIK_F10))
            delta /= 10.0;
    }
    return delta;
}
