// Warning lines.
#include "fx/BeamStrip.h"

#include <cmath>

#include "fx/BeamStripSkin.h"

BeamStrip::BeamStrip(Quad* sourceSkin, float rate) : scrollRate(rate) {
    skin_ = new BeamStripSkin(sourceSkin);
    pSkin = skin_;
    bOwnsSkin = true;
    bSkipVisibility = true;
}

BeamStrip::~BeamStrip() = default;

void BeamStrip::setReference(QovBase* object, bool removeWithTarget) {
    reference.setTarget(object);
    hadTarget_ = object != nullptr;
    bRemoveWithTarget = removeWithTarget;
}

void BeamStrip::tick(double time, double dt) {
    Renderable::tick(time, dt);
    if (bRemoveWithTarget && hadTarget_ && !reference.getTarget()) {
        bDeleted = true;
        return;
    }
    if (startDelay > 0.0) {
        startDelay -= dt;
        return;
    }
    if (lifetime != kUnlimited) {
        lifetime -= dt;
        if (lifetime <= 0.0) {
            bDeleted = true;
            return;
        }
    }
    skin_->setScroll(std::fmod(skin_->scroll + scrollRate * float(dt), 1.0f));
}

void BeamStrip::render() {
    if (startDelay > 0.0) return;
    Renderable::render();
}
