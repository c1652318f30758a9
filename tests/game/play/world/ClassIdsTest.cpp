// The gameplay classes' registration: every class the wave table names is a registered wave
// class, the frozen IDs resolve to the classes that carry them, the program's class count
// stays within what a network role can number, and every class a call names has its own record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "object/RpcCall.h"
#include "screen/Context.h"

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

// The call classes of a registry whose target or an object argument is of a class without a
// record of its own ("call: class"): such a class answers with its base's record, and a
// receiver's record check would take any object of the base for it.
std::vector<std::string> callsNamingABorrowedRecord(const RuntimeClassManager& manager) {
    std::vector<std::string> found;
    for (const RuntimeClass* cls = manager.pFirstClass; cls; cls = cls->pNext) {
        if (cls == &RPC::classRecord || !cls->isDerivedFrom(&RPC::classRecord) || !cls->factory) continue;
        std::unique_ptr<RPC> call(static_cast<RPC*>(cls->factory()));
        for (const RpcObjectClass& named : call->objectClasses())
            if (!named.isOwnRecord()) found.push_back(wstringToUtf8(cls->getName()) + ": " + named.type->name());
    }
    return found;
}

// A screen class that forgot its record, and a call aimed at it, in a registry of their own.
RuntimeClassManager& plantedRegistry() {
    static RuntimeClassManager manager;
    return manager;
}
class ScreenWithoutRecord : public Context {
public:
    void local_poke() { poked = true; }
    bool poked = false;
};
class PlantedCall final : public RpcCall<PlantedCall, &ScreenWithoutRecord::local_poke, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
RuntimeClass PlantedCall::classRecord(0x5A5A0001u, u"PlantedCall", &RPC::classRecord, &qovFactory<PlantedCall>,
                                      plantedRegistry());
const RuntimeClass* PlantedCall::getRuntimeClass() const { return &classRecord; }

TEST(ClassIdsTest, EveryClassACallNamesHasARecordOfItsOwn) {
    EXPECT_EQ(callsNamingABorrowedRecord(*RuntimeClassManager::getInstance()), std::vector<std::string>());
    // The check finds a class that borrows its base's record.
    EXPECT_EQ(callsNamingABorrowedRecord(plantedRegistry()).size(), 1u);
}

TEST(ClassIdsTest, ClassCountFitsTheRolesLimit) {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    EXPECT_LT(m->classArray.size(), size_t(NetRole::RPCCOUNT));
}

} // namespace
