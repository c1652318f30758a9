// Sound groups: random picks without direct repeats and the group's shared interval.
#include "audio/SoundGroup.h"

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "time/TimeKeeper.h"

void SoundGroup::addSound(Sound* sound) {
    auto* node = new QovBasePointer();
    node->pObject = sound;
    sounds.addChild(node);
    sound->minReplayInterval = minInterval;
}

Sound* SoundGroup::pick() {
    QOV_ASSERT_TEXT(sounds.firstChild != nullptr, u"!sounds.isEmpty()");
    BasicLink* node = sounds.getRandomChild();
    if (sounds.countChildren() > 2 && node == lastPicked) node = node->next ? node->next : sounds.firstChild;
    auto* pointer = static_cast<QovBasePointer*>(node);
    lastPicked = pointer;
    Sound* sound = static_cast<Sound*>(pointer->pObject);
    const double now = currentGameTime();
    if (now >= minInterval + lastPickTime)
        lastPickTime = now;
    else
        sound->lastStartTime = lastPickTime;
    return sound;
}
