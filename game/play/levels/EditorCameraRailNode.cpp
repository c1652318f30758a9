// Camera rail nodes.
#include "levels/EditorCameraRailNode.h"

#include "fx/GameResources.h"
#include "levels/EditorLevel.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorCameraRailNode, A99Object, class_ids::EditorCameraRailNode)

QovBase* EditorCameraRailNode::homeListIn(EditorLevel* level) { return level->cameraRailNodeList; }

EditorCameraRailNode::EditorCameraRailNode() { editorSkin = findGameResource<Skin>(u"editor_icons:3"); }

void EditorCameraRailNode::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new LevelEnumProperty(u"nodeType", 0, &nodeType, kNodeTypes));
    container->addChild(new PropertyFloat(u"cameraSpeed", 0, &cameraSpeed));
    container->addChild(new PropertyFloat(u"cameraAcceleration", 0, &cameraAcceleration));
    container->addChild(new PropertyFloat(u"cameraZoomFactor", 0, &cameraZoomFactor, kZoomFactorRange));
    container->addChild(new PropertyFloat(u"cameraZoomTimeFactor", 0, &cameraZoomTimeFactor));
    container->addChild(new PropertyFloat(u"directionOfTravel", 0, &directionOfTravel));
}
