// Repairing a loaded high-score row.
#include "persistence/HIGHSCOREENTRY.h"

#include "persistence/RecordSanitizing.h"

bool HIGHSCOREENTRY::sanitize() {
    bool changed = recordfix::flag(bCheated);
    changed |= recordfix::zero(reserved1, sizeof reserved1);
    changed |= recordfix::utf8Field(name, sizeof name);
    // Waves are counted from 1; 121 is the index past the last wave plus one.
    changed |= recordfix::clamp(wave, 1, 121);
    changed |= recordfix::orDefault(difficulty, 0, 2, 0);
    changed |= recordfix::zero(&reserved284, sizeof reserved284);
    return changed;
}
