// A level's editor grid, which a grid made for it takes its settings from (the level classes
// implement it): it sends the grid its set-up calls, from the size to the rebuild.
#pragma once

class Grid;

class GridEditorSettings {
public:
    virtual void sendSettingsTo(Grid* grid) = 0;

protected:
    ~GridEditorSettings() = default;
};
