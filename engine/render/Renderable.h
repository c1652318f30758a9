// The engine's drawable object: a transform (position, rotation, scale and two optional
// matrices), a colour and a skin that draws it. It caches its world transform and bounding
// sphere (recomputed only by updateVisuals), decides once per render whether it is on
// screen, answers point, bounds and collision tests and maps points between its local space
// and the world.
#pragma once

#include <cstdint>
#include <memory>

#include "math/Matrix4.h"
#include "math/V3.h"
#include "object/QovBase.h"
#include "property/PropertyRange.h"

class Skin;

class Renderable : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Renderable();
    // Destroys an owned skin.
    ~Renderable() override;

    // Draws the object (not its children): culls, sets the colour stages and the world
    // transform, hands itself to the skin, then draws the debug circles.
    void render() override;
    // False when exempt from culling or without an inverse; else the pointer's hit test.
    bool isMouseInside() override;
    // Reading recomputes the transform at once.
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    // 1 while the skin is the object's own (then "pSkin" is not described).
    uint32_t netDescriptorVariant() const override { return bOwnsSkin ? 1u : 0u; }

    virtual void applyColorStages();
    // Multiplies scale, rotation and post-scale into the matrix and adds the position.
    virtual void applyLocalTransform(Matrix4& matrix);
    virtual void calcXform();
    virtual void calcBoundingSphere();
    virtual void updateVisibility();
    virtual bool isPointInside(float x, float y, float z);
    virtual bool isPointInsideBounds(float x, float y, float z, float factor);
    virtual bool isPointInsideCollisionBounds(float x, float y, float z);
    // The centres are closer than the two collision radii together (strictly).
    virtual bool collide(Renderable* other);
    virtual V3* local2world(V3* out, float x, float y, float z);
    // Needs the inverse (bHasInvXform); fatal otherwise.
    virtual V3* world2local(V3* out, float x, float y, float z);
    // The one place where the cached transform and bounds are recomputed.
    virtual void updateVisuals();
    virtual void setScaleXY(float s);
    virtual void setPostScale(float x, float y, float z);
    virtual V3* getPostScale();
    // Each stores its matrix and updates the visuals.
    virtual void setPreXform(const Matrix4* matrix);
    virtual void setPostXform(const Matrix4* matrix);
    // The matrices before and after the local transform; the identity unless one was set.
    const Matrix4& preXform() const { return bPreXform_ ? extraXforms_->pre : kIdentityXform; }
    const Matrix4& postXform() const { return bPostXform_ ? extraXforms_->post : kIdentityXform; }
    // The inverse of xform as last worked out while bHasInvXform was set; the identity before.
    const Matrix4& invXform() const { return extraXforms_ ? extraXforms_->inverse : kIdentityXform; }

    void setPosition(float x, float y, float z);
    void setScale(float x, float y, float z);
    // A different skin is stored and the visuals updated; the same pointer does nothing.
    void setSkin(Skin* skin);
    // Each non-null argument replaces its field (a null skin keeps the skin), then one update.
    void setup(Skin* skin, const V3* position, const V3* rotation, const V3* scale, const Matrix4* pre,
               const Matrix4* post);
    // Store a matrix without updating the visuals, for a caller that changes more before its
    // own update.
    void storePreXform(const Matrix4& matrix);
    void storePostXform(const Matrix4& matrix);

    // The declared ranges of a scale's components (a hundred times the object's size either way
    // is more than any level uses; the drawing of a terrain scaled beyond floats' reach breaks)
    // and of the collision sensitivity (a share of the bounds radius).
    static constexpr PropertyRange kScaleRange{-100.0, 100.0};
    static constexpr PropertyRange kCollisionSensitivityRange{0.0, 100.0};

    Matrix4 xform = Matrix4::identity();
    V3 boundsCentre;
    uint32_t color = 0xFFFFFFFFu;
    float boundsRadius = 0.0f;
    float collisionSensitivity = 1.0f;
    bool bHidden = false;
    bool bOwnsSkin = false;
    bool bHasInvXform = false;
    Skin* pSkin = nullptr;
    V3 position;
    V3 rotation;
    V3 scale{1.0f, 1.0f, 1.0f};
    V3 postScale{1.0f, 1.0f, 1.0f};
    int32_t scaleMode = 0;
    int32_t updateFrame = -1;

private:
    // The pre- and post-transform are the identity for nearly every object, and only objects
    // that map points back to their own space keep the inverse: the three live apart, made
    // the first time one is needed, so that an object is three matrices smaller (a frame
    // fetches fewer bytes of each) and the transform it recomputes every frame neither reads
    // nor multiplies matrices that are the identity.
    struct ExtraXforms {
        Matrix4 pre = Matrix4::identity();
        Matrix4 post = Matrix4::identity();
        Matrix4 inverse = Matrix4::identity();
    };
    static const Matrix4 kIdentityXform;
    ExtraXforms& extraXforms();

    std::unique_ptr<ExtraXforms> extraXforms_;
    bool netTreeOwnsSkin_ = false; // bOwnsSkin as the descriptors in use were looked up
    // Set while the matrix differs from the identity: the pre-transform by any bit (it is
    // copied as it is), the post-transform as matrixIsIdentity sees it (it is only multiplied).
    bool bPreXform_ = false;
    bool bPostXform_ = false;
    void drawDebugCircles(int32_t flags);
};
