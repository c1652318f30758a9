// The front-end screens on the game object's own screen stack: the GUI world of GuiFixture
// (headless window, scripted input, recording graphics, test fonts and frames) under a game
// object (GuiGameFixture), the sounds the screens name, and a main menu that is a plain menu
// staying at the bottom of the stack. Its profiles and configuration live in the test's
// user-data folder, so a test can end the game object and make a new one to see what was saved.
#pragma once

#include <string>

#include "GuiGameFixture.h"
#include "base/Text.h"
#include "gui/MenuItem.h"
#include "language/Language.h"
#include "screens/ContextManager.h"

class FrontendFixture : public GuiGameFixture {
protected:
    void SetUp() override {
        GuiGameFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        for (const char16_t* name : {u"bling", u"pop"}) sound(name);
        engine->pLanguage->setLanguage(0);
        startGame();
    }

    // A new game object (the old one goes first, saving what it holds), its stack holding
    // only the plain main menu.
    void startGame() {
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            auto* menu = new ContextMenu();
            menu->deleteOnPop = true;
            menu->closeOnEscape = false;
            return menu;
        };
        GuiGameFixture::startGame();
        mainMenu = top();
    }

    // Pushes a screen and runs frames until it is the top.
    template <class Screen> Screen* open(Screen* screen) {
        global->contextManager->pushContext(screen);
        frame();
        return screen;
    }
    // Types the text, one character a frame (as the window hands them out).
    void type(const std::string& utf8) {
        script().text(script().currentPass() + 1, utf8);
        frames(int(utf8ToWString(utf8).size()) + 2);
    }
    void pressKey(int dik) {
        const int pass = script().currentPass();
        script().keyDown(pass + 1, dik);
        script().keyUp(pass + 2, dik);
        frames(3);
    }
    // Answers the confirmation box on top: 0 YES, 1 NO.
    void answer(int choice) {
        auto* box = dynamic_cast<ContextMessageBox*>(top());
        ASSERT_TRUE(box) << "a confirmation box is on top";
        auto* button = static_cast<MenuItem*>(choice == 0 ? box->firstButton : box->secondButton);
        clickAt(button->position);
    }

    Context* mainMenu = nullptr;
};
