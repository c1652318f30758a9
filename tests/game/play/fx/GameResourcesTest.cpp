// The game's lookups of resources by a fixed name, found once and kept: each answers what the
// installed registry answers now, after names were forgotten and given again, another
// registry installed or gone, and with none installed.
#include <gtest/gtest.h>

#include "fx/GameResources.h"
#include "object/ObjectList.h"
#include "render/Quad.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

namespace {

class GameResourcesTest : public ::testing::Test {
protected:
    GameResourcesTest() : previousList_(ObjectList::current()), previousResolver_(ResourceResolver::installed()) {
        ObjectList::setCurrent(&objects);
        ResourceResolver::install(nullptr);
    }
    ~GameResourcesTest() override {
        ResourceResolver::install(previousResolver_);
        ObjectList::setCurrent(previousList_);
    }

    static Quad* kept() { return gameResource<Quad, u"gameResourcesTest:0">(); }

    ObjectList* previousList_;
    ResourceResolver* previousResolver_;
    ObjectList objects;
};

TEST_F(GameResourcesTest, AKeptLookupAnswersAsTheInstalledRegistryDoesNow) {
    EXPECT_EQ(kept(), nullptr) << "no registry installed";
    const LogSink quiet = [](const std::string&, const std::u16string&) {};
    Quad first, second, third;
    {
        ResourceManager registry(quiet);
        registry.addResource(&first, u"gameResourcesTest:0");
        EXPECT_EQ(kept(), &first);
        EXPECT_EQ(kept(), findGameResource<Quad>(u"gameResourcesTest:0"));
        // The name forgotten with its resource and given to another one.
        registry.forgetResourcesUnder(&first);
        registry.addResource(&second, u"gameResourcesTest:0");
        EXPECT_EQ(kept(), &second);
        {
            // A newer registry answers while it lives, the older one again after it.
            ResourceManager newer(quiet);
            newer.addResource(&third, u"gameResourcesTest:0");
            EXPECT_EQ(kept(), &third);
        }
        EXPECT_EQ(kept(), &second);
    }
    EXPECT_EQ(kept(), nullptr) << "the registry has gone";
}

} // namespace
