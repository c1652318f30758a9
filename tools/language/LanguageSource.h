// The editable source of the language tables: the key registry (one key per line, in id
// order) and one UTF-8 text file per language. Parsing, the validators and the writers of
// the generated C++ live here, so the build-time generator and the tests share them.
//
// Registry line:   KEY [attribute ...]      ('#' starts a comment line)
//   fmt=%s,%.2lf      the id is a format text with these placeholders, in this order
//   fmt.pl=%.1lf      the placeholders of one language where it differs from the others
//   glyph=9           a symbol glyph code (below 32) that the texts of the id may hold
//   markup            the texts may hold colour markup
//
// Language file line:   KEY "text"    or    KEY =en    (the English text, stated on purpose)
//   Escapes inside the quotes: \" \\ \g{N} (glyph code N, decimal), \c{rrggbb} (colour
//   marker: U+001E followed by "{rrggbb}"), \u{XXXX} (any character by its hex code).
//   A key the file does not list is a gap: counted and reported, never filled from English.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace langsrc {

struct RegistryEntry {
    std::string key;
    std::vector<std::string> format;                                         // placeholders; empty: not a format text
    std::vector<std::pair<std::string, std::vector<std::string>>> formatFor; // per-language exceptions
    std::set<int> glyphs;
    bool markup = false;
    bool isFormat = false;
};

struct Registry {
    std::vector<RegistryEntry> entries; // index = id
};

struct LanguageTexts {
    std::string iso;
    std::vector<std::optional<std::u16string>> texts; // one per id; empty optional = gap
    int gaps = 0;
};

// Collected messages, each "file:line: text".
struct Diagnostics {
    std::vector<std::string> errors;
    void add(const std::string& file, int line, const std::string& text);
    bool ok() const { return errors.empty(); }
};

Registry parseRegistry(const std::string& text, const std::string& fileName, Diagnostics& diagnostics);

// English (when given) resolves "=en" entries.
LanguageTexts parseLanguage(const std::string& text, const std::string& fileName, const std::string& iso,
                            const Registry& registry, const LanguageTexts* english, Diagnostics& diagnostics);

// The checks across the registry and the languages: ids filled in English, code pages,
// control codes, markup grammar, placeholders. languages[0] is English.
void validate(const Registry& registry, const std::vector<LanguageTexts>& languages, Diagnostics& diagnostics);

// The placeholders of a text ("%s", "%d", "%.0lf" ...), in order; an unknown or
// incomplete conversion, or "%%", is returned as it stands so that it fails the comparison.
std::vector<std::string> placeholdersOf(const std::u16string& text);

// Empty when the text is well formed: every U+001E is followed by "{", six hex digits, "}".
std::string markupError(const std::u16string& text);

// Unicode of a code-page byte 0x80-0xFF; whether the character can be written in the page.
bool encodableInCodePage(char16_t c, int codePage);

// The text back in the source-file escape form (as the dump prints it).
std::string escapeForReview(const std::u16string& text);

// C++ writers.
std::string writeTextIds(const Registry& registry);
std::string writeKeys(const Registry& registry);
std::string writeLanguageTable(const LanguageTexts& language, const std::string& symbolSuffix);

} // namespace langsrc
