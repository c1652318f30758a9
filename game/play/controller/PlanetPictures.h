// The pictures a planet's start draws, so that the game can decode and upload them before the
// planet's first frames need them: those of the story before the planet (its scenes and the
// mission overview that may close it), those every planet shows from its first frame (the ship
// and its exhaust, the HUD, the pages of the fonts its texts use, the effects of the first
// volleys and pickups), those of the planet's scenery kind (its background and its level's
// walls, trims and plants) and those of its first waves (their enemies, hazards and what their
// hits and kills throw about). Then those its later waves and its boss draw, and those of the
// flight that leaves it, asked for at the planet's start too, so that no frame of the planet
// reads and decodes a picture at its first use.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace planet_pictures {

// The registered names of the planet's pictures (textures): those of the story before it first
// when `withStory`, then those of every planet, of its scenery kind and of its first waves.
std::vector<const char16_t*> namesOf(int32_t planet, bool withStory = false);

// The registered names of the pictures the planet's later waves draw that its first waves do
// not (their new enemies and hazards, the safe that flies by, the boss, its attacks and its
// health bar), in the order the waves bring them.
std::span<const char16_t* const> namesOfLaterWaves(int32_t planet);

// The registered names of the pictures the flight that leaves the planet draws once its last
// wave has ended (empty for the last planet, which no flight leaves).
std::span<const char16_t* const> namesOfFlightFrom(int32_t planet);

// The registered names of the pictures every planet shows from its first frame, whatever the
// planet (the ship, the HUD, the pages of the fonts its texts use, the first volleys' effects):
// known before a game is chosen, so that the front end can make them resident beforehand.
std::span<const char16_t* const> namesOfEveryPlanet();

// The registered names of the paint-job layers (fuselage, pods, wing) that the player's ship
// wears over its own pictures, from the current profile's paint (none without a profile).
std::vector<const char16_t*> namesOfPlayersPaintjob();

} // namespace planet_pictures
