// The record of the damaged files set aside in this run, until they are told.
#include "io/SetAsideFiles.h"

#include <mutex>

namespace {

struct UntoldSetAsides {
    std::mutex mutex;
    std::vector<SetAsideFile> files;
};

UntoldSetAsides& untoldSetAsides() {
    static UntoldSetAsides list;
    return list;
}

} // namespace

void SetAsideFiles::record(const SetAsideFile& file) {
    UntoldSetAsides& list = untoldSetAsides();
    const std::lock_guard<std::mutex> lock(list.mutex);
    list.files.push_back(file);
}

std::vector<SetAsideFile> SetAsideFiles::take(const std::function<bool(const SetAsideFile&)>& which) {
    UntoldSetAsides& list = untoldSetAsides();
    const std::lock_guard<std::mutex> lock(list.mutex);
    std::vector<SetAsideFile> taken, left;
    for (SetAsideFile& file : list.files) (!which || which(file) ? taken : left).push_back(std::move(file));
    list.files = std::move(left);
    return taken;
}

bool SetAsideFiles::anyUntold() {
    UntoldSetAsides& list = untoldSetAsides();
    const std::lock_guard<std::mutex> lock(list.mutex);
    return !list.files.empty();
}

void SetAsideFiles::forgetAll() {
    UntoldSetAsides& list = untoldSetAsides();
    const std::lock_guard<std::mutex> lock(list.mutex);
    list.files.clear();
}
