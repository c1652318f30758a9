// Prints every slot of the compiled language tables as TSV for review: one row per language
// and id, "language<TAB>id<TAB>key<TAB>text", 8 x 1,641 rows. Texts are written in the
// escape form of the language files (glyph codes, colour markers, blanks at the edges);
// a slot still waiting for its translation reads "<gap>".
//
//   language-dump [iso]      (one language only)
#include <cstdio>
#include <cstring>
#include <string>

#include "LanguageSource.h"
#include "language/LanguageTables.h"

int main(int argc, char** argv) {
    static const char* const kIsos[kLanguageCount] = {"en", "fr", "de", "it", "es", "pl", "cs", "ru"};
    const char16_t* const* rows[kLanguageCount] = {kLanguageTextsEn, kLanguageTextsFr, kLanguageTextsDe,
                                                   kLanguageTextsIt, kLanguageTextsEs, kLanguageTextsPl,
                                                   kLanguageTextsCs, kLanguageTextsRu};
    const char* only = argc > 1 ? argv[1] : nullptr;
    std::printf("language\tid\tkey\ttext\n");
    for (int l = 0; l < kLanguageCount; ++l) {
        if (only && std::strcmp(only, kIsos[l]) != 0) continue;
        for (int id = 0; id < kTextCount; ++id) {
            const std::u16string key = kLanguageKeys[id];
            const std::string narrowKey(key.begin(), key.end());
            const std::string text = rows[l][id] ? langsrc::escapeForReview(rows[l][id]) : "<gap>";
            std::printf("%s\t%d\t%s\t%s\n", kIsos[l], id, narrowKey.c_str(), text.c_str());
        }
    }
    return 0;
}
