// The frozen class IDs of the classes in game/play/projectiles/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The Neutron Gun and its bullets.
inline constexpr uint32_t BulletNeutron = 0x38972A33;
inline constexpr uint32_t BulletNeutron1 = 0x4B7C70C4;
inline constexpr uint32_t BulletNeutron2 = 0x4B7C70C5;
inline constexpr uint32_t BulletNeutronRpcConstruct = 0xE6863C9D;

// The Utensil Poker and its forks.
inline constexpr uint32_t BulletFork = 0x60E4EC1A;
inline constexpr uint32_t BulletFork1 = 0x7D826F8B;
inline constexpr uint32_t BulletForkRpcConstruct = 0x2F3F1104;

// The Corn Shotgun and its pellets.
inline constexpr uint32_t BulletCorn = 0x60E346FA;
inline constexpr uint32_t BulletCorn0 = 0x7D4C266A;

// The Photon Swarm and its missiles.
inline constexpr uint32_t BulletSwarm = 0x7E71C9F2;
inline constexpr uint32_t BulletSwarm0 = 0x4CAB0862;
inline constexpr uint32_t BulletSwarm1 = 0x4CAB0863;
inline constexpr uint32_t BulletSwarmRpcConstruct = 0x022F72DC;
inline constexpr uint32_t BulletSwarmRpcAddPathVertex = 0x4F51ADEB;
inline constexpr uint32_t BulletSwarmRpcStop = 0x70491B7D;

// Projectiles and weapons: the bases.
inline constexpr uint32_t Bullet = 0xA276BE48;
inline constexpr uint32_t BulletRpcHit = 0x49D79A12;
inline constexpr uint32_t BulletRpcHitAt = 0x1E266F67;

// Projectiles and weapons: ion, fast bullets, chaingun, railgun, hypergun.
inline constexpr uint32_t BulletIon = 0x7F0EBE8E;
inline constexpr uint32_t BulletIon1 = 0x60E6907F;
inline constexpr uint32_t BulletIonRpcConstruct = 0xBFC43178;
inline constexpr uint32_t BulletFast = 0x60E4B0B6;
inline constexpr uint32_t BulletFastRpcConstruct = 0x46EE9FA0;
inline constexpr uint32_t BulletFastRpcStop = 0xE6243DC1;
inline constexpr uint32_t BulletGatling = 0x14543C6E;
inline constexpr uint32_t BulletGatling1 = 0x9EDBCA5F;
inline constexpr uint32_t BulletGatling2 = 0x9EDBCA60;
inline constexpr uint32_t BulletHyperGun = 0xB8C44EDA;
inline constexpr uint32_t BulletHyperGun0 = 0xD14E2A4A;
inline constexpr uint32_t BulletHyperGun1 = 0xD14E2A4B;
inline constexpr uint32_t BulletMachineGun = 0xF8EE8347;
inline constexpr uint32_t BulletMachineGun0 = 0x16BEEC57;
inline constexpr uint32_t BulletMachineGun1 = 0x16BEEC58;
inline constexpr uint32_t BulletMachineGun2 = 0x16BEEC59;
inline constexpr uint32_t BulletMicrogun = 0x6900BC8C;
inline constexpr uint32_t BulletThickLaser = 0x4F88F772;

// Continuous beams, the laser cannon and the Riddler: weapons, outlets and their calls.
inline constexpr uint32_t OutletContinuousRpcSetOn = 0x76E82962;
inline constexpr uint32_t OutletContinuousRpcSetTarget = 0xA2C0DDCC;
inline constexpr uint32_t OutletContinuousRpcSetup = 0x76E82E4A;
inline constexpr uint32_t OutletCrazyBeam = 0x897A6FFB;
inline constexpr uint32_t OutletLightning = 0xF7283721;
inline constexpr uint32_t OutletPlasma = 0xE194CC5B;
inline constexpr uint32_t OutletLaser = 0xE7801554;
inline constexpr uint32_t OutletLaser1 = 0xD782C005;
inline constexpr uint32_t OutletLaser2 = 0xD782C006;
inline constexpr uint32_t OutletLaser3 = 0xD782C007;
inline constexpr uint32_t OutletLaserRpcSetup = 0x1D30F52A;
inline constexpr uint32_t OutletLaserRpcShowBeam = 0xB0F17A2F;
inline constexpr uint32_t OutletUzi = 0xD1329615;
inline constexpr uint32_t OutletUziRpcSetup = 0xA334A6EB;
inline constexpr uint32_t OutletUziRpcShowTracer = 0x414EB11C;

// Shockwaves and bombs.
inline constexpr uint32_t Shockwave = 0x0E5957EB;
inline constexpr uint32_t ShockwaveRpcConstruct = 0x3042BE55;
inline constexpr uint32_t ShockwaveRpcHit = 0x28DDA1F5;

// Enemy projectiles and the satellites' projectiles.
inline constexpr uint32_t BulletBolt = 0x60E2B9D9;
inline constexpr uint32_t BulletBoltLayered = 0xEA9B639F;
inline constexpr uint32_t BulletBolt1 = 0x7D39F52A;
inline constexpr uint32_t BulletBolt2 = 0x7D39F52B;
inline constexpr uint32_t BulletBolt3 = 0x7D39F52C;
inline constexpr uint32_t BulletBolt4 = 0x7D39F52D;
inline constexpr uint32_t BulletBolt5 = 0x7D39F52E;
inline constexpr uint32_t BulletBoltRpcConstruct = 0x65407543;
inline constexpr uint32_t BulletBoltLayeredRpcConstruct = 0x63BFF809;
inline constexpr uint32_t BulletDroppings = 0x562C6BBE;
inline constexpr uint32_t BulletDroppingsRpcConstruct = 0x459F26A8;
inline constexpr uint32_t BulletElectricityArc = 0x5D25BCBF;
inline constexpr uint32_t BulletElectricityArcSweep = 0xA9C57A23;
inline constexpr uint32_t BulletElectricityArc1 = 0x01DD54D0;
inline constexpr uint32_t BulletElectricityArc5 = 0x01DD54D4;
inline constexpr uint32_t BulletElectricityArcSweep1 = 0xE274BEB4;
inline constexpr uint32_t BulletElectricityArcRpcConstruct = 0xEB790129;
inline constexpr uint32_t BulletElectricityArcSweepRpcConstruct = 0x49BBF48D;
inline constexpr uint32_t BulletEnergyBall = 0x993FB90D;
inline constexpr uint32_t BulletEnergyBallRpcConstruct = 0xD161E277;
inline constexpr uint32_t BulletFlamethrower = 0xB82659F8;
inline constexpr uint32_t BulletFlamethrowerRpcConstruct = 0xBB763BE2;
inline constexpr uint32_t BulletFlamethrowerRpcSetDamage = 0x278B0E08;
inline constexpr uint32_t BulletFluGlop = 0xE1009A01;
inline constexpr uint32_t BulletFluGlopRpcConstruct = 0x8807D16B;
inline constexpr uint32_t BulletForceField = 0x86453C1B;
inline constexpr uint32_t BulletForceFieldElectro = 0x4236A4A9;
inline constexpr uint32_t BulletForceFieldGold = 0x6094A701;
inline constexpr uint32_t BulletForceFieldBlue = 0x6091DD83;
inline constexpr uint32_t BulletForceFieldRpcConstruct = 0x66F66A85;
inline constexpr uint32_t BulletGrenade = 0x3AED74FE;
inline constexpr uint32_t BulletGrenadeRpcConstruct = 0x82F80FE8;
inline constexpr uint32_t BulletGrenadeRpcBounce = 0xB549E8FF;
inline constexpr uint32_t BulletGrenadeRpcExplode = 0x5A18CCD4;
inline constexpr uint32_t BulletLaunchChick = 0x6D7B6945;
inline constexpr uint32_t BulletLaunchVevezev = 0x6A7A7B8E;
inline constexpr uint32_t BulletLaunchChickRpcConstruct = 0x896FA6AF;
inline constexpr uint32_t BulletLaunchVevezevRpcConstruct = 0x4DB36E78;
inline constexpr uint32_t BulletPollen = 0x4520B852;
inline constexpr uint32_t BulletPollenRpcConstruct = 0x5C56F13C;
inline constexpr uint32_t BulletRamboKnife = 0x85635566;
inline constexpr uint32_t BulletRamboKnifeRpcConstruct = 0x8BD9CC50;
inline constexpr uint32_t BulletRocket = 0x49C615F0;
inline constexpr uint32_t BulletRocketRpcConstruct = 0x0397ABDA;
inline constexpr uint32_t BulletTaper = 0x7E781044;
inline constexpr uint32_t BulletTaperSweep = 0x40C1C8C8;
inline constexpr uint32_t BulletTaperBlue = 0x20F49E2C;
inline constexpr uint32_t BulletTaperGold = 0x20F767AA;
inline constexpr uint32_t BulletTaperPink = 0x20FC3DD6;
inline constexpr uint32_t BulletTaperRings = 0x40A82987;
inline constexpr uint32_t BulletTaperSweepElectro = 0x821A8CB6;
inline constexpr uint32_t BulletTaperRpcConstruct = 0xA43FC42E;
inline constexpr uint32_t BulletTaperSweepRpcConstruct = 0x57DE62B2;
inline constexpr uint32_t BulletTorpedo = 0x1D8F7945;
inline constexpr uint32_t BulletTorpedoRpcConstruct = 0xE81BB6AF;

} // namespace class_ids
