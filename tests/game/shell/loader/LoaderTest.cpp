// The loading screen over the generated data set: every step to the end, the names it
// registers, the step pacing, the language mode of the language step, sound groups and the
// optional loose images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "LoaderFixture.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "audio/SoundStream.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "image/MemoryImageFile.h"
#include "io/FileStream.h"
#include "language/Language.h"
#include "plat/AudioDecoder.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/SkinDescription.h"
#include "scene/ProgressBar.h"

namespace {

int countRows(StepKind kind) {
    int n = 0;
    for (const ResourceStep& row : kResourceSteps) n += row.kind == kind;
    return n;
}

} // namespace

TEST(ResourceList, StepsAreNumberedInOrderWithTheListedCounts) {
    for (int i = 0; i < kLoaderStepCount; ++i) EXPECT_EQ(kResourceSteps[i].step, i + 1);
    EXPECT_EQ(countRows(StepKind::Texture) + countRows(StepKind::LanguageFlags) + countRows(StepKind::SymbolTexture) +
                  2,
              224);
    EXPECT_EQ(countRows(StepKind::Sound), 178);
    EXPECT_EQ(countRows(StepKind::SoundGroup), 13);
    EXPECT_EQ(countRows(StepKind::Music), 12);
    EXPECT_EQ(countRows(StepKind::FontPages), 5);
    EXPECT_EQ(countRows(StepKind::Font), 5);
    EXPECT_EQ(kResourceSteps[kLoaderStepCount - 1].kind, StepKind::PostLoader);
}

TEST_F(LoaderFixture, LoaderResolvesEverything) {
    makeLoader();
    runTo(kLoaderStepCount);
    ASSERT_EQ(loader->step, kLoaderStepCount);
    EXPECT_TRUE(loader->closing);
    EXPECT_EQ(host.postLoaderCalls, 1);
    EXPECT_EQ(host.configurationsApplied, 1);
    EXPECT_FLOAT_EQ(loader->progressBar->progress, 1.0f);

    // Every name of the list resolves, with at least the skins the game uses.
    std::vector<ResourceStep> rows(std::begin(kResourceSteps), std::end(kResourceSteps));
    rows.insert(rows.end(), std::begin(kPreLoaderTextures), std::end(kPreLoaderTextures));
    for (const ResourceStep& row : rows) {
        if (!row.name || row.kind == StepKind::PlayMenuMusic) continue;
        const WString name = row.kind == StepKind::FontPages ? WString(row.name) + u"1" : WString(row.name);
        QovBase* resource = qov->pResourceManager->find(true, name);
        ASSERT_NE(resource, nullptr) << testUtf8(name);
        if (row.kind == StepKind::Texture || row.kind == StepKind::LanguageFlags) {
            auto* texture = dynamic_cast<Texture*>(resource);
            ASSERT_NE(texture, nullptr) << testUtf8(name);
            EXPECT_GE(int(texture->skins.size()), row.minSkins) << testUtf8(name);
            EXPECT_NE(find(name + u":" + utf8ToWString(std::to_string(row.minSkins - 1))), nullptr);
        }
    }

    // The thirteen groups with their members and intervals.
    const std::map<std::u16string, std::pair<int, double>> groups = {
        {u"explosionMetals", {2, 0.25}}, {u"ricochets", {3, 0.1}},      {u"rocks", {4, 0.25}},
        {u"yolkCracks", {3, 0.1}},       {u"impactCrystals", {4, 0.1}}, {u"impactSquishes", {4, 0.1}},
        {u"impactMetal2s", {4, 0.1}},    {u"impactIrons", {3, 0.1}},    {u"vevezevPlucks", {6, 0.1}},
        {u"vevezevDies", {6, 0.1}},      {u"chickDies", {6, 0.1}},      {u"eatSmalls", {3, 0.1}},
        {u"eatLarges", {2, 0.1}},
    };
    for (const auto& [name, expected] : groups) {
        auto* group = dynamic_cast<SoundGroup*>(find(name));
        ASSERT_NE(group, nullptr) << testUtf8(name);
        EXPECT_EQ(group->sounds.countChildren(), expected.first) << testUtf8(name);
        EXPECT_DOUBLE_EQ(group->minInterval, expected.second);
    }
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find(u"vevezevPluck1"))->minReplayInterval, 0.1);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find(u"impactMetal1"))->minReplayInterval, 0.0);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find(u"pop"))->minReplayInterval, 0.025);
    EXPECT_NE(find(u"musicMenu"), find(u"musicTheme"));

    // The hud's first four skins carry their anchors: 7 top left, 1 bottom left, 3 bottom
    // right, 4 middle left.
    auto* hud = static_cast<Texture*>(find(u"hud"));
    const std::vector<std::pair<float, float>> origins = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.0f}};
    for (size_t k = 0; k < origins.size(); ++k) {
        const Skin& skin = *hud->skins[k];
        EXPECT_FLOAT_EQ(skin.origin.x, origins[k].first * skin.width) << k;
        EXPECT_FLOAT_EQ(skin.origin.y, origins[k].second * skin.height) << k;
    }

    // The story pictures that stand alone behind a scene cover the 800 x 480 screen, so that the
    // paused game under the story shows nowhere; the close-up is wider, for its pan.
    for (const char16_t* name : {u"galaxy:0", u"henterpriseCloseUp:0"}) {
        auto* skin = dynamic_cast<Skin*>(find(name));
        ASSERT_NE(skin, nullptr) << testUtf8(name);
        EXPECT_GE(skin->width, 800.0f) << testUtf8(name);
        EXPECT_GE(skin->height, 480.0f) << testUtf8(name);
    }
    EXPECT_GT(dynamic_cast<Skin*>(find(u"henterpriseCloseUp:0"))->width, 800.0f);

    // The five fonts are built and handed to the game object.
    for (int i = 0; i < FONT_COUNT; ++i) ASSERT_NE(host.fonts[size_t(i)], nullptr) << i;
    EXPECT_EQ(find(u"fontLarge"), host.fonts[FONT_LARGE]);
    EXPECT_NE(find(u"fontLargeTex2"), nullptr);
    EXPECT_GT(host.fonts[FONT_SMALL]->fontBaselineRaw, 0);
    EXPECT_NE(host.fonts[FONT_TINY]->getSymbol(u'!')->pBaseQuad, nullptr);
    EXPECT_NE(host.fonts[FONT_TINY]->getSymbol(0x80)->pBaseQuad, nullptr);

    // Further ticks run nothing.
    EXPECT_EQ(loader->loadStuff(false), kLoaderStepCount);
    EXPECT_EQ(host.postLoaderCalls, 1);
}

// Names that game code looks up as required must be registered by the loading screen, as the
// kind the typed lookup asks for (a shared font for guiFont).
TEST_F(LoaderFixture, EveryRequiredNameInTheGameCodeIsRegistered) {
    makeLoader();
    runTo(kLoaderStepCount);
    const std::regex required(
        R"re((?:find(?:Installed)?(?:<(\w+)>)?\(\s*true\s*,|(guiFont)\()\s*u"([^"]+)"\s*\))re");
    const std::map<std::string, std::function<bool(QovBase*)>> isKind = {
        {"Texture", [](QovBase* r) { return dynamic_cast<Texture*>(r) != nullptr; }},
        {"Skin", [](QovBase* r) { return dynamic_cast<Skin*>(r) != nullptr; }},
        {"Quad", [](QovBase* r) { return dynamic_cast<Quad*>(r) != nullptr; }},
        {"Sound", [](QovBase* r) { return dynamic_cast<Sound*>(r) != nullptr; }},
        {"SoundStream", [](QovBase* r) { return dynamic_cast<SoundStream*>(r) != nullptr; }},
        {"FontQuad", [](QovBase* r) { return dynamic_cast<FontQuad*>(r) != nullptr; }},
        {"guiFont", [](QovBase* r) { return dynamic_cast<FontQuad*>(r) != nullptr; }},
    };
    int checked = 0;
    std::vector<std::filesystem::directory_entry> sources;
    for (const char* folder : {QOV_SOURCE_DIR "/engine", QOV_SOURCE_DIR "/game"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) sources.push_back(entry);
    for (const auto& entry : sources) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), required), end; it != end; ++it, ++checked) {
            const std::string name = (*it)[3], kind = (*it)[1].matched ? (*it)[1] : (*it)[2];
            QovBase* resource = find(utf8ToWString(name));
            EXPECT_NE(resource, nullptr) << name << " in " << entry.path();
            if (!resource || kind.empty()) continue;
            ASSERT_TRUE(isKind.count(kind)) << kind << ": a kind this test does not know yet";
            EXPECT_TRUE(isKind.at(kind)(resource)) << name << " is not a " << kind << " (" << entry.path() << ")";
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(LoaderFixture, PacingOneStepFirstStepThreeEndsItsFrame) {
    makeLoader();
    EXPECT_EQ(loader->stepCount, kLoaderStepCount);
    EXPECT_TRUE(loader->progressBar->bHidden); // deferred loading hides the bar
    EXPECT_FALSE(loader->closeOnEscape);
    loader->tickContents(0.0, 0.02);
    EXPECT_EQ(loader->step, 1);
    EXPECT_FLOAT_EQ(loader->progressBar->progress, 1.0f / 443.0f);
    loader->tickContents(0.0, 0.02);
    EXPECT_EQ(loader->step, 3); // step 3 applies the configuration and ends the frame
    loader->tickContents(0.0, 0.02);
    EXPECT_GT(loader->step, 4);
    EXPECT_EQ(loader->loadStuff(true), kLoaderStepCount);
}

// The language step: single-language mode, automatic detection, the selection screen, a
// choice already made.
TEST_F(LoaderFixture, LanguageModeBranches) {
    struct Case {
        int single, chosen, detected;
        int expected, pushes;
    };
    const Case cases[] = {{3, -1, 0, 3, 0}, {3, 6, 0, 3, 0}, {-1, -2, 5, 5, 0}, {-1, -1, 0, -1, 1}, {-1, 5, 1, 5, 0}};
    makeLoader();
    for (const Case& c : cases) {
        loader->step = 428;
        qov->singleLanguage = c.single;
        qov->defaultLanguage = c.chosen;
        host.detected = c.detected;
        host.selectionsPushed = 0;
        EXPECT_EQ(loader->loadStuff(false), 429);
        EXPECT_EQ(qov->defaultLanguage, c.expected) << c.single << " " << c.chosen;
        EXPECT_EQ(host.selectionsPushed, c.pushes) << c.single << " " << c.chosen;
    }
    // The step logs as the step function.
    EXPECT_TRUE(logged("Loader::loadStuff(): Single language mode (3)."));
    EXPECT_TRUE(logged("Loader::loadStuff(): Multilanguage mode (-2)."));
}

TEST_F(LoaderFixture, SelectionScreenPausesLoadingAndTheNextStepRunsAlone) {
    makeLoader();
    stepTo(427);
    qov->singleLanguage = -1;
    qov->defaultLanguage = -1;
    Context selection;
    host.selection = &selection;
    loader->oneStepOnly = false;
    loader->tickContents(0.0, 0.02);
    EXPECT_EQ(loader->step, 429); // the frame ends once the selection screen is on top
    EXPECT_TRUE(loader->oneStepOnly);
    qov->defaultLanguage = 2; // chosen; the screen closes
    host.top = loader;
    loader->tickContents(0.0, 0.02);
    EXPECT_EQ(loader->step, 430);
    EXPECT_EQ(qov->pLanguage->currentLanguage, 2);
}

TEST_F(LoaderFixture, MissingCodePageArchiveIsFatalInMultiLanguageMode) {
    makeLoader();
    loader->step = 428;
    qov->singleLanguage = -1;
    qov->defaultLanguage = 0;
    const WString goodPath = host.dataPath;
    host.dataPath = utf8ToWString(dataFolder() + "/Missing.dat");
    const std::string missing = dataFolder() + "/Missing.dat.1252";
    bool raised = false;
    try {
        loader->loadStuff(false);
    } catch (const FatalThrown& fatal) {
        raised = true;
        EXPECT_EQ(testUtf8(fatal.report.message).rfind("File " + missing + " verification failed", 0), 0u)
            << testUtf8(fatal.report.message);
    }
    EXPECT_TRUE(raised);
    host.dataPath = goodPath;
}

// Every image of the data set decodes to the size and alpha its skin description announces,
// and every skin lies inside it: the skin descriptions are trusted at load.
TEST_F(LoaderFixture, GeneratedImagesMatchTheirSkinDescriptions) {
    qov->pFileManager->useWad(host.dataPath + u".language");
    qov->pFileManager->useWad(host.dataPath);
    std::vector<ResourceStep> rows(std::begin(kResourceSteps), std::end(kResourceSteps));
    rows.insert(rows.end(), std::begin(kPreLoaderTextures), std::end(kPreLoaderTextures));
    int checked = 0;
    for (const ResourceStep& row : rows) {
        if (row.kind != StepKind::Texture && row.kind != StepKind::LanguageFlags && row.kind != StepKind::SymbolTexture)
            continue;
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = qov->pFileManager->open(row.path, &size);
        ASSERT_TRUE(stream) << testUtf8(row.path);
        std::vector<uint8_t> bytes(size);
        ASSERT_EQ(stream->read(bytes.data(), int32_t(size)), int32_t(size));
        MemoryImageFile::DecodedImage image;
        const WString path = row.path;
        if (path.find(u".jpg") != WString::npos)
            MemoryImageFile::loadJPG(bytes.data(), size, false, image);
        else
            MemoryImageFile::loadTGA(bytes.data(), size, false, image);
        const SkinDescription description = SkinDescription::read(path);
        EXPECT_EQ(description.header.width, image.width) << testUtf8(path);
        EXPECT_EQ(description.header.height, image.height) << testUtf8(path);
        EXPECT_EQ(description.header.alpha != 0, image.bHasAlpha) << testUtf8(path);
        for (const SkinRect& r : description.rects) {
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= image.width &&
                        r.top + r.height <= image.height)
                << testUtf8(path);
            EXPECT_EQ(r.width % 2, 0) << testUtf8(path);
            EXPECT_EQ(r.height % 2, 0) << testUtf8(path);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 224);
}

// Every sound and music file of the data set decodes whole through the program's own decoder.
TEST_F(LoaderFixture, GeneratedSoundsDecode) {
    int checked = 0;
    for (const ResourceStep& row : kResourceSteps) {
        if (row.kind != StepKind::Sound && row.kind != StepKind::Music) continue;
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = qov->pFileManager->open(row.path, &size);
        ASSERT_TRUE(stream) << testUtf8(row.path);
        std::vector<uint8_t> bytes(size);
        ASSERT_EQ(stream->read(bytes.data(), int32_t(size)), int32_t(size));
        int32_t error = 0;
        std::unique_ptr<plat::audio::Decoder> decoder = plat::audio::openDecoder(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(decoder) << testUtf8(row.path) << " error " << error;
        EXPECT_EQ(decoder->rate(), 22050u);
        EXPECT_GT(decoder->frames(), 1000u) << testUtf8(row.path);
        std::vector<int16_t> samples(size_t(decoder->frames()) * decoder->channels());
        size_t frames = 0;
        for (size_t got; (got = decoder->read(samples.data() + frames, samples.size() - frames)) > 0;) frames += got;
        EXPECT_EQ(frames, decoder->frames()) << testUtf8(row.path);
        ++checked;
    }
    EXPECT_EQ(checked, 190);
}
