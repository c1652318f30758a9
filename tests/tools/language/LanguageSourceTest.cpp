// The generator's parser and validators on small registries and language files: each fault
// the build must refuse, and the forms it must accept.
#include <gtest/gtest.h>

#include <string>

#include "FatalTrap.h"
#include "LanguageSource.h"

namespace {

const char* const kRegistry = "NULL\n"
                              "LANGUAGENAME\n"
                              "LANGUAGEISOCODE\n"
                              "LANGUAGECODEPAGE\n"
                              "# a comment line takes no id\n"
                              "BACK glyph=9\n"
                              "HELLO fmt=%s\n"
                              "FPS fmt=%.0lf fmt.pl=%.1lf\n"
                              "STORY markup\n";

const char* const kEnglish = "NULL \"\"\n"
                             "LANGUAGENAME \"English\"\n"
                             "LANGUAGEISOCODE \"en\"\n"
                             "LANGUAGECODEPAGE \"1252\"\n"
                             "BACK \"\\g{9}  Back\"\n"
                             "HELLO \"Hello, %s!\"\n"
                             "FPS \"At least %.0lf frames.\"\n"
                             "STORY \"The \\c{ffff00}Henterprise\\c{000001} \\\"returns\\\" \"\n";

struct Built {
    langsrc::Diagnostics diagnostics;
    langsrc::Registry registry;
    std::vector<langsrc::LanguageTexts> languages;
};

// Parses the registry, English and an optional second language, and validates them.
Built build(const std::string& registry, const std::string& english, const std::string& otherIso = "",
            const std::string& other = "") {
    using namespace langsrc;
    Built b;
    b.registry = parseRegistry(registry, "registry.txt", b.diagnostics);
    b.languages.push_back(parseLanguage(english, "en.txt", "en", b.registry, nullptr, b.diagnostics));
    if (!otherIso.empty())
        b.languages.push_back(
            parseLanguage(other, otherIso + ".txt", otherIso, b.registry, &b.languages[0], b.diagnostics));
    validate(b.registry, b.languages, b.diagnostics);
    return b;
}

::testing::AssertionResult failsWith(const Built& b, const std::string& part) {
    for (const auto& e : b.diagnostics.errors)
        if (e.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    std::string all;
    for (const auto& e : b.diagnostics.errors) all += "\n  " + e;
    return ::testing::AssertionFailure() << "no error containing '" << part << "' among:" << all;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

} // namespace

TEST(LanguageSource, AWellFormedSourceParsesWithItsEscapesAndGaps) {
    using namespace langsrc;
    const Built b = build(kRegistry, kEnglish, "pl",
                          "LANGUAGENAME \"polski\"\nLANGUAGEISOCODE \"pl\"\nLANGUAGECODEPAGE \"1250\"\n"
                          "BACK =en\nFPS \"Co najmniej %.1lf klatek, łącznie.\"\n");
    ASSERT_TRUE(b.diagnostics.ok()) << b.diagnostics.errors.front();
    ASSERT_EQ(b.registry.entries.size(), 8u);
    EXPECT_EQ(b.registry.entries[4].key, "BACK");
    const LanguageTexts& en = b.languages[0];
    EXPECT_EQ(*en.texts[4], u"\u0009  Back");
    EXPECT_EQ(*en.texts[7], u"The \u001E{ffff00}Henterprise\u001E{000001} \"returns\" ");
    EXPECT_EQ(en.gaps, 0);
    const LanguageTexts& pl = b.languages[1];
    EXPECT_EQ(*pl.texts[4], *en.texts[4]);
    EXPECT_EQ(pl.gaps, 3); // NULL, HELLO and STORY are not translated yet
    EXPECT_FALSE(pl.texts[0].has_value());
    EXPECT_EQ(escapeForReview(*en.texts[7]), "The \\c{ffff00}Henterprise\\c{000001} \\\"returns\\\"\\u{20}");
}

TEST(LanguageSource, ADuplicateKeyIsRejected) {
    EXPECT_TRUE(failsWith(build(std::string(kRegistry) + "BACK\n", kEnglish), "duplicate key BACK"));
    EXPECT_TRUE(failsWith(build(kRegistry, std::string(kEnglish) + "HELLO \"Hi, %s!\"\n"), "HELLO given twice"));
}

TEST(LanguageSource, AWrongPlaceholderIsRejected) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"Hello, %s!", "Hello!"},             // missing
        {"Hello, %s!", "Hello, %d!"},         // wrong kind
        {"Hello, %s!", "Hello, %s %s!"},      // extra
        {"Hello, %s!", "Hello, %s 100%%!"},   // "%%" never occurs
        {"At least %.0lf", "At least %.1lf"}, // the exception is Polish only
        {"Hello, %s!", "Hello, %ls!"},        // unknown conversion
    };
    for (const Case& c : cases)
        EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, c.from, c.to)), "placeholders")) << c.to;
    // The registry's per-language exception holds in its language and nowhere else.
    const std::string base = "LANGUAGENAME \"x\"\nLANGUAGEISOCODE \"x\"\nLANGUAGECODEPAGE \"1250\"\n";
    EXPECT_TRUE(build(kRegistry, kEnglish, "pl", base + "FPS \"%.1lf\"\n").diagnostics.ok());
    EXPECT_TRUE(failsWith(build(kRegistry, kEnglish, "cs", base + "FPS \"%.1lf\"\n"), "placeholders"));
    EXPECT_TRUE(failsWith(build("NULL\nX fmt=%q\n", "NULL \"\"\nX \"\"\n"), "unknown placeholder"));
}

TEST(LanguageSource, BadMarkupAndMisplacedControlCodesAreRejected) {
    using namespace langsrc;
    const char* const badMarkup[] = {"\\c{fff00}Hen", "\\c{gggggg}Hen", "\\c{ffff00Hen", "\\u{1E}{ffff00}Hen",
                                     "\\u{0}Hen"};
    for (const char* bad : badMarkup)
        EXPECT_FALSE(build(kRegistry, replaced(kEnglish, "\\c{ffff00}Hen", bad)).diagnostics.ok()) << bad;
    // The grammar itself: the marker, "{", six hex digits, "}", and nothing shorter at the end.
    EXPECT_EQ(markupError(u"a\u001E{ffff00}b\u001E{000001}"), "");
    for (const char16_t* bad : {u"\u001E", u"\u001E{ffff00", u"\u001E{fffff}x", u"\u001E[ffff00]", u"\u001E{fffg00}"})
        EXPECT_NE(markupError(bad), "") << testUtf8(bad);
    EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, "Hello, %s!", "\\c{ffff00}Hello, %s!")),
                          "colour markup is not allowed"));
    EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, "\\g{9}  Back", "\\g{10}  Back")), "glyph code 10"));
    EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, "\\g{9}  Back", "\\g{30}  Back")), "glyph code must"));
    EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, "  Back", "\tBack")), "raw control character"));
}

TEST(LanguageSource, TextsOutsideTheirCodePageAndIncompleteEnglishAreRejected) {
    const std::string base = "LANGUAGENAME \"x\"\nLANGUAGEISOCODE \"x\"\n";
    EXPECT_TRUE(
        failsWith(build(kRegistry, kEnglish, "fr", base + "LANGUAGECODEPAGE \"1252\"\nBACK \"\\g{9}  Zurück ł\"\n"),
                  "U+0142 is not in code page 1252"));
    EXPECT_TRUE(
        build(kRegistry, kEnglish, "ru", base + "LANGUAGECODEPAGE \"1251\"\nBACK \"\\g{9} Назад\"\n").diagnostics.ok());
    EXPECT_TRUE(
        failsWith(build(kRegistry, kEnglish, "ru", base + "LANGUAGECODEPAGE \"1251\"\nBACK \"\\g{9} Zurück\"\n"),
                  "not in code page 1251"));
    EXPECT_TRUE(failsWith(build(kRegistry, kEnglish, "xx", base + "LANGUAGECODEPAGE \"437\"\n"), "LANGUAGECODEPAGE"));
    EXPECT_TRUE(
        failsWith(build(kRegistry, replaced(kEnglish, "BACK \"\\g{9}  Back\"\n", "")), "English must be complete"));
    EXPECT_TRUE(failsWith(build(kRegistry, std::string(kEnglish) + "NOSUCHKEY \"x\"\n"), "unknown key"));
    EXPECT_TRUE(failsWith(build(kRegistry, replaced(kEnglish, "\"English\"", "\"English\" trailing")),
                          "text after the closing quote"));
}

TEST(LanguageSource, GeneratedLiteralsNeverRunAnEscapeIntoTheNextCharacter) {
    using namespace langsrc;
    LanguageTexts language;
    language.iso = "en";
    language.texts = {std::u16string(u""), std::u16string(u"\u0009Back"), std::u16string(u"caf\u00e9 \"q\" \\"),
                      std::nullopt, std::u16string(u"\u0009Back")};
    language.gaps = 1;
    const std::string cpp = writeLanguageTable(language, "En");
    EXPECT_NE(cpp.find("u\"\\011Back\""), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("u\"caf\\u00E9 \\\"q\\\" \\\\\""), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("    kLanguageEmptyText,\n    t0,\n    t1,\n    nullptr,\n    t0,\n"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("kLanguageGapsEn = 1;"), std::string::npos);
}
