// An INI text held in memory as named sections of key and value strings: the engine's static
// and user configuration, the skin descriptions of images and the network test's reply.
// Names compare exactly; values are text, converted on every get and set.
#pragma once

#include <cstdint>
#include <map>

#include "base/WString.h"

class MemoryBlock;

class MemoryIniFile {
public:
    using Section = std::map<WString, WString>;

    // Reads the file through the file manager when it exists; a missing file leaves the
    // object empty. The name is where save writes.
    explicit MemoryIniFile(const WString& filename);
    // Parses the block; the file name stays empty.
    explicit MemoryIniFile(const MemoryBlock& block);
    virtual ~MemoryIniFile() = default;

    // Writes the whole content to the file name directly on disk, atomically: the old file
    // stays intact unless the new one is complete. False when it could not be written.
    bool save();

    // A missing key is fatal: "Key '%s' could not be found in section '%s'.".
    WString getString(const WString& section, const WString& key);
    // The value read as "%d" would (0 when it does not start with a number).
    int32_t getInt(const WString& section, const WString& key);
    // The value read as "%lf" would (0.0 when it does not start with a number).
    double getDouble(const WString& section, const WString& key);
    // True exactly when the value starts with a capital Y.
    bool getBool(const WString& section, const WString& key);
    bool hasKey(const WString& section, const WString& key);

    void setString(const WString& section, const WString& key, const WString& value);
    void setInt(const WString& section, const WString& key, int32_t value);
    void setDouble(const WString& section, const WString& key, double value);
    void setBool(const WString& section, const WString& key, bool value);

    // The section's keys, created empty when missing: every getter, hasKey and setString go
    // through it, so asking for a section makes it exist (and be saved).
    Section& getSection(const WString& section);
    void removeKey(const WString& section, const WString& key);

    // Parses INI text (UTF-8 with or without its byte-order mark, or UTF-16 LE after FF FE)
    // into the content; nothing in it can fail.
    void parse(const uint8_t* data, uint32_t size);
    // Parses like parse, and first checks that the bytes are an INI text at all, as a file
    // of the user's must be before it is trusted: text in one of the two encodings, free of
    // zero characters, every line blank, a section "[name]", a "key=value" pair or a
    // comment (";" or "#"). A file cut short in mid-line, or any binary file, fails. On
    // failure problem says what is wrong and nothing is parsed.
    bool parseChecked(const uint8_t* data, uint32_t size, WString& problem);
    // The bytes save writes: the UTF-8 byte-order mark, then per section "[name]", its
    // "key=value" lines and an empty line, every line ended by CR LF. Sections and keys come
    // in sorted order, so equal content gives equal files.
    std::string serialize() const;

    WString filename;
    std::map<WString, Section> sections;
};
