// Enemies glued to grid knots.
#include "formations/NavGlueToGrid.h"

#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "formations/Grid.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(NavGlueToGrid, NavCommand, class_ids::NavGlueToGrid)
QOV_RPC_CLASS(NavGlueToGridRpcSetup, class_ids::NavGlueToGridRpcSetup)

NavGlueToGrid::NavGlueToGrid() : grid(this) {}

NavGlueToGrid::~NavGlueToGrid() { grid.setTarget(nullptr); }

Grid* NavGlueToGrid::getGrid() const { return dynamic_cast<Grid*>(grid.getTarget()); }

void NavGlueToGrid::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* g = grid.getTarget();
    packet->doPointer2(g);
    packet->doInt(column);
    packet->doInt(row);
    packet->doBool(bLocal);
    packet->doBool(bWasBound_);
    if (packet->hasError() || packet->isWriting()) return;
    if (g && !dynamic_cast<Grid*>(g)) {
        packet->setError();
        return;
    }
    grid.setTarget(g);
}

void NavGlueToGrid::setup(Grid* g, int32_t c, int32_t r, bool local) { NavGlueToGridRpcSetup::call(this, g, c, r, local); }

void NavGlueToGrid::local_setup(Grid* g, int32_t c, int32_t r, bool local) {
    grid.setTarget(g);
    bWasBound_ = g != nullptr;
    column = c;
    row = r;
    bLocal = local;
}

void NavGlueToGrid::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
    follow();
    target = localTarget;
    heading = localHeading;
}

void NavGlueToGrid::update(double) {
    follow();
    if (!bWasBound_ || grid.getTarget()) return;
    const RoleClientScope scope;
    if (!scope.isClient && navigator && navigator->owner) navigator->owner->bDeleted = true;
}

void NavGlueToGrid::follow() {
    Grid* g = getGrid();
    if (!g) return;
    g->placeBeforeFirstTick();
    g->getKnotPosition(&localTarget, column, row, &localHeading, bLocal);
}
