// The common base of the weapons' outlets: firing points fixed to the ship that hit without
// flying (beams, lasers, rapid-fire rays). An outlet is a bullet that is never removed by its
// own hits and whose set-up counts no shot; it adds nothing else. Only its kinds are made, so
// the class has no factory.
#pragma once

#include "projectiles/Bullet.h"

class Outlet : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

protected:
    Outlet();
};
