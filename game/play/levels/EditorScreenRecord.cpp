// The editor screen's stored fields.
#include "levels/EditorScreenRecord.h"

#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyUString.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorScreenRecord, Context, class_ids::EditorScreenRecord)

void EditorScreenRecord::addPropertiesTo(PropertyContainer* container) {
    // A screen's own fields are not level data: only the object base and the stored fields.
    QovBase::addPropertiesTo(container);
    addStoredProperties(container, &nextEditorObjectUID, &editorCamera, &levelName);
}

void EditorScreenRecord::addStoredProperties(PropertyContainer* container, int32_t* nextEditorObjectUID,
                                             V3* editorCamera, WString* levelName) {
    container->addChild(new PropertyInt(u"nextEditorObjectUID", 0, nextEditorObjectUID));
    auto* camera = new PropertyContainer(u"editorCamera", 0);
    camera->addChild(new PropertyFloat(u"x", 0, &editorCamera->x));
    camera->addChild(new PropertyFloat(u"y", 0, &editorCamera->y));
    camera->addChild(new PropertyFloat(u"z", 0, &editorCamera->z));
    container->addChild(camera);
    container->addChild(new PropertyUString(u"levelName", 0, levelName));
}
