// The enemy shots' launches.
#include "projectiles/EnemyShots.h"

#include "projectiles/BulletBolt.h"
#include "projectiles/BulletTaper.h"

namespace enemy_shots {

void fireBolt(int32_t kind, float x, float y, float z, float angle, float speed, float scale, uint32_t colour) {
    BulletBolt* bolt = kind == 3   ? static_cast<BulletBolt*>(new BulletBolt3())
                       : kind == 4 ? static_cast<BulletBolt*>(new BulletBolt4())
                                   : static_cast<BulletBolt*>(new BulletBolt5());
    launch(bolt, [&](BulletBolt* b) { b->construct(x, y, z, angle, speed, scale, colour); });
}

void fireLayeredBolt(float x, float y, float z, float angle, float speed, float scale, uint32_t colourA,
                     uint32_t colourB) {
    launch(new BulletBolt1(), [&](BulletBolt1* b) { b->construct(x, y, z, angle, speed, scale, colourA, colourB); });
}

void fireTaperBeam(QovBase* owner, float x, float y, float z, float angle, float taper, double rate, float ramp) {
    launch(new BulletTaperBlue(), [&](BulletTaperBlue* b) { b->construct(owner, x, y, z, angle, taper, rate, ramp); });
}

} // namespace enemy_shots
