// The maker's logo (with the channel's logo beside it when the data has one) on black for
// 3.5 seconds; a fire key or a pointer press skips it.
#pragma once

#include "screen/Context.h"

class ContextSplash : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextSplash();
};
