// The resource registry: lookups both ways, the fatal cases, and that it owns nothing.
#include <gtest/gtest.h>

#include <memory>

#include "FatalTrap.h"
#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "resource/ResourceManager.h"

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() : previousList_(ObjectList::current()) { ObjectList::setCurrent(&objects); }
    // The run's default list again, so that later tests may still create engine objects.
    ~ResourceManagerTest() override { ObjectList::setCurrent(previousList_); }

    LogSink sink() {
        return [this](const std::string& function, const std::u16string& text) {
            lines.push_back(function + "(): " + testUtf8(text));
        };
    }

    ObjectList* previousList_;
    ObjectList objects;
    std::vector<std::string> lines;
};

TEST_F(ResourceManagerTest, FindsByNameAndFirstName) {
    ResourceManager registry(sink());
    QovBase texture, other;
    registry.addResource(&texture, u"ship");
    registry.addResource(&texture, u"ship-alias");
    EXPECT_EQ(registry.find(true, u"ship"), &texture);
    EXPECT_EQ(registry.find(true, u"ship-alias"), &texture);
    EXPECT_EQ(registry.findName(&texture), u"ship");
    EXPECT_EQ(registry.findName(&other), u"");
    EXPECT_EQ(registry.find(false, u"Ship"), nullptr) << "names compare exactly";
    EXPECT_EQ(registry.lookup(u"ship"), &texture);
    EXPECT_EQ(registry.findResource(u"nothing"), nullptr);
    EXPECT_EQ(registry.findResourceName(&texture), u"ship");
    EXPECT_EQ(registry.resourceCount, 2);
}

TEST_F(ResourceManagerTest, MissingRequiredAndDuplicateNamesAreFatal) {
    ResourceManager registry(sink());
    QovBase a, b;
    EXPECT_FATAL(registry.find(true, u"gfx/none"), u"Could not find resource 'gfx/none'.");
    EXPECT_EQ(registry.find(false, u"gfx/none"), nullptr);
    registry.addResource(&a, u"taken");
    try {
        registry.addResource(&b, u"taken");
        ADD_FAILURE();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "map.find(key)==map.end()");
        EXPECT_EQ(fatal.report.function, "ResourceManager::addResource");
    }
    EXPECT_EQ(registry.find(true, u"taken"), &a);
    EXPECT_EQ(registry.resourceCount, 1);
}

TEST_F(ResourceManagerTest, TextureWithThreeSkinsCountsFourAndTheRegistryOwnsNothing) {
    {
        ResourceManager registry(sink());
        // The resources' owner (Global's container; the texture for its skins) ends them first.
        auto container = std::make_unique<QovBase>();
        auto* texture = new QovBase();
        container->addChild(texture);
        registry.addResource(texture, u"tex");
        for (int i = 0; i < 3; ++i) {
            auto* skin = new QovBase();
            texture->addChild(skin);
            registry.addResource(skin, u"tex:" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        }
        EXPECT_EQ(registry.resourceCount, 4);
        container.reset();
        // Under AddressSanitizer a registry that touched its resources here would fail.
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ResourceManager::ResourceManager(): Starting...");
    EXPECT_EQ(lines[1], "ResourceManager::~ResourceManager(): Destroying 4 resources.");
    EXPECT_EQ(objects.count(), 0);
}

} // namespace
