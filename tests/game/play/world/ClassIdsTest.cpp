// The gameplay classes' registration: every class the wave table names is a registered wave
// class, the frozen IDs resolve to the classes that carry them, and the program's class count
// stays within what a network role can number.
#include <gtest/gtest.h>

#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Wave.h"
#include "controller/WaveTable.h"
#include "net/NetRole.h"
#include "world/ClassIds.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"
#include "world/OwnedGameObject.h"

namespace {

TEST(ClassIdsTest, FrozenIdsNameTheirClasses) {
    const struct {
        uint32_t id;
        const RuntimeClass* record;
    } rows[] = {
        {class_ids::GameObject, &GameObject::classRecord},     {class_ids::CollisionCircle, &CollisionCircle::classRecord},
        {class_ids::OwnedGameObject, &OwnedGameObject::classRecord}, {class_ids::GameController, &GameController::classRecord},
        {class_ids::Wave, &Wave::classRecord},                 {class_ids::MyRootObject, &MyRootObject::classRecord},
        {class_ids::PlayerInfo, &PlayerInfo::classRecord},
    };
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    for (const auto& row : rows) EXPECT_EQ(m->findByID(row.id), row.record) << std::hex << row.id;
    EXPECT_EQ(class_ids::GameObject, 0xF8477391u) << "fixed by the design";
}

TEST(ClassIdsTest, EveryWaveOfTheTableIsARegisteredWaveClass) {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    for (int32_t i = 0; i < kWaveCount; ++i) {
        const RuntimeClass* cls = m->findByID(kWaveTable[i].classID);
        ASSERT_NE(cls, nullptr) << i;
        EXPECT_TRUE(cls->isDerivedFrom(&Wave::classRecord)) << i;
        EXPECT_NE(cls->factory, nullptr) << i;
    }
}

TEST(ClassIdsTest, ClassCountFitsTheRolesLimit) {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    EXPECT_LT(m->classArray.size(), size_t(NetRole::RPCCOUNT));
}

} // namespace
