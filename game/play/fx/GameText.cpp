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
