// The language selection's grid and the system language's detection.
#include "frontend/ContextLanguageSelect.h"

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "frontend/LanguageFlag.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "util/SystemLanguage.h"

namespace {

// The flag pictures of "languageFlags" by ISO 639 code, in the texture's order.
constexpr const char16_t* kFlagCodes[] = {u"en", u"fr", u"de", u"it", u"es", u"ru", u"he",
                                          u"el", u"pl", u"ro", u"pt", u"ja", u"ko", u"cs"};

WString isoCodeOf(int32_t language) { return WString(qov->pLanguage->getInLanguage(TXT_LANGUAGEISOCODE, language)); }

} // namespace

ContextLanguageSelect::ContextLanguageSelect() {
    deleteOnPop = true;
    closeOnEscape = false;
    hideFrameRate = true;
    clearColour = 0xff001030u;

    int32_t count = 0;
    for (int32_t language = 0; language < kLanguageCount; ++language) count += Language::isLanguageEnabled(language);
    int32_t k = 0;
    for (int32_t language = 0; language < kLanguageCount; ++language) {
        if (!Language::isLanguageEnabled(language)) continue;
        const WString code = isoCodeOf(language);
        const int32_t flag = flagIndexOf(code);
        if (flag < 0) QOV_ERROR(formatString(u"Could not find flag for ISO code '%s'", code));
        auto* item = new LanguageFlag(language, flag);
        addChild(item);
        registerNavigableItem(item);
        const V3 at = gridPosition(k++, count);
        item->setPosition(at.x, at.y, at.z);
        item->overlay->setPosition(at.x, at.y, at.z);
    }

    const float w = float(qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800);
    const float h = float(qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480);
    if (camera && qov && qov->pQovInput) {
        const V3 corner = camera->worldToScreen(0.4f * w, -0.4f * h, 0.0f);
        qov->pQovInput->setMousePosition(corner.x, corner.y, corner.z);
    }
}

ContextLanguageSelect::~ContextLanguageSelect() = default;

int32_t ContextLanguageSelect::flagIndexOf(const WString& isoCode) {
    for (int32_t i = 0; i < int32_t(std::size(kFlagCodes)); ++i)
        if (isoCode == kFlagCodes[i]) return i;
    return -1;
}

V3 ContextLanguageSelect::gridPosition(int32_t k, int32_t n) {
    const int32_t columns = 100 * n / 400 + 1;
    const int32_t rows = (n + columns - 1) / columns;
    return V3(float(100 * (k % columns) - (100 * columns - 100) / 2),
              float((100 * rows - 100) / 2 - 100 * (k / columns)), 0.0f);
}

int32_t ContextLanguageSelect::autodetectLanguage() {
    const WString system = getSystemLanguageCode();
    QOV_LOG(u"Trying to autodetect system language '%s'...", system);
    if (qov && qov->pLanguage) {
        for (int32_t language = 0; language < kLanguageCount; ++language) {
            if (!Language::isLanguageEnabled(language)) continue;
            if (system == isoCodeOf(language)) {
                QOV_LOG(u"Found match.");
                return language;
            }
        }
    }
    QOV_LOG(u"Not found.");
    return 0;
}
