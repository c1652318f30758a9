// The game's services as a test sets them: the settings, the profile and the fonts it points
// at, and callbacks for what the screens and items ask of the game object. Installed while it
// lives (the services installed before come back when it goes); a callback left empty answers
// as a program without a game object (a pushed screen is deleted).
#pragma once

#include <functional>

#include "screen/Context.h"
#include "services/GameServices.h"

class TestServices : public GameServices {
public:
    TestServices() : previous_(GameServices::installed()) { GameServices::install(this); }
    ~TestServices() override {
        if (GameServices::installed() == this) GameServices::install(previous_);
    }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    GameConfigurationRecord* configuration() override { return config; }
    ProfileData* currentProfile() override { return profile; }
    void saveUserData() override {
        if (onSave) onSave();
    }
    void applyConfiguration(int32_t width, int32_t height) override {
        if (onApply) onApply(width, height);
    }
    FontQuad* font(GameFont slot) override { return slot >= 0 && slot < FONT_COUNT ? fonts[slot] : nullptr; }
    void setFont(GameFont slot, FontQuad* made) override {
        if (slot >= 0 && slot < FONT_COUNT) fonts[slot] = made;
    }
    void pushScreen(Context* screen) override {
        if (onPush)
            onPush(screen);
        else
            delete screen;
    }
    void closeTopScreen() override {
        if (onCloseTop) onCloseTop();
    }
    void quitProgram(const WString& exitUrl) override {
        if (onQuit) onQuit(exitUrl);
    }
    QovBase* makeMessageBoxPanel(V3 position, float width, float height) override {
        return onMakePanel ? onMakePanel(position, width, height) : nullptr;
    }
    QovBase* makeMessageBoxButton(const WString& caption, V3 position, float width) override {
        return onMakeButton ? onMakeButton(caption, position, width) : nullptr;
    }
    bool takeClicked(QovBase* button) override { return onTakeClicked ? onTakeClicked(button) : false; }

    GameConfigurationRecord* config = nullptr;
    ProfileData* profile = nullptr;
    FontQuad* fonts[FONT_COUNT] = {};
    std::function<void()> onSave;
    std::function<void(int32_t width, int32_t height)> onApply;
    std::function<void(Context* screen)> onPush;
    std::function<void()> onCloseTop;
    std::function<void(const WString& exitUrl)> onQuit;
    std::function<QovBase*(V3 position, float width, float height)> onMakePanel;
    std::function<QovBase*(const WString& caption, V3 position, float width)> onMakeButton;
    std::function<bool(QovBase* button)> onTakeClicked;

private:
    GameServices* previous_;
};
