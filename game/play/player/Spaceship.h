// Helpers of the spaceship's looks: the paint record a player's ship is painted with (from the
// profile, or one of the three preset paints that extras switch on) and the textures of the
// classic ship and its paint jobs.
//
// A paint record is twelve words: 2, 4 and 6 are paint-job numbers (fuselage, pods, wing), the
// others ARGB colours. The ship model takes nine of them, in the order kSentWords: seven paint
// layers, then the two exhaust colours.
#pragma once

#include <array>
#include <cstdint>

class ProfileData;
class SpaceshipBody;

class Spaceship {
public:
    using PaintRecord = std::array<uint32_t, 12>;
    // The words sent as the nine paint colours, in order.
    static constexpr int32_t kSentWords[9] = {0, 1, 3, 5, 7, 10, 11, 8, 9};
    // The words holding the paint-job numbers (fuselage, pods, wing).
    static constexpr int32_t kPaintjobWords[3] = {2, 4, 6};

    static const PaintRecord kGoldPaint;
    static const PaintRecord kWhitePaint;
    static const PaintRecord kBlackPaint;

    // The record of the profile's own paint: words 0 to 9 as stored; the alpha of words 3, 5
    // and 7 from the paint intensity (word 11, 0 to 4): trunc(w / 4 x 223 + 32); words 10 and
    // 11 the shine of word 10's level (0 to 4) with three quarters of its alpha.
    static PaintRecord getProfilePaintjob(const ProfileData& profile);
    // The record a player's ship wears: the black preset when that extra is on, else the
    // white, else the gold, else the profile's own paint. The second local player's exhaust
    // colours (words 8 and 9) have their colour channels turned (red from blue, green from
    // red, blue from green) so the two ships differ.
    static PaintRecord buildPaintRecord(const ProfileData& profile, bool secondLocalPlayer);
    // Red takes blue, green takes red, blue takes green; alpha stays.
    static uint32_t rotateChannels(uint32_t argb);
    // Level 0 to 4 of the shine words: 0x00FFFFFF, 0x40FFFFFF, 0x80FFFFFF, 0xC0FFFFFF,
    // 0xFFFFFFFF with their alpha times 3 / 4 (out-of-range levels are held at the ends).
    static uint32_t shineColour(uint32_t level);

    // The classic ship's three textures on a body (model kind 1); the argument is unused.
    static void loadClassicTextures(SpaceshipBody* body, int32_t unused);
    // The paint-job textures: fuselage 1 to 4, pods 1 to 3, wing 1 to 4 ("A" to "D"); 0 or a
    // number out of range: none.
    static void loadPaintjobTextures(SpaceshipBody* body, int32_t fuselage, int32_t pods, int32_t wing);
};
