// The words the program's command line takes, and the refusal of any other. A word the program
// ignored would leave its user believing it was taken: a path with spaces pasted unquoted
// reached it as several words, the level editor opened a file named after the first piece and
// the rest went unnoticed.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Whether something is at the path (a file, a folder), as the program's working folder sees it.
bool pathIsThere(const std::string& path);

// Empty when every word is taken: each one an option of the program's (`-safe`, `--edit-level`
// and the others `--help` lists), an option that takes a value followed by it, no option given
// twice. Otherwise the reason for the first word refused, for one line on stderr (without the
// program's name): an unknown option, a missing value, an option given twice, or a word that is
// no option's value. After an option's value, where the value and the words after it joined
// with spaces name a path that `pathExists` finds, the refusal shows that path quoted as a shell
// needs it (a path with spaces that reached the program cut into words); words that form no
// path are refused without a suggestion, which would name something that does not exist.
std::string commandLineRefusal(const std::vector<std::string>& words,
                               const std::function<bool(const std::string&)>& pathExists = &pathIsThere);
