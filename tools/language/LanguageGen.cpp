// Build-time generator of the language tables: reads the key registry and the language
// files, runs every validator and writes the text-id header, the key list and one table per
// language. Fails the build on any error; reports the untranslated gaps of each language.
//
//   language-gen <registry> <texts folder> <output folder> <iso> ...   (English first)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageSource.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Leaves an unchanged file alone, so that nothing downstream rebuilds.
bool writeIfChanged(const std::string& path, const std::string& text) {
    std::string old;
    if (readFile(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string suffixOf(const std::string& iso) {
    std::string s = iso;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: language-gen <registry> <texts folder> <output folder> <iso> ...\n");
        return 2;
    }
    const std::string registryPath = argv[1];
    const std::string textsFolder = argv[2];
    const std::string outFolder = argv[3];

    langsrc::Diagnostics diagnostics;
    std::string text;
    if (!readFile(registryPath, text)) {
        std::fprintf(stderr, "language-gen: cannot read %s\n", registryPath.c_str());
        return 1;
    }
    const langsrc::Registry registry = langsrc::parseRegistry(text, registryPath, diagnostics);

    std::vector<langsrc::LanguageTexts> languages;
    for (int a = 4; a < argc; ++a) {
        const std::string iso = argv[a];
        const std::string path = textsFolder + "/" + iso + ".txt";
        if (!readFile(path, text)) {
            std::fprintf(stderr, "language-gen: cannot read %s\n", path.c_str());
            return 1;
        }
        languages.push_back(langsrc::parseLanguage(text, path, iso, registry,
                                                   languages.empty() ? nullptr : &languages[0], diagnostics));
    }
    langsrc::validate(registry, languages, diagnostics);
    for (const auto& error : diagnostics.errors) std::fprintf(stderr, "language-gen: error: %s\n", error.c_str());
    if (!diagnostics.ok()) return 1;

    bool written = writeIfChanged(outFolder + "/TextIds.h", langsrc::writeTextIds(registry)) &&
                   writeIfChanged(outFolder + "/LanguageKeys.cpp", langsrc::writeKeys(registry));
    for (const auto& language : languages) {
        written = written && writeIfChanged(outFolder + "/LanguageTexts" + suffixOf(language.iso) + ".cpp",
                                            langsrc::writeLanguageTable(language, suffixOf(language.iso)));
        if (language.gaps > 0)
            std::printf("language-gen: %s: %d of %zu texts not yet translated (the language cannot be selected)\n",
                        language.iso.c_str(), language.gaps, registry.entries.size());
    }
    if (!written) {
        std::fprintf(stderr, "language-gen: cannot write into %s\n", outFolder.c_str());
        return 1;
    }
    return 0;
}
