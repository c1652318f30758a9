// The file-local names of batched sources. The build compiles the sources of its large targets
// in batches, each batch one translation unit (CMakeLists.txt, qov_batch_sources), and which
// sources share a batch shifts whenever a source of the target comes or goes. A name a source
// keeps to itself (declared at namespace scope in an unnamed namespace, or `static` there)
// therefore meets the file-local names of every other source of its target sooner or later:
// two sources of one target may not define the same one, whatever today's batches are.
// An alias that names the same type in both (`using GC = GameController;`) is the one
// repetition a translation unit allows, and is let through.
// For the same reason a batched source has no `using namespace` at namespace scope: the
// directive stays in force for the rest of the batch, where a name of that namespace and a
// file-local name of a later source with the same spelling are ambiguous. Inside a function it
// ends with the function.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "IncludeCheck.h"

namespace include_check {

// One batched target: its name and the paths of its batched sources (relative to the root).
using BatchedTargets = std::map<std::string, std::vector<std::string>>;

// The file-local names (qualified by their named namespaces) a source defines, in text order.
std::vector<std::string> fileLocalNames(const std::string& text);

// Every name defined file-locally by two or more sources of one target: one violation per
// further source, at the line of its definition, naming the first source that has it; and
// every `using namespace` at namespace scope of a batched source, at its line.
std::vector<Violation> checkBatchNames(const std::vector<SourceFile>& files, const BatchedTargets& targets);

// The targets as the build batched them: each folder below `batchesFolder` is a target, whose
// batch files (batch_N.cpp) include their sources by paths relative to themselves. The paths
// are made relative to `root`. Empty when the build batches nothing.
BatchedTargets readBatches(const std::string& root, const std::string& batchesFolder);

} // namespace include_check
