// A spaceship body painted the way the current profile paints it, on the classic textures:
// the ship of cut-scenes and of the customisation screen. It carries what those scenes move:
// a position eased towards its target, a heading, a scale, a thrust and a speech bubble. A
// scene starts an eased change and the ship's own tick carries it out; a ship that something
// else places every frame (the player's) runs only the body's tick.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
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

    // The scene's tick: the eased values move on and give the position, the heading and the
    // scale (a ship turned sideways looks 15 % narrower), the body flies level, the exhaust
    // takes the thrust, the speech bubble rides beside the ship on whole pixels; then the body.
    void tick(double time, double dt) override;

    // An eased move from the current position to (x, y, z) in `seconds` along the curve.
    void moveTo(float x, float y, float z, int32_t type, double seconds);
    // Set at once (current, start and target alike; an angle wrapped into one turn).
    void setPositionNow(float x, float y, float z);
    void setRotation(float angle);
    void setScale(float s);
    using Renderable::setScale;
    void setThrust(float t);

    ReferenceLink speechBubble{this};
    float bubbleOffset[3] = {0.0f, 48.0f, 0.0f};
    InterpolatedVector targetPosition;
    InterpolatedValue heading{0.0f, 1.0f, 1, true, true};
    InterpolatedValue modelScale{1.0f};
    InterpolatedValue thrust{1.0f};
};
