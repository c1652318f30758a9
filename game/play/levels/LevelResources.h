// How a level file names the images its scenery shows (resource pointers travel as registered
// names). In the program the resource registry answers, and a name it does not know refuses
// the file. Where no registry is installed (the level generator, solo runs and tests without
// program data) each name is answered by a stand-in quad of that name and no texture, which
// the level keeps, so that such a level reads, plays and writes back the same bytes.
#pragma once

#include <memory>
#include <vector>

#include "base/WString.h"
#include "wire/ResourceResolver.h"

class QovBase;

class LevelResources : public ResourceResolver {
public:
    // Answers through `registry` when it is not null (the program's), else with stand-ins.
    explicit LevelResources(ResourceResolver* registry);
    ~LevelResources() override;
    LevelResources(const LevelResources&) = delete;
    LevelResources& operator=(const LevelResources&) = delete;

    QovBase* findResource(const WString& name) override;
    WString findResourceName(const QovBase* resource) override;

    // Hands the stand-ins made so far to their new owner (the level that names them).
    std::vector<std::unique_ptr<QovBase>> takeStandIns();
    // Stand-ins that an earlier read made, to name them again when the level is written.
    void adopt(const std::vector<std::unique_ptr<QovBase>>& standIns);

private:
    ResourceResolver* registry_;
    std::vector<std::unique_ptr<QovBase>> made_;
    std::vector<const QovBase*> known_;
};
