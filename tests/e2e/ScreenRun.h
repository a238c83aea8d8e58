#pragma once
// One run of the driven lobby on its own Xvfb server: where its window lies, pictures of it, what
// it shows (the driver's look step) and real clicks on it. Each picture is saved as a PNG in the
// output folder (LOBBY_E2E_OUTPUT_DIR, beside the test logs; else the working folder), named after
// the running test, and the lobby's own log is copied beside them when the run ends.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LobbyRun.h"
#include "support/ScreenPicture.h"
#include "support/XvfbSession.h"

// One widget the lobby shows, as its look step reported it (place in its window's coordinates).
struct SeenWidget
{
    std::string className;
    std::string objectName;
    PixelRect place;
    std::string text;
    // How the text renders: "rich" (a label's text as given, read as markup), "document" (a text
    // view; the text is what it renders), empty (as it stands).
    std::string format;
};

using Seen = std::vector<SeenWidget>;

// The picture a shown label holds: its place, and its size with a digest of its pixels ("none"
// without one); pictures read from the same file have the same fingerprint.
struct ShownPicture
{
    PixelRect place;
    std::string fingerprint;
};

// The first shown widget of the class (and name, when given), or null.
const SeenWidget* findSeen(const Seen& seen, const std::string& className, const std::string& objectName = "");

class ScreenRun
{
public:
    explicit ScreenRun(const std::string& netIni);
    ~ScreenRun();

    // Why the run cannot take place here (no Xvfb or no xdotool), empty when it can.
    std::string unavailable() const;
    LobbyRun& lobby() { return *lobby_; }
    const std::string& displayEnv() const { return display_; }

    bool start();
    // Waits for the lobby's visible window; its place on the screen after that.
    bool waitForWindow(std::chrono::seconds timeout);
    const PixelRect& window() const { return window_; }

    // The window as it is now.
    ScreenPicture picture() const;
    // The window once two looks a quarter second apart agree within the tolerance (an animation
    // that never rests is taken as it is at the deadline); empty when the window never showed.
    ScreenPicture settledPicture(std::chrono::seconds timeout) const;
    // Saves the picture as <test>-<name>.png in the output folder; the path, empty on failure.
    std::string save(const ScreenPicture& picture, const std::string& name) const;

    // What the lobby shows now; empty when the lobby did not answer.
    Seen look();
    // The pictures the shown widgets of the last look ask for (style sheets, movies) that no pack
    // holds, one "<class> '<name>' <path>" each.
    const std::vector<std::string>& missingInLastLook() const { return missing_; }
    // Every resource picture the lobby asked for so far that no pack holds, whatever asked.
    std::vector<std::string> picturesNoPackHolds();
    // A step of the driver that logs one line per answer ("LobbyDriver - <kind> <tag> ..."): what
    // follows the tag on each; empty when the lobby did not answer.
    std::vector<std::string> ask(const std::string& step, const std::string& args, const std::string& kind);
    // The pictures of the shown labels of that name.
    std::vector<ShownPicture> labelPictures(const std::string& objectName);
    // Looks until the condition holds of what is shown; the last look either way.
    Seen waitUntilSeen(const std::function<bool(const Seen&)>& condition, std::chrono::seconds timeout);

    // A left click at a place of the window.
    bool click(int windowX, int windowY) const;
    // Types the text into the widget that has the keyboard focus.
    bool type(const std::string& text) const;

    // Ends the lobby with SIGTERM and copies its log beside the pictures; true when it ended by itself.
    bool stop();

private:
    // Runs the step with its tag and waits for it to be done; what the lobby logged meanwhile.
    std::string answer(const std::string& step, const std::string& tag, const std::string& args);

    std::unique_ptr<XvfbSession> xvfb_;
    std::unique_ptr<LobbyRun> lobby_;
    std::string display_;
    std::string outputDir_;
    std::string testName_;
    std::string logName_;
    PixelRect window_;
    int looks_ = 0;
    std::vector<std::string> missing_;
    std::vector<std::string> picturesAsked_;
    size_t picturesReadUpTo_ = 0;
    bool logSaved_ = false;
};
