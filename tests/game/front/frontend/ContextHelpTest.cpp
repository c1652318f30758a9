// The help screen: its two links end the program with the read-me beside the program or the
// on-line help page as the exit page; Back leaves it.
#include <gtest/gtest.h>

#include "FrontSceneFixture.h"
#include "frontend/ContextHelp.h"
#include "gui/BackButton.h"
#include "gui/LinkButton.h"
#include "language/Language.h"
#include "language/TextIds.h"

namespace {

WString exitPage;
int quits = 0;

class ContextHelpTest : public FrontSceneFixture {
protected:
    void SetUp() override {
        FrontSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        engine->pLanguage->setLanguage(0);
        exitPage.clear();
        quits = 0;
        services.onQuit = [](const WString& url) {
            exitPage = url;
            ++quits;
        };
        delete screen;
        screen = help = new ContextHelp();
    }
    // A press and release over a screen point.
    void clickAt(float x, float y) {
        scriptClick(script().currentPass() + 1, x, y);
        for (int i = 0; i < 4; ++i) step();
    }
    ContextHelp* help = nullptr;
};

} // namespace

TEST_F(ContextHelpTest, TheLinksEndTheProgramWithTheirDocumentAsTheExitPage) {
    EXPECT_TRUE(help->deleteOnPop);
    EXPECT_EQ(help->documentationButton->caption, WString(engine->pLanguage->get(TXT_DOCUMENTATION)));
    EXPECT_EQ(help->documentationButton->description, WString(engine->pLanguage->get(TXT_DOCUMENTATIONHINT)));
    EXPECT_EQ(help->documentationButton->position.y, 50.0f);
    EXPECT_EQ(help->onlineHelpButton->position.y, 0.0f);
    EXPECT_EQ(help->onlineHelpButton->url.substr(0, 8), u"https://");
    EXPECT_EQ(help->onlineHelpButton->url.substr(help->onlineHelpButton->url.size() - 19), u"/rax/onlinehelp.php");

    clickAt(0.0f, 50.0f);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(exitPage, u"readme.htm");
    clickAt(0.0f, 0.0f);
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(exitPage, WString(ContextHelp::kOnlineHelp));
}
