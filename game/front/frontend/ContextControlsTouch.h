// The touch-screen controls: the control method, the firing method and the dragging
// sensitivity, with a description of the chosen method under each of the first two.
#pragma once

#include "screens/ContextMenu.h"

class TextSpinBox;

class ContextControlsTouch : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextControlsTouch();
    ~ContextControlsTouch() override;

    // The items' ticks; a click on either method selector renews the descriptions.
    void tickContents(double time, double dt) override;
    // Replaces both descriptions with those of the current methods.
    void updateDescriptions();

    TextSpinBox* controlMethodItem = nullptr;
    TextSpinBox* firingMethodItem = nullptr;
    QovBase* descriptions = nullptr; // child; holds the description texts
};
