// PLACEHOLDER, to be replaced by the input focus manager of the input issue. The engine
// creates and deletes it in its designed place; it does nothing yet.
#pragma once

class InputFocusManager {
public:
    virtual ~InputFocusManager() = default;
};
