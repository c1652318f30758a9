// Checks the include rules over the whole tree: include-check SOURCE_ROOT; with --spawn-door
// first, the one-door rule of the game's sources instead (SpawnDoorCheck.h); with
// --batch-names SOURCE_ROOT BATCHES_FOLDER, the file-local names of the batched targets as the
// build in BATCHES_FOLDER batched them (BatchNamesCheck.h); with --function-length first, the
// length of the engine's, the game's and the platform's functions (FunctionLengthCheck.h). Prints each
// violation as "path:line: reason" and exits 1 when there is any, 2 when the tree is unreadable.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BatchNamesCheck.h"
#include "FunctionLengthCheck.h"
#include "IncludeCheck.h"
#include "SpawnDoorCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const bool spawnDoor = argc == 3 && std::string(argv[1]) == "--spawn-door";
    const bool functionLength = argc == 3 && std::string(argv[1]) == "--function-length";
    const bool batchNames = argc == 4 && std::string(argv[1]) == "--batch-names";
    if (argc != 2 && !spawnDoor && !functionLength && !batchNames) {
        std::fprintf(stderr, "usage: include-check [--spawn-door|--function-length] SOURCE_ROOT\n"
                             "       include-check --batch-names SOURCE_ROOT BATCHES_FOLDER\n");
        return 2;
    }
    const char* rootArg = argv[batchNames ? 2 : argc - 1];
    const fs::path root(rootArg);
    std::vector<include_check::SourceFile> files;
    for (const char* top : {"engine", "game", "platform", "tools", "tests"}) {
        std::error_code error;
        if (!fs::is_directory(root / top, error)) {
            std::fprintf(stderr, "include-check: no folder %s below %s\n", top, rootArg);
            return 2;
        }
        for (auto it = fs::recursive_directory_iterator(root / top, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            const fs::path& p = it->path();
            const std::string ext = p.extension().string();
            if (!it->is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".c")) continue;
            std::ifstream in(p, std::ios::binary);
            files.push_back({fs::relative(p, root).generic_string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
        if (error) {
            std::fprintf(stderr, "include-check: cannot read %s: %s\n", top, error.message().c_str());
            return 2;
        }
    }
    include_check::BatchedTargets batched;
    if (batchNames) batched = include_check::readBatches(rootArg, argv[3]);
    const auto violations = batchNames  ? include_check::checkBatchNames(files, batched)
                            : spawnDoor ? include_check::checkSpawnDoor(files)
                            : functionLength ? include_check::checkFunctionLengths(files)
                                        : include_check::checkIncludes(files);
    for (const auto& v : violations) std::printf("%s\n", include_check::describe(v).c_str());
    size_t batchedSources = 0;
    for (const auto& target : batched) batchedSources += target.second.size();
    if (batchNames)
        std::printf("batch-names check: %zu batched targets, %zu sources, %zu violation(s)\n", batched.size(),
                    batchedSources, violations.size());
    else
        std::printf("%s: %zu files, %zu violation(s)\n",
                    spawnDoor        ? "spawn-door check"
                    : functionLength ? "function-length check"
                                     : "include-check",
                    files.size(), violations.size());
    return violations.empty() ? 0 : 1;
}
