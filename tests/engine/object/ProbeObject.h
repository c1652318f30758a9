// A test object that records what the tree does to it into a shared log.
#pragma once

#include <string>

#include "object/QovBase.h"

struct ProbeObject : QovBase {
    ProbeObject(std::string name, std::string* log) : name(std::move(name)), log(log) {}
    ~ProbeObject() override { note("~"); }

    void note(const std::string& what) {
        if (log) *log += what + name + " ";
    }

    void tick(double time, double dt) override {
        note("tick");
        if (deleteSelfInTick) bDeleted = true;
        QovBase::tick(time, dt);
    }
    void render() override {
        note("render");
        QovBase::render();
    }
    bool isMouseInside() override { return mouseInside; }
    bool handleEventDown(QovEvent* e) override {
        note("down");
        lastKind = e->kind;
        return consumeDown || QovBase::handleEventDown(e);
    }
    bool handleEvent(QovEvent* e) override {
        note("at");
        lastKind = e->kind;
        lastEvent = *e;
        ++eventCount;
        return consumeAt || QovBase::handleEvent(e);
    }
    bool handleEventUp(QovEvent* e) override {
        note("up");
        lastKind = e->kind;
        return consumeUp || QovBase::handleEventUp(e);
    }
    void onStateChange() override { note("state"); }

    std::string name;
    std::string* log;
    bool deleteSelfInTick = false;
    bool mouseInside = false;
    bool consumeDown = false, consumeAt = false, consumeUp = false;
    int lastKind = -1;
    int eventCount = 0;
    QovEvent lastEvent;
};
