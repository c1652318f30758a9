// Drawing the game: the four screens in their order and, with the game's debug bit, the level
// view, the collision circles, the statistics table (off the clients) and the play-field
// rectangles. Nothing here changes the game.
#include <iterator>

#include "base/Format.h"
#include "camera/Camera.h"
#include "controller/GameController.h"
#include "fx/GameResources.h"
#include "font/FontQuad.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "render/DrawFunctions.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "screen/ContextBlender.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/LevelView.h"

namespace {

// The statistics table: one line per field, its own text with the wave's value at x = 0, the
// planet's and the game's values at x = -50 and x = -100.
struct StatsLine {
    const char16_t* format;
    int32_t Stats::*field;
};
constexpr StatsLine kStatsLines[] = {
    {u"score: %d", &Stats::score},
    {u"shotsFired: %d", &Stats::shotsFired},
    {u"shotsImpacted: %d", &Stats::shotsImpacted},
    {u"missilesUsed: %d", &Stats::missilesUsed},
    {u"livesLost: %d", &Stats::livesLost},
    {u"powerupsSpawned: %d", &Stats::powerupsSpawned},
    {u"powerupsCollected: %d", &Stats::powerupsCollected},
    {u"foodSpawned: %d", &Stats::foodSpawned},
    {u"foodCollected: %d", &Stats::foodCollected},
    {u"coinsSpawned: %d", &Stats::coinsSpawned},
    {u"coinsCollected: %d", &Stats::coinsCollected},
    {u"keysAvailable: %d", &Stats::keysAvailable},
    {u"keysSpawned: %d", &Stats::keysSpawned},
    {u"keysCollected: %d", &Stats::keysCollected},
    {u"enemiesSpawned: %d", &Stats::enemiesSpawned},
    {u"enemiesKilled: %d", &Stats::enemiesKilled},
    {u"largestMultikill: %d", &Stats::largestMultikill},
    {u"wavesFlown: %d", &Stats::wavesFlown},
    {u"satelliteShotsFired: %d", &Stats::satelliteShotsFired},
};
static_assert(std::size(kStatsLines) == 19);

constexpr int32_t kGameDebugBit = 0x100;

DrawRect rectOf(const float* r) { return DrawRect{r[0], r[1], r[2], r[3]}; }

void renderCircles(CircleList& list, const CollisionCircle::DebugLooks& looks) {
    for (ChildIterator it(&list, 0); !it.done; it.advance())
        if (CollisionCircle* circle = CircleList::circleOf(it.current)) circle->renderDebug(looks);
}

} // namespace

void GameController::renderContents() {
    const NetRole* role = NetRole::running();
    if (role && role->gameType == 1 && role->bSecondLocalClient) {
        // The second player on this computer leaves the world to the first player's screen.
        if (contextHud) contextHud->managedRender();
        return;
    }
    QovBase::render();
    if (!(render_device::debugFlags() & kGameDebugBit)) return;

    if (level) {
        level->renderView();
        Renderable crosshair;
        crosshair.setSkin(findGameResource<Skin>(u"crosshair:0"));
        crosshair.render();
        crosshair.pSkin = nullptr;
        if (auto* font = findGameResource<FontQuad>(u"fontSmall"))
            font->drawTextAt(0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0,
                             formatString(u"camera speed: %.1f, accel: %.1f", double(railSpeed), double(railAcceleration)));
    }

    Camera* gameCamera = contextGame ? contextGame->camera : nullptr;
    if (gameCamera) gameCamera->render();
    const CollisionCircle::DebugLooks looks = CollisionCircle::findDebugLooks();
    renderCircles(enemyCircles, looks);
    renderCircles(playerCircles, looks);

    {
        const RoleClientScope scope;
        auto* font = scope.isClient ? nullptr : findGameResource<FontQuad>(u"fontTiny");
        if (font) {
            const struct {
                const Stats* stats;
                float x;
            } columns[] = {{&waveStats, 0.0f}, {&planetStats, -50.0f}, {&gameStats, -100.0f}};
            for (const auto& column : columns) {
                float y = 0.0f;
                for (const StatsLine& line : kStatsLines) {
                    const WString text = column.x == 0.0f ? formatString(line.format, column.stats->*line.field)
                                                          : formatString(u"%d", column.stats->*line.field);
                    font->drawTextAt(column.x, y, 0.0f, 0xFFFFFFFFu, 0, text);
                    y -= 10.0f;
                }
            }
        }
    }
    if (gameCamera) gameCamera->render();

    float now[4];
    drawRectOutline(rectOf(getVisibleArea(now)), 0xFF00FF00u);
    drawRectOutline(rectOf(visibleArea), 0xFFFF00FFu);
    drawRectOutline(rectOf(shipArea), 0x80FF00FFu);
    drawRectOutline(rectOf(shipAreaMargin), 0x40FF00FFu);
    drawRectOutline(rectOf(extendedArea), 0x80FF00FFu);
    drawFilledRect(DrawRect{visibleArea[0], getLowerBorderY(), visibleArea[2], visibleArea[3]}, 0x40FF0000u);
}
