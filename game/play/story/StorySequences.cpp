// The table of story sequences.
#include "story/StorySequences.h"

#include "net/NetRole.h"
#include "overlay/OverlayStack.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "story/OverlayEndStatistics.h"
#include "story/OverlayIntroCloseUp.h"
#include "story/OverlayIntroEarth.h"
#include "story/OverlayIntroFeathers.h"
#include "story/OverlayIntroFreeze.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"
#include "wire/ResourceResolver.h"

bool showsMissionOverview() {
    NetRole* role = NetRole::running();
    GameConfigurationRecord* config = gameServices().configuration();
    return role && role->gameType == NetRole::GAME_LOCAL && config && config->bShowMissionProgress;
}

void buildStorySequence(OverlayStack& stack, int32_t id) {
    // The sequences' own scenes join this table as they are made; until then a sequence shows
    // the overview alone (or nothing).
    // The route map opens the sequences of arrivals, from the stop where the journey begins.
    const auto routeMap = [&stack](int32_t stop) {
        stack.append(new OverlayPlanetMap(stop, 0, findGameResource<SoundStream>(u"musicTheme")));
    };
    switch (id) {
    case 1:
        stack.append(new OverlayIntroGalaxy());
        stack.append(new OverlayIntroEarth());
        stack.append(new OverlayIntroCloseUp());
        stack.append(new OverlayIntroFeathers());
        stack.append(new OverlayIntroFreeze());
        break;
    case 2:
        stack.append(new OverlayJourney());
        break;
    case 3:
        routeMap(0);
        break;
    case 4:
        routeMap(1);
        break;
    case 6:
        routeMap(3);
        break;
    case 8:
        routeMap(5);
        break;
    case 10:
        routeMap(7);
        break;
    case 11:
        routeMap(8);
        break;
    default:
        break;
    }
    // The page is drawn with the loaded resources: runs without them (the solo-run tool, the
    // game-core tests) have no page to wait for.
    if (showsMissionOverview() && ResourceResolver::installed()) stack.append(new OverlayEndStatistics(id == OverlayStack::kLastStackId));
}
