// Bubble texts of a level.
#include "levels/placements/EditorBubbleText.h"

#include "controller/GameController.h"
#include "fx/GameText.h"
#include "object/RoleServerScope.h"
#include "property/PropertyContainer.h"
#include "property/PropertyUString.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorBubbleText, A99Object, class_ids::EditorBubbleText)

EditorBubbleText::EditorBubbleText() = default;

void EditorBubbleText::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyUString(u"bubbleTextID", 0, &bubbleTextID));
}

QovBase* EditorBubbleText::spawnInGameObject(int32_t*) {
    // The bubble is a presentation of the client's own: made on no other side.
    const RoleServerScope scope;
    if (scope.isServer) return nullptr;
    const WString text = gameTextByKey(bubbleTextID);
    GameController* gc = GameController::current();
    if (gc && !text.empty()) gc->showPlayerSpeech(0, text, 0.0);
    return nullptr;
}
