// The high-score table's layout and drawing.
#include "frontend/ContextHighscores.h"

#include <cmath>

#include "base/Format.h"
#include "base/Text.h"
#include "base/TextMarkup.h"
#include "font/FontQuad.h"
#include "frontend/ContextHighscoreOptions.h"
#include "frontend/MenuScreenParts.h"
#include "global/Global.h"
#include "global/GlobalUtilities.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"
#include "util/ColorBlend.h"

QOV_RUNTIME_CLASS(ContextHighscores, ContextMenu, nullptr)

namespace {

constexpr uint32_t kPulseFrom = 0xff80ff00u;
constexpr uint32_t kPulseTo = 0xffc0ff80u;

} // namespace

ContextHighscores::ContextHighscores() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_HIGHSCORES);
    optionsButton = menu_parts::addButton(*this, TXT_HIGHSCOREOPTIONSDOTS, float(-cornerY), float(cornerX - 128));
    menu_parts::addBackButton(*this, TXT_OK);
}

ContextHighscores::~ContextHighscores() = default;

void ContextHighscores::onActivate(bool first) {
    ContextMenu::onActivate(first);
    rows.clear();
    if (!theGlobal) return;
    FontQuad* font = GameServices::findFont(u"fontMedium");
    const float m = gLayoutDirectionF;
    for (int32_t i = 0; i < GameConfigurationRecord::HIGHSCORE_COUNT; ++i) {
        const HIGHSCOREENTRY& entry = theGlobal->config.highscores[i];
        Row row;
        // Names come from the configuration file: what could steer the text layout is dropped.
        WString name = TextMarkup::sanitize(readUtf8Field(entry.name, sizeof entry.name));
        if (name.empty()) name = u"...";
        row.name = std::make_unique<TextRenderable>(-250.0f * m, float(150 - 30 * i), 0.0f, name, font, 0xffffffffu);
        row.name->bShadow = false;
        row.name->flags = uint32_t(gAlignLeading) | TEXT_GDI;
        row.name->fitToWidth(300, false);
        row.wave = entry.wave == kWaveWon ? GameServices::text(TXT_HIGHSCOREWON) : formatString(u"%d", entry.wave);
        row.score = formatThousands(entry.score);
        rows.push_back(std::move(row));
    }
}

void ContextHighscores::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    highlightColour = interpolateColor(kPulseFrom, kPulseTo, float(0.5 + 0.5 * std::sin(16.0 * time)));
    if (optionsButton->takeClicked()) gameServices().pushScreen(new ContextHighscoreOptions());
}

void ContextHighscores::renderContents() {
    ContextMenu::renderContents();
    if (!theGlobal) return;
    const float m = gLayoutDirectionF;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const float y = row.name->position.y;
        const uint32_t colour = int32_t(i) == theGlobal->lastHighscoreIndex ? highlightColour : 0xffffffffu;
        row.name->color = colour;
        row.name->render();
        row.name->font->drawTextAt(100.0f * m, y, 0.0f, colour, TEXT_RIGHT, row.wave);
        row.name->font->drawTextAt(250.0f * m, y, 0.0f, colour, TEXT_RIGHT, row.score);
    }
}
