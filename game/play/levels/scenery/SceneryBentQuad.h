// Level scenery that shows one image laid on a mesh that can be bent into the arc of a ring and
// mirrored. It can convulse: each convulsion is a bulge that travels along the mesh from one
// end to the other, widening the ring and pushing its columns sideways; the convulsing
// scenery's driver adds them in play. Several convulsions add up.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/scenery/Scenery.h"

class MeshSkin;
class Quad;

class SceneryBentQuad : public Scenery {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    struct Convulsion {
        double rate = 0.0; // progress per second
        float intensity = 0.0f;
        float progress = 0.0f;
    };

    // The image "qorbelmaw:0" until a level file names another.
    SceneryBentQuad();

    // EditorObject's, then "pRefQuad" (a resource), "bMirrorSkin", "baseBendAngle".
    void addPropertiesTo(PropertyContainer* container) override;
    // Builds the mesh over the image: 16 x 4 knots with the full effects, 8 x 2 otherwise.
    void netPostReplicate() override;
    // Moves every convulsion on (dropping those that have crossed) and lays the mesh again.
    void tick(double time, double dt) override;
    void onEdited() override;

    void addConvulsion(float intensity, double timeFactor);
    // Turns the bend by `angle` (a drag around the object), kept within [-pi, pi].
    void bendBy(float angle);
    // An angle wrapped into [-pi, pi] in one step; a value that is not a number becomes 0.
    static float wrapBendAngle(float angle);
    // The bulge's centre along the mesh for a convulsion's progress: it enters before one end
    // and leaves after the other.
    static float convulsionCentre(float progress) { return 1.5f * progress - 0.25f; }

    const std::vector<Convulsion>& convulsions() const { return convulsions_; }
    MeshSkin* mesh() const;

    Quad* pRefQuad = nullptr;
    float baseBendAngle = 0.0f;
    bool bMirrorSkin = false;

private:
    void deform();

    std::vector<Convulsion> convulsions_;
};
