// The connection test's page. The worker thread belongs to the upload; this page only reads
// its state word once a frame and takes the reply or the error text once the state says the
// worker has finished with them.
#include "frontend/ContextNetworkWizard1.h"

#include "base/Log.h"
#include "base/Text.h"
#include "config/MemoryIniFile.h"
#include "core/Qov.h"
#include "frontend/ContextHelp.h"
#include "frontend/ContextNetworkWizard2.h"
#include "frontend/MenuScreenParts.h"
#include "frontend/WizardPage.h"
#include "global/Global.h"
#include "gui/CheckBox.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "language/TextIds.h"
#include "net/NetConnection.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextNetworkWizard1, ContextMenu, nullptr)

NetAddress ContextNetworkWizard1::probeAddress(0, 23016);
HttpLimits ContextNetworkWizard1::requestLimits;

namespace {

// The result is part of the page's frame; its log lines say so.
constexpr const char* kTickName = "ContextNetworkWizard1::tickContents";

WString wizardText(int32_t id) { return GameServices::text(id); }

} // namespace

ContextNetworkWizard1::ContextNetworkWizard1() {
    wizard_page::setUp(*this, TXT_NETWORKWIZARD);
    GameConfigurationRecord& config = theGlobal->config;
    savedFullScreen = config.bFullScreen;
    runOnDesktop = !config.bCountryChosen;
    const float s = float(itemSpacing), ex = float(cornerX), ey = float(cornerY);

    messages = new MessageViewer();
    addChild(messages);
    messages->position = V3(0.0f, -0.5f * (float(messages->capacity) * messages->lineStep), 0.0f);
    for (int32_t id : {TXT_NETTESTINTRO1, -1, TXT_NETTESTINTRO2, TXT_NETTESTINTRO3, TXT_NETTESTINTRO4})
        messages->addMessage(id < 0 ? WString() : wizardText(id));

    wizard_page::addCancelButton(*this);
    nextButton = wizard_page::addNextButton(*this);
    helpButton = menu_parts::addButton(*this, TXT_HELP, -ey);
    helpButton->setWidth(160);
    desktopCheckBox = new CheckBox(ex - 80.0f, s - ey, 0.0f, &runOnDesktop, wizardText(TXT_RUNTESTONDESKTOP),
                                   wizardText(TXT_RUNTESTONDESKTOPHINT));
    addItem(desktopCheckBox);
    // A game in a window needs no switch.
    if (!config.bFullScreen) desktopCheckBox->bDisabled = desktopCheckBox->bHidden = true;
}

ContextNetworkWizard1::~ContextNetworkWizard1() {
    // Safe in every state: a running request is abandoned and its worker ends on memory it
    // owns together with the upload, never on this page or the upload object.
    upload.reset();
    restoreFullScreen(savedFullScreen);
}

void ContextNetworkWizard1::restoreFullScreen(bool fullScreen) {
    if (!theGlobal) return;
    theGlobal->config.bFullScreen = fullScreen;
    theGlobal->applyConfiguration(-1, -1);
}

void ContextNetworkWizard1::handleResult() {
    const int32_t state = upload->getState();
    if (state != HttpFormUpload::STATE_DONE && state != HttpFormUpload::STATE_FAILED) return;
    upload->resetState();
    if (state == HttpFormUpload::STATE_DONE) {
        messages->addMessage(wizardText(TXT_NETTESTSUCCESS));
        const MemoryBlock& reply = upload->getReply();
        const auto* bytes = static_cast<const uint8_t*>(reply.data);
        bool wrapped = false;
        std::string payload;
        if (!unwrapReply(reply, wrapped, payload)) {
            logMessage(kTickName, u"Could not decode reply!");
        } else if (wrapped) {
            MemoryIniFile ini((MemoryBlock()));
            ini.parse(reinterpret_cast<const uint8_t*>(payload.data()), uint32_t(payload.size()));
            NetAddress master;
            if (ini.hasKey(u"", u"masterServer") && scanMasterAddress(ini.getString(u"", u"masterServer"), master))
                std::memcpy(&theGlobal->config.masterServerAddress, &master, sizeof master);
            if (ini.hasKey(u"", u"message")) messages->addMessage(ini.getString(u"", u"message"));
        } else {
            bool printable = true;
            for (uint32_t i = 0; i < reply.size && i < 4; ++i) printable &= bytes[i] >= 0x20 && bytes[i] <= 0x7f;
            if (printable) {
                std::string textBytes(reinterpret_cast<const char*>(bytes), reply.size);
                if (textBytes.compare(0, 3, "\xef\xbb\xbf") == 0) textBytes.erase(0, 3);
                for (WString line : splitLines(utf8ToWString(textBytes))) {
                    if (!line.empty() && line.back() == u'\r') line.pop_back();
                    messages->addMessage(line);
                }
            } else {
                logMessage(kTickName, u"Received unprintable reply!");
            }
        }
        messages->addMessage(wizardText(TXT_DONEDOT));
    } else {
        messages->addMessage(upload->getErrorText());
        messages->addMessage(wizardText(TXT_CHECKCONNECTION));
        messages->addMessage(wizardText(TXT_NETTESTFAIL1));
    }
    nextButton->bDisabled = false;
}

void ContextNetworkWizard1::probeFirewall() {
    // Nothing is sent: the bind alone is what a desktop firewall asks about. A port that is
    // taken only costs the early question.
    const int32_t error = NetConnection::probeBind(probeAddress);
    if (error != 0) QOV_LOG(u"Could not bind %s (error %d).", probeAddress.toString(), error);
}

void ContextNetworkWizard1::startTest() {
    GameConfigurationRecord& config = theGlobal->config;
    desktopCheckBox->bDisabled = desktopCheckBox->bHidden = true;
    std::memset(&config.masterServerAddress, 0, sizeof config.masterServerAddress);
    config.masterServerAddress.family = NetAddress::FAMILY_INET;
    // The test runs in a window where the desktop can ask about the firewall: the same click
    // switches to one and starts it (a click that only switched left the page as it was, and
    // the player on it, for a second click).
    if (runOnDesktop && config.bFullScreen) restoreFullScreen(false);
    nextButton->bDisabled = true;
    messages->addMessage(wizardText(TXT_STARTINGDOTS));
    probeFirewall();
    MemoryIniFile& settings = *qov->pConfig;
    if (!settings.hasKey(kHostSection, kHostKey)) settings.setString(kHostSection, kHostKey, WString());
    upload = std::make_unique<HttpFormUpload>(settings.getString(kHostSection, kHostKey), kTestPath);
    upload->setLimits(requestLimits);
    upload->addStandardFields();
    upload->start();
}

void ContextNetworkWizard1::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (upload) handleResult();
    if (nextButton->takeClicked()) {
        if (!upload) {
            startTest();
        } else {
            closing = true;
            restoreFullScreen(savedFullScreen);
            theGlobal->contextManager->pushContext(new ContextNetworkWizard2());
        }
    }
    if (helpButton->takeClicked()) theGlobal->contextManager->pushContext(new ContextHelp());
}
