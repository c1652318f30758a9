// Free functions on the system's wide strings: printf-style formatting (see Format.h),
// conversion to and from UTF-8, and the small utilities every log line, configuration
// file, archive name and network string goes through. None keeps state; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/WString.h"

// Replaces every occurrence of `find` (never empty) by `replacement`, searching on after
// the inserted text so that it is never searched again.
void replaceAll(WString& text, const WString& find, const WString& replacement);

// Whether a unit is a control character: C0 (below U+0020), DEL and C1 (U+007F to U+009F).
bool isControlCharacter(char16_t c);
// Whether a unit is an invisible format character that a peer could use to hide or reorder
// text: the direction marks, embeddings, overrides and isolates (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069), the zero-width and joining characters (U+180E,
// U+200B to U+200D, U+2060 to U+2065, U+206A to U+206F, U+FEFF), the line and paragraph
// separators (U+2028, U+2029) and the interlinear annotation marks (U+FFF9 to U+FFFB).
bool isFormatCharacter(char16_t c);
// The value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other unit.
int hexDigitValue(char16_t c);

// Outside text made safe for one log or screen line: every control character becomes "\xNN",
// every format character (isFormatCharacter, the line and paragraph separators among them)
// "\uNNNN", and a backslash becomes "\\", so that no forged line break, escape or reordered
// text can pass as ours.
WString escapeControlCharacters(const WString& text);

// A word as a POSIX shell reads it back unchanged, for every command a message names for its
// user to run (pasted into a shell, it reaches the program as that one word): a word of letters,
// digits and "_-./,:+@" only stays as it is; any other (a space, a quote, "$", "~", "*", a
// letter beyond ASCII, the empty word) goes in single quotes, each "'" in it as '\''.
WString shellQuoted(const WString& word);

// Upper-cases a to z only; every other unit stays (no locale is ever consulted).
void toUpperCase(WString& text);

// Removes blanks, TABs, CRs and LFs at both ends.
void trimWhitespace(WString& text);

// The part after the last '\\' or '/', or the whole path when it has neither.
WString fileNameOfPath(const WString& path);

// One string per LF-terminated line; a CR before the LF is dropped; a non-empty rest
// after the last LF is one more line.
std::vector<WString> splitLines(const WString& text);

// Reads one number as scanf's "%lf" / "%d" would (leading white space skipped, the
// longest numeric prefix taken, the rest ignored); 0 when there is none. No locale is
// consulted: the decimal separator is always '.'. parseInt reads the digits as a 64-bit
// value that saturates at its limits and keeps the low 32 bits, as the C library's "%d"
// does ("4294967296" gives 0, "99999999999999999999" gives -1).
double parseDouble(const WString& text);
int32_t parseInt(const WString& text);

// The system's UTF-8: each 16-bit unit encoded on its own (surrogates are not paired).
// Decoding never reads past its input; malformed bytes become U+FFFD: one for each byte
// that starts nothing (overlong forms included), one for a sequence cut short, one for a
// 4-byte character, which the system itself never writes.
WString utf8ToWString(const std::string& bytes);
std::string wstringToUtf8(const WString& text);

// Standard UTF-8 for names handed to the operating system: surrogate pairs are joined
// into one 4-byte sequence (a lone surrogate becomes U+FFFD). The reverse splits 4-byte
// sequences back into surrogate pairs.
std::string wstringToFileName(const WString& text);
WString fileNameToWString(const std::string& bytes);

// The units before the first U+0000 (all of them when there is none).
WString copyUpToNul(const WString& text);

// Fixed-size UTF-8 text fields of stored records and file headers (256, 32 or 16 bytes):
// the text's UTF-8 followed by a zero byte, every byte after it zero. A text too long for
// the field loses whole characters from its end until it fits, so it is never cut inside
// a character.
void storeUtf8Field(uint8_t* field, size_t fieldSize, const WString& text);
// The text up to the first zero byte, never reading past the field (a field without a zero
// byte gives all its bytes).
WString readUtf8Field(const uint8_t* field, size_t fieldSize);
