// Popcorn without food.
#include "pickups/CollectiblePopcornNoFood.h"

#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectiblePopcornNoFood, CollectiblePopcorn, class_ids::CollectiblePopcornNoFood)

CollectiblePopcornNoFood::CollectiblePopcornNoFood() {
    bFeeds = false;
    points = 1;
}
