// The compiled tables against what the game's texts must be: the registry's fixed ids, the
// metadata of every language, every English text that is fixed by design, the format texts
// with sample arguments, the families, the countries, the story's groups and markup, and the
// order of the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "LanguageFixture.h"
#include "LanguageRows.h"
#include "base/Format.h"
#include "language/CreditsLines.h"
#include "language/Language.h"
#include "language/TextFamilies.h"

namespace {

const char16_t* const* row(int32_t language) { return Language::compiledSource().rows[language]; }

const std::u16string kYellow = u"\u001E{ffff00}";
const std::u16string kPlain = u"\u001E{000001}";
const std::u16string kBrown = u"\u001E{804000}";
const std::u16string kRed = u"\u001E{ff0000}";

// Every English text that is fixed by design, quoted as it stands.
const QuotedText kQuotedEnglish[] = {
    {TXT_COUNTRYBO, u"Bolivia"},
    {TXT_COUNTRYBA, u"Bosnia and Herzegowina"},
    {TXT_COUNTRYCV, u"Cape Verde"},
    {TXT_COUNTRYCC, u"Cocos Islands"},
    {TXT_COUNTRYCD, u"Congo, the Democratic Republic of the"},
    {TXT_COUNTRYCI, u"Cote d'Ivoire"},
    {TXT_COUNTRYCZ, u"Czech Republic"},
    {TXT_COUNTRYTP, u"East Timor"},
    {TXT_COUNTRYFK, u"Falkland Islands / Malvinas"},
    {TXT_COUNTRYFX, u"France, Metropolitan"},
    {TXT_COUNTRYHM, u"Heard and Mc Donald Islands"},
    {TXT_COUNTRYVA, u"Holy See / Vatican City State"},
    {TXT_COUNTRYIR, u"Iran, Islamic Republic of"},
    {TXT_COUNTRYKP, u"Korea, North"},
    {TXT_COUNTRYKR, u"Korea, South"},
    {TXT_COUNTRYLY, u"Libyan Arab Jamahiriya"},
    {TXT_COUNTRYMO, u"Macau"},
    {TXT_COUNTRYMK, u"F.Y.R.O.M."},
    {TXT_COUNTRYFM, u"Micronesia, Federated States of"},
    {TXT_COUNTRYMD, u"Moldova, Republic of"},
    {TXT_COUNTRYNL, u"Netherlands"},
    {TXT_COUNTRYAN, u"Netherlands Antilles"},
    {TXT_COUNTRYRE, u"Reunion"},
    {TXT_COUNTRYGS, u"South Georgia / South Sandwich Islands"},
    {TXT_COUNTRYSH, u"St. Helena"},
    {TXT_COUNTRYPM, u"St. Pierre and Miquelon"},
    {TXT_COUNTRYSJ, u"Svalbard and Jan Mayen Islands"},
    {TXT_COUNTRYSZ, u"Swaziland"},
    {TXT_COUNTRYTW, u"Taiwan"},
    {TXT_COUNTRYTZ, u"Tanzania, United Republic of"},
    {TXT_COUNTRYTR, u"Turkey"},
    {TXT_COUNTRYGB, u"United Kingdom"},
    {TXT_COUNTRYUS, u"United States"},
    {TXT_COUNTRYVE, u"Venezuela"},
    {TXT_COUNTRYVG, u"Virgin Islands, British"},
    {TXT_COUNTRYVI, u"Virgin Islands, U.S."},
    {TXT_COUNTRYWF, u"Wallis and Futuna Islands"},
    {TXT_CONFIRM, u"Are you sure?"},
    {TXT_YES, u"Yes"},
    {TXT_NO, u"No"},
    {TXT_OK, u"OK"},
    {TXT_DONE, u"Done"},
    {TXT_APPLY, u"Apply"},
    {TXT_FINISH, u"Finish"},
    {TXT_STARTINGDOTS, u"Starting..."},
    {TXT_CONNECTED, u"Connected."},
    {TXT_FAILED, u"Failed."},
    {TXT_SUCCESS, u"Success."},
    {TXT_DONEDOT, u"Done."},
    {TXT_STOP, u"Stop."},
    {TXT_FPSTESTRESULT, u"Average frames per second: %.1lf"},
    {TXT_FPSTESTFAIL2, u"You need at least %.0lf frames per second."},
    {TXT_FAILEDWITHCODE, u"Failed with status code: %d"},
    {TXT_ERRORREPORTUPLOADING, u"Uploading error data (%s bytes)."},
    {TXT_ERRORMINVERSIONCLIENT, u"You need at least version %s of the game (you have %.2lf)."},
    {TXT_ERRORMINVERSIONSERVER, u"Server must be at least version %s of the game (it's %.2lf)."},
    {TXT_CONNECTEDTO, u"Connected to %s"},
    {TXT_DISCONNECTEDFROM, u"Disconnected from %s"},
    {TXT_QUITDISCONNECTED, u"Disconnected from server."},
    {TXT_QUITUSERQUIT, u"User requested exit."},
    {TXT_QUITGAMEOVER, u"Game over."},
    {TXT_QUITPLAYBACKFINISHED, u"Playback finished."},
    {TXT_QUITEMERGENCY, u"Emergency exit requested."},
    {TXT_QUITUNKNOWN, u"Quit for an unknown reason."},
    {TXT_PLAYERJOINED, u"Player '%s' joined."},
    {TXT_PLAYERLEFT, u"Player '%s' has left the game."},
    {TXT_NETMANAGERRECEIVEDERROR, u"Received error: %s"},
    {TXT_NETMANAGERMATCHEDWITH, u"Matched with: %s"},
    {TXT_NETMANAGERATTEMPTNORESPONSE, u"Attempt %d: No response."},
    {TXT_UNLOCKED, u"Unlocked: %d/%d"},
    {TXT_UNLOCKABLEDIFFICULTY2, u"Superstar hero"},
    {TXT_UNLOCKABLEDAMAGEINDICATOR, u"Damage indicator"},
    {TXT_UNLOCKABLEPOINTSINDICATOR, u"Points indicator"},
    {TXT_UNLOCKABLEPROGRESSINDICATOR, u"Progress indicator"},
    {TXT_UNLOCKABLEFORKWEAPON, u"Utensil Poker"},
    {TXT_UNLOCKABLEALTERNATIVESUPER, u"Mine bombs"},
    {TXT_UNLOCKABLEPLASMAWEAPON, u"Plasma Rifle"},
    {TXT_UNLOCKABLEGATLINGWEAPON, u"Vulcan Chaingun"},
    {TXT_UNLOCKABLEDOCKLEFT, u"Extra dock"},
    {TXT_UNLOCKABLEDOCKRIGHT, u"Extra dock"},
    {TXT_UNLOCKABLEDOCKREARLEFT, u"Extra dock"},
    {TXT_UNLOCKABLEDOCKREARRIGHT, u"Extra dock"},
    {TXT_UNLOCKABLEWAVE0WEAPONS, u"Weapons Rush"},
    {TXT_UNLOCKABLEUNDERWEAR, u"Underwear"},
    {TXT_UNLOCKABLEDESTRUCTIONMETER, u"Destruction Meter"},
    {TXT_UNLOCKABLESPACESHIP_BLACK, u"Space Ninja"},
    {TXT_UNLOCKABLESPACESHIP_WHITE, u"White Knight"},
    {TXT_UNLOCKABLESPACESHIP_GOLD, u"Gold Digger"},
    {TXT_UNLOCKABLECUSTOMIZATION_FUSELAGE, u"Customization"},
    {TXT_UNLOCKABLECUSTOMIZATION_PODS, u"Customization"},
    {TXT_UNLOCKABLECUSTOMIZATION_WING, u"Customization"},
    {TXT_UNLOCKABLECUSTOMIZATION_PAINTINTENSITY, u"Customization"},
    {TXT_UNLOCKABLECUSTOMIZATION_SPECULAR, u"Customization"},
    {TXT_UNLOCKABLESCORING_ONELIFE, u"Scoring"},
    {TXT_UNLOCKABLESCORING_NOEXTRALIVES, u"Scoring"},
    {TXT_UNLOCKABLESCORING_HALVEMISSILES, u"Scoring"},
    {TXT_UNLOCKABLESCORING_NOPOWERUPS, u"Scoring"},
    {TXT_UNLOCKABLEBACKGROUNDQUILLET1, u"Space Background"},
    {TXT_UNLOCKABLEBACKGROUNDQUILLET2, u"Space Background"},
    {TXT_UNLOCKABLEBACKGROUNDQUILLET3, u"Space Background"},
    {TXT_UNLOCKABLEBACKGROUNDQUILLET4, u"Space Background"},
    {TXT_STATSCORE, u"Career score"},
    {TXT_STATPLAYTIME, u"Flight time"},
    {TXT_STATMISSIONSFLOWN, u"Missions flown"},
    {TXT_STATMISSIONSCOMPLETED, u"Missions completed"},
    {TXT_STATMISSILESFIRED, u"Missiles fired"},
    {TXT_STATLIVESLOST, u"Lives lost"},
    {TXT_STATKEYSCOLLECTED, u"Keys collected"},
    {TXT_STATSHOTACCURACY, u"Shot accuracy"},
    {TXT_STATPOWERUPSCOLLECTED, u"Powerups collected"},
    {TXT_STATFOODCOLLECTED, u"Food collected"},
    {TXT_STATCOINSCOLLECTED, u"Coins collected"},
    {TXT_STATKILLRATIO, u"Kill ratio"},
    {TXT_BONUSNAME0, u"Pecking order"},
    {TXT_BONUSNAME1, u"Extra life!"},
    {TXT_BONUSNAME2, u"Extra missile!"},
    {TXT_BONUSNAME3, u"Max power!"},
    {TXT_BONUSNAME5, u"Firepower"},
    {TXT_BONUSNAME6, u"Multi-kill"},
    {TXT_BONUSNAME7, u"Charity"},
    {TXT_BONUSNAME8, u"Super size me!"},
    {TXT_BONUSNAME9, u"Clean sweep"},
    {TXT_BONUSNAME10, u"Early bird"},
    {TXT_BONUSNAME11, u"Career medals awarded"},
    {TXT_BONUSNAME12, u"Key collected"},
    {TXT_CHAPTERX, u"Chapter %d"},
    {TXT_WAVEX, u"Wave %d"},
    {TXT_WAVE2CHAINGUNS, u"Heavy Metal"},
    {TXT_WAVE2GRIDSPIN, u"Spin Class"},
    {TXT_WAVE2SQUARESWAP, u"Interchangeable Parts"},
    {TXT_WAVE360CROSSING, u"Look in All Directions"},
    {TXT_WAVE360GRIDRIPPLE, u"Pulsating Grid"},
    {TXT_WAVE3CHAINGUNWEAVE, u"Weaving Through Traffic"},
    {TXT_WAVE3DESCENDINGGROUPS, u"Three-Stroke Engine"},
    {TXT_WAVE3X3SQUARES, u"Three by Three"},
    {TXT_WAVE4ASTRONAUTS, u"Vevezevaut Quartet"},
    {TXT_WAVE4CARDINALDIRECTIONS, u"Cardinality of Four"},
    {TXT_WAVE4CHAINGUNS, u"Egg Billiards"},
    {TXT_WAVE4CYCLICGROUPS, u"Taking Turns"},
    {TXT_WAVE4LANECROSSING, u"Four-Lane Merge"},
    {TXT_WAVE4LANEHIGHWAY, u"High-Speed Chase"},
    {TXT_WAVE5SAUCERS4VENDORS, u"Divide and Conquer"},
    {TXT_WAVEAMPHITHEATRE, u"Amphitheatrics"},
    {TXT_WAVEBARRIERINTRODUCTION5, u"Pedal to the Metal"},
    {TXT_WAVEBLACKHOLES, u"Black Hole Skipping"},
    {TXT_WAVEBOSSCRABV2A, u"Giant Robotic Space Crab v2.0"},
    {TXT_WAVEBOSSCRABV2B, u"New and Improved!"},
    {TXT_WAVEBOSSHENPEROR, u"The Henperor's Apprentice"},
    {TXT_WAVEBOSSHENTERPRISEA, u"Henterprise Hencounter"},
    {TXT_WAVEBOSSHENTERPRISEB, u"Boldly Goes Wherever it Pleases"},
    {TXT_WAVEBOSSHENTERPRISEC, u"Hend Game"},
    {TXT_WAVEBOSSHENTERPRISERETREAT1, u"Success!"},
    {TXT_WAVEBOSSHENTERPRISERETREAT2, u"The Henterprise retreats"},
    {TXT_WAVEBOSSSPECIALBOTH, u"Brothers Reunited"},
    {TXT_WAVEBOSSSPECIALFORCES, u"Pumpkin Squash!"},
    {TXT_WAVEBOSSSPECIALNEEDS, u"Ghost Busters!"},
    {TXT_WAVEBOSSWATER, u"Terror from the Deep"},
    {TXT_WAVEBOSSCAVE, u"Heart of Darkness"},
    {TXT_WAVEBOSSSTORM, u"Ice Cubed"},
    {TXT_WAVEBOSSEARTH, u"Fly the Coop"},
    {TXT_WAVEBOWKNOT, u"Bow Ties are Cool"},
    {TXT_WAVEBOWKNOT2SIDED, u"Tying Shoelaces"},
    {TXT_WAVEBUBBLECHAIN, u"Chink in the Armor"},
    {TXT_WAVECENTIPEDE, u"Centipede"},
    {TXT_WAVECHAINGUNINTRODUCTION, u"Chick Gatling Gun"},
    {TXT_WAVECLASSIC2SQUARES, u"Two Squared"},
    {TXT_WAVECLASSIC2X2D, u"Rectangular Layouts"},
    {TXT_WAVECLASSIC2X2E, u"Highly Irregular"},
    {TXT_WAVECONCENTRICTRIANGLES, u"Concentric Triangles"},
    {TXT_WAVECORNFIREWORKS, u"Amazing Maize"},
    {TXT_WAVECORNSUN1, u"Popcorn"},
    {TXT_WAVECORNSUN2, u"Turn up the heat!"},
    {TXT_WAVEENEMYCAGES, u"Caged Animals"},
    {TXT_WAVEFENCEROWS, u"Energy Fences"},
    {TXT_WAVEFIRST, u"First Impressions"},
    {TXT_WAVEFLAG, u"Waving in the Breeze"},
    {TXT_WAVEFLOWERS, u"Flower Power"},
    {TXT_WAVEFROMCOVERTOCOVER, u"From Cover To Cover"},
    {TXT_WAVEHIGHWAYFROMQUILLET4, u"Nasty Surprise"},
    {TXT_WAVEINFINITY8, u"To Infinity and Beyond"},
    {TXT_WAVEMARCHINGCOLUMNS, u"Marching On"},
    {TXT_WAVEMARCHINGU, u"Soft in the Middle"},
    {TXT_WAVEPILOTINTRODUCTION, u"Military Parade"},
    {TXT_WAVEQUADRANTREINFORCEMENTS, u"Vevezev Quadrants"},
    {TXT_WAVESAFEBOXFINAL, u"Tombstone Stock"},
    {TXT_WAVESAFEBOXFLYBY, u"Tombstone Fly-by"},
    {TXT_WAVESPACEINVADERS, u"Tribute"},
    {TXT_WAVESPAWNERCROSSING, u"Visitors From Another Dimension"},
    {TXT_WAVESPAWNERINTRODUCTION, u"Interdimensional Portals"},
    {TXT_WAVESPAWNERRANDOM, u"Spawning Trouble"},
    {TXT_WAVESPAWNERROW, u"The Magic Flute"},
    {TXT_WAVESPHERESHIPS, u"Armored Division"},
    {TXT_WAVESPLITCURTAINS, u"Raise the Curtain"},
    {TXT_WAVESURFING, u"Surfing the Wave"},
    {TXT_WAVESWIMMING5, u"Do the Backstroke"},
    {TXT_WAVEUSHAPE, u"Overarching Vevezevs"},
    {TXT_WAVEVERTICALFENCES, u"Lethal Connections"},
    {TXT_WAVEWORMHOLE, u"Wormhole"},
    {TXT_WAVEOUTSTANDING, u"Outstanding!"},
    {TXT_WAVESYSTEMCLEAR, u"System Clear!"},
    {TXT_WAVESYSTEMCLEARB, u"Prepare for warp!"},
    {TXT_WAVEEXCELLENT, u"Epically Awesome!"},
    {TXT_GAMEOVER, u"Game Over!"},
    {TXT_BUBBLESUCKER, u"Whoa, sucker!"},
};

} // namespace

TEST(LanguageTables, TheRegistryKeepsItsFixedIds) {
    // The group bounds are pinned at compile time (TextFamilies.h); these keys keep their
    // irregular spelling.
    const std::pair<int32_t, int32_t> anchors[] = {
        {TXT_MEDALPLANETNOSATELLITESSHINT, 844},
        {TXT_MEDALGAMENOSATELLITESSHINT, 847},
        {TXT_PLACEHOLDER3, 11},
    };
    for (const auto& [id, expected] : anchors) EXPECT_EQ(id, expected);
    EXPECT_EQ(kTextCount, 1641);
    std::set<std::u16string> keys;
    for (int32_t id = 0; id < kTextCount; ++id) keys.insert(Language::compiledSource().keys[id]);
    EXPECT_EQ(keys.size(), 1641u);
}

TEST(LanguageTables, EveryLanguageCarriesItsMetadata) {
    const char16_t* const iso[] = {u"en", u"fr", u"de", u"it", u"es", u"pl", u"cs", u"ru"};
    const char16_t* const codePage[] = {u"1252", u"1252", u"1252", u"1252", u"1252", u"1250", u"1250", u"1251"};
    const char16_t* const name[] = {u"English", u"Français", u"Deutsch", u"Italiano",
                                    u"Español", u"polski",   u"Čeština", u"Русский язык"};
    const char16_t* const thousands[] = {u",", u" ", u".", u".", u".", u" ", u" ", u","};
    for (int32_t l = 0; l < kLanguageCount; ++l) {
        EXPECT_EQ(std::u16string(row(l)[TXT_LANGUAGEISOCODE]), iso[l]);
        EXPECT_EQ(std::u16string(row(l)[TXT_LANGUAGECODEPAGE]), codePage[l]);
        EXPECT_EQ(std::u16string(row(l)[TXT_LANGUAGENAME]), name[l]);
        EXPECT_EQ(std::u16string(row(l)[TXT_LANGUAGEREADINGORDER]), u"LTR");
        EXPECT_EQ(std::u16string(row(l)[TXT_THOUSANDSEPARATOR]), thousands[l]);
        EXPECT_EQ(std::u16string(row(l)[TXT_LANGUAGECOMPOSITECHARS]), l < 5 ? u"Yes" : u"No");
        EXPECT_EQ(std::u16string(row(l)[TXT_DECIMALSEPARATOR]), l == 0 || l == 7 ? u"." : u",");
    }
}

TEST(LanguageTables, EmptyTextsAreTheOneSharedEmptyText) {
    LanguageFixture fixture;
    Language language(fixture.source(), u"", nullptr);
    language.setLanguage(2);
    const char16_t* shared = language.getByKey(u"NO_SUCH_KEY");
    EXPECT_EQ(shared, Language::emptyText());
    std::vector<int32_t> ids = {TXT_NULL, TXT_PLACEHOLDER0, TXT_PLACEHOLDER1, TXT_PLACEHOLDER2, TXT_PLACEHOLDER3};
    for (int32_t id = TXT_NETPLACEHOLDER0; id <= TXT_NETPLACEHOLDERD; ++id) ids.push_back(id);
    for (int32_t l = 0; l < kLanguageCount; ++l)
        for (int32_t id : ids) EXPECT_EQ(language.getInLanguage(id, l), shared) << l << " " << id;
    // Every empty slot of every row, gaps of incomplete rows included, is the shared text.
    Language shipped(Language::compiledSource(), u"", nullptr);
    for (const char16_t* slot : shipped.table)
        if (!*slot) {
            ASSERT_EQ(slot, Language::emptyText());
        }
}

TEST(LanguageTables, EnglishIsCompleteAndHoldsEveryTextFixedByDesign) {
    EXPECT_TRUE(Language::compiledSource().complete[0]);
    for (int32_t id = 0; id < kTextCount; ++id) ASSERT_NE(row(0)[id], nullptr) << id;
    for (const QuotedText& q : kQuotedEnglish) EXPECT_EQ(testUtf8(en(q.id)), testUtf8(q.text)) << q.id;

    struct Family {
        int32_t first;
        std::vector<const char16_t*> texts;
    };
    const Family families[] = {
        {TXT_OFF, {u"Off", u"On"}},
        {TXT_ENUMDETAIL0, {u"Low", u"High"}},
        {TXT_ENUMSOUNDQUALITY0, {u"Low", u"High", u"Very high"}},
        {TXT_ENUMSENSITIVITY0, {u"Minimum", u"Low", u"Medium", u"High", u"Maximum"}},
        {TXT_ENUMCONTROLSMOUSEBUTTON0, {u"Left-click", u"Right-click", u"Middle-click"}},
        {TXT_ENUMNETCONNECTIONTYPE0, {u"Dial-up (56k)", u"ISDN", u"Cable/ADSL", u"T1/LAN"}},
        {TXT_ENUMNETRANGE0, {u"Short", u"Medium", u"Long"}},
        {TXT_ENUMDIFFICULTY0, {u"Rookie", u"Veteran", u"Superstar Hero"}},
        {TXT_IOS_ENUMSENSITIVITY0, {u"Low", u"Standard", u"High", u"Very high", u"Maximum"}},
        {TXT_ENUMCONTROLMETHOD0, {u"Touch", u"Drag"}},
        {TXT_ENUMFIRINGMETHOD0, {u"Automatic", u"Fire button (left)", u"Fire button (right)", u"Two fingers"}},
        {TXT_DEVICE_KEYBOARD, {u"Keyboard", u"Mouse", u"Joystick", u"Gamepad", u"Touchscreen"}},
        {TXT_PLANETNAME0,
         {u"A Shot in the Dark", u"Mad Madam Madámme", u"The Blade of Revolution", u"Epsilon Thalassus",
          u"The Source of Power", u"Gamma Chthon", u"The Thingamajig of Vagueness", u"Eta Astropelecae",
          u"Our Darkest Hour", u"Light at the End of the Tunnel", u"Atmospheric Reentry", u"Let There be Light"}},
        {TXT_ARTIFACT0,
         {u"The Blade of Revolution", u"The Source of Power", u"The Thingamajig of Vagueness",
          u"Humanity's Greatest Fan"}},
        {TXT_WEAPONNAME0,
         {u"Ion Blaster", u"Neutron Gun", u"Laser Cannon", u"Vulcan Chaingun", u"Lightning Fryer", u"Plasma Rifle",
          u"Utensil Poker", u"Boron Railgun", u"Photon Swarm", u"Positron Stream", u"Hypergun", u"Riddler",
          u"Corn Shotgun"}},
        {TXT_SATELLITENAME0, {u"Microgun", u"Barbequer", u"Bird-Flu Gun", u"ICBM"}},
        {TXT_BONUSNAME0,
         {u"Pecking order", u"Extra life!", u"Extra missile!", u"Max power!", u"Weapon switch", u"Firepower",
          u"Multi-kill", u"Charity", u"Super size me!", u"Clean sweep", u"Early bird", u"Career medals awarded",
          u"Key collected", u"Satellite"}},
        {TXT_LOCALGAME, {u"Fly solo"}},
        {TXT_DOUBLEGAME, {u"Fly with a wingman"}},
        {TXT_LANGAME, {u"In-house multiplayer"}},
        {TXT_INTERNETPRIVATEGAME, {u"Friends multiplayer"}},
        {TXT_INTERNETGAME, {u"Internet multiplayer"}},
        {TXT_PLAYBACKGAME, {u"Playback"}},
        {TXT_BUBBLEHENPEROR1, {u"I'm losing control!", u"Systems not responding!", u"Argh! Keep her steady!"}},
        {TXT_BUBBLEEARTH0, {u"Commencing descent!"}},
        {TXT_BUBBLEEARTH8, {u"I hope my brakes work!"}},
        {TXT_BUBBLEBOSSQUIPA0, {u"Get over here!"}},
        {TXT_BUBBLESUCKER, {u"Whoa, sucker!"}},
        {TXT_BUBBLESTORM, {u"\u001E{ffff00}Blown away\u001E{000001}, little guys?"}},
        {TXT_BUBBLEBOSSQUIPB0, {u"Yeah, you \u001E{ffff00}better\u001E{000001} run!"}},
        {TXT_THEEND, {u"THE END"}},
        {TXT_CUSTOMIZATIONDEFAULT, {u"\u000C Default"}},
        {TXT_CUSTOMIZATIONFUSELAGEPAINTJOB, {u"Fuselage paintjob", u"Fuselage"}},
        {TXT_UNLOCK, {u"\u000E Unlock"}},
        {TXT_FLYMISSION, {u"\u0010 Fly mission"}},
        {TXT_CREDITS1A1, {u"Game Design,", u"Programming,", u"and Artwork"}},
        {TXT_NETGAMESUNAVAILABLE,
         {u"Internet games are not available.|Please run the Network Wizard|for a status update."}},
        {TXT_TIPZOMBIE, {u"You have lost all your lives.|Press fire to play along (your score won't increase)."}},
        {TXT_TIPCHAT, {u"Press \u001E{ffff00}%s\u001E{000001} to chat with other players."}},
        {TXT_TIPFIRE, {u"Press \u001E{ffff00}%s\u001E{000001} or \u001E{ffff00}%s\u001E{000001} to open fire."}},
        {TXT_TIPPAUSE, {u"Tip: Press \u001E{ffff00}%s\u001E{000001} to pause the game and bring up the in-game menu."}},
        {TXT_MEDALWAVE40MULTIKILLHINT, {u"Awarded for performing a multikill of 40 or more enemies"}},
        // The match-making screen's status lines, ids 675 to 689.
        {TXT_NETMANAGERREGISTERING,
         {u"Registering...", u"Successful registration!", u"Game will be hosted on this computer.",
          u"Game is hosted remotely.", u"Waiting for match...", u"Waiting for remote client...",
          u"Creating local client...", u"Waiting for our local client to connect.", u"Play!",
          u"Attempt %d: No response.", u"Try running the network wizard again.", u"No suitable games found.",
          u"You can either wait here for another player,", u"or start playing anyway and be joined later.",
          u"No replies. Creating server..."}},
        {TXT_INVITINGPLAYERS, {u"Inviting more players..."}},
    };
    for (const Family& f : families)
        for (size_t n = 0; n < f.texts.size(); ++n)
            EXPECT_EQ(testUtf8(en(f.first + static_cast<int32_t>(n))), testUtf8(f.texts[n])) << f.first << "+" << n;

    // The artifacts that are planets' quests hold exactly the planets' names, in every row.
    for (int32_t l = 0; l < kLanguageCount; ++l) {
        if (!row(l)[TXT_ARTIFACT0]) continue;
        EXPECT_EQ(std::u16string(row(l)[TXT_ARTIFACT0]), row(l)[TXT_PLANETNAME2]);
    }
    // The progress hint is never formatted: its "%" stands as it is.
    EXPECT_EQ(en(TXT_UNLOCKABLEPROGRESSINDICATORHINT), u"Shows % damage done for each wave.");
    // The tips from 1559 on begin with "Tip: ", the four before them do not.
    for (int32_t id = TXT_TIPAUTOFIRE; id <= TXT_TIPAVOIDTERRAIN; ++id) EXPECT_EQ(en(id).rfind(u"Tip: ", 0), 0u);
    for (int32_t id = TXT_TIPZOMBIE; id <= TXT_TIPFIRE; ++id) EXPECT_NE(en(id).rfind(u"Tip: ", 0), 0u);
}

TEST(LanguageTables, EnglishKeyNamesAreTheKeysWithoutTheirPrefixBarTheNamedExceptions) {
    const std::set<int32_t> exceptions = {
        12,  14,  25,  26,  27,  28,  39,  40,  41,  42,  52,  53,  54,  55,  56,  64,  65,  66,  67,  68,  69,
        70,  71,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  107, 108, 119,
        120, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 145, 198, 199, 200, 201};
    for (int32_t id = TXT_DIK_NONE; id <= TXT_DIK_MOUSEBUTTON3; ++id) {
        const std::u16string key = Language::compiledSource().keys[id];
        if (exceptions.count(id))
            EXPECT_NE(en(id), key.substr(4)) << id;
        else
            EXPECT_EQ(en(id), key.substr(4)) << id;
    }
    EXPECT_EQ(en(TXT_DIK_GRAVE), u"`");
    EXPECT_EQ(en(TXT_DIK_BACKSLASH), u"\\");
    EXPECT_EQ(en(TXT_DIK_NUMPAD7), u"Num 7");
    EXPECT_EQ(en(TXT_DIK_MOUSEBUTTON2), u"MOUSE BUTTON 2");
    EXPECT_EQ(en(TXT_DIK_UP) + en(TXT_DIK_LEFT) + en(TXT_DIK_RIGHT) + en(TXT_DIK_DOWN), u"\u0005\u0003\u0004\u0006");
}

TEST(LanguageTables, FormatTextsFormatTheirSampleArguments) {
    struct Case {
        int32_t id;
        std::u16string result;
    };
    const Case cases[] = {
        {TXT_CHAPTERX, formatString(en(TXT_CHAPTERX), 1)},
        {TXT_WAVEX, formatString(en(TXT_WAVEX), 120)},
        {TXT_FPSTESTRESULT, formatString(en(TXT_FPSTESTRESULT), 19.96)},
        {TXT_FPSTESTFAIL2, formatString(en(TXT_FPSTESTFAIL2), 20.0)},
        {TXT_ERRORMINVERSIONCLIENT, formatString(en(TXT_ERRORMINVERSIONCLIENT), WString(u"5.03"), 5.02)},
        {TXT_ERRORMINVERSIONSERVER, formatString(en(TXT_ERRORMINVERSIONSERVER), WString(u"5.03"), 5.02)},
        {TXT_UNLOCKED, formatString(en(TXT_UNLOCKED), 0, 31)},
        {TXT_CONNECTEDTO, formatString(en(TXT_CONNECTEDTO), WString(u"10.0.0.2:5000"))},
        {TXT_HELLO, formatString(en(TXT_HELLO), WString(u"100%"))},
        {TXT_NETMANAGERATTEMPTNORESPONSE, formatString(en(TXT_NETMANAGERATTEMPTNORESPONSE), 3)},
        {TXT_PLAYERJOINED, formatString(en(TXT_PLAYERJOINED), WString(u"Ace"))},
    };
    const char16_t* const expected[] = {
        u"Chapter 1",
        u"Wave 120",
        u"Average frames per second: 20.0",
        u"You need at least 20 frames per second.",
        u"You need at least version 5.03 of the game (you have 5.02).",
        u"Server must be at least version 5.03 of the game (it's 5.02).",
        u"Unlocked: 0/31",
        u"Connected to 10.0.0.2:5000",
        u"Hello, 100%!",
        u"Attempt 3: No response.",
        u"Player 'Ace' joined.",
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(testUtf8(cases[i].result), testUtf8(expected[i]));
    EXPECT_EQ(formatString(WString(row(6)[TXT_CHAPTERX]), 12), u"12. kapitola");
    EXPECT_EQ(formatString(WString(row(2)[TXT_WAVEX]), 5), u"Welle 5");
    EXPECT_EQ(formatString(en(TXT_TIPFLYAROUND), WString(u"W"), WString(u"S"), WString(u"A"), WString(u"D")),
              u"Use your mouse or keyboard (" + kYellow + u"W" + kPlain + u", " + kYellow + u"S" + kPlain + u", " +
                  kYellow + u"A" + kPlain + u", " + kYellow + u"D" + kPlain + u") to fly around.");
}

TEST(LanguageTables, GlyphCaptionsPutTheirSymbolWhereTheMenuFontDrawsIt) {
    EXPECT_EQ(en(TXT_BACK), u"\u0009  Back");
    EXPECT_EQ(en(TXT_NEXT), u"Next  \u000A");
    EXPECT_EQ(en(TXT_CANCEL), u"\u0002  Cancel");
    EXPECT_EQ(en(TXT_QUIT), u"\u0002  Quit");
    EXPECT_EQ(en(TXT_HELP), u"\u000D  Help");
    for (int32_t l = 0; l < kLanguageCount; ++l)
        if (row(l)[TXT_CONTROLSEMERGENCYCOMBO]) {
            EXPECT_EQ(std::u16string(row(l)[TXT_CONTROLSEMERGENCYCOMBO]), l == 2 ? u"Strg+Alt+X" : u"Ctrl-Alt-X");
        }
}

TEST(LanguageTables, CountryCaptionsFollowTheCodesAndTheTextsKeepTheirLimits) {
    // The front end lists the countries by code (an ordinal comparison), position 0 first.
    std::vector<std::pair<std::u16string, int32_t>> byCode;
    for (int32_t id = TXT_COUNTRYNONE + 1; id <= TXT_COUNTRYZW; ++id)
        byCode.emplace_back(std::u16string(Language::compiledSource().keys[id]).substr(7), id);
    std::sort(byCode.begin(), byCode.end());
    byCode.insert(byCode.begin(), {u"--", TXT_COUNTRYNONE});
    const auto caption = [&](size_t position) {
        return formatString(u"%s (%s)", byCode[position].first, en(byCode[position].second));
    };
    EXPECT_EQ(caption(0), u"-- (not specified)");
    EXPECT_EQ(caption(1), u"AD (Andorra)");
    EXPECT_EQ(caption(2), u"AE (United Arab Emirates)");
    EXPECT_EQ(caption(3), u"AF (Afghanistan)");
    EXPECT_EQ(caption(238), u"ZA (South Africa)");
    EXPECT_EQ(caption(240), u"ZW (Zimbabwe)");

    // The English texts ascend in capitals, with three rows out of place.
    std::u16string previous;
    for (int32_t id = TXT_COUNTRYNONE + 1; id <= TXT_COUNTRYZW; ++id) {
        if (id == TXT_COUNTRYMK || id == TXT_COUNTRYRS || id == TXT_COUNTRYME) continue;
        std::u16string upper = en(id);
        for (char16_t& c : upper)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        EXPECT_LT(previous, upper) << id;
        previous = upper;
    }
    for (int32_t l = 0; l < kLanguageCount; ++l) {
        std::set<std::u16string> seen;
        for (int32_t id = TXT_COUNTRYNONE; id <= TXT_COUNTRYZW; ++id) {
            if (!row(l)[id]) continue;
            const std::u16string t = row(l)[id];
            EXPECT_FALSE(t.empty());
            EXPECT_NE(t.front(), u' ');
            EXPECT_NE(t.back(), u' ');
            EXPECT_LE(t.size(), 48u);
            EXPECT_TRUE(seen.insert(t).second) << l << " " << id;
        }
    }
}

TEST(LanguageTables, StoryGroupsHaveTheirLineCountsBreaksAndMarkup) {
    struct Group {
        const char16_t* stem;
        int32_t lines;
    };
    const Group groups[] = {{u"INTRO1X", 6},
                            {u"INTRO2X", 17},
                            {u"INTRO3X", 4},
                            {u"INTRO4X", 2},
                            {u"INTRO5X", 6},
                            {u"FORTUNETELLERJOURNEY", 20},
                            {u"FORTUNETELLERARRIVE", 36},
                            {u"PLANETWATERARRIVE", 11},
                            {u"PLANETWATERDONE", 9},
                            {u"PLANETCAVEARRIVE", 9},
                            {u"PLANETCAVEDONE", 9},
                            {u"PLANETSTORMARRIVE", 9},
                            {u"PLANETSTORMDONE", 8},
                            {u"FORTUNETELLERRETURN", 22},
                            {u"PLANETEARTHARRIVE", 5},
                            {u"PLANETEARTHDONE1X", 4},
                            {u"PLANETEARTHDONE2X", 1},
                            {u"PLANETEARTHDONE3X", 12},
                            {u"PLANETEARTHDONE4X", 1},
                            {u"WIN2X", 11},
                            {u"WIN3X", 6}};
    int32_t id = TXT_CUTSCENEINTRO1X1;
    for (const Group& g : groups) {
        for (int32_t n = 1; n <= g.lines; ++n, ++id) {
            const std::u16string key = Language::compiledSource().keys[id];
            EXPECT_EQ(key, u"CUTSCENE" + std::u16string(g.stem) + formatString(u"%d", n));
        }
    }
    EXPECT_EQ(id, TXT_CUTSCENEWIN3X6 + 1);

    for (int32_t id2 = TXT_CUTSCENEINTRO1X1; id2 <= TXT_CUTSCENEWIN3X6; ++id2) {
        const std::u16string t = en(id2);
        EXPECT_FALSE(t.empty()) << id2;
        // Every emphasis ends later in the same text.
        size_t open = 0;
        for (size_t at = 0; at < t.size(); ++at) {
            if (t.compare(at, 9, kYellow) == 0) ++open;
            if (t.compare(at, 9, kPlain) == 0 && open) --open;
        }
        EXPECT_EQ(open, 0u) << id2;
        if (id2 != TXT_CUTSCENEPLANETWATERARRIVE3) {
            EXPECT_EQ(t.find(u'%'), std::u16string::npos) << id2;
        }
    }
    for (int32_t id2 = TXT_CUTSCENEINTRO3X1; id2 <= TXT_CUTSCENEINTRO3X4; ++id2)
        EXPECT_EQ(en(id2).rfind(kBrown, 0), 0u);
    const std::u16string enemy = en(TXT_CUTSCENEINTRO3X2);
    EXPECT_NE(enemy.find(kRed), std::u16string::npos);
    EXPECT_EQ(enemy.find(kBrown, enemy.find(kRed)) > enemy.find(kRed), true);
    EXPECT_EQ(enemy.find(kPlain), std::u16string::npos);
    for (int32_t id2 : {1268, 1273, 1323, 1342, 1343}) EXPECT_EQ(countOf(en(id2), u"|"), 1u) << id2;
    EXPECT_NE(en(TXT_CUTSCENEPLANETWATERARRIVE3).find(u'%'), std::u16string::npos);
    EXPECT_NE(en(TXT_CUTSCENEPLANETWATERARRIVE8).find(kYellow + u"|"), std::u16string::npos);
    EXPECT_EQ(countOf(en(TXT_CUTSCENEPLANETWATERARRIVE8), u"\u001E"), 4u);
    EXPECT_EQ(countOf(en(TXT_CUTSCENEPLANETSTORMDONE4), u"\u001E"), 2u);

    // Bubble lines: 23 of the 38 carry a stressed word; every tip placeholder is stressed.
    int stressed = 0;
    for (int32_t b = TXT_BUBBLEHENPEROR1; b <= TXT_BUBBLEBOSSQUIPB11; ++b)
        if (en(b).find(kYellow) != std::u16string::npos) ++stressed;
    EXPECT_EQ(stressed, 23);
    for (int32_t tip : {TXT_TIPCHAT, TXT_TIPFLYAROUND, TXT_TIPFIRE, TXT_TIPMISSILES, TXT_TIPPAUSE})
        EXPECT_EQ(countOf(en(tip), kYellow + u"%s" + kPlain), countOf(en(tip), u"%s")) << tip;
}

TEST(LanguageTables, WaveTitlesNameTheirWaves) {
    // Wave index -> title id (0: none) as the wave classes set them, with the second titles.
    std::vector<int32_t> title(120, 0);
    const std::pair<int32_t, std::vector<int32_t>> titled[] = {
        {TXT_WAVE2CHAINGUNS, {46}},
        {TXT_WAVE2GRIDSPIN, {8, 116}},
        {TXT_WAVE2SQUARESWAP, {10}},
        {TXT_WAVE360CROSSING, {61}},
        {TXT_WAVE360GRIDRIPPLE, {18, 95}},
        {TXT_WAVE3CHAINGUNWEAVE, {62}},
        {TXT_WAVE3DESCENDINGGROUPS, {90}},
        {TXT_WAVE3X3SQUARES, {92}},
        {TXT_WAVE4ASTRONAUTS, {41}},
        {TXT_WAVE4CARDINALDIRECTIONS, {45}},
        {TXT_WAVE4CHAINGUNS, {117}},
        {TXT_WAVE4CYCLICGROUPS, {13, 88}},
        {TXT_WAVE4LANECROSSING, {26}},
        {TXT_WAVE4LANEHIGHWAY, {65}},
        {TXT_WAVE5SAUCERS4VENDORS, {43}},
        {TXT_WAVEAMPHITHEATRE, {3}},
        {TXT_WAVEBARRIERINTRODUCTION5, {2}},
        {TXT_WAVEBLACKHOLES, {7, 98}},
        {TXT_WAVEBOSSCRABV2A, {99}},
        {TXT_WAVEBOSSHENPEROR, {49}},
        {TXT_WAVEBOSSHENTERPRISEA, {9}},
        {TXT_WAVEBOSSHENTERPRISEB, {69}},
        {TXT_WAVEBOSSHENTERPRISEC, {119}},
        {TXT_WAVEBOSSSPECIALBOTH, {89}},
        {TXT_WAVEBOSSSPECIALFORCES, {19}},
        {TXT_WAVEBOSSSPECIALNEEDS, {29}},
        {TXT_WAVEBOSSWATER, {39}},
        {TXT_WAVEBOSSCAVE, {59}},
        {TXT_WAVEBOSSSTORM, {79}},
        {TXT_WAVEBOSSEARTH, {109}},
        {TXT_WAVEBOWKNOT, {15, 91}},
        {TXT_WAVEBOWKNOT2SIDED, {82}},
        {TXT_WAVEBUBBLECHAIN, {67}},
        {TXT_WAVECENTIPEDE, {42}},
        {TXT_WAVECHAINGUNINTRODUCTION, {21}},
        {TXT_WAVECLASSIC2SQUARES, {110}},
        {TXT_WAVECLASSIC2X2D, {1, 113}},
        {TXT_WAVECLASSIC2X2E, {93}},
        {TXT_WAVECONCENTRICTRIANGLES, {115}},
        {TXT_WAVECORNFIREWORKS, {47}},
        {TXT_WAVECORNSUN1, {17}},
        {TXT_WAVEENEMYCAGES, {6, 85}},
        {TXT_WAVEFENCEROWS, {16}},
        {TXT_WAVEFIRST, {0}},
        {TXT_WAVEFLAG, {20}},
        {TXT_WAVEFLOWERS, {86}},
        {TXT_WAVEFOOTBALLKICK, {27, 111}},
        {TXT_WAVEFROMCOVERTOCOVER, {87}},
        {TXT_WAVEHIGHWAYFROMQUILLET4, {112}},
        {TXT_WAVEINFINITY8, {25}},
        {TXT_WAVEMARCHINGCOLUMNS, {28}},
        {TXT_WAVEMARCHINGU, {60}},
        {TXT_WAVEPILOTINTRODUCTION, {40}},
        {TXT_WAVEQUADRANTREINFORCEMENTS, {80}},
        {TXT_WAVESAFEBOXFINAL, {118}},
        {TXT_WAVESAFEBOXFLYBY, {4, 14, 24, 44, 64, 84, 94, 114}},
        {TXT_WAVESPACEINVADERS, {97}},
        {TXT_WAVESPAWNERCROSSING, {66}},
        {TXT_WAVESPAWNERINTRODUCTION, {11}},
        {TXT_WAVESPAWNERRANDOM, {23}},
        {TXT_WAVESPAWNERROW, {48}},
        {TXT_WAVESPHERESHIPS, {81}},
        {TXT_WAVESPLITCURTAINS, {12, 96}},
        {TXT_WAVESURFING, {5}},
        {TXT_WAVESWIMMING5, {22}},
        {TXT_WAVEUSHAPE, {63}},
        {TXT_WAVEVERTICALFENCES, {83}},
        {TXT_WAVEWORMHOLE, {68}},
    };
    for (const auto& [id, waves] : titled)
        for (int32_t w : waves) {
            EXPECT_EQ(title[w], 0) << "wave " << w << " titled twice";
            title[w] = id;
        }
    for (int32_t w = 0; w < 120; ++w) {
        const bool untitled = w % 10 != 9 && (w / 10 == 3 || w / 10 == 5 || w / 10 == 7 || w / 10 == 10);
        EXPECT_EQ(title[w] == 0, untitled) << "wave " << w;
        if (title[w]) {
            EXPECT_FALSE(en(title[w]).empty());
        }
    }
    EXPECT_EQ(en(title[0]), u"First Impressions");
    EXPECT_EQ(en(title[17]) + u"/" + en(TXT_WAVECORNSUN2), u"Popcorn/Turn up the heat!");
    EXPECT_EQ(en(title[99]) + u"/" + en(TXT_WAVEBOSSCRABV2B), u"Giant Robotic Space Crab v2.0/New and Improved!");
    EXPECT_EQ(en(title[39]), u"Terror from the Deep");
    EXPECT_EQ(en(title[109]), u"Fly the Coop");
    EXPECT_EQ(en(title[119]), u"Hend Game");
    EXPECT_EQ(title[35], 0);
}

TEST(LanguageTables, TheCreditsRunInTheirFixedOrder) {
    LanguageFixture fixture;
    fixture.setText(1, TXT_CREDITS5B1, u"Translator (Français)");
    Language language(fixture.source(), u"", nullptr);

    language.setLanguage(0);
    const std::vector<CreditsLine> english = buildCreditsLines(language);
    ASSERT_EQ(english.size(), 5u + 6u + 1u + 174u);
    EXPECT_TRUE(english[0].bTitle);
    EXPECT_EQ(english[0].left, en(TXT_TARVOLIN));
    EXPECT_EQ(english[1].left, en(TXT_WENDRIMARKCAPS));
    EXPECT_TRUE(english[2].left.empty() && english[2].right.empty());
    EXPECT_EQ(english[3].left, en(TXT_COPYRIGHT));
    EXPECT_EQ(english[5].left, u"Game Design,");
    EXPECT_EQ(english[5].right, u" ");
    EXPECT_EQ(english[7].left + u"|" + english[7].right, en(TXT_CREDITS1A3) + u"|" + en(TXT_CREDITS1B));
    EXPECT_EQ(english[10].left, en(TXT_CREDITS4A));
    EXPECT_EQ(english[11].left + u"|" + english[11].right, en(TXT_CREDITS10A) + u"|" + en(TXT_CREDITS10B00));
    EXPECT_EQ(english.back().right, en(TXT_CREDITS10B172));
    EXPECT_TRUE(english.back().left.empty());

    // French names its translator in slot 1: exactly one more line, with the role.
    language.setLanguage(1);
    const std::vector<CreditsLine> french = buildCreditsLines(language);
    ASSERT_EQ(french.size(), english.size() + 1);
    EXPECT_EQ(french[11].left, std::u16string(fixture.rows[1][TXT_CREDITS5A]));
    EXPECT_EQ(french[11].right, u"Translator (Français)");

    // A name in slot 2 behind a "--" slot 1 stands without the role.
    fixture.setText(3, TXT_CREDITS5B2, u"Second");
    fixture.setText(3, TXT_CREDITS5B1, u"--");
    Language italian(fixture.source(), u"", nullptr);
    italian.setLanguage(3);
    const std::vector<CreditsLine> lines = buildCreditsLines(italian);
    ASSERT_EQ(lines.size(), english.size() + 1);
    EXPECT_TRUE(lines[11].left.empty());
    EXPECT_EQ(lines[11].right, u"Second");
}
