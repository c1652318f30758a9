// The resource registry: lookups both ways, the fatal cases, and that it owns nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FatalTrap.h"
#include "audio/Sound.h"
#include "font/FontQuad.h"
#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "render/Quad.h"
#include "render/Texture.h"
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

TEST_F(ResourceManagerTest, TypedLookupsCheckTheKind) {
    ResourceManager registry(sink());
    Quad sprite;
    QovBase plain;
    registry.addResource(&sprite, u"sprite");
    registry.addResource(&plain, u"plain");
    EXPECT_EQ(registry.find<Quad>(true, u"sprite"), &sprite);
    EXPECT_EQ(registry.find<Skin>(true, u"sprite"), &sprite) << "a kind's subclasses are of the kind";
    EXPECT_EQ(ResourceManager::findInstalled<Skin>(true, u"sprite"), &sprite);

    // Required: the designed text for a missing name, the kind for another kind; both are
    // reported as find's, whichever entry point ran. Not required: null, never fatal.
    const struct {
        std::function<QovBase*(bool required)> lookup;
        const char16_t* fatal;
    } cases[] = {
        {[&](bool r) { return registry.find<Sound>(r, u"sfx/none"); }, u"Could not find resource 'sfx/none'."},
        {[&](bool r) { return registry.find<Texture>(r, u"sprite"); }, u"Resource 'sprite' is not a Texture."},
        {[&](bool r) { return registry.find<Skin>(r, u"plain"); }, u"Resource 'plain' is not a Skin."},
        {[&](bool r) { return ResourceManager::findInstalled<FontQuad>(r, u"sprite"); },
         u"Resource 'sprite' is not a FontQuad."},
        {[&](bool r) { return ResourceManager::findInstalled<FontQuad>(r, u"none"); },
         u"Could not find resource 'none'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.fatal));
        EXPECT_EQ(c.lookup(false), nullptr);
        try {
            c.lookup(true);
            ADD_FAILURE() << "not fatal";
        } catch (const FatalThrown& fatal) {
            EXPECT_EQ(testUtf8(fatal.report.message), testUtf8(c.fatal));
            EXPECT_EQ(fatal.report.function, "ResourceManager::find");
        }
    }
}

TEST_F(ResourceManagerTest, ForgettingATreeForgetsEveryNameInItAndNoOther) {
    ResourceManager registry(sink());
    QovBase root, outside;
    auto* child = new QovBase();
    auto* grandchild = new QovBase();
    root.addChild(child);
    child->addChild(grandchild);
    registry.addResource(&root, u"root");
    registry.addResource(child, u"child");
    registry.addResource(child, u"child-alias");
    registry.addResource(grandchild, u"grandchild");
    registry.addResource(&outside, u"outside");
    registry.forgetResourcesUnder(child);
    for (const char16_t* gone : {u"child", u"child-alias", u"grandchild"}) EXPECT_EQ(registry.lookup(gone), nullptr);
    EXPECT_EQ(registry.findName(grandchild), u"");
    EXPECT_EQ(registry.lookup(u"root"), &root);
    EXPECT_EQ(registry.findName(&outside), u"outside");
    EXPECT_EQ(registry.resourceCount, 2);
    registry.addResource(grandchild, u"child"); // the names are free again
    registry.forgetResourcesUnder(nullptr);
    EXPECT_EQ(registry.resourceCount, 3);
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
