// What a weapon needs of the ship that carries it. The ship lives in a later folder than the
// weapons, so it answers through this interface (the ship derives from it); a weapon finds it
// through its player's ship link.
#pragma once

class GameObject;

class WeaponHost {
public:
    // The ship as a game object: its position and direction are the fire position and angle.
    virtual GameObject* hostObject() = 0;
    // In its normal flying state (the only one in which a weapon fires) and not overheated.
    virtual bool canFireWeapon() const = 0;
    // The heat reserve, 1 cold to 0 spent.
    virtual float weaponHeatReserve() const = 0;
    // Calls on every side: the reserve (clamped to [0, 1] by the body) and a recoil kick.
    virtual void sendHeatReserve(float reserve) = 0;
    virtual void sendRecoil(float amount, float second) = 0;

protected:
    ~WeaponHost() = default;
};
