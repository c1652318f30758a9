// Class descriptors for the level editor: a prototype of the class and its constructor action.
#include "property/PropertyClass.h"

#include "base/Fatal.h"

QOV_RUNTIME_CLASS(PropertyClass, PropertyContainer, nullptr)

PropertyClass::PropertyClass(uint32_t flags, const RuntimeClass* cls, const WString& name)
    : PropertyContainer(name, flags) {
    prototype = createObjectOfClass(cls, &QovBase::classRecord);
    QOV_ASSERT(prototype != NULL);
    std::unique_ptr<PropertyContainer> tree = prototype->getProperties();
    Property* constructor = tree->findConstructorProperty();
    if (!constructor) {
        tree.reset();
        delete prototype;
        prototype = nullptr;
    }
    QOV_ASSERT_TEXT(constructor != nullptr, u"constructor!=NULL");
    constructor->parent->removeChild(constructor);
    addChild(constructor);
}

PropertyClass::~PropertyClass() {
    delete prototype;
    prototype = nullptr;
}
