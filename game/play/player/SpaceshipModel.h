// A spaceship body painted the way the current profile paints it, on the classic textures:
// the ship of cut-scenes and of the customisation screen. It carries what those scenes move:
// a position eased towards its target, a heading, a scale, a thrust and a speech bubble.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedVector.h"
#include "object/ReferenceLink.h"
#include "player/SpaceshipBody.h"

class ProfileData;
class SpeechBubble;

class SpaceshipModel : public SpaceshipBody {
public:
    // The profile's paint (null: the body's default colours) on the classic textures.
    explicit SpaceshipModel(const ProfileData* profile = nullptr);
    ~SpaceshipModel() override;

    // Paints the body from a twelve-word paint record.
    void applyPaintRecord(const uint32_t* record);

    ReferenceLink speechBubble{this};
    float bubbleOffset[3] = {0.0f, 48.0f, 0.0f};
    InterpolatedVector targetPosition;
    float heading = 0.0f;
    float modelScale = 1.0f;
    float thrust = 1.0f;
};
