// Editor objects.
#include "levels/EditorObject.h"

#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorObject, Renderable, class_ids::EditorObject)

EditorObject::EditorObject() = default;

void EditorObject::addPropertiesTo(PropertyContainer* container) {
    Renderable::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"editorObjectUID", Property::EDITOR_MARK, &editorObjectUID));
    container->addChild(new PropertyBool(u"bUndeletable", 0, &bUndeletable));
    container->addChild(new PropertyBool(u"bUnduplicatable", 0, &bUnduplicatable));
}
