// PLACEHOLDER, to be replaced by the debug console of the console issue. The engine
// creates and deletes it in its designed place; it does nothing yet.
#pragma once

class Console {
public:
    virtual ~Console() = default;
};
