// PLACEHOLDER, to be replaced by the language tables of the localisation issue. The engine
// creates and deletes it in its designed place; it does nothing yet.
#pragma once

class Language {
public:
    virtual ~Language() = default;
};
