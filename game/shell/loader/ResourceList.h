// The loading screen's work list: one row per loading step, in order, naming what the step
// does, the resource it registers, its file and its parameters. The loading screen runs the
// rows; the stand-in data generator walks the same rows to write every file they name.
#pragma once

#include <cstdint>

inline constexpr int kLoaderStepCount = 443;

enum class StepKind : uint8_t {
    Nothing,            // the first tick only shows the screen
    Music,              // a music stream (flags bit 0: loops)
    ApplyConfiguration, // the configuration record's settings, then the frame ends
    PlayMenuMusic,      // plays the stream registered under `name`
    Texture,            // a texture with its skins named "name:k"
    LanguageFlags,      // the language archive and its flags texture
    Branding,           // the optional loose images beside the program
    Sound,              // a sample (flags bit 0: loops; maxPlaybacks; interval = minimum replay interval)
    SoundGroup,         // `name` collects `path`1, `path`2, ... (interval = the group's)
    LevelArchive,       // mounts the level archive
    LanguageMode,       // single- or multi-language mode, the language choice
    SetLanguage,        // makes the chosen language current
    FontPages,          // glyph pages of face `path` registered as `name`1, `name`2, ...
    SymbolTexture,      // a texture registered without skin names
    Font,               // builds the bitmap font `name`
    PostLoader,         // the game's post-loading set-up, then the screen closes
};

struct ResourceStep {
    int16_t step;
    StepKind kind;
    const char16_t* name;
    const char16_t* path;
    uint32_t flags;       // texture flags, or bit 0 = loop for sounds and streams
    int32_t maxPlaybacks; // sounds
    double interval;      // sounds: minimum replay interval; groups: the group's interval (s)
    const char* anchors;  // one anchor digit per skin from 0 ('0' keeps it); "*N": every skin N
    int32_t minSkins;     // the fewest skins the texture must have (for the data generator)
};

// Row i is step i + 1.
extern const ResourceStep kResourceSteps[kLoaderStepCount];
// The two textures the game registers before the loading screen exists.
extern const ResourceStep kPreLoaderTextures[2];
