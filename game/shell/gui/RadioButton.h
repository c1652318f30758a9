// One of a group of small buttons bound to one integer of the caller: a click stores the
// button's value, and the check mark follows the integer, so no button deselects another.
#pragma once

#include <cstdint>

#include "gui/MenuButton.h"

class RadioButton : public MenuButton {
public:
    // Width 50, caption on the trailing side of the reading order.
    RadioButton(float x, float y, float z, int32_t* target, int32_t value, const WString& caption,
                const WString& description);
    ~RadioButton() override;

    void render() override;
    // Sets the clicked flag, plays "mouseClick" and stores the value.
    void onClicked() override;

    int32_t* target; // owned by the caller
    int32_t value;
};
