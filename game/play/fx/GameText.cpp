// Texts by id for the game core.
#include "fx/GameText.h"

#include "core/Qov.h"
#include "language/Language.h"

WString gameText(int32_t textId) {
    if (!Language::isValidTextId(textId)) return WString();
    if (qov && qov->pLanguage && qov->pLanguage->currentLanguage >= 0) return qov->pLanguage->get(textId);
    const char16_t* text = Language::compiledSource().rows[0][textId];
    return text ? WString(text) : WString();
}

WString gameTextByKey(const WString& key) {
    if (key.empty()) return WString();
    if (qov && qov->pLanguage && qov->pLanguage->currentLanguage >= 0) return qov->pLanguage->getByKey(key.c_str());
    const LanguageSource& source = Language::compiledSource();
    for (int32_t id = 0; id < kTextCount; ++id)
        if (source.keys[id] && key == source.keys[id]) return gameText(id);
    return WString();
}
