// A snow field's flake.
#include "scene/SnowFlake.h"

SnowFlake::SnowFlake() = default;
SnowFlake::~SnowFlake() = default;
