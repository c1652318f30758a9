// The stand-in level generator: builds a level's tree of editor objects from a short text
// through the classes' own factories and property descriptors, so the files it writes are
// exactly what the game's level writer makes of such a tree. The text's form: one object a line,
// "<list> <Class> <label> key=value ...", where the list is rail, trigger, misc, terrain,
// collision, bezier or layer0..3, a key names a property ("position.x" one inside a container),
// "@label" another object, and lines between "repeat N" and "end" are made N times, in which
// "A+Bk" stands for A + B x the round (0 .. N-1) and a label names the object of its own round.
// A path takes its vertices as "vertex=x,y" (in order) and is closed by "closeLoop=true".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EditorLevel;

// The level the text describes, or null with the reason (and the line) in `error`. The caller
// owns the level. Needs a published object list.
EditorLevel* buildLevelFromText(const std::string& text, std::string& error);
// The level file of the text; empty with `error` set when the text is wrong.
std::vector<uint8_t> levelFileFromText(const std::string& text, std::string& error);
