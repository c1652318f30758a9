// The weak-reference list node's class record.
#include "screens/ObjectReference.h"

QOV_RUNTIME_CLASS(ObjectReference, QovBase, &qovFactory<ObjectReference>)
