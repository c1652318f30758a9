// A joining client's game state is a call's arguments in all but name: every number of the game
// controller's state has a declared range. A table of states, each with one field at an end of
// its range, just outside it (where the wire can carry such a value), not a number or infinite:
// a state in range is taken whole; one outside is refused, the client's controller keeps every
// value it held, and the log names the refused field and its value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "core/Qov.h"
#include "wire/HalfFloat.h"
#include "wire/Packet.h"
#include "wire/StateFields.h"

namespace {

using Field = StateFields::Field;

// The value a field's wire carries for a value of its member.
double carried(const Field& field, double value) {
    switch (field.wire) {
    case StateFields::Wire::INT:
    case StateFields::Wire::COUNT: return static_cast<int32_t>(value);
    case StateFields::Wire::FLOAT: return static_cast<float>(value);
    case StateFields::Wire::HALF: return halfToFloat(floatToHalf(static_cast<float>(value)));
    case StateFields::Wire::DOUBLE: return value;
    case StateFields::Wire::BOOL: return value != 0.0 ? 1.0 : 0.0;
    }
    return value;
}

bool isWhole(const Field& field) { return field.member == StateFields::Member::INT32; }

// A value inside the range that no fresh controller holds, to tell a field applied from one kept.
double heldValue(const Field& field) {
    if (field.wire == StateFields::Wire::BOOL) return 1.0;
    const double span = field.max - field.min;
    double v = std::isfinite(span) && span <= 1.0e9 ? field.min + 0.375 * span : 12345.0;
    if (v == 0.0) v = field.max > 0.0 ? std::min(field.max, 1.5) : field.min;
    if (isWhole(field)) v = std::floor(v);
    return carried(field, v);
}

// The values a field is tried with: its ends, just outside them, and for numbers that are not
// whole, not a number and the infinities.
std::vector<double> triedValues(const Field& field) {
    if (field.wire == StateFields::Wire::BOOL) return {0.0, 1.0};
    std::vector<double> values{field.min, field.max};
    if (isWhole(field)) {
        if (field.min > -2147483647.0) values.push_back(field.min - 1.0);
        if (field.max < 2147483647.0) values.push_back(field.max + 1.0);
        return values;
    }
    const double inf = std::numeric_limits<double>::infinity();
    if (field.member == StateFields::Member::FLOAT) {
        values.push_back(std::nextafter(static_cast<float>(field.min), -std::numeric_limits<float>::infinity()));
        values.push_back(std::nextafter(static_cast<float>(field.max), std::numeric_limits<float>::infinity()));
    } else {
        values.push_back(std::nextafter(field.min, -inf));
        values.push_back(std::nextafter(field.max, inf));
    }
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(inf);
    values.push_back(-inf);
    return values;
}

std::vector<double> valuesOf(GameController& game) {
    StateFields fields;
    game.listJoinState(fields);
    std::vector<double> values;
    for (const Field& f : fields.fields()) values.push_back(f.value());
    return values;
}

TEST(JoinStateRanges, EachNumberIsTakenInItsRangeAndRefusedOutsideWithTheFieldNamed) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    std::vector<std::string> expectedLog;
    int taken = 0, refused = 0;
    {
        Qov engine(nullptr, nullptr);
        StateFields listing;
        GameController model;
        model.listJoinState(listing);
        const std::vector<Field> fields = listing.fields();
        ASSERT_GT(fields.size(), 150u);
        for (size_t i = 0; i < fields.size(); ++i) {
            for (double tried : triedValues(fields[i])) {
                const double arrives = carried(fields[i], tried);
                const bool inRange = fields[i].holds(arrives);
                // Just outside a range that the wire cannot carry outside it (a half's largest).
                const bool outside = !(tried >= fields[i].min && tried <= fields[i].max);
                if (outside && inRange) continue;
                SCOPED_TRACE(testUtf8(fields[i].name) + " = " + std::to_string(tried));

                // The server's state with the one value; the client's controller holds others.
                GameController sent, client;
                StateFields sentFields, clientFields;
                sent.listJoinState(sentFields);
                client.listJoinState(clientFields);
                for (const Field& f : clientFields.fields()) f.set(heldValue(f));
                sentFields.fields()[i].set(tried);
                const std::vector<double> held = valuesOf(client);

                Packet packet(Packet::FLAG_COMMANDS);
                sent.netSerializeState(&packet);
                ASSERT_FALSE(packet.hasError());
                packet.rewindToRead();
                client.netSerializeState(&packet);
                const std::vector<double> now = valuesOf(client);
                if (inRange) {
                    ++taken;
                    EXPECT_FALSE(packet.hasError()) << "taken";
                    const std::vector<double> expected = valuesOf(sent);
                    for (size_t k = 0; k < now.size(); ++k)
                        EXPECT_EQ(now[k], carried(fields[k], expected[k])) << testUtf8(fields[k].name) << " taken";
                    EXPECT_EQ(client.planet, client.wave / 10);
                    EXPECT_EQ(client.waveInPlanet, client.wave % 10);
                } else {
                    ++refused;
                    EXPECT_TRUE(packet.hasError()) << "refused";
                    for (size_t k = 0; k < now.size(); ++k)
                        EXPECT_EQ(now[k], held[k]) << testUtf8(fields[k].name) << " unchanged";
                    expectedLog.push_back("StateFields::transfer(): Refused the state received: " +
                                          testUtf8(StateFields::refusal(u"GameController", fields[i], arrives)) + ".");
                }
            }
        }
    }
    EXPECT_GT(taken, 300);
    EXPECT_GT(refused, 200);
    std::vector<std::string> logged;
    for (const std::string& line : env.logLines()) {
        const std::string text = EngineTestEnvironment::unstamped(line);
        if (text.rfind("StateFields::", 0) == 0) logged.push_back(text);
    }
    EXPECT_EQ(logged, expectedLog);
}

// The values a joiner was once given and played on with: each refused, and named in the log.
TEST(JoinStateRanges, TheValuesAJoinerOncePlayedOnWithAreRefused) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    struct Case {
        const char* field;
        void (*plant)(GameController&);
    };
    const Case cases[] = {
        {"viewScale 3.00000001e+38", [](GameController& g) { g.viewScale = 3.0e38f; }},
        {"viewScale -3.00000001e+38", [](GameController& g) { g.viewScale = -3.0e38f; }},
        {"waveProgress 3.00000001e+38", [](GameController& g) { g.waveProgress = 3.0e38f; }},
        {"railSpeed 3.00000001e+38", [](GameController& g) { g.railSpeed = 3.0e38f; }},
        {"railNode 2147483647", [](GameController& g) { g.railNode = INT32_MAX; }},
        {"cheatsUsed -7", [](GameController& g) { g.cheatsUsed = -7; }},
        {"sceneryPlanet 12", [](GameController& g) { g.sceneryPlanet = 12; }},
        {"wave 121", [](GameController& g) { g.wave = 121; }},
    };
    {
        Qov engine(nullptr, nullptr);
        for (const Case& c : cases) {
            GameController sent, client;
            c.plant(sent);
            client.viewScale = 2.0f;
            Packet packet(Packet::FLAG_COMMANDS);
            sent.netSerializeState(&packet);
            packet.rewindToRead();
            client.netSerializeState(&packet);
            EXPECT_TRUE(packet.hasError()) << c.field;
            EXPECT_EQ(client.viewScale, 2.0f) << c.field;
        }
    }
    std::vector<std::string> logged;
    for (const std::string& line : env.logLines())
        if (line.find("StateFields::transfer()") != std::string::npos) logged.push_back(line);
    ASSERT_EQ(logged.size(), std::size(cases));
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_NE(logged[i].find(std::string("GameController's ") + cases[i].field + " lies outside its range"),
                  std::string::npos)
            << logged[i];
}

// The values a game holds on its way reach a joiner: the won game's end (wave 120, the planet
// past the last) and a zoomed rail's view.
TEST(JoinStateRanges, AWonGamesEndAndARailsViewAreTaken) {
    GameController sent, client;
    sent.local_setWave(120);
    sent.viewScale = halfToFloat(floatToHalf(0.01f)); // a rail node's least zoom, as the call carries it
    sent.sceneryPlanet = 11;
    sent.railNode = 40;
    Packet packet(Packet::FLAG_COMMANDS);
    sent.netSerializeState(&packet);
    packet.rewindToRead();
    client.netSerializeState(&packet);
    ASSERT_FALSE(packet.hasError());
    EXPECT_EQ(client.wave, 120);
    EXPECT_EQ(client.planet, 12);
    EXPECT_EQ(client.waveInPlanet, 0);
    EXPECT_EQ(client.viewScale, sent.viewScale);
}

} // namespace

// A player's record in a joiner's state: a counter below 0 is refused, the record keeps what it
// held, and the log names the field and the value as for the controller's numbers.
TEST(JoinStateRanges, APlayersCounterBelowZeroIsRefusedWithTheFieldNamed) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    struct Case {
        const char* field;
        int32_t PlayerInfo::* counter;
    };
    const Case cases[] = {{"score", &PlayerInfo::score},
                          {"lives", &PlayerInfo::lives},
                          {"food", &PlayerInfo::food},
                          {"missiles", &PlayerInfo::missiles}};
    {
        Qov engine(nullptr, nullptr);
        for (const Case& c : cases) {
            PlayerInfo sent, client;
            sent.name = u"Host";
            sent.*c.counter = -1;
            client.name = u"Held";
            client.*c.counter = 5;
            Packet packet(Packet::FLAG_COMMANDS);
            sent.netSerializeState(&packet);
            packet.rewindToRead();
            client.netSerializeState(&packet);
            EXPECT_TRUE(packet.hasError()) << c.field;
            EXPECT_EQ(client.*c.counter, 5) << c.field;
            EXPECT_EQ(testUtf8(client.name), "Held") << c.field;
        }
    }
    std::vector<std::string> logged;
    for (const std::string& line : env.logLines())
        if (line.find("StateFields::transfer()") != std::string::npos) logged.push_back(line);
    ASSERT_EQ(logged.size(), std::size(cases));
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_NE(logged[i].find(std::string("PlayerInfo's ") + cases[i].field + " -1 lies outside its range 0 to "),
                  std::string::npos)
            << logged[i];
}
