// The table of story sequences.
#include "story/StorySequences.h"

#include "net/NetRole.h"
#include "overlay/OverlayStack.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "story/OverlayEndStatistics.h"
#include "wire/ResourceResolver.h"

bool showsMissionOverview() {
    NetRole* role = NetRole::running();
    GameConfigurationRecord* config = gameServices().configuration();
    return role && role->gameType == NetRole::GAME_LOCAL && config && config->bShowMissionProgress;
}

void buildStorySequence(OverlayStack& stack, int32_t id) {
    // The sequences' own scenes join this table as they are made; until then a sequence shows
    // the overview alone (or nothing).
    switch (id) {
    default:
        break;
    }
    // The page is drawn with the loaded resources: runs without them (the solo-run tool, the
    // game-core tests) have no page to wait for.
    if (showsMissionOverview() && ResourceResolver::installed()) stack.append(new OverlayEndStatistics(id == OverlayStack::kLastStackId));
}
