// Prints the option values of a saved game settings file (RaxVesperil.hst), one `name=value`
// line each, for the end-to-end runs that change them through the option screens:
//
//   config-dump FILE
//
// The file is read exactly as the game reads it (same name, same version tag, digest checked);
// exit status 1 when it cannot be read or decoded, 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/CompressedDataFile.h"
#include "persistence/GameConfigurationRecord.h"
#include "util/Version.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: config-dump FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "config-dump: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static GameConfigurationRecord record;
    if (!decodeCompressedFile(bytes.data(), bytes.size(), WString(PRODUCT_TAG) + u".hst", VERSION_TAG, &record,
                              GameConfigurationRecord::BYTESIZE)) {
        std::fprintf(stderr, "config-dump: %s cannot be decoded\n", argv[1]);
        return 1;
    }
    const GameConfigurationRecord& r = record;
    std::printf("detailLevel=%d\nmaximumFps=%d\nbFullScreen=%d\nbAllowLetterbox=%d\nbBilinearFilter=%d\n"
                "bUseVSync=%d\nbShowFps=%d\n",
                r.detailLevel, r.maximumFps, r.bFullScreen, r.bAllowLetterbox, r.bBilinearFilter, r.bUseVSync,
                r.bShowFps);
    std::printf("soundQuality=%d\nsoundVolume=%d\nmusicVolume=%d\nbInGameMusic=%d\nbMuteAudio=%d\n", r.soundQuality,
                r.soundVolume, r.musicVolume, r.bInGameMusic, r.bMuteAudio);
    std::printf("bTutorial=%d\nbSatelliteAutoFire=%d\nbShowMissionProgress=%d\n", r.bTutorial, r.bSatelliteAutoFire,
                r.bShowMissionProgress);
    static const char* const keyNames[GameConfigurationRecord::KEY_ACTION_COUNT] = {
        "keyLeft", "keyRight", "keyUp", "keyDown", "keyFire", "keySatelliteFire", "keyMissile"};
    for (int player = 0; player < 2; ++player)
        for (int action = 0; action < GameConfigurationRecord::KEY_ACTION_COUNT; ++action)
            std::printf("%s[%d]=%d\n", keyNames[action], player, r.keyBindings[action][player]);
    std::printf("keyChat=%d\n", r.chatKey);
    return 0;
}
