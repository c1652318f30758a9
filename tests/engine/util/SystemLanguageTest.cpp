#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "FatalTrap.h"
#include "util/SystemLanguage.h"

namespace {

// Sets the three locale variables for one case and puts the old values back afterwards.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    void setAll(const char* all, const char* messages, const char* lang) {
        set(0, all);
        set(1, messages);
        set(2, lang);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void set(int i, const char* value) {
        if (value)
            setenv(kNames[i], value, 1);
        else
            unsetenv(kNames[i]);
    }
    std::optional<std::string> saved_[3];
};

} // namespace

TEST(SystemLanguage, TheFirstSetLocaleVariableNamesTheLanguage) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char16_t* code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", u"de"},
        {"fr_FR", "de_DE", "it_IT", u"fr"},
        {"", "ru_RU.UTF-8", "de_DE", u"ru"},
        {nullptr, nullptr, "sr@latin", u"sr"},
        {nullptr, nullptr, "cs.UTF-8", u"cs"},
        {nullptr, nullptr, "C", u""},
        {nullptr, nullptr, "POSIX", u""},
        {"C.UTF-8", nullptr, "de_DE", u""}, // "C" is set, so it decides: no language
        {nullptr, nullptr, nullptr, u""},
    };
    LocaleVariables variables;
    for (const Case& c : cases) {
        variables.setAll(c.all, c.messages, c.lang);
        EXPECT_EQ(testUtf8(getSystemLanguageCode()), testUtf8(c.code))
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}
