// The first page of the network set-up: explains the connection test, can switch a full-screen
// game to a window for its duration, asks the network test page (a web host set in the user
// configuration) for the master server's address on the upload's worker thread, stores the
// address the reply names and shows the outcome, then leads on to the speed test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "files/MemoryBlock.h"
#include "net/HttpFormUpload.h"
#include "screens/ContextMenu.h"
#include "wire/NetAddress.h"

class CheckBox;
class MenuButton;
class MessageViewer;

class ContextNetworkWizard1 : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The page of the network test: "/rax/nettest.php" on the configured host.
    static constexpr const char16_t* kTestPath = u"/rax/nettest.php";
    // The user configuration's section and key of the test page's host ("name[:port]",
    // optionally with "http://" or "https://"). Empty by default: the test then fails with
    // the request's own error until a host is set.
    static constexpr const char16_t* kHostSection = u"ContextNetworkWizard1";
    static constexpr const char16_t* kHostKey = u"testHost";

    ContextNetworkWizard1();
    // Drops the request (a running one finishes on its worker's own memory), then restores
    // and applies the full-screen setting the page found.
    ~ContextNetworkWizard1() override;

    void tickContents(double time, double dt) override;

    // Where the page briefly binds a UDP socket before the test, so that a desktop firewall
    // asks for the game's network access now: any address, port 23016. Tests bind loopback.
    static NetAddress probeAddress;
    // The request's limits (tests shorten the time-outs).
    static HttpLimits requestLimits;

    // The test page's reply, if it is the wrapped form (magic, payload length, MD5 of the
    // payload, payload): false when it starts with the magic but fails the checks; true with
    // `wrapped` false when it does not start with the magic at all.
    static bool unwrapReply(const MemoryBlock& reply, bool& wrapped, std::string& payload);
    // "a.b.c.d:port" with five decimal numbers, each part of an address in its range. False
    // (address untouched) for anything else.
    static bool scanMasterAddress(const WString& text, NetAddress& address);

    MessageViewer* messages = nullptr;
    std::unique_ptr<HttpFormUpload> upload;
    MenuButton* nextButton = nullptr;
    MenuButton* helpButton = nullptr;
    CheckBox* desktopCheckBox = nullptr;
    bool savedFullScreen = false;
    bool runOnDesktop = false;

private:
    void handleResult();
    void startTest();
    void probeFirewall();
    static void restoreFullScreen(bool fullScreen);
};
