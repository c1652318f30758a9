// The list head inside every object whose children are the ReferenceLinks pointing at it.
#pragma once

#include "object/BasicLink.h"

class ReferrerList : public BasicLink {
public:
    ReferrerList() = default;
    // Sets every link still in the list to null, so that each referrer hears of it.
    ~ReferrerList() override;
};
