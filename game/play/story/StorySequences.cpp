// The table of story sequences.
#include "story/StorySequences.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "overlay/OverlayStack.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "story/OverlayCaveArrival.h"
#include "story/OverlayCaveDone.h"
#include "story/OverlayEarthArrival.h"
#include "story/OverlayEndStatistics.h"
#include "story/OverlayFanLoop.h"
#include "story/OverlayFanStart.h"
#include "story/OverlayFanStop.h"
#include "story/OverlayFortuneTellerArrival.h"
#include "story/OverlayFortuneTellerReturn.h"
#include "story/OverlayIntroCloseUp.h"
#include "story/OverlayIntroEarth.h"
#include "story/OverlayIntroFeathers.h"
#include "story/OverlayIntroFreeze.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"
#include "story/OverlayStormArrival.h"
#include "story/OverlayStormDone.h"
#include "story/OverlayVillainExplosion.h"
#include "story/OverlayVillainReturn.h"
#include "story/OverlayWaterArrival.h"
#include "story/OverlayWaterDone.h"
#include "story/OverlayWinBurger.h"
#include "story/OverlayWinCongratulations.h"
#include "story/OverlayWinCredits.h"
#include "wire/ResourceResolver.h"

bool showsMissionOverview() {
    NetRole* role = NetRole::running();
    GameConfigurationRecord* config = gameServices().configuration();
    return role && role->gameType == NetRole::GAME_LOCAL && config && config->bShowMissionProgress;
}

void buildStorySequence(OverlayStack& stack, int32_t id) {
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
        stack.append(new OverlayFortuneTellerArrival());
        break;
    case 4:
        routeMap(1);
        stack.append(new OverlayWaterArrival());
        break;
    case 5:
        stack.append(new OverlayWaterDone());
        break;
    case 6:
        routeMap(3);
        stack.append(new OverlayCaveArrival());
        break;
    case 7:
        stack.append(new OverlayCaveDone());
        break;
    case 8:
        routeMap(5);
        stack.append(new OverlayStormArrival());
        break;
    case 9:
        stack.append(new OverlayStormDone());
        break;
    case 10:
        routeMap(7);
        stack.append(new OverlayFortuneTellerReturn());
        break;
    case 11:
        routeMap(8);
        stack.append(new OverlayEarthArrival());
        break;
    case 12:
        stack.append(new OverlayFanStart());
        stack.append(new OverlayFanLoop());
        stack.append(new OverlayFanStop());
        stack.append(new OverlayVillainReturn());
        break;
    case 13:
        stack.append(new OverlayVillainExplosion());
        stack.append(new OverlayWinCongratulations());
        stack.append(new OverlayWinBurger());
        stack.append(new OverlayWinCredits());
        break;
    default:
        break;
    }
    // The page is drawn with the loaded resources: runs without them (the solo-run tool, the
    // game-core tests) have no page to wait for.
    if (showsMissionOverview() && ResourceResolver::installed()) stack.append(new OverlayEndStatistics(id == OverlayStack::kLastStackId));
}
