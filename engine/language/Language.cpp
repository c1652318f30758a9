// The language store: key registration, the eight fills, the missing-text check, the choice
// of the current language and the rebuild of the input system's key names.
#include "language/Language.h"

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "input/QovInput.h"
#include "language/TextFamilies.h"

extern const char16_t kLanguageEmptyText[1] = u"";

static_assert(Language::kKeyNameCount == QovInput::kKeyCodeCount);

namespace {

// Scan codes of the keyboard keys that have a name text, in the order of their ids
// (TXT_DIK_ESCAPE first): runs of codes that rise together with the ids.
struct ScanRun {
    int32_t firstCode;
    int32_t lastCode;
};
constexpr ScanRun kScanRuns[] = {
    {0x01, 0x53}, {0x56, 0x58}, {0x64, 0x66}, {0x70, 0x70}, {0x73, 0x73}, {0x79, 0x79}, {0x7B, 0x7B},
    {0x7D, 0x7E}, {0x8D, 0x8D}, {0x90, 0x97}, {0x99, 0x99}, {0x9C, 0x9D}, {0xA0, 0xA2}, {0xA4, 0xA4},
    {0xAE, 0xAE}, {0xB0, 0xB0}, {0xB2, 0xB3}, {0xB5, 0xB5}, {0xB7, 0xB8}, {0xC5, 0xC5}, {0xC7, 0xC9},
    {0xCB, 0xCB}, {0xCD, 0xCD}, {0xCF, 0xD3}, {0xDB, 0xDF}, {0xE3, 0xE3}, {0xE5, 0xED},
};

constexpr int32_t kControllerBase = 256;
constexpr int32_t kControllerBlock = 48;
constexpr int32_t kMouseBase = 448;

} // namespace

const LanguageSource& Language::compiledSource() {
    static const LanguageSource source = [] {
        LanguageSource s;
        s.keys = kLanguageKeys;
        const char16_t* const* rows[kLanguageCount] = {kLanguageTextsEn, kLanguageTextsFr, kLanguageTextsDe,
                                                       kLanguageTextsIt, kLanguageTextsEs, kLanguageTextsPl,
                                                       kLanguageTextsCs, kLanguageTextsRu};
        const int32_t gapCounts[kLanguageCount] = {kLanguageGapsEn, kLanguageGapsFr, kLanguageGapsDe, kLanguageGapsIt,
                                                   kLanguageGapsEs, kLanguageGapsPl, kLanguageGapsCs, kLanguageGapsRu};
        for (int32_t l = 0; l < kLanguageCount; ++l) {
            s.rows[l] = rows[l];
            s.complete[l] = gapCounts[l] == 0;
        }
        return s;
    }();
    return source;
}

namespace {
const LanguageEngineState* installedEngineState = nullptr;

WString engineLanguageMask() {
    return installedEngineState && installedEngineState->languageMask ? *installedEngineState->languageMask : WString();
}
} // namespace

void Language::installEngineState(const LanguageEngineState* state) { installedEngineState = state; }

Language::Language()
    : Language(compiledSource(), engineLanguageMask(),
               installedEngineState ? installedEngineState->keyNames : nullptr) {}

Language::Language(const LanguageSource& source, const WString& languageMask, WString* keyNames)
    : languageMask_(languageMask), keyNames_(keyNames) {
    construct(source);
}

Language::~Language() {
    if (&FontLanguage::current() == &fontLanguage_) FontLanguage::publish(nullptr);
}

void Language::construct(const LanguageSource& source) {
    currentLanguage = -1;
    rightToLeft = 0;
    for (const char16_t*& slot : table) slot = nullptr;
    registerKeys(source.keys);
    QOV_ASSERT(keyMap.size() == static_cast<size_t>(kTextCount)); // the generator refuses duplicate keys
    fillEnglish(source);
    fillFrench(source);
    fillGerman(source);
    fillItalian(source);
    fillSpanish(source);
    fillPolish(source);
    fillCzech(source);
    fillRussian(source);
    checkComplete(source);
}

void Language::registerKeys(const char16_t* const* keys) {
    keyMap.reserve(kTextCount);
    for (int32_t id = 0; id < kTextCount; ++id) keyMap.emplace(keys[id], id);
}

// A complete row is copied as it stands (the missing-text check then proves it has no null);
// an incomplete row's gaps become the shared empty text, so no slot is ever null.
void Language::fillRow(int32_t language, const LanguageSource& source) {
    complete_[language] = source.complete[language];
    const char16_t* const* row = source.rows[language];
    const char16_t** target = table + language * kTextCount;
    if (complete_[language]) {
        for (int32_t id = 0; id < kTextCount; ++id) target[id] = row[id];
        return;
    }
    int32_t gaps = 0;
    for (int32_t id = 0; id < kTextCount; ++id) {
        target[id] = row[id] ? row[id] : kLanguageEmptyText;
        if (!row[id]) ++gaps;
    }
    QOV_LOG(u"Language %d lacks %d texts and cannot be selected.", language, gaps);
}

void Language::checkComplete(const LanguageSource& source) const {
    for (int32_t language = 0; language < kLanguageCount; ++language) {
        for (int32_t id = 0; id < kTextCount; ++id) {
            if (table[language * kTextCount + id]) continue;
            // With the English text itself missing there is nothing to quote: the key stands in.
            const char16_t* english = table[id] ? table[id] : source.keys[id];
            // Reported as the constructor's, the one caller.
            raiseFatal(
                FatalReport{formatString(u"String %d ('%s') is missing from language %d.", id, english, language),
                            WString(), "Language::Language", qovFileName(__FILE__), __LINE__});
        }
    }
}

bool Language::isLanguageEnabled(int32_t index, const WString& mask) {
    if (mask.empty()) return true;
    return static_cast<uint32_t>(index) < mask.size() && mask[static_cast<size_t>(index)] == u'1';
}

bool Language::isLanguageEnabled(int32_t index) {
    if (!isLanguageEnabled(index, engineLanguageMask())) return false;
    return !isValidLanguage(index) || compiledSource().complete[index];
}

bool Language::isSelectable(int32_t index) const {
    return isValidLanguage(index) && isLanguageEnabled(index, languageMask_) && complete_[index];
}

void Language::setLanguage(int32_t index) {
    currentLanguage = isSelectable(index) ? index : 0;
    currentRow_ = table + currentLanguage * kTextCount;
    rightToLeft = std::u16string_view(currentRow_[TXT_LANGUAGEREADINGORDER]) == u"RTL" ? 1 : 0;
    fontLanguage_.codePage = currentRow_[TXT_LANGUAGECODEPAGE];
    fontLanguage_.compositeChars = currentRow_[TXT_LANGUAGECOMPOSITECHARS];
    fontLanguage_.bRightToLeft = rightToLeft != 0;
    FontLanguage::publish(&fontLanguage_);
    buildKeyNames();
}

const char16_t* Language::getByKey(const char16_t* key) const {
    const auto found = keyMap.find(WString(key ? key : u""));
    if (found == keyMap.end()) return kLanguageEmptyText;
    return get(found->second);
}

const char16_t* Language::getChecked(int32_t id) const {
    if (isValidTextId(id)) return get(id);
    QOV_LOG(u"WARNING: text id %d is out of range.", id);
    return kLanguageEmptyText;
}

const char16_t* Language::getInLanguageChecked(int32_t id, int32_t language) const {
    if (isValidTextId(id) && isValidLanguage(language)) return getInLanguage(id, language);
    QOV_LOG(u"WARNING: text id %d in language %d is out of range.", id, language);
    return kLanguageEmptyText;
}

const char16_t* Language::getFamily(int32_t firstId, int32_t count, int32_t index) const {
    if (index >= 0 && index < count && isValidTextId(firstId) && isValidTextId(firstId + count - 1))
        return get(firstId + index);
    QOV_LOG(u"WARNING: index %d is outside the text family at %d (%d entries).", index, firstId, count);
    return kLanguageEmptyText;
}

void Language::buildKeyNames() {
    if (!keyNames_) return;
    WString* names = keyNames_;
    const WString unknown = get(TXT_DIK_UNKNOWN);
    for (int32_t code = 0; code < kKeyNameCount; ++code) formatStringInto(names[code], u"%s-%d", unknown, code);
    names[0].clear();

    int32_t id = TXT_DIK_ESCAPE;
    for (const ScanRun& run : kScanRuns)
        for (int32_t code = run.firstCode; code <= run.lastCode; ++code) names[code] = get(id++);
    QOV_ASSERT(id == TXT_DIK_MEDIASELECT + 1);

    static const char16_t* const kControllerFormats[4] = {u"(1) %s", u"(2) %s", u"(3) %s", u"(4) %s"};
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t base = kControllerBase + kControllerBlock * n;
        for (int32_t d = 0; d < 4; ++d)
            formatStringInto(names[base + d], kControllerFormats[n], WString(get(TXT_DIK_JOYUP + d)));
        for (int32_t b = 0; b < 32; ++b)
            formatStringInto(names[base + 16 + b], kControllerFormats[n], WString(get(TXT_DIK_JOYBUTTON0 + b)));
    }
    for (int32_t k = 0; k < 8; ++k) names[kMouseBase + k] = get(TXT_DIK_MOUSEUP + k);
}

[[noreturn]] void Language::noLanguageSelected() { QOV_ERROR(u"No language selected."); }

[[noreturn]] void Language::idOutOfRange(int32_t id) { QOV_ERROR(formatString(u"Text id %d is out of range.", id)); }
