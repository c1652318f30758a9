// A popcorn worth 1 point and no food (made only through its class record).
#pragma once

#include "pickups/CollectiblePopcorn.h"

class CollectiblePopcornNoFood : public CollectiblePopcorn {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    CollectiblePopcornNoFood();
};
