// The one store of every text the system shows: for each of the eight built-in languages one
// constant UTF-16 text per text id (1,641 ids), compiled into the program, plus the map from
// each text's key to its id. The engine creates it as its last service; the loading screen
// selects the language once per run of the engine, and from then on readers take texts by id
// from the current language's row (one indexed load), level data by key.
//
// Languages by index: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, 5 Polish,
// 6 Czech, 7 Russian. Ids come from the generated "language/TextIds.h" (TXT_<KEY>).
//
// A language whose generated row still has gaps (texts not yet translated, which the build
// reports) is incomplete: its gaps read as the shared empty text and it cannot be selected;
// it behaves like a language the mask disables. The missing-text check at construction
// applies to the complete languages, which is every language once its translation is done.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/WString.h"
#include "font/FontLanguage.h"
#include "language/LanguageTables.h"

// Where construction takes its keys and rows from: the generated tables, or a test's own.
struct LanguageSource {
    const char16_t* const* keys = nullptr;            // kTextCount keys in id order
    const char16_t* const* rows[kLanguageCount] = {}; // kTextCount texts per language
    bool complete[kLanguageCount] = {};               // false: null slots are gaps, not errors
};

// What the store reads of the engine: its language mask (from the static configuration) and
// the input system's key-name table. The engine installs it while it lives; without one the
// mask is empty (every language enabled) and no key names are built.
struct LanguageEngineState {
    const WString* languageMask = nullptr;
    WString* keyNames = nullptr;
};

class Language {
public:
    static constexpr int32_t kKeyNameCount = 456;

    // The engine's language: the generated tables, the engine's language mask and the input
    // system's key-name table. Stops the program when a complete language lacks a text.
    Language();
    // Tests: any source, an explicit mask, and the key-name table to rebuild (may be null).
    Language(const LanguageSource& source, const WString& languageMask, WString* keyNames);
    ~Language();

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The generated tables as a source; a row is complete when the build found no gap in it.
    static const LanguageSource& compiledSource();
    // The engine's state (null: none), installed before the engine's store is made.
    static void installEngineState(const LanguageEngineState* state);

    // True when the engine's mask enables the index and the compiled row is complete.
    static bool isLanguageEnabled(int32_t index);
    // The mask test alone: an empty mask enables every index; otherwise the character at the
    // index must be "1" (a negative index is never enabled by a non-empty mask).
    static bool isLanguageEnabled(int32_t index, const WString& mask);

    // Selects the current language (English when the index is out of range, disabled or
    // incomplete), sets the right-to-left flag from LANGUAGEREADINGORDER and rebuilds the
    // key names. Never writes the engine's settings.
    void setLanguage(int32_t index);

    // The current language's text of a fixed id of the registry. Reading before the first
    // selection is fatal ("No language selected."); the id is not checked in release builds.
    const char16_t* get(int32_t id) const {
        if (!currentRow_) [[unlikely]]
            noLanguageSelected();
#ifndef NDEBUG
        if (id < 0 || id >= kTextCount) idOutOfRange(id);
#endif
        return currentRow_[id];
    }
    // The text of an id in a language, selected or not (unchecked, like get).
    const char16_t* getInLanguage(int32_t id, int32_t language) const { return table[language * kTextCount + id]; }
    // The current language's text of a key; the shared empty text for an unregistered key.
    const char16_t* getByKey(const char16_t* key) const;

    // For ids and indices that come from outside (the network, a settings or profile file):
    // an id outside 0..1,640, a language outside 0..7 or an index outside its family gives
    // the shared empty text and logs a warning instead of reading outside the table.
    const char16_t* getChecked(int32_t id) const;
    const char16_t* getInLanguageChecked(int32_t id, int32_t language) const;
    const char16_t* getFamily(int32_t firstId, int32_t count, int32_t index) const;
    static bool isValidTextId(int32_t id) { return id >= 0 && id < kTextCount; }
    static bool isValidLanguage(int32_t index) { return index >= 0 && index < kLanguageCount; }

    static const char16_t* emptyText() { return kLanguageEmptyText; }
    // Whether the language's row was filled without gaps.
    bool isComplete(int32_t language) const { return isValidLanguage(language) && complete_[language]; }

    // Rebuilds the key-name table (456 entries) from the current language's texts.
    void buildKeyNames();

    const char16_t* table[kLanguageCount * kTextCount];
    std::unordered_map<WString, int32_t> keyMap;
    int32_t currentLanguage = -1;
    int32_t rightToLeft = 0;

private:
    void construct(const LanguageSource& source);
    void registerKeys(const char16_t* const* keys);
    void fillRow(int32_t language, const LanguageSource& source);
    void fillEnglish(const LanguageSource& source) { fillRow(0, source); }
    void fillFrench(const LanguageSource& source) { fillRow(1, source); }
    void fillGerman(const LanguageSource& source) { fillRow(2, source); }
    void fillItalian(const LanguageSource& source) { fillRow(3, source); }
    void fillSpanish(const LanguageSource& source) { fillRow(4, source); }
    void fillPolish(const LanguageSource& source) { fillRow(5, source); }
    void fillCzech(const LanguageSource& source) { fillRow(6, source); }
    void fillRussian(const LanguageSource& source) { fillRow(7, source); }
    void checkComplete(const LanguageSource& source) const;
    bool isSelectable(int32_t index) const;

    [[noreturn]] static void noLanguageSelected();
    [[noreturn]] static void idOutOfRange(int32_t id);

    WString languageMask_;
    WString* keyNames_ = nullptr;
    // The selected language's code page, composites and direction, published to the fonts
    // and the text layout from the first selection until the store goes.
    FontLanguage fontLanguage_;
    const char16_t* const* currentRow_ = nullptr;
    bool complete_[kLanguageCount] = {};
};
