// Sets the file manager's direct-disk switch (bForceDisk: read the file from disk even while
// archives are mounted) for one scope and puts the previous value back when the scope ends,
// also when a fatal error that a test turns into an exception leaves it.
#pragma once

#include "files/FileManager.h"

class ForceDiskScope {
public:
    ForceDiskScope(FileManager& files, bool forceDisk) : files_(files), previous_(files.bForceDisk) {
        files_.bForceDisk = forceDisk;
    }
    // On the installed file manager (fatal when none is installed).
    explicit ForceDiskScope(bool forceDisk) : ForceDiskScope(FileManager::installedOrFatal(), forceDisk) {}
    ~ForceDiskScope() { files_.bForceDisk = previous_; }

    ForceDiskScope(const ForceDiskScope&) = delete;
    ForceDiskScope& operator=(const ForceDiskScope&) = delete;

private:
    FileManager& files_;
    bool previous_;
};
