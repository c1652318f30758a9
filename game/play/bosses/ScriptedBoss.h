// What every fighting boss has once, in one place: its script as a table of state entries (one
// small function per state, run on every side by the state-change call), its attacks as a table
// of kinds (one function per kind, run on every side by the attack call), the dispatch of both,
// and the attack call with its check of a peer's arguments. A boss derives from
// ScriptedBoss<Boss, Body>, befriends it (friend ScriptedBoss;) and gives it
//   static const StateEntry kStateEntries[kStates];       its script (a null row enters nothing)
//   static const AttackKind kAttacks[kAttackKinds];       its attacks, if it has any
// A boss with several scripts hides script() with its own choice of table; one whose attacks read
// more than the call's point (At) hides aim(), which may also refuse to attack here.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "bosses/BossScript.h"
#include "math/V3.h"
#include "object/RpcCall.h"

template <class Self, class Body, class At = V3> class ScriptedBoss : public Body {
public:
    using Body::Body;
    using StateEntry = void (Self::*)();
    using AttackKind = void (Self::*)(const At&);

    // The entry of the new state from the boss's script (every side); a state outside the
    // script enters nothing.
    void local_onStateChange() override {
        const std::span<const StateEntry> script = self().script();
        const int32_t state = this->state;
        if (state < 0 || state >= static_cast<int32_t>(script.size())) return;
        if (const StateEntry entry = script[static_cast<size_t>(state)]) (self().*entry)();
    }

    // The attack of the kind from the boss's table (every side); other kinds do nothing. A
    // boss without attacks of its own keeps its body's.
    void attack(float x, float y, float z, int32_t kind) override {
        if constexpr (requires { Self::kAttacks; }) {
            if (kind < 0 || kind >= static_cast<int32_t>(std::size(Self::kAttacks))) return;
            At at{};
            if (!self().aim(x, y, z, at)) return;
            (self().*Self::kAttacks[kind])(at);
        } else {
            Body::attack(x, y, z, kind);
        }
    }
    // What the attack call runs.
    void local_attack(float x, float y, int32_t kind) { attack(x, y, 0.0f, kind); }

protected:
    // The script the boss plays.
    std::span<const StateEntry> script() const { return Self::kStateEntries; }
    // What an attack reads: the call's point.
    bool aim(float x, float y, float z, At& at) const {
        at = At(x, y, z);
        return true;
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A boss's attack call (both sides): a position that is no finite number or a kind outside the
// boss's table from a peer is refused before anything runs.
template <class Call, class Boss>
class BossAttackCall : public RpcCall<Call, &Boss::local_attack, RPC::BOTH_SIDES, Boss> {
public:
    bool isAcceptable() const override {
        const auto& [x, y, kind] = this->args;
        return boss_script::attackAcceptable(x, y, kind, Boss::kAttackKinds);
    }
};
