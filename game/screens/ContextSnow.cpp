// The snow overlay's construction.
#include "screens/ContextSnow.h"

QOV_RUNTIME_CLASS(ContextSnow, Context, nullptr)

QovBase* (*ContextSnow::snowFieldMaker)(Context& host, float spread, float density) = nullptr;

ContextSnow::ContextSnow() {
    if (snowFieldMaker)
        if (QovBase* field = snowFieldMaker(*this, 1.0f, 1.0f)) addChild(field);
}
