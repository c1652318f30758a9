// INI text: parsing (UTF-8 / UTF-16 LE), typed access and the save format.
#include "config/MemoryIniFile.h"

#include "base/Fatal.h"
#include "base/Text.h"
#include "files/FileManager.h"
#include "files/LoadedFile.h"
#include "files/MemoryBlock.h"
#include "plat/FileSystem.h"

namespace {

WString decodeText(const uint8_t* data, uint32_t size) {
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        return utf8ToWString(std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        WString text;
        for (uint32_t i = 2; i + 1 < size; i += 2) {
            char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
            if (unit == 0) break;
            text.push_back(unit);
        }
        return text;
    }
    return utf8ToWString(std::string(reinterpret_cast<const char*>(data), size));
}

// Well-formed UTF-8 as this system writes it: every 16-bit unit encoded on its own, so
// the three-byte forms of surrogates count as well-formed; four-byte forms (written by
// other editors) too.
bool isUtf8(const uint8_t* p, uint32_t n) {
    for (uint32_t i = 0; i < n;) {
        const uint8_t lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        uint32_t length = 0, minimum = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2, minimum = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, minimum = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, minimum = 0x10000;
        else
            return false;
        if (length > n - i) return false;
        uint32_t code = lead & (0x7Fu >> length);
        for (uint32_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = code << 6 | (p[i + k] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// Why the bytes are no INI text, or empty when they are one.
WString textProblem(const uint8_t* data, uint32_t size) {
    const bool utf16 = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    if (utf16) {
        if (size % 2 != 0) return u"it ends in the middle of a UTF-16 character";
    } else {
        const uint32_t skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
        if (!isUtf8(data + skip, size - skip)) return u"it is not UTF-8 text";
    }
    const WString text = decodeText(data, size);
    // No text holds a zero character; a binary file nearly always does. (In UTF-16 the
    // decoding stops at the first one: what follows it would be lost unseen.)
    if (utf16 && text.size() != (size - 2) / 2) return u"it holds zero bytes";
    if (text.find(u'\0') != WString::npos) return u"it holds zero bytes";
    int lineNumber = 0;
    for (WString line : splitLines(text)) {
        ++lineNumber;
        trimWhitespace(line);
        if (line.empty() || line[0] == u';' || line[0] == u'#' || line.find(u'=') != WString::npos) continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') continue;
        return formatString(u"line %d is neither a section, a key nor a comment", lineNumber);
    }
    return WString();
}

} // namespace

MemoryIniFile::MemoryIniFile(const WString& filename) : filename(filename) {
    if (!FileManager::installedOrFatal().exists(filename)) return;
    LoadedFile file(0, filename);
    parse(file.block.data, file.block.size);
}

MemoryIniFile::MemoryIniFile(const MemoryBlock& block) { parse(block.data, block.size); }

void MemoryIniFile::parse(const uint8_t* data, uint32_t size) {
    if (!data) return;
    WString current;
    for (WString line : splitLines(decodeText(data, size))) {
        trimWhitespace(line);
        if (line.empty()) continue;
        size_t equals = line.find(u'=');
        if (equals == WString::npos) {
            // The brackets are not checked: the first and the last character go, whatever
            // they are.
            current = line.size() <= 2 ? WString() : line.substr(1, line.size() - 2);
            continue;
        }
        sections[current].try_emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

bool MemoryIniFile::parseChecked(const uint8_t* data, uint32_t size, WString& problem) {
    problem = data ? textProblem(data, size) : WString();
    if (!problem.empty()) return false;
    parse(data, size);
    return true;
}

std::string MemoryIniFile::serialize() const {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& [name, keys] : sections) {
        out += wstringToUtf8(u"[" + name + u"]") + "\r\n";
        for (const auto& [key, value] : keys) out += wstringToUtf8(key + u"=" + value) + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool MemoryIniFile::save() {
    std::string bytes = serialize();
    return plat::writeFileAtomically(wstringToFileName(filename), bytes.data(), bytes.size());
}

MemoryIniFile::Section& MemoryIniFile::getSection(const WString& section) { return sections[section]; }

void MemoryIniFile::removeKey(const WString& section, const WString& key) { getSection(section).erase(key); }

WString MemoryIniFile::getString(const WString& section, const WString& key) {
    Section& keys = getSection(section);
    auto found = keys.find(key);
    if (found == keys.end()) QOV_ERROR(formatString(u"Key '%s' could not be found in section '%s'.", key, section));
    return found->second;
}

int32_t MemoryIniFile::getInt(const WString& section, const WString& key) { return parseInt(getString(section, key)); }

double MemoryIniFile::getDouble(const WString& section, const WString& key) {
    return parseDouble(getString(section, key));
}

bool MemoryIniFile::getBool(const WString& section, const WString& key) {
    WString value = getString(section, key);
    return !value.empty() && value[0] == u'Y';
}

bool MemoryIniFile::hasKey(const WString& section, const WString& key) { return getSection(section).count(key) != 0; }

void MemoryIniFile::setString(const WString& section, const WString& key, const WString& value) {
    removeKey(section, key);
    getSection(section).emplace(key, value);
}

void MemoryIniFile::setInt(const WString& section, const WString& key, int32_t value) {
    setString(section, key, formatString(u"%d", value));
}

void MemoryIniFile::setDouble(const WString& section, const WString& key, double value) {
    setString(section, key, formatString(u"%.8lf", value));
}

void MemoryIniFile::setBool(const WString& section, const WString& key, bool value) {
    setString(section, key, value ? u"Yes" : u"No");
}
