// Keeps one mounted archive's file open for as long as the file manager lives; the file
// manager holds one per mounted archive as a child of its list of opened archives.
#pragma once

#include <memory>

#include "io/File.h"
#include "object/QovBase.h"

class WadFileHandle : public QovBase {
public:
    explicit WadFileHandle(std::unique_ptr<File> stream) : stream(std::move(stream)) {}

    std::unique_ptr<File> stream;
};
