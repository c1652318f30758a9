// The base of every menu screen, message box and overlay that holds GUI items: a screen whose
// navigable items the keyboard and two game controllers walk by moving the pointer from item
// to item and clicking there, plus the layout values its subclasses place items with. Every
// construction also sets the program-wide layout constants for the current reading order.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "screen/Context.h"

class ObjectReference;

// Program-wide layout constants, mirrored for right-to-left languages by each menu built.
extern int32_t gLayoutDirection;
extern float gLayoutDirectionF;
extern int32_t gAlignLeading;
extern int32_t gAlignTrailing;
extern int32_t gAlignLeading1;
extern int32_t gAlignTrailing1;
extern int32_t gAlignLeadingMiddle;
extern int32_t gAlignTrailingMiddle;
extern int32_t gAlignLeadingLow;
extern int32_t gAlignTrailingLow;
extern int32_t gCaptionLeading;
extern int32_t gCaptionTrailing;

// Sets every value above for left-to-right or right-to-left reading (each menu's constructor
// does so for the current language).
void setReadingOrderConstants(bool rightToLeft);

class ContextMenu : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    enum : int32_t { NAVIGATION_POINTER = 1, NAVIGATION_KEYBOARD = 2 };

    ContextMenu();
    ~ContextMenu() override;

    // Appends the item as a child (ticked, drawn and deleted with the menu) and registers it
    // for navigation with navigationOwner, or with this menu when that is null.
    void addItem(QovBase* item);
    // A new weak-reference node to the item at the end of navigationList.
    ObjectReference* registerNavigableItem(QovBase* item);
    // The best anchor from `from` in direction 0 up, 1 down, 2 left, 3 right or 4 any; `from`
    // when there is none.
    V3 findItemInDirection(V3 from, int direction);
    static float scoreDirectionalCandidate(V3 from, V3 candidate, int direction);
    static void setMenuNavigationMode(int32_t mode);
    static int32_t menuNavigationMode;
    static int32_t menuNavigationModeFrame;

    void onInputModeChange() override;
    void onActivate(bool first) override;
    void onDeactivate(bool popped) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    int32_t itemSpacing = 50;
    int32_t marginY = 40;
    int32_t marginX = 40;
    int32_t cornerX = 0;
    int32_t cornerY = 0;
    bool bKeyboardNavigation = true;
    ContextMenu* navigationOwner = nullptr;
    QovBase navigationList; // ObjectReference nodes, in registration order
    V3 savedPointer;
    bool bSelectPressed = false;

private:
    void handleNavigationKeys();
};
