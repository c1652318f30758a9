// The last step of a chain: once it runs, the server removes its enemy (no death, no drops, no
// points, no group notice). Other parts of the game name it by its other names, registered as
// classes of their own.
#pragma once

#include "enemies/nav/NavCommand.h"

class NavRemove : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;
};

class NavVanish final : public NavRemove { public: QOV_DECLARE_RUNTIME_CLASS(); };
class NavKill final : public NavRemove { public: QOV_DECLARE_RUNTIME_CLASS(); };
class NavDeleteOwner final : public NavRemove { public: QOV_DECLARE_RUNTIME_CLASS(); };
class NavDestroyOwner final : public NavRemove { public: QOV_DECLARE_RUNTIME_CLASS(); };
