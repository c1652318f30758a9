#include "net/PlayerProof.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/Log.h"

namespace {

// Tags that keep what is derived and signed here apart from anything else made with the
// same key or signed for another purpose.
constexpr char kSeedTag[] = "RaxVesperil game key 1";
constexpr char kSignTag[] = "RaxVesperil join proof 1";

void initSodiumOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) {
            // Without its random source no game could be told apart from another: nothing
            // safe is left to do.
            QOV_LOG(u"The cryptography library could not start.");
            std::abort();
        }
    });
}

struct GameKeyPair {
    std::array<uint8_t, crypto_sign_PUBLICKEYBYTES> publicKey{};
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secretKey{};
    ~GameKeyPair() { sodium_memzero(secretKey.data(), secretKey.size()); }
};

void deriveGameKeyPair(const PlayerSecret& secret, const GameNumber& game, GameKeyPair& pair) {
    initSodiumOnce();
    std::array<uint8_t, crypto_sign_SEEDBYTES> seed{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, secret.data(), secret.size(), seed.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kSeedTag), sizeof kSeedTag);
    crypto_generichash_update(&state, game.data(), game.size());
    crypto_generichash_final(&state, seed.data(), seed.size());
    crypto_sign_seed_keypair(pair.publicKey.data(), pair.secretKey.data(), seed.data());
    sodium_memzero(seed.data(), seed.size());
    sodium_memzero(&state, sizeof state);
}

std::vector<uint8_t> signedBytes(const GameNumber& game, const JoinChallenge& challenge, uint32_t serverUID,
                                 uint32_t clientUID) {
    std::vector<uint8_t> bytes(kSignTag, kSignTag + sizeof kSignTag);
    bytes.insert(bytes.end(), game.begin(), game.end());
    bytes.insert(bytes.end(), challenge.begin(), challenge.end());
    for (uint32_t uid : {serverUID, clientUID})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uid >> shift));
    return bytes;
}

template <size_t N>
std::array<uint8_t, N> drawBytes() {
    initSodiumOnce();
    std::array<uint8_t, N> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

static_assert(sizeof(PlayerToken) == crypto_sign_PUBLICKEYBYTES);
static_assert(sizeof(JoinSignature) == crypto_sign_BYTES);
static_assert(sizeof(PlayerSecret) >= crypto_generichash_KEYBYTES_MIN);

bool isPlayerSecret(const PlayerSecret& secret) {
    return std::any_of(secret.begin(), secret.end(), [](uint8_t byte) { return byte != 0; });
}

bool isPlayerToken(const PlayerToken& token) {
    return std::any_of(token.begin(), token.end(), [](uint8_t byte) { return byte != 0; });
}

GameNumber drawGameNumber() { return drawBytes<sizeof(GameNumber)>(); }

JoinChallenge drawJoinChallenge() { return drawBytes<sizeof(JoinChallenge)>(); }

PlayerToken playerTokenFor(const PlayerSecret& secret, const GameNumber& game) {
    GameKeyPair pair;
    deriveGameKeyPair(secret, game, pair);
    return pair.publicKey;
}

JoinProof signJoin(const PlayerSecret& secret, const GameNumber& game, const JoinChallenge& challenge,
                   uint32_t serverUID, uint32_t clientUID) {
    GameKeyPair pair;
    deriveGameKeyPair(secret, game, pair);
    const std::vector<uint8_t> bytes = signedBytes(game, challenge, serverUID, clientUID);
    JoinProof proof;
    proof.token = pair.publicKey;
    crypto_sign_detached(proof.signature.data(), nullptr, bytes.data(), bytes.size(), pair.secretKey.data());
    return proof;
}

bool verifyJoin(const JoinProof& proof, const GameNumber& game, const JoinChallenge& challenge, uint32_t serverUID,
                uint32_t clientUID) {
    initSodiumOnce();
    if (!isPlayerToken(proof.token)) return false;
    const std::vector<uint8_t> bytes = signedBytes(game, challenge, serverUID, clientUID);
    return crypto_sign_verify_detached(proof.signature.data(), bytes.data(), bytes.size(), proof.token.data()) == 0;
}
