// Parsing, validation and C++ emission of the language tables' source (see the header).
#include "LanguageSource.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace langsrc {

namespace {

// Bytes 0x80 to 0xFF of code page 1250 as Unicode; 0 where the page leaves the byte unassigned.
const uint16_t kUpper1250[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Bytes 0x80 to 0xFF of code page 1251 as Unicode; 0 where the page leaves the byte unassigned.
const uint16_t kUpper1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Bytes 0x80 to 0xFF of code page 1252 as Unicode; 0 where the page leaves the byte unassigned.
const uint16_t kUpper1252[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

const std::set<std::string> kPlaceholders = {"%s", "%d", "%.0lf", "%.1lf", "%.2lf"};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            if (!current.empty() && current.back() == '\r') current.pop_back();
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

bool isKeyChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> splitOn(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : s) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// Decodes one UTF-8 character at s[i]; false on a malformed sequence or a character outside
// the 16-bit range (no code page of the tables holds one).
bool decodeUtf8(const std::string& s, size_t& i, char32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        out = b;
    } else if ((b & 0xE0) == 0xC0) {
        out = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        out = b & 0x0F;
        extra = 2;
    } else {
        return false;
    }
    if (extra > 0 && i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        out = (out << 6) | (c & 0x3F);
    }
    if ((extra == 1 && out < 0x80) || (extra == 2 && out < 0x800) || (out >= 0xD800 && out <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

bool parseHex(const std::string& s, char32_t& out) {
    if (s.empty() || s.size() > 4) return false;
    out = 0;
    for (char c : s) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return false;
        out = out * 16 + static_cast<char32_t>(v);
    }
    return true;
}

// A glyph code written in decimal: 1 to 31 other than 30 (the colour marker), else -1.
int glyphCodeOf(const std::string& digits) {
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int code = std::stoi(digits);
    return code >= 1 && code <= 31 && code != 30 ? code : -1;
}

bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Reads the quoted text that starts at line[pos] == '"'; the closing quote must end the line.
std::optional<std::u16string> parseQuoted(const std::string& line, size_t pos, std::string& error) {
    std::u16string text;
    size_t i = pos + 1;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            if (trim(line.substr(i + 1)).empty()) return text;
            error = "text after the closing quote";
            return std::nullopt;
        }
        if (c == '\\') {
            if (i + 1 >= line.size()) break;
            const char e = line[i + 1];
            if (e == '"' || e == '\\') {
                text += static_cast<char16_t>(e);
                i += 2;
                continue;
            }
            if ((e == 'g' || e == 'c' || e == 'u') && i + 2 < line.size() && line[i + 2] == '{') {
                const size_t close = line.find('}', i + 3);
                if (close == std::string::npos) {
                    error = "unclosed escape";
                    return std::nullopt;
                }
                const std::string body = line.substr(i + 3, close - i - 3);
                if (e == 'g') {
                    const int code = glyphCodeOf(body);
                    if (code < 0) {
                        error = "glyph code must be 1 to 31 other than 30: \\g{" + body + "}";
                        return std::nullopt;
                    }
                    text += static_cast<char16_t>(code);
                } else if (e == 'c') {
                    bool good = body.size() == 6;
                    for (char h : body) good = good && isHexDigit(static_cast<char16_t>(h));
                    if (!good) {
                        error = "colour must be six hex digits: \\c{" + body + "}";
                        return std::nullopt;
                    }
                    text += u'\x1E';
                    text += u'{';
                    for (char h : body) text += static_cast<char16_t>(h);
                    text += u'}';
                } else {
                    char32_t code = 0;
                    // Control codes only through \g and \c, so that each stays where it is allowed.
                    if (!parseHex(body, code) || code < 0x20 || code == 0x7F || (code >= 0xD800 && code <= 0xDFFF)) {
                        error = "bad character code: \\u{" + body + "}";
                        return std::nullopt;
                    }
                    text += static_cast<char16_t>(code);
                }
                i = close + 1;
                continue;
            }
            error = std::string("unknown escape \\") + e;
            return std::nullopt;
        }
        char32_t cp = 0;
        if (!decodeUtf8(line, i, cp)) {
            error = "malformed UTF-8";
            return std::nullopt;
        }
        if (cp < 0x20 || cp == 0x7F) {
            error = "raw control character; write it as an escape";
            return std::nullopt;
        }
        text += static_cast<char16_t>(cp);
    }
    error = "missing closing quote";
    return std::nullopt;
}

std::string joinPlaceholders(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i];
    return out.empty() ? "none" : out;
}

void appendCppLiteral(std::string& out, const std::u16string& text) {
    out += "u\"";
    char buffer[16];
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            // Three octal digits end the escape, so a following digit or letter is safe.
            std::snprintf(buffer, sizeof buffer, "\\%03o", static_cast<unsigned>(c));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    out += '"';
}

} // namespace

void Diagnostics::add(const std::string& file, int line, const std::string& text) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + text);
}

Registry parseRegistry(const std::string& text, const std::string& fileName, Diagnostics& diagnostics) {
    Registry registry;
    std::map<std::string, int> seen;
    const auto lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(n) + 1;
        const std::string line = trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        RegistryEntry entry;
        words >> entry.key;
        bool keyOk = !entry.key.empty();
        for (char c : entry.key) keyOk = keyOk && isKeyChar(c);
        if (!keyOk) {
            diagnostics.add(fileName, lineNumber, "bad key '" + entry.key + "'");
            continue;
        }
        const auto [it, inserted] = seen.emplace(entry.key, lineNumber);
        if (!inserted) {
            diagnostics.add(fileName, lineNumber,
                            "duplicate key " + entry.key + " (first on line " + std::to_string(it->second) + ")");
            continue;
        }
        std::string attribute;
        bool good = true;
        while (words >> attribute) {
            if (attribute == "markup") {
                entry.markup = true;
            } else if (attribute.rfind("glyph=", 0) == 0) {
                const int code = glyphCodeOf(attribute.substr(6));
                if (code < 0) {
                    diagnostics.add(fileName, lineNumber, "bad glyph attribute '" + attribute + "'");
                    good = false;
                }
                entry.glyphs.insert(code);
            } else if (attribute.rfind("fmt", 0) == 0 && attribute.find('=') != std::string::npos) {
                const size_t eq = attribute.find('=');
                const std::string head = attribute.substr(0, eq);
                const auto list = splitOn(attribute.substr(eq + 1), ',');
                for (const auto& p : list)
                    if (!kPlaceholders.count(p)) {
                        diagnostics.add(fileName, lineNumber, "unknown placeholder '" + p + "'");
                        good = false;
                    }
                entry.isFormat = true;
                if (head == "fmt")
                    entry.format = list;
                else if (head.size() > 4 && head[3] == '.')
                    entry.formatFor.emplace_back(head.substr(4), list);
                else {
                    diagnostics.add(fileName, lineNumber, "bad attribute '" + attribute + "'");
                    good = false;
                }
            } else {
                diagnostics.add(fileName, lineNumber, "unknown attribute '" + attribute + "'");
                good = false;
            }
        }
        if (good) registry.entries.push_back(entry);
    }
    return registry;
}

LanguageTexts parseLanguage(const std::string& text, const std::string& fileName, const std::string& iso,
                            const Registry& registry, const LanguageTexts* english, Diagnostics& diagnostics) {
    LanguageTexts language;
    language.iso = iso;
    language.texts.resize(registry.entries.size());
    std::map<std::string, int> ids;
    for (size_t i = 0; i < registry.entries.size(); ++i) ids.emplace(registry.entries[i].key, static_cast<int>(i));
    std::vector<int> definedOn(registry.entries.size(), 0);

    const auto lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(n) + 1;
        const std::string& raw = lines[n];
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t k = 0;
        while (k < line.size() && isKeyChar(line[k])) ++k;
        const std::string key = line.substr(0, k);
        const auto found = ids.find(key);
        if (key.empty() || found == ids.end()) {
            diagnostics.add(fileName, lineNumber, "unknown key '" + (key.empty() ? line : key) + "'");
            continue;
        }
        const int id = found->second;
        if (definedOn[id]) {
            diagnostics.add(fileName, lineNumber,
                            "key " + key + " given twice (first on line " + std::to_string(definedOn[id]) + ")");
            continue;
        }
        size_t v = k;
        while (v < line.size() && line[v] == ' ') ++v;
        if (v == k || v >= line.size()) {
            diagnostics.add(fileName, lineNumber, "expected a blank and a quoted text after " + key);
            continue;
        }
        if (line.compare(v, std::string::npos, "=en") == 0) {
            if (!english || !english->texts[id]) {
                diagnostics.add(fileName, lineNumber, key + " =en: English has no text for it");
                continue;
            }
            language.texts[id] = english->texts[id];
            definedOn[id] = lineNumber;
            continue;
        }
        if (line[v] != '"') {
            diagnostics.add(fileName, lineNumber, "expected a quoted text after " + key);
            continue;
        }
        std::string error;
        // The untrimmed line keeps the blanks inside the quotes; find the same quote there.
        const size_t quote = raw.find('"');
        auto parsed = parseQuoted(raw, quote, error);
        if (!parsed) {
            diagnostics.add(fileName, lineNumber, key + ": " + error);
            continue;
        }
        language.texts[id] = std::move(*parsed);
        definedOn[id] = lineNumber;
    }
    for (const auto& t : language.texts)
        if (!t) ++language.gaps;
    return language;
}

std::vector<std::string> placeholdersOf(const std::u16string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') continue;
        bool matched = false;
        for (const auto& p : kPlaceholders) {
            if (text.size() - i < p.size()) continue;
            bool same = true;
            for (size_t k = 0; k < p.size(); ++k) same = same && text[i + k] == static_cast<char16_t>(p[k]);
            if (same) {
                found.push_back(p);
                i += p.size() - 1;
                matched = true;
                break;
            }
        }
        if (!matched) {
            std::string raw = "%";
            if (i + 1 < text.size() && text[i + 1] < 0x80) raw += static_cast<char>(text[i + 1]);
            found.push_back(raw);
            if (raw == "%%") ++i;
        }
    }
    return found;
}

std::string markupError(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\x1E') continue;
        bool good = i + 8 < text.size() && text[i + 1] == u'{' && text[i + 8] == u'}';
        for (size_t k = 2; good && k < 8; ++k) good = isHexDigit(text[i + k]);
        if (!good) return "colour marker at " + std::to_string(i) + " is not followed by \"{rrggbb}\"";
        i += 8;
    }
    return {};
}

bool encodableInCodePage(char16_t c, int codePage) {
    if (c < 0x80) return true;
    const uint16_t* upper = codePage == 1250 ? kUpper1250 : codePage == 1251 ? kUpper1251 : kUpper1252;
    for (int b = 0; b < 128; ++b)
        if (upper[b] == c) return true;
    return false;
}

void validate(const Registry& registry, const std::vector<LanguageTexts>& languages, Diagnostics& diagnostics) {
    if (languages.empty()) return;
    const LanguageTexts& english = languages[0];
    for (size_t id = 0; id < registry.entries.size(); ++id)
        if (!english.texts[id])
            diagnostics.add(english.iso + ".txt", 0,
                            "English has no text for " + registry.entries[id].key + " (id " + std::to_string(id) +
                                "); English must be complete");

    for (const auto& language : languages) {
        int codePage = 0;
        const std::u16string codePageText = language.texts.size() > 3 && language.texts[3] ? *language.texts[3] : u"";
        if (codePageText == u"1250") codePage = 1250;
        if (codePageText == u"1251") codePage = 1251;
        if (codePageText == u"1252") codePage = 1252;
        if (!codePage) diagnostics.add(language.iso + ".txt", 0, "LANGUAGECODEPAGE (id 3) must be 1250, 1251 or 1252");

        for (size_t id = 0; id < registry.entries.size(); ++id) {
            if (!language.texts[id]) continue;
            const RegistryEntry& entry = registry.entries[id];
            const std::u16string& text = *language.texts[id];
            const std::string where = entry.key + " (id " + std::to_string(id) + ")";
            for (char16_t c : text) {
                if (c < 0x20) {
                    if (c == 0x1E) {
                        if (!entry.markup) {
                            diagnostics.add(language.iso + ".txt", 0, where + ": colour markup is not allowed here");
                            break;
                        }
                    } else if (!entry.glyphs.count(c)) {
                        diagnostics.add(language.iso + ".txt", 0,
                                        where + ": glyph code " + std::to_string(c) + " is not allowed here");
                        break;
                    }
                } else if (codePage && !encodableInCodePage(c, codePage)) {
                    char buffer[16];
                    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
                    diagnostics.add(language.iso + ".txt", 0,
                                    where + ": " + buffer + " is not in code page " + std::to_string(codePage));
                    break;
                }
            }
            const std::string markup = markupError(text);
            if (!markup.empty()) diagnostics.add(language.iso + ".txt", 0, where + ": " + markup);
            if (entry.isFormat) {
                std::vector<std::string> expected = entry.format;
                for (const auto& [iso, list] : entry.formatFor)
                    if (iso == language.iso) expected = list;
                const auto actual = placeholdersOf(text);
                if (actual != expected)
                    diagnostics.add(language.iso + ".txt", 0,
                                    where + ": placeholders " + joinPlaceholders(actual) + " where the registry says " +
                                        joinPlaceholders(expected));
            }
        }
    }
}

std::string escapeForReview(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\x1E' && markupError(text.substr(i, 9)).empty() && i + 8 < text.size()) {
            out += "\\c{";
            for (size_t k = 2; k < 8; ++k) out += static_cast<char>(text[i + k]);
            out += "}";
            i += 8;
        } else if (c < 0x20) {
            out += "\\g{" + std::to_string(c) + "}";
        } else if (c == u'\\' || c == u'"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u' ' && (i == 0 || i + 1 == text.size())) {
            out += "\\u{20}"; // blanks at the edges stay visible in a review
        } else if (c == 0xA0) {
            out += "\\u{A0}";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string writeTextIds(const Registry& registry) {
    std::string out = "// Generated from the language registry; do not edit.\n"
                      "// The text ids: a key's id is its place in the registry.\n"
                      "#pragma once\n\n#include <cstdint>\n\n";
    out += "inline constexpr int32_t kTextCount = " + std::to_string(registry.entries.size()) + ";\n\n";
    for (size_t id = 0; id < registry.entries.size(); ++id)
        out += "inline constexpr int32_t TXT_" + registry.entries[id].key + " = " + std::to_string(id) + ";\n";
    return out;
}

std::string writeKeys(const Registry& registry) {
    std::string out = "// Generated from the language registry; do not edit.\n"
                      "#include \"language/LanguageTables.h\"\n\n"
                      "extern const char16_t* const kLanguageKeys[kTextCount] = {\n";
    for (const auto& entry : registry.entries) {
        out += "    ";
        appendCppLiteral(out, std::u16string(entry.key.begin(), entry.key.end()));
        out += ",\n";
    }
    out += "};\n";
    return out;
}

std::string writeLanguageTable(const LanguageTexts& language, const std::string& symbolSuffix) {
    std::string out = "// Generated from the language source \"" + language.iso +
                      ".txt\"; do not edit.\n"
                      "#include \"language/LanguageTables.h\"\n\nnamespace {\n";
    // Equal texts share one constant; every empty text is the one shared empty text.
    std::map<std::u16string, int> constants;
    for (const auto& text : language.texts) {
        if (!text || text->empty() || constants.count(*text)) continue;
        const int index = static_cast<int>(constants.size());
        constants.emplace(*text, index);
        out += "const char16_t t" + std::to_string(index) + "[] = ";
        appendCppLiteral(out, *text);
        out += ";\n";
    }
    out += "} // namespace\n\n";
    out += "extern const int32_t kLanguageGaps" + symbolSuffix + " = " + std::to_string(language.gaps) + ";\n";
    out += "extern const char16_t* const kLanguageTexts" + symbolSuffix + "[kTextCount] = {\n";
    for (const auto& text : language.texts) {
        if (!text)
            out += "    nullptr,\n";
        else if (text->empty())
            out += "    kLanguageEmptyText,\n";
        else
            out += "    t" + std::to_string(constants[*text]) + ",\n";
    }
    out += "};\n";
    return out;
}

} // namespace langsrc
