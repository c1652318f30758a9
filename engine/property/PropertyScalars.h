// Convenience header: every scalar descriptor kind.
#pragma once

#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyUColor.h"
#include "property/PropertyUString.h"
