// Debris of a breaking object: count pieces of one kind of debris sprite thrown from a point.
// Kinds: 0 nut, 1 screw, 2 panel, 3 glass, 4 glass2, 5 eggshell, 6 stone; 7 picks one of 0 to 2
// for each piece, 8 one of 3 and 4, 9 one of 0 to 5. Each piece flies within direction +-
// spread / 2 at a speed between speedA and speedB with a scale between sizeA and sizeB (one
// random fraction for both: fast pieces are the big ones). With the flag set the pieces fall
// under gravity; without it they drift out and slow down. A piece lives timeA x (0.75 to
// 1.25) seconds and starts timeB seconds into its flight. Local only, shared generator only.
#pragma once

#include <cstdint>

#include "effects/DebrisEmitter.h"

class Skin;

class DebrisEmitterByKind : public DebrisEmitter {
public:
    // Per piece, in this order: the kind (kinds 7 to 9 only), the direction, the fraction, the life.
    DebrisEmitterByKind(int32_t kind, int32_t count, float x, float y, float z, float direction, float spread,
                        float speedA, float speedB, float sizeA, float sizeB, int32_t flag, double timeA,
                        double timeB);

    // The sprite of a plain kind 0 to 6 (null without resources or for another kind).
    static Skin* skinOfKind(int32_t kind);
    // The plain kind a piece of the kind takes for a draw u in [0, 1).
    static int32_t pieceKind(int32_t kind, float u);
};
