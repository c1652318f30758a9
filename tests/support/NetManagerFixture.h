// The match-making screen's world: an engine on the headless backends with the GUI textures,
// fonts and the progress bar's texture registered, English texts, a settings record of its
// own, the replica game as the game's root, and a master server played by the test over a
// real loopback socket. Frames advance the engine's frame time and the fake game clock
// together, so every wait of the screen can be driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "ReplicaGame.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "language/Language.h"
#include "net/MasterMessage.h"
#include "net/NetConnection.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "persistence/GameConfigurationRecord.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"

class NetManagerFixture : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure()) return;
        engine->pLanguage->setLanguage(0);
        frameTexture(u"percentageBar");
        record.setDefaults();
        services.config = &record;
        ServerListener::rootMaker = [] { return static_cast<NetRoot*>(new ReplicaRoot()); };
        wipe = std::make_unique<IrisWipe>();
        IrisWipe::screenStackWipe = wipe.get();
    }
    void TearDown() override {
        delete manager;
        manager = nullptr;
        master.reset();
        ServerListener::rootMaker = nullptr;
        ServerListener::systemMessage = nullptr;
        ContextNetManager::highscoresMaker = nullptr;
        ContextNetManager::worldMapMaker = nullptr;
        ContextNetManager::lanPort = 23016;
        ContextNetManager::lanBroadcastAddress = 0xFFFFFFFFu;
        IrisWipe::screenStackWipe = nullptr;
        wipe.reset();
        GuiFixture::TearDown();
    }

    // A real socket that stands for the master server; the record points at it.
    void startMaster() {
        master = std::make_unique<NetConnection>(NetAddress(0, 0));
        setMasterAddress(NetAddress(0x7F000001, master->address.hostPort()));
    }
    void setMasterAddress(const NetAddress& address) {
        record.masterServerAddress.port[0] = address.port[0];
        record.masterServerAddress.port[1] = address.port[1];
        std::copy(address.address, address.address + 4, record.masterServerAddress.address);
    }

    void open(int32_t gameType, bool bFriendsGame = false, bool bDoNotMatch = false) {
        manager = new ContextNetManager(gameType, bFriendsGame, bDoNotMatch);
    }

    // One frame of `dt` seconds: game time, the engine's frame time and input, then the screen.
    void frame(double dt = 0.05) {
        env.clock->advanceSeconds(dt);
        pollFrame(dt, manager);
        manager->tick(0.0, 0.0);
        peerTime += dt;
        for (auto& peer : peers) peer->tick(peerTime, dt);
    }
    // Frames until the screen is in the state (at most `seconds`); whether it got there.
    bool runUntilState(int32_t state, double seconds = 10.0) {
        for (double t = 0.0; t < seconds && manager->state != state; t += 0.05) frame();
        return manager->state == state;
    }

    // The keys held now; every other key is up.
    void setKeysDown(std::initializer_list<int> codes) {
        std::fill(std::begin(input().keyState), std::end(input().keyState), uint8_t(0));
        for (int code : codes) input().keyState[code] = 0x80;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const WString& line : manager->messageViewer->lines) out.push_back(testUtf8(line));
        return out;
    }
    bool hasLine(const std::string& line) const {
        const std::vector<std::string> all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    // The screen after its game has ended, as its player meets it: the screen stack's wipe open
    // (a lost game's fade-out closes it), the menu and the pointer drawn, and its buttons
    // answering (Cancel closes it).
    void expectTheMenuAnswersAfterTheGame() {
        EXPECT_EQ(wipe->target, 0.0f) << "the wipe stays closed over the menu";
        frame();
        EXPECT_TRUE(manager->showMousePointer);
        EXPECT_FALSE(manager->cancelButton->bHidden);
        plat::GraphicsRecorder::get().commands.clear();
        manager->render();
        int draws = 0;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            draws += c.kind == plat::GfxCommand::Kind::DrawPrimitive;
        EXPECT_GT(draws, 0) << "the menu is drawn";
        manager->cancelButton->bClicked = true;
        frame();
        EXPECT_TRUE(manager->closing) << "Cancel does nothing";
    }

    // What the master server received since the last call (each datagram's bytes).
    std::vector<std::vector<uint8_t>> masterInbox() {
        std::vector<std::vector<uint8_t>> out;
        while (Packet* d = master->receiveRaw()) {
            out.emplace_back(d->data(), d->data() + d->getLength());
            lastSender = d->address;
        }
        return out;
    }
    // Sends a master-server message from the master's socket (or another one) to the screen.
    void sendToScreen(MasterMessage message, NetConnection* from = nullptr) {
        Packet out(Packet::FLAG_COMMANDS, 1024);
        message.write(out);
        (from ? from : master.get())->sendRaw(out, screenAddress());
    }
    NetAddress screenAddress() const { return NetAddress(0x7F000001, manager->masterConnection->address.hostPort()); }
    static MasterMessage registered(double interval) {
        MasterMessage m;
        m.type = MasterMessage::REGISTERED;
        m.heartbeatInterval = interval;
        return m;
    }
    static MasterMessage match(bool hostHere, const NetAddress& peer) {
        MasterMessage m;
        m.type = MasterMessage::MATCH;
        m.bHostHere = hostHere;
        m.peer = peer;
        return m;
    }
    static bool readHeartbeat(const std::vector<uint8_t>& bytes, MasterMessage& out) {
        Packet in;
        in.loadForReading(bytes.data(), int32_t(bytes.size()));
        return out.readFromGame(in) && out.type == MasterMessage::HEARTBEAT;
    }

    GameConfigurationRecord record;
    // The screen stack's wipe, which a game closes and the screen must open again.
    std::unique_ptr<IrisWipe> wipe;
    ContextNetManager* manager = nullptr;
    std::unique_ptr<NetConnection> master;
    NetAddress lastSender;
    std::vector<std::unique_ptr<NetRole>> peers; // roles of other machines, ticked with the screen
    double peerTime = 0.0;
};
