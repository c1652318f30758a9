// The debug console: its lines, its input line, its drawing over the picture and its
// command table.
#include "core/Console.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "base/Fatal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
#include "core/Logger.h"
#include "core/Qov.h"
#include "font/FontGDI.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "plat/CrashHandler.h"
#include "plat/KeyCodes.h"

QOV_RUNTIME_CLASS(Console, Context, nullptr)

namespace {

constexpr uint32_t kTextColour = 0xFFFFFFFFu;
constexpr uint8_t kKeyDownBit = 0x80;

bool isConsoleSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isConsoleDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool startsWithNoCase(std::u16string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[i]) != static_cast<char16_t>(word[i])) return false;
    return true;
}

// The commands are matched as the wide scan functions match "keyword %d" and "keyword %lf":
// the keyword opens the command, the blank after it takes any run of white space (none
// too, so "debug5" is "debug 5"), and the conversion needs a number to start there (an
// optional sign, then digits; for "%lf" also ".5", "inf" or "nan"). Whatever follows the
// number is ignored. Returns the text from the number on, or nothing when no value would
// be converted; the number itself is then read by the locale-free parsers.
std::optional<WString> numberAfterKeyword(const WString& command, std::u16string_view keyword, bool floating) {
    const std::u16string_view text(command);
    if (!text.starts_with(keyword)) return std::nullopt;
    size_t start = keyword.size();
    while (start < text.size() && isConsoleSpace(text[start])) ++start;
    size_t at = start;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
    const std::u16string_view rest = text.substr(at);
    bool number = !rest.empty() && isConsoleDigit(rest[0]);
    if (floating && !number)
        number = (rest.size() >= 2 && rest[0] == u'.' && isConsoleDigit(rest[1])) || startsWithNoCase(rest, "inf") ||
                 startsWithNoCase(rest, "nan");
    if (!number) return std::nullopt;
    return WString(text.substr(start));
}

// The console's lines are drawn with the debug displays off, so the font draws no debug
// marks of its own over them.
class DebugLevelOff {
public:
    DebugLevelOff() : saved_(qov->debugLevel) { qov->debugLevel = 0; }
    ~DebugLevelOff() {
        if (qov) qov->debugLevel = saved_;
    }
    DebugLevelOff(const DebugLevelOff&) = delete;
    DebugLevelOff& operator=(const DebugLevelOff&) = delete;

private:
    int32_t saved_;
};

} // namespace

Console::Console() {
    QOV_LOG(u"Starting console...");
    Console::onPresentationRestored();
}

Console::~Console() = default;

void Console::onPresentationRestored() {
    if (!camera) return;
    int32_t width = 0;
    int32_t height = 0;
    if (qov && qov->pQovGraphics) {
        width = qov->pQovGraphics->viewportWidth;
        height = qov->pQovGraphics->viewportHeight;
    }
    // Before the first mode match the device has no viewport yet; the cameras' published
    // display always has one, so the aspect never divides by zero.
    if (width <= 0 || height <= 0) {
        width = CameraDisplay::current().viewportWidth;
        height = CameraDisplay::current().viewportHeight;
    }
    camera->position = V3(0.0f, 0.0f, -static_cast<float>(width / 2));
    camera->target.x = 0.0f;
    camera->target.y = 0.0f;
    camera->aspectRatio = static_cast<float>(height) / static_cast<float>(width);
}

void Console::tickContents(double /*time*/, double /*dt*/) {
    if (!qov || !qov->pQovInput) return;
    QovInput& input = *qov->pQovInput;

    if (!qov->debugLocked && input.isKeyDown(plat::DIK_LSHIFT) && input.isKeyDown(plat::DIK_GRAVE) &&
        !(input.prevKeyState[plat::DIK_GRAVE] & kKeyDownBit)) {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen) return;

    switch (const char16_t typed = input.typedChar) {
    case 13: {
        executeCommand(inputLine);
        inputLine.clear();
        break;
    }
    case 8:
        if (!inputLine.empty()) inputLine.pop_back();
        break;
    case 0:
        break;
    default:
        inputLine.push_back(typed);
        break;
    }

    // One step per press and per repeat of the key (the input's keyboard repeat), not one per
    // frame while it is held: at 60 frames a second a tap would otherwise scroll several lines.
    const int32_t newest = static_cast<int32_t>(lines.size()) - 1;
    const int pressed = input.getPressedKey();
    if (pressed == plat::DIK_PRIOR) {
        if (scrollIndex >= 1) --scrollIndex;
    } else if (pressed == plat::DIK_NEXT) {
        if (scrollIndex >= 0 && scrollIndex < newest) ++scrollIndex;
    }
}

void Console::renderContents() {
    if (!bOpen || !camera || !qov || !qov->pFontGDI) return;
    FontGDI& font = *qov->pFontGDI;

    const float halfWidth = -camera->position.z;
    const float left = camera->target.x - halfWidth;
    const float bottom = camera->target.y - camera->aspectRatio * halfWidth;
    const int32_t lineHeight = font.heightPixels;
    const float x = static_cast<float>(static_cast<int32_t>(left));
    int32_t y = static_cast<int32_t>(bottom + static_cast<float>(lineHeight));

    DebugLevelOff quiet;
    // The cursor shows for 1/8 s and hides for 1/8 s.
    const bool cursorShown = std::fmod(std::trunc(qov->timer.globalClock * 8.0), 2.0) == 0.0;
    font.drawTextAt(x, static_cast<float>(y), 0.0f, kTextColour, 0,
                    formatString(cursorShown ? u"> %s_" : u"> %s", inputLine));

    // maxLines counts down to 0 inclusive, so one line more than maxLines shows.
    y += lineHeight;
    int32_t budget = maxLines;
    for (int32_t i = std::min(scrollIndex, static_cast<int32_t>(lines.size()) - 1); i >= 0 && budget >= 0; --i) {
        font.drawTextAt(x, static_cast<float>(y), 0.0f, kTextColour, 0, formatString(u"%s", lines[i]));
        y += lineHeight;
        --budget;
    }
}

void Console::addLine(WString text) {
    const bool wasAtNewest = scrollIndex == static_cast<int32_t>(lines.size()) - 1;
    lines.push_back(std::move(text));
    if (qov && qov->pLogger) qov->pLogger->print(u"> %s", lines.back());
    if (wasAtNewest) ++scrollIndex;
    if (lines.size() > kMaxKeptLines) {
        // The view keeps showing the same line while it can.
        lines.pop_front();
        if (scrollIndex > 0) --scrollIndex;
    }
}

void Console::executeCommand(WString command) {
    if (const auto number = numberAfterKeyword(command, u"debug", false)) {
        qov->debugLevel = parseInt(*number);
    } else if (const auto seconds = numberAfterKeyword(command, u"fps", true)) {
        qov->timer.setPeriod(parseDouble(*seconds));
    } else if (const auto enable = numberAfterKeyword(command, u"fontcache", false)) {
        if (qov->pQovGraphics) qov->pQovGraphics->bEnableFontCache = parseInt(*enable) != 0;
    } else if (const auto locked = numberAfterKeyword(command, u"rel", false)) {
        qov->debugLocked = parseInt(*locked) != 0;
        // The file manager reads the lock through its own copy.
        qov->fileEngineState.bDebugUnlocked = !qov->debugLocked;
        // Locking takes the debug features away, the console among them: it closes and cannot
        // be opened again until the code unlocks it at the next start.
        if (qov->debugLocked) bOpen = false;
    } else if (command == u"crash") {
        QOV_ERROR(u"Crash requested.");
    } else if (command == u"crash2") {
        // A genuine access violation that nothing handles, so the crash handler writes its files.
        plat::raiseAccessViolation();
    } else if (gameCommand && gameCommand(command)) {
        // The game's own command ran.
    } else if (!command.empty()) {
        print(u"Unknown command: %s", command);
    }
}
