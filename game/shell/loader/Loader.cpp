#include "loader/Loader.h"

#include <string>

#include "audio/QovAudio.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/Qov.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "files/LoadedFile.h"
#include "font/FontQuad.h"
#include "language/Language.h"
#include "loader/LooseImageCheck.h"
#include "object/ObjectPool.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/TextureSizing.h"
#include "resource/ResourceManager.h"
#include "scene/ProgressBar.h"
#include "services/GameServices.h"
#include "time/TimeKeeper.h"

namespace {

constexpr double kFrameBudget = 0.25;

// The heap made before the menus (see ObjectPool::keepHeapResident): room for what a game allocates
// past the loading (a level and its pictures' staging, the draw batches, a wave's containers).
constexpr size_t kHeapMadeAtLoading = size_t(32) << 20;

// The game object's services: the loading screen runs only while a game object exists.
GameServices& host() {
    GameServices* h = GameServices::installed();
    QOV_ASSERT_TEXT(h != nullptr, u"GameServices::installed()");
    return *h;
}

FileManager& files() { return *qov->pFileManager; }
ResourceManager& resources() { return *qov->pResourceManager; }

// The main archive's path followed by a suffix (".language", ".1252", ...).
WString archivePath(const WString& suffix) { return host().dataFilePath() + suffix; }

void setAnchors(Texture* texture, const char* anchors) {
    if (!anchors) return;
    const int count = int(texture->skins.size());
    if (anchors[0] == '*') {
        for (int k = 0; k < count; ++k) texture->skins[size_t(k)]->getAnchorPoint(anchors[1] - '0');
        return;
    }
    for (int k = 0; anchors[k]; ++k) {
        if (anchors[k] == '0') continue;
        // The named skins must exist: the screens that use them rely on the anchors.
        QOV_ASSERT_TEXT(k < count, u"skin<texture->skins.size()");
        texture->skins[size_t(k)]->getAnchorPoint(anchors[k] - '0');
    }
}

struct FontSettings {
    const char16_t* name;
    const char16_t* pagePrefix;
    int32_t spaceWidth, charSpacing, descent, lowercaseDescent;
    bool cacheable, cacheOption;
};
// The five fonts' spacing and layout values.
constexpr FontSettings kFonts[FONT_COUNT] = {
    {u"fontTiny", u"fontTinyTex", 3, 1, 0, 0, true, true},
    {u"fontSmall", u"fontSmallTex", 3, 1, 2, 4, true, true},
    {u"fontSmallOutline", u"fontSmallOutlineTex", 3, -1, 3, 5, true, false},
    {u"fontMedium", u"fontMediumTex", 6, 1, 4, 9, true, true},
    {u"fontLarge", u"fontLargeTex", 12, -2, 9, 19, false, false},
};

} // namespace

Loader::Loader() {
    progressBar = nullptr;
    stepCount = 0;
    oneStepOnly = true;
    step = 0;
    QOV_LOG(u"Loading resources...");
    deleteOnPop = true;
    closeOnEscape = false;
    showMousePointer = false;
    hideFrameRate = true;
    clearColour = 0xFF000000u;
    auto* barTexture = resources().find<Texture>(true, u"gui-game-progressBar");
    progressBar = new ProgressBar(barTexture, 0, 1, false);
    if (qov->bDeferLoading) progressBar->bHidden = true;
    addChild(progressBar);
    stepCount = loadStuff(true);
}

Loader::~Loader() = default;

void Loader::tickContents(double time, double dt) {
    QovBase::tick(time, dt);
    const double deadline = currentGameTime() + kFrameBudget;
    do {
        const int n = loadStuff(false);
        progressBar->setProgress(float(n) / float(stepCount));
        if (oneStepOnly) {
            oneStepOnly = false;
            return;
        }
        if (host().topScreen() != this) {
            oneStepOnly = true;
            return;
        }
        // Once every step has run there is nothing left to spend the frame on.
    } while (step < stepCount && deadline > currentGameTime());
}

int Loader::loadStuff(bool countOnly) {
    if (countOnly) return kLoaderStepCount;
    if (step >= kLoaderStepCount) return kLoaderStepCount;
    ++step;
    runStep(kResourceSteps[step - 1]);
    return step;
}

void Loader::runStep(const ResourceStep& row) {
    switch (row.kind) {
    case StepKind::Nothing:
        break;
    case StepKind::Music:
        addRes(new SoundStream(row.flags, row.path), row.name);
        break;
    case StepKind::ApplyConfiguration:
        host().applyDeviceConfiguration();
        oneStepOnly = true;
        break;
    case StepKind::PlayMenuMusic:
        qov->pQovAudio->playMusic(resources().find<SoundStream>(true, row.name));
        break;
    case StepKind::Texture: {
        auto* texture = new Texture(row.flags, row.path);
        addTextureRes(texture, row.name);
        setAnchors(texture, row.anchors);
        break;
    }
    case StepKind::LanguageFlags:
        files().useWad(archivePath(u".language"));
        addTextureRes(new Texture(row.flags, row.path), row.name);
        files().useWad(host().dataFilePath());
        break;
    case StepKind::Branding: {
        const WString path = host().dataFilePath();
        const size_t slash = path.find_last_of(u'/');
        brandingRes(slash == WString::npos ? WString() : path.substr(0, slash + 1));
        break;
    }
    case StepKind::Sound: {
        auto* sound = new Sound(row.flags, uint32_t(row.maxPlaybacks), row.path);
        addRes(sound, row.name);
        if (row.interval > 0.0) sound->minReplayInterval = row.interval;
        // Decoded in the background from now on, so that its first play in a game finds it ready.
        sound->decodeAhead();
        break;
    }
    case StepKind::SoundGroup:
        soundGroupRes(row.name, row.path, row.interval);
        break;
    case StepKind::LevelArchive:
        files().useWad(archivePath(u".levels"));
        files().useWad(host().dataFilePath());
        break;
    case StepKind::LanguageMode:
        languageMode();
        break;
    case StepKind::SetLanguage:
        qov->pLanguage->setLanguage(qov->defaultLanguage);
        break;
    case StepKind::FontPages:
        fontRes(row.name, WString(), row.path, WString());
        break;
    case StepKind::SymbolTexture:
        addRes(new Texture(row.flags, row.path), row.name);
        break;
    case StepKind::Font: {
        int index = 0;
        while (index < FONT_COUNT && WString(kFonts[index].name) != row.name) ++index;
        QOV_ASSERT(index < FONT_COUNT);
        buildFont(index);
        break;
    }
    case StepKind::PostLoader:
        ObjectPool::keepHeapResident(kHeapMadeAtLoading);
        host().initPostLoader();
        closing = true;
        break;
    }
}

void Loader::languageMode() {
    // One of the loading steps: its lines are the step function's.
    const std::string step = "Loader::loadStuff";
    if (qov->singleLanguage >= 0) {
        qov->defaultLanguage = qov->singleLanguage;
        logMessage(step, formatString(u"Single language mode (%d).", qov->singleLanguage));
        return;
    }
    logMessage(step, formatString(u"Multilanguage mode (%d).", qov->defaultLanguage));
    if (files().bUseWad) {
        for (int32_t language = 0; language < 8; ++language) {
            if (!Language::isLanguageEnabled(language)) continue;
            // Appended to a string of its own: GCC 12 at -O3 takes the prefix form (a literal
            // before a temporary string) for a copy of unbounded size and warns.
            WString suffix = u".";
            suffix += qov->pLanguage->getInLanguage(3, language);
            WString name = archivePath(suffix);
            if (qov->hq2x == 2) name += u".hq2x";
            files().verifyFileDisk(name);
        }
    }
    if (qov->defaultLanguage == -2) {
        qov->defaultLanguage = host().autodetectLanguage();
    } else if (qov->defaultLanguage < 0) {
        host().pushLanguageSelection();
    }
}

void Loader::addRes(QovBase* resource, const WString& name) {
    host().resourceRoot()->addChild(resource);
    resources().addResource(resource, name);
}

void Loader::addTextureRes(Texture* texture, const WString& name) {
    addRes(texture, name);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        resources().addResource(texture->skins[i].get(), formatString(u"%s:%d", name, int(i)));
}

void Loader::fontRes(const WString& resourcePrefix, const WString& pathPrefix, const WString& face,
                     const WString& codePageIn) {
    const WString codePage = codePageIn.empty() ? WString(qov->pLanguage->get(3)) : codePageIn;
    files().useWad(archivePath(u"." + codePage));
    for (int n = 1;; ++n) {
        const WString file = formatString(u"%sgfx/font/%s/%s-%d.tga", pathPrefix, codePage, face, n);
        if (!files().exists(file)) break;
        addRes(new Texture(TEXTURE_HALVE | TEXTURE_LARGE_LIMIT | TEXTURE_KEEP_SOURCE, file),
               formatString(u"%s%d", resourcePrefix, n));
    }
    for (int n = 1;; ++n) {
        const WString file = formatString(u"%sgfx/font/%s/extra-%s-%d.tga", pathPrefix, codePage, face, n);
        if (!files().exists(file)) break;
        addRes(new Texture(TEXTURE_HALVE | TEXTURE_KEEP_SOURCE, file), formatString(u"%sExtra%d", resourcePrefix, n));
    }
    const WString tableName = formatString(u"%s.codepointLUT", codePage);
    if (!resources().find(false, tableName)) {
        const WString file = formatString(u"%sgfx/font/%s/%s.codepointLUT.bin", pathPrefix, codePage, codePage);
        if (files().exists(file)) {
            auto* table = new LoadedFile(0, file);
            table->load();
            addRes(table, tableName);
        }
    }
    files().useWad(host().dataFilePath());
    if (!resources().find(false, resourcePrefix + u"1")) {
        if (codePage != u"1252")
            fontRes(resourcePrefix, pathPrefix, face, u"1252");
        else
            QOV_ERROR(formatString(u"Could not find any 8-bit glyphs for font '%s'", face));
    }
}

void Loader::soundGroupRes(const WString& name, const WString& prefix, double interval) {
    auto* group = new SoundGroup();
    group->minInterval = interval;
    addRes(group, name);
    int i = 1;
    for (;; ++i) {
        QovBase* member = resources().find(false, formatString(u"%s%d", prefix, i));
        if (!member) break;
        // Only sounds may join: another kind of resource under a member's name is a fault of
        // the resource list, not something to play.
        if (!member->isKindOf(&Sound::classRecord))
            QOV_ERROR(formatString(u"Sound group '%s': resource '%s%d' is not a sound.", name, prefix, i));
        group->addSound(static_cast<Sound*>(member));
    }
    const int count = i - 1;
    QOV_ASSERT_TEXT(count > 0, u"i>0");
    QOV_LOG(u"Creating sound group '%s' (%d sounds).", name, count);
}

void Loader::brandingRes(const WString& programFolder) {
    const ForceDiskScope disk(files(), true);
    auto loose = [&](const WString& file, const WString& name, uint32_t flags) {
        const WString path = programFolder + file;
        if (!files().existsDisk(path)) return false;
        WString problem;
        if (!looseImageIsReadable(path, problem)) {
            QOV_LOG(u"Warning: skipping '%s': %s", path, problem);
            return true;
        }
        addTextureRes(new Texture(flags, path), name);
        return true;
    };
    loose(u"channel.tga", u"channelLogo", 0);
    for (int i = 1;; ++i)
        if (!loose(formatString(u"branding/splash%d.jpg", i), formatString(u"splashLogo%d", i), 1)) break;
}

FontQuad* Loader::buildFont(int index) {
    const FontSettings& s = kFonts[index];
    auto* font = new FontQuad();
    host().setFont(GameFont(index), font);
    font->bUseCache = s.cacheable;
    font->bWhiteCacheBackground = s.cacheOption;
    font->defaultWidth = s.spaceWidth;
    font->glyphSpacing = s.charSpacing;
    font->fontLowercaseLineRaw = s.lowercaseDescent;
    font->fontUppercaseLineRaw = s.descent;
    if (index == FONT_TINY) {
        font->name = s.pagePrefix;
        font->addSourceTexture(resources().find<Texture>(true, u"fontTinyTex1"), 33, false);
        font->addSourceTexture(resources().find<Texture>(true, u"fontTinyGUIsymbolsTex"), 0, true);
        font->addSourceTexture(resources().find<Texture>(true, u"fontTinyEditorSymbolsTex"), 128, true);
    } else {
        font->loadTextures(s.pagePrefix);
        font->setupCompositeChars();
    }
    font->finishLoading();
    addRes(font, s.name);
    return font;
}
