// The mission overview page: progress, artifacts, satellites, weapons, bonuses, medals and
// extras, each named or marked as not yet found.
#include "story/OverlayEndStatistics.h"

#include <cmath>

#include "base/Format.h"
#include "camera/CameraDisplay.h"
#include "controller/GameController.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "gui/GUIpanel.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/ProgressBar.h"
#include "scene/Starfield.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kRowStep = 18.0f;
constexpr int32_t kArtifactThresholds[4] = {3, 5, 7, 10};
constexpr char16_t kCountMark = 0x000C; // the font's "times" picture before a count
constexpr char16_t kCheckMark = 0x0001;
constexpr char16_t kLockMark = 0x000E;
constexpr char16_t kKeyMark = 0x000F;

// Appended to a string of its own: GCC 12 at -O3 takes a literal before a temporary string (and
// the counted row's " " before this text) for a copy of unbounded size and warns.
WString countText(int32_t count) {
    WString text(1, kCountMark);
    text += formatString(u"%d", count);
    return text;
}

using Records = OverlayEndStatistics::Records;

class PageBuilder {
public:
    PageBuilder(OverlayEndStatistics& page, const Records& records)
        : page_(page), records_(records), small_(findGameResource<FontQuad>(u"fontSmall")),
          medium_(findGameResource<FontQuad>(u"fontMedium")) {}

    TextRenderable* text(float x, float y, const WString& s, uint32_t colour, uint32_t flags,
                         FontQuad* font = nullptr) {
        auto* t = new TextRenderable(x, y, 0.0f, s, font ? font : small_, colour);
        t->flags = flags;
        t->bShadow = false;
        page_.addChild(t);
        return t;
    }

    void panel(const OverlayEndStatistics::Panel& p, int32_t captionId, float captionX, bool upright,
               int32_t fitWidth) {
        page_.addChild(new GUIpanel(p.x, p.y, 0.0f, p.width, p.height, false, WString()));
        TextRenderable* caption =
            text(captionX, p.y, GameServices::text(captionId), OverlayEndStatistics::kDim, upright ? 5u : 0x12u);
        if (upright) {
            caption->rotation.z = kQuarterTurn;
            caption->updateVisuals();
        }
        if (fitWidth > 0) caption->fitToWidth(fitWidth, false);
    }

    // A row's item text and, for a new item, its marker.
    void row(float x, float y, const WString& item, uint32_t colour, const WString& marker) {
        text(x + 50.0f, y, item, colour, 3u);
        if (!marker.empty()) text(x + 42.0f, y, marker, colour, 9u);
    }

    void artifacts(float x, float y) {
        for (int32_t i = 0; i < 4; ++i, y -= kRowStep) {
            const int32_t threshold = kArtifactThresholds[i];
            if (threshold >= records_.planet) {
                row(x, y, GameServices::text(TXT_MISSIONPROGRESSQUESTIONMARKS), OverlayEndStatistics::kDim, WString());
                continue;
            }
            const bool isNew = threshold == records_.planet - 1;
            row(x, y, GameServices::text(TXT_ARTIFACT0 + i), isNew ? OverlayEndStatistics::kNew : OverlayEndStatistics::kFound,
                isNew ? WString(1, kCheckMark) : WString());
        }
    }

    // Counted items: satellites, weapons, bonuses. `notFound` is the text of an item never had.
    void counted(float x, float y, int32_t base, int32_t nameId, int32_t index, const WString& notFound) {
        const int32_t c = records_.current[size_t(base + index)], e = records_.earlier[size_t(base + index)];
        uint32_t colour = OverlayEndStatistics::kDim;
        if (c > 0) colour = OverlayEndStatistics::kFound;
        if (c > e) colour = OverlayEndStatistics::kNew;
        WString item = notFound;
        if (c > 0) {
            WString suffix;
            if (c != 1) {
                suffix = u" ";
                suffix += countText(c);
            }
            item = formatString(u"%s%s", GameServices::text(nameId + index), suffix);
        }
        row(x, y, item, colour, c > e ? formatString(u"+%d", c - e) : WString());
    }

    void medals(const OverlayEndStatistics::Panel& p, int32_t pw) {
        auto* sheet = findGameResource<Texture>(u"medals");
        for (int32_t i = 0; i < 13; ++i) {
            const float x = OverlayEndStatistics::medalX(i, pw);
            const int32_t c = records_.current[size_t(OverlayEndStatistics::kMedalBase + i)];
            const int32_t e = records_.earlier[size_t(OverlayEndStatistics::kMedalBase + i)];
            const size_t skin = size_t(i == 12 ? 12 + records_.difficulty : i);
            auto* sprite = new Renderable();
            sprite->position = V3(x, p.y, 0.0f);
            sprite->scale = V3(0.25f, 0.25f, 1.0f);
            if (sheet && skin < sheet->skins.size()) sprite->setSkin(sheet->skins[skin].get());
            if (c == 0) sprite->color = 0x80000000u;
            sprite->updateVisuals();
            page_.addChild(sprite);
            if (c > 1) {
                const float halfWidth = sprite->pSkin ? sprite->scale.x * sprite->pSkin->width / 2.0f : 0.0f;
                text(x + halfWidth, p.y, countText(c), OverlayEndStatistics::kDim, 0x12u);
            }
            if (c > e) text(x, p.y - 25.0f, formatString(u"+%d", c - e), OverlayEndStatistics::kNew, 0x14u);
        }
    }

    void unlockables(const OverlayEndStatistics::Panel& p, int32_t pw) {
        const ProfileData* profile = gameServices().currentProfile();
        for (int32_t i = 0; i < ProfileData::EXTRA_COUNT; ++i) {
            const float x = OverlayEndStatistics::unlockableX(i, pw);
            const bool unlocked = profile && profile->bUnlocked[i];
            text(x, p.y, WString(1, unlocked ? kKeyMark : kLockMark),
                 unlocked ? OverlayEndStatistics::kFound : OverlayEndStatistics::kDim, 0x14u, medium_);
            if (profile && profile->extrasEnabled[i] != 0)
                text(x, p.y - 15.0f, WString(1, kCheckMark), OverlayEndStatistics::kNew, 0x14u);
        }
    }

private:
    OverlayEndStatistics& page_;
    const Records& records_;
    FontQuad* small_;
    FontQuad* medium_;
};

} // namespace

OverlayEndStatistics::Layout OverlayEndStatistics::layoutFor(int32_t screenWidth, int32_t screenHeight) {
    Layout l{};
    l.halfW = screenWidth / 2;
    l.halfH = screenHeight / 2;
    l.pw = 2 * (l.halfW - 10);
    l.yBase = 150 - l.halfH;
    const float yBase = float(l.yBase), halfW = float(l.halfW), halfH = float(l.halfH), pw = float(l.pw);
    l.panels = {{
        {0.0f, yBase + 159.0f, 270.0f, 96.0f},
        {0.0f, yBase + 48.0f, 270.0f, 96.0f},
        {132.0f - halfW, yBase + 129.0f, 244.0f, 258.0f},
        {halfW - 132.0f, yBase + 129.0f, 244.0f, 258.0f},
        {0.0f, 105.0f - halfH, pw, 70.0f},
        {0.0f, 35.0f - halfH, pw, 50.0f},
    }};
    return l;
}

float OverlayEndStatistics::medalX(int32_t i, int32_t pw) {
    const float span = float(pw - 100);
    return (float(i) / 12.0f) * span - span / 2.0f;
}

float OverlayEndStatistics::unlockableX(int32_t i, int32_t pw) {
    return float(100 - pw / 2) + float(pw - 124) * float(i) / 30.0f;
}

WString OverlayEndStatistics::percentText(float progress) {
    return formatString(u"%.2lf%%", 100.0 * double(progress));
}

OverlayEndStatistics::Records OverlayEndStatistics::readGame() {
    Records records;
    GameController* game = GameController::current();
    if (!game) return records;
    int32_t& weapon10 = game->medals.counts[kWeaponBase + 10];
    if (weapon10 == 0) weapon10 = 1;
    records.progress = game->waveProgress;
    records.planet = game->planet;
    records.difficulty = game->difficulty;
    for (size_t i = 0; i < records.current.size(); ++i) {
        records.current[i] = game->medals.counts[i];
        records.earlier[i] = game->medalsAtPlanetStart.counts[i];
    }
    return records;
}

OverlayEndStatistics::OverlayEndStatistics(bool final) : OverlayEndStatistics(final, readGame()) {}

OverlayEndStatistics::OverlayEndStatistics(bool final, const Records& records) {

    const CameraDisplay& display = CameraDisplay::current();
    const Layout l = layoutFor(display.screenWidth, display.screenHeight);
    PageBuilder page(*this, records);
    addChild(new Starfield(false));

    auto* title = new TextRenderable(0.0f, float(cornerY), 0.0f,
                                     GameServices::text(final ? TXT_MISSIONCOMPLETE : TXT_MISSIONPROGRESS),
                                     findGameResource<FontQuad>(u"fontLarge"), 0xFFFFFFFFu);
    title->flags = 0x14;
    addChild(title);

    const float barY = float(cornerY - itemSpacing);
    auto* bar = new ProgressBar(findGameResource<Texture>(u"percentageBar"), 0, 1, false);
    bar->setPosition(0.0f, barY, 0.0f);
    bar->setProgress(records.progress);
    addChild(bar);
    page.text(0.0f, barY, percentText(records.progress), 0xFFFFFFFFu, 0x14u);

    const Panel& artifacts = l.panels[0];
    page.panel(artifacts, TXT_MISSIONPROGRESSARTIFACTS, -127.0f, true, 72);
    page.artifacts(-123.0f, artifacts.y + 36.0f);

    const WString questionMarks = GameServices::text(TXT_MISSIONPROGRESSQUESTIONMARKS);
    const Panel& satellites = l.panels[1];
    page.panel(satellites, TXT_MISSIONPROGRESSSATELLITES, -127.0f, true, 72);
    for (int32_t i = 0; i < 4; ++i)
        page.counted(-123.0f, satellites.y + 36.0f - kRowStep * float(i), kSatelliteBase, TXT_SATELLITENAME0, i,
                     questionMarks);

    const Panel& weapons = l.panels[2];
    page.panel(weapons, TXT_MISSIONPROGRESSWEAPONS, weapons.x - 114.0f, true, 0);
    for (int32_t i = 0; i < 13; ++i)
        page.counted(weapons.x - 110.0f, weapons.y + 117.0f - kRowStep * float(i), kWeaponBase, TXT_WEAPONNAME0, i,
                     u"???");

    const Panel& bonuses = l.panels[3];
    page.panel(bonuses, TXT_MISSIONPROGRESSBONUSES, bonuses.x - 114.0f, true, 0);
    float rowY = bonuses.y + 117.0f;
    for (int32_t i = 0; i < 14; ++i) {
        if (i == 11 || i == 13) continue; // never shown, and no gap left
        page.counted(bonuses.x - 110.0f, rowY, kBonusBase, TXT_BONUSNAME0, i, questionMarks);
        rowY -= kRowStep;
    }

    const Panel& medals = l.panels[4];
    page.panel(medals, TXT_MISSIONPROGRESSMEDALS, 8.0f - float(l.pw / 2), true, 46);
    page.medals(medals, l.pw);

    const Panel& extras = l.panels[5];
    page.panel(extras, TXT_MISSIONPROGRESSUNLOCKABLES, 8.0f - float(l.pw / 2), false, 84);
    page.unlockables(extras, l.pw);

    QovInput* input = QovInput::installed();
    const bool touch = input && input->inputMode == QovInput::INPUT_TOUCH;
    auto* more = new TextRenderable(0.0f, float(-l.halfH), 0.0f,
                                    GameServices::text(touch ? TXT_TAPTOCONTINUE : TXT_CLICKTOCONTINUE),
                                    findGameResource<FontQuad>(u"fontSmall"), 0xFFFFFFFFu);
    more->flags |= 0x24u;
    more->delay = 3.0;
    more->fadeIn = 1.0;
    addChild(more);
}

OverlayEndStatistics::~OverlayEndStatistics() = default;
