// Bitmap fonts: adding glyph pages through the code-page tables, composite characters,
// measuring, and drawing glyph by glyph or through the cache.
#include "font/FontQuad.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/TextMarkup.h"
#include "files/LoadedFile.h"
#include "font/CodePageTables.h"
#include "font/CodepointTable.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "font/FontGDI.h"
#include "font/FontLanguage.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"

QOV_RUNTIME_CLASS(FontQuad, QovBase, nullptr)

namespace {

constexpr int32_t kAutomaticAccent = -999;

struct Composite {
    uint16_t composite, base, accent;
    int32_t accentY;
};

constexpr uint16_t kGrave = 0x0060, kAcute = 0x00B4, kCircumflex = 0x02C6, kTilde = 0x02DC, kDiaeresis = 0x00A8,
                   kRing = 0x00B0, kCedilla = 0x00B8, kOgonek = 0x02DB, kDotAbove = 0x02D9;
constexpr uint16_t kDotlessI = 0x007F;

constexpr Composite kComposites1250[] = {
    {0x0104, u'A', kOgonek, 0},      {0x0118, u'E', kOgonek, 0},   {0x0105, u'a', kOgonek, 0},
    {0x0119, u'e', kOgonek, 0},      {0x0106, u'C', kAcute, -999}, {0x0143, u'N', kAcute, -999},
    {0x00D3, u'O', kAcute, -999},    {0x015A, u'S', kAcute, -999}, {0x0179, u'Z', kAcute, -999},
    {0x0107, u'c', kAcute, -999},    {0x0144, u'n', kAcute, -999}, {0x00F3, u'o', kAcute, -999},
    {0x015B, u's', kAcute, -999},    {0x017A, u'z', kAcute, -999}, {0x017B, u'Z', kDotAbove, -999},
    {0x017C, u'z', kDotAbove, -999},
};

// Per base letter, its composites in the order grave, acute, circumflex, tilde, diaeresis,
// ring; 0 where the letter has none.
struct Row1252 {
    uint16_t base;
    uint16_t composites[6];
};
constexpr Row1252 kComposites1252[] = {
    {u'A', {0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5}},
    {u'E', {0x00C8, 0x00C9, 0x00CA, 0, 0x00CB, 0}},
    {u'I', {0x00CC, 0x00CD, 0x00CE, 0, 0x00CF, 0}},
    {u'N', {0, 0, 0, 0x00D1, 0, 0}},
    {u'O', {0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0}},
    {u'U', {0x00D9, 0x00DA, 0x00DB, 0, 0x00DC, 0}},
    {u'Y', {0, 0x00DD, 0, 0, 0x0178, 0}},
    {u'a', {0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5}},
    {u'e', {0x00E8, 0x00E9, 0x00EA, 0, 0x00EB, 0}},
    {kDotlessI, {0x00EC, 0x00ED, 0x00EE, 0, 0x00EF, 0}},
    {u'n', {0, 0, 0, 0x00F1, 0, 0}},
    {u'o', {0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0}},
    {u'u', {0x00F9, 0x00FA, 0x00FB, 0, 0x00FC, 0}},
    {u'y', {0, 0x00FD, 0, 0, 0x00FF, 0}},
};
constexpr uint16_t kAccents1252[6] = {kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing};

// A renderable that carries the font's scale and the caller's transform for one draw.
void prepareTemporary(Renderable& temp, uint32_t colour, const V3& position, const V3& scale, const Matrix4& post) {
    temp.color = colour;
    temp.bSkipVisibility = true;
    temp.position = position;
    temp.scale = scale;
    temp.storePostXform(post);
    temp.updateVisuals();
}

} // namespace

FontQuad::FontQuad() = default;

FontQuad::~FontQuad() {
    if (pCache) pCache->destroy();
    pCache = nullptr;
    if (pGDIFont) pGDIFont->destroy();
    pGDIFont = nullptr;
}

FontSymbol* FontQuad::getSymbol(uint16_t c) {
    std::unique_ptr<FontSymbol[]>& page = pages[c >> 8];
    if (!page) page = std::make_unique<FontSymbol[]>(256);
    return &page[c & 0xFF];
}

int32_t FontQuad::advanceOf(const FontSymbol& symbol) const {
    return symbol.spacing + (symbol.pBaseQuad ? int32_t(symbol.pBaseQuad->width) : defaultWidth);
}

const uint16_t* FontQuad::languageTable(uint32_t& entries) {
    const WString& codePage = FontLanguage::current().codePage;
    entries = 256;
    if (const uint16_t* table = codePageTable(codePage)) return table;
    if (codePage == u"Korean" || codePage == u"Japanese") {
        const WString resourceName = codePage + u".codepointLUT";
        auto* file = ResourceManager::findInstalled<LoadedFile>(true, resourceName);
        file->load();
        // The count is checked against the file's length, so a damaged table can never make
        // the font read past the file.
        if (!CodepointTable::parse(file->block.data, file->block.size, lutEntries_))
            QOV_ERROR(formatString(u"The code-point table '%s' is damaged.", resourceName));
        entries = uint32_t(lutEntries_.size());
        return lutEntries_.data();
    }
    QOV_ERROR(formatString(u"No LUT for codepage '%s'.", codePage));
}

void FontQuad::addSourceTexture(Texture* _pTexture, uint16_t firstSymbol, bool raw) {
    if (firstSymbol != 0xFFFF) nextSymbolToLoad = firstSymbol;
    uint32_t codepage2unicodeEntries = 256;
    const uint16_t* table = raw ? identityCodePageTable() : languageTable(codepage2unicodeEntries);
    // clang-format off
    QOV_ASSERT(nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries);
    // clang-format on
    for (const std::unique_ptr<Skin>& owned : _pTexture->skins) {
        Skin* skin = owned.get();
        const uint16_t c = nextSymbolToLoad;
        if (c != 0x20) {
            FontSymbol* sym = getSymbol(table[c]);
            // clang-format off
            QOV_ASSERT(sym->pBaseQuad==NULL);
            // clang-format on
            auto* quad = dynamic_cast<Quad*>(skin);
            QOV_ASSERT(quad != nullptr);
            sym->pBaseQuad = quad;
            quad->getAnchorPoint(7);
            sym->spacing = glyphSpacing;
            if (c < 256) {
                fontHeightRaw = std::max(fontHeightRaw, int32_t(quad->height));
            } else {
                // clang-format off
                QOV_ASSERT(sym->pBaseQuad->height<=fontHeightRaw);
                // clang-format on
            }
        }
        ++nextSymbolToLoad;
    }
}

void FontQuad::loadTextures(const WString& pageName) {
    name = pageName;
    const struct {
        const char16_t* format;
        uint16_t first;
    } series[] = {{u"%s%d", 0}, {u"%sExtra%d", 0x100}};
    for (const auto& s : series) {
        for (int32_t i = 1;; ++i) {
            auto* texture = ResourceManager::findInstalled<Texture>(false, formatString(s.format, name, i));
            if (!texture) break;
            addSourceTexture(texture, i == 1 ? s.first : uint16_t(0xFFFF), false);
        }
    }
}

void FontQuad::setCompositeChar(uint16_t composite, uint16_t base, uint16_t accent, int32_t accentY) {
    const FontSymbol* b = getSymbol(base);
    const FontSymbol* a = getSymbol(accent);
    FontSymbol* sym = getSymbol(composite);
    // The base letter's width places the accent: a font without the letter cannot have it.
    QOV_ASSERT(b->pBaseQuad != nullptr);
    sym->pBaseQuad = b->pBaseQuad;
    sym->pAccentQuad = a->pBaseQuad;
    hasAccents_ = true;
    // clang-format off
    QOV_ASSERT(sym->pAccentQuad!=NULL);
    // clang-format on
    sym->spacing = b->spacing;
    sym->accentX = int32_t((b->pBaseQuad->width + 1.0f - a->pBaseQuad->width) * 0.5f);
    if (accentY != kAutomaticAccent) {
        sym->accentY = accentY;
    } else {
        const bool lower = (base >= u'a' && base <= u'z') || base == kDotlessI;
        const int32_t line = lower ? fontLowercaseLineRaw : fontUppercaseLineRaw;
        sym->accentY = int32_t(a->pBaseQuad->height - float(line) + 1.0f);
    }
}

void FontQuad::setupCompositeChars() {
    const FontLanguage& language = FontLanguage::current();
    if (language.compositeChars != u"Yes") return;
    if (language.codePage == u"1250") {
        for (const Composite& c : kComposites1250) setCompositeChar(c.composite, c.base, c.accent, c.accentY);
    } else if (language.codePage == u"1252") {
        for (const Row1252& row : kComposites1252)
            for (int i = 0; i < 6; ++i)
                if (row.composites[i]) setCompositeChar(row.composites[i], row.base, kAccents1252[i], kAutomaticAccent);
        setCompositeChar(0x00C7, u'C', kCedilla, 0);
        setCompositeChar(0x00E7, u'c', kCedilla, 0);
    }
}

void FontQuad::finishLoading() {
    for (char16_t c : {u'A', u'a', u'0'}) {
        if (const Quad* glyph = getSymbol(c)->pBaseQuad) {
            fontBaselineRaw = int32_t(glyph->height);
            break;
        }
    }
    if (pCache) pCache->destroy();
    pCache = new FontCache(formatString(u"%s%dpx", name, fontHeightRaw), render_device::hq2x() * fontHeightRaw + 1,
                           bWhiteCacheBackground);
    onPresentationRestored();
}

void FontQuad::onPresentationRestored() {
    QovBase::onPresentationRestored();
    scale = V3(1.0f, 1.0f, 1.0f);
    fontHeight = int32_t(float(fontHeightRaw) * scale.y);
    fontBaseline = int32_t(float(fontBaselineRaw) * scale.y);
    fontUppercaseLine = int32_t(float(fontUppercaseLineRaw) * scale.y);
    fontLowercaseLine = int32_t(float(fontLowercaseLineRaw) * scale.y);
}

FontQuad::RawSize FontQuad::measureTextRaw(bool includeLastSpacing, int32_t* maxWidth, uint32_t flags,
                                           const WString& text) {
    RawSize size;
    if (flags & TEXT_GDI) {
        const FontGDI::RawSize gdi = getGDIFont()->measureTextRaw(nullptr, nullptr, text);
        size.width = gdi.width;
        size.height = gdi.height;
        if (maxWidth) *maxWidth = int32_t(text.size());
        return size;
    }
    size.height = fontHeightRaw;
    for (size_t i = 0; i < text.size(); ++i) {
        const FontSymbol* sym = getSymbol(text[i]);
        int32_t step = sym->pBaseQuad ? int32_t(sym->pBaseQuad->width) : defaultWidth;
        if (includeLastSpacing || i + 1 < text.size()) step += sym->spacing;
        if (maxWidth && size.width + step > *maxWidth) {
            *maxWidth = int32_t(i);
            return size;
        }
        size.width += step;
    }
    if (maxWidth) *maxWidth = int32_t(text.size());
    return size;
}

FontQuad::Size FontQuad::measureText(bool includeLastSpacing, int32_t* maxWidth, uint32_t flags, const WString& text) {
    if (flags & TEXT_GDI) {
        const FontGDI::Size gdi = getGDIFont()->measureText(text);
        if (maxWidth) *maxWidth = int32_t(text.size());
        return Size{gdi.width, gdi.height};
    }
    int32_t raw = 0;
    if (maxWidth) raw = int32_t(float(*maxWidth) / scale.x);
    const RawSize size = measureTextRaw(includeLastSpacing, maxWidth ? &raw : nullptr, flags, text);
    if (maxWidth) *maxWidth = raw;
    return Size{float(size.width) * scale.x, float(size.height) * scale.y};
}

FontQuad::RawSize FontQuad::measureMarkupRaw(const WString& text) {
    RawSize total;
    for (const TextMarkup::Item& item : TextMarkup::split(text)) {
        if (item.bCode || item.text.empty()) continue;
        const RawSize size = measureTextRaw(true, nullptr, 0, item.text);
        total.width += size.width;
        total.height = std::max(total.height, size.height);
    }
    return total;
}

FontQuad::Size FontQuad::measureMarkup(const WString& text) {
    const RawSize size = measureMarkupRaw(text);
    return Size{float(size.width), float(size.height)};
}

void FontQuad::alignmentOffset(uint32_t flags, int32_t width, int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
    if (flags & TEXT_RIGHT) x = -width;
    if (flags & TEXT_CENTRE) x -= width / 2;
    if (flags & TEXT_MIDDLE) y += fontHeightRaw / 2;
    if (flags & TEXT_BOTTOM) y += fontHeightRaw;
    if (flags & TEXT_CAPITALS_MIDDLE) y += (fontBaselineRaw + fontUppercaseLineRaw) / 2;
    if (flags & TEXT_BASELINE) y += fontBaselineRaw;
}

namespace {

FontQuad::DrawObserver& quadDrawObserver() {
    static FontQuad::DrawObserver observer;
    return observer;
}

} // namespace

void FontQuad::setDrawObserverForTesting(DrawObserver observer) { quadDrawObserver() = std::move(observer); }

void FontQuad::drawText(Renderable* r, uint32_t flags, const WString& text) {
    if (text.empty()) return;
    if (quadDrawObserver()) quadDrawObserver()(r->position.x, r->position.y, r->position.z, r->color, flags, text);
    if (flags & TEXT_GDI) {
        getGDIFont()->drawText(r, flags, text);
        return;
    }
    // Only right and centred text needs its width.
    const int32_t width = flags & (TEXT_RIGHT | TEXT_CENTRE) ? measureTextRaw(false, nullptr, flags, text).width : 0;
    int32_t ox = 0, oy = 0;
    alignmentOffset(flags, width, ox, oy);
    float x = float(ox) * scale.x;
    const float y = float(oy) * scale.y;

    Renderable temp;
    prepareTemporary(temp, r->color, V3(x, y, 0.0f), scale, r->xform);
    if (bUseCache && pCache && render_device::settings().bEnableFontCache && !(flags & TEXT_NO_CACHE) &&
        text.size() >= 4) {
        // The accents go over the cached rows: a row drawn after them would cover them.
        const float startX = x;
        for (FontCacheEntry* entry = getCachedText(text); entry; entry = entry->pNext) {
            entry->draw(&temp);
            x += entry->pQuad->width * scale.x;
            temp.position.x = x;
            temp.updateVisuals();
        }
        temp.position.x = startX;
        temp.updateVisuals();
        drawAccents(&temp, text);
        return;
    }
    drawAccents(&temp, text);
    for (char16_t c : text) {
        const FontSymbol* sym = getSymbol(c);
        if (sym->pBaseQuad) {
            temp.pSkin = sym->pBaseQuad;
            temp.position = V3(x, y, 0.0f);
            temp.updateVisuals();
            temp.render();
        }
        x += float(advanceOf(*sym)) * scale.x;
    }
}

void FontQuad::drawAccents(Renderable* r, const WString& text) {
    if (!hasAccents_) return;
    Renderable accent;
    accent.color = r->color;
    accent.bSkipVisibility = true;
    accent.storePostXform(r->xform);
    int32_t pen = 0;
    for (char16_t c : text) {
        const FontSymbol* sym = getSymbol(c);
        if (sym->pAccentQuad) {
            accent.pSkin = sym->pAccentQuad;
            accent.position = V3(float(pen + sym->accentX), float(sym->accentY), 0.0f);
            accent.updateVisuals();
            accent.render();
        }
        pen += advanceOf(*sym);
    }
}

FontCacheEntry* FontQuad::getCachedText(const WString& text) {
    if (FontCacheEntry* found = pCache->findText(text)) return found;
    return pCache->insertFromFontQuad(this, text);
}

FontGDI* FontQuad::getGDIFont() {
    if (!pGDIFont) pGDIFont = new FontGDI(fontHeight, 0.75f, 1.0f, 1.0f, u"Impact");
    return pGDIFont;
}

void FontQuad::drawTextAt(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text) {
    Renderable at;
    at.color = colour;
    at.bSkipVisibility = true;
    at.setPosition(x, y, z);
    drawText(&at, flags, text);
}

void FontQuad::drawTextShadowed(Renderable* r, uint32_t flags, float dx, float dy, float dz, uint32_t shadowColour,
                                const WString& text) {
    if (render_device::settings().bTextShadows) {
        const V3 saved = r->position;
        const uint32_t savedColour = r->color;
        r->position = V3(saved.x + dx, saved.y + dy, saved.z + dz);
        r->updateVisuals();
        r->color = shadowColour;
        drawText(r, flags, text);
        r->position = saved;
        r->updateVisuals();
        r->color = savedColour;
    }
    drawText(r, flags, text);
}

void FontQuad::drawTextAtEx(float x, float y, float z, uint32_t colour, float dx, float dy, float dz,
                            uint32_t shadowColour, const WString& text) {
    Renderable at;
    at.color = colour;
    at.bSkipVisibility = true;
    at.setPosition(x, y, z);
    drawTextShadowed(&at, TEXT_BOTTOM | TEXT_CENTRE, dx, dy, dz, shadowColour, text);
}

void FontQuad::drawTextClipped(Renderable* r, uint32_t flags, int32_t maxWidth, const WString& text) {
    if (measureText(false, nullptr, 0, text).width <= float(maxWidth)) {
        drawText(r, flags, text);
        return;
    }
    static const WString kEllipsis = u"...";
    int32_t room = int32_t(float(maxWidth) - measureText(false, nullptr, 0, kEllipsis).width);
    measureText(false, &room, 0, text);
    const size_t fits = room > 0 ? size_t(room) : 0;
    drawText(r, flags, text.substr(0, fits) + kEllipsis);
}
