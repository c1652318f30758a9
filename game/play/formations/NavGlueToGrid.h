// A step that keeps its enemy on one knot of a formation grid, with the knot's heading, for as
// long as the grid lives; on the server an enemy whose grid is gone is removed (no death).
#pragma once

#include <cstdint>

#include "enemies/nav/NavCommand.h"
#include "object/ReferenceLink.h"

// Complete, because the set-up call carries the grid.
#include "formations/Grid.h"

class NavGlueToGrid : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    NavGlueToGrid();
    ~NavGlueToGrid() override;

    // After the command's: the grid, the knot and the local flag.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;

    Grid* getGrid() const;

    // Call on every side.
    void setup(Grid* grid, int32_t column, int32_t row, bool bLocal);
    void local_setup(Grid* grid, int32_t column, int32_t row, bool bLocal);

    ReferenceLink grid;
    int32_t column = 0;
    int32_t row = 0;
    bool bLocal = false;

private:
    bool bWasBound_ = false; // a grid was given: losing it removes the enemy
    void follow();
};

QOV_DECLARE_RPC(NavGlueToGridRpcSetup, &NavGlueToGrid::local_setup, RPC::BOTH_SIDES);
