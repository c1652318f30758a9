// The loading screen: the first screen on the stack. It works through the fixed list of
// loading steps a few per frame (at most a quarter second of game time, one step in its first
// frame and after a step that asks for it), registering every texture, sound, sound group,
// music stream and bitmap font by name under the game object's resource root, and ends by
// handing over to the game object's post-loading set-up and closing.
#pragma once

#include "base/WString.h"
#include "loader/ResourceList.h"
#include "screen/Context.h"

class FontQuad;
class ProgressBar;
class Texture;

class Loader : public Context {
public:
    Loader();
    ~Loader() override;

    void tickContents(double time, double dt) override;

    // countOnly: the number of steps, nothing else. Otherwise runs the next step and returns
    // its number, or the last number once every step has run.
    int loadStuff(bool countOnly);

    // Links the resource under the game object's resource root and registers its name.
    static void addRes(QovBase* resource, const WString& name);
    // addRes, then every skin as "name:k".
    static void addTextureRes(Texture* texture, const WString& name);
    // The glyph pages, extra pages and code-point table of one face for one code page (empty:
    // the current language's), from the code page's archive; falls back to code page 1252.
    static void fontRes(const WString& resourcePrefix, const WString& pathPrefix, const WString& face,
                        const WString& codePage);
    // Collects the registered sounds prefix1, prefix2, ... into a group.
    static void soundGroupRes(const WString& name, const WString& prefix, double interval);
    // Registers the optional loose images beside the program: "channel.tga" as "channelLogo"
    // and "branding/splash1.jpg", ... as "splashLogo1", ... up to the first missing number.
    // A file whose image cannot be read is skipped with a warning.
    static void brandingRes(const WString& programFolder);
    // Builds one of the five bitmap fonts from its registered pages.
    static FontQuad* buildFont(int index);

    ProgressBar* progressBar = nullptr;
    int stepCount = 0;
    bool oneStepOnly = true;
    int step = 0;

private:
    void runStep(const ResourceStep& row);
    void languageMode();
};
