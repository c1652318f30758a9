// A non-owning reference object; its target travels with its replicated state.
#include "object/QovBasePointer.h"

#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(QovBasePointer, QovBase, &qovFactory<QovBasePointer>)

void QovBasePointer::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doPointer2(pObject);
}

void QovBasePointer::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pObject", 0, &pObject, &QovBase::classRecord));
}
