// The program's command line, word by word against its table of options.
#include "CommandLineWords.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "base/Text.h"

namespace {

struct CommandLineOption {
    const char* name;
    bool takesValue;
};

// Every option the program reads (main.cpp's usage lists them; --help ends the program before).
constexpr CommandLineOption kOptions[] = {
    {"-safe", false},
    {"--edit-level", true},
    {"--play-edited-levels", false},
    {"--test-start-wave", true},
    {"--test-autopilot", false},
    {"--test-pictures-at-losses", false},
    {"--test-audit", true},
    {"--test-lan-broadcast", true},
    {"--test-frame-log", true},
};

const CommandLineOption* optionNamed(const std::string& word) {
    const auto at =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const CommandLineOption& o) { return word == o.name; });
    return at == std::end(kOptions) ? nullptr : at;
}

std::string quotedForShell(const std::string& word) { return wstringToUtf8(shellQuoted(utf8ToWString(word))); }

} // namespace

bool pathIsThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

std::string commandLineRefusal(const std::vector<std::string>& words,
                               const std::function<bool(const std::string&)>& pathExists) {
    std::vector<const CommandLineOption*> given;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const CommandLineOption* option = optionNamed(word);
        if (!option) {
            if (!word.empty() && word[0] == '-') return quotedForShell(word) + ": unknown option";
            std::string refusal = quotedForShell(word) + ": a word that no option takes";
            // After an option's value: most likely the rest of a path with spaces in it, which
            // only quotes keep in one word.
            // The longest run of the words that names a path is suggested.
            const CommandLineOption* before = i >= 2 ? optionNamed(words[i - 2]) : nullptr;
            if (before && before->takesValue) {
                std::string joined = words[i - 1], whole;
                for (size_t k = i; k < words.size() && !optionNamed(words[k]); ++k)
                    if (pathExists(joined += " " + words[k])) whole = joined;
                if (!whole.empty())
                    refusal += " (a value with spaces in it is one word only in quotes: " +
                               std::string(before->name) + " " + quotedForShell(whole) + ")";
            }
            return refusal;
        }
        if (std::find(given.begin(), given.end(), option) != given.end())
            return std::string(option->name) + ": given twice";
        given.push_back(option);
        if (option->takesValue) {
            if (i + 1 >= words.size()) return std::string(option->name) + " needs a value";
            ++i;
        }
    }
    return std::string();
}
