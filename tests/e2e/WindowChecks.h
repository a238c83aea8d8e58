#pragma once
// What the window roads check of a run: what the lobby shows (from its look step), its log and
// its end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "LocalWorld.h"
#include "LogSecrets.h"
#include "ScreenRun.h"

namespace windowroad {

const std::chrono::seconds kRoad(90);
const char* const kMainHall = "Current Stage is 1\n";
// The box of the general dialog inside the window.
const PixelRect kDialogBox{416, 250, 447, 254};

// Chat-server logins the world has seen: each connection of the lobby to it signs in once.
inline size_t chatLogins(peers::LocalWorld& world)
{
    size_t n = 0;
    for (const auto& f : world.chat().frames())
        if (peers::FakeChatServer::commandOf(f) == 0x0C00)
            ++n;
    return n;
}

// No secret of the sample account reaches the lobby's log, whatever the road did.
using e2e::expectNoSecretsIn;

// SIGTERM still ends the lobby through its whole shutdown.
inline void expectShutdownLines(const std::string& log)
{
    for (const char* line : {"Lobby main - Lobby UI Cleanup...", "Lobby main - VkNet Cleanup...",
                             "Lobby main - Logger destroy...Program exit..."})
        EXPECT_NE(log.find(line), std::string::npos) << "missing shutdown line: " << line;
}

inline bool startupMaskShown(const Seen& seen)
{
    return findSeen(seen, "QWidget", "startupMask") != nullptr;
}

inline bool inside(const PixelRect& inner, const PixelRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The box of a general dialog shown where it belongs with the text in it; null otherwise.
inline const SeenWidget* dialogWithText(const Seen& seen, const std::string& text)
{
    for (const SeenWidget& box : seen) {
        if (box.className != "QWidget" || box.objectName != "parent" || box.place.x != kDialogBox.x ||
            box.place.y != kDialogBox.y)
            continue;
        for (const SeenWidget& info : seen)
            if (info.objectName == "info" && inside(info.place, box.place) && info.text.find(text) != std::string::npos)
                return &box;
    }
    return nullptr;
}

inline const SeenWidget* insideBox(const Seen& seen, const SeenWidget& box, const std::string& name)
{
    for (const SeenWidget& w : seen)
        if (w.objectName == name && inside(w.place, box.place))
            return &w;
    return nullptr;
}

inline void expectNonEmpty(const ScreenPicture& picture, const std::string& name)
{
    EXPECT_TRUE(picture.nonEmpty()) << name << ": " << picture.distinctColours() << " colours, the most frequent covers "
                                    << int(picture.dominantShare() * 100) << "%";
}

// The window before a held sign-in is let go: shown and covered by the start-up mask.
inline ScreenPicture maskedWindow(ScreenRun& run)
{
    if (!run.waitForWindow(kRoad)) {
        ADD_FAILURE() << "no window\n" << run.lobby().log();
        return ScreenPicture();
    }
    const Seen seen = run.waitUntilSeen(startupMaskShown, kRoad);
    EXPECT_TRUE(startupMaskShown(seen)) << "the window starts masked";
    return run.settledPicture(std::chrono::seconds(10));
}

// A fatal-error or ban dialog appears with the text after the log line: its picture, whose box
// area differs from the same area before.
inline ScreenPicture dialogAppears(ScreenRun& run, const std::string& logLine, const std::string& text,
                                   const ScreenPicture& before, const std::string& pictureName)
{
    if (!run.lobby().waitForLog(logLine, kRoad)) {
        ADD_FAILURE() << "no log line " << logLine << "\n" << run.lobby().log();
        return ScreenPicture();
    }
    const Seen seen = run.waitUntilSeen([&](const Seen& s) { return dialogWithText(s, text) != nullptr; }, kRoad);
    EXPECT_NE(dialogWithText(seen, text), nullptr) << "no dialog saying: " << text;
    const ScreenPicture after = run.settledPicture(std::chrono::seconds(10));
    run.save(after, pictureName);
    EXPECT_TRUE(after.part(kDialogBox).differsFrom(before.part(kDialogBox))) << "the box did not appear on screen";
    return after;
}

// SIGTERM ends the run with its shutdown lines and no secret in the log; every picture the lobby
// asked for on the way is one the packs hold.
inline void expectCleanEnd(ScreenRun& run, const peers::LocalWorld& world)
{
    EXPECT_TRUE(run.stop()) << "the lobby did not end by itself after SIGTERM";
    const std::string log = run.lobby().log();
    expectShutdownLines(log);
    expectNoSecretsIn(log, world.account());
    for (const std::string& path : run.picturesNoPackHolds())
        ADD_FAILURE() << "the lobby asked for a picture no pack holds: " << path;
}

} // namespace windowroad

namespace windowroad {

// The authentication server refuses the sign-in (fatal error 9): the fatal-error dialog over the
// masked window. Returns the picture of it.
inline ScreenPicture refusedSignInRun(bool* skipped = nullptr)
{
    peers::WorldOptions options;
    options.holdSignIn = true;
    options.authRefuses = true;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    if (skipped)
        *skipped = !run.unavailable().empty();
    if (!run.unavailable().empty())
        return ScreenPicture();
    EXPECT_TRUE(run.start());
    const ScreenPicture before = maskedWindow(run);
    world.releaseSignIn();
    const ScreenPicture dialog =
        dialogAppears(run, "LobbyUI - fatal error 9", "Network packet receive error", before, "fatal-error");
    expectCleanEnd(run, world);
    EXPECT_EQ(run.lobby().log().find(kMainHall), std::string::npos);
    EXPECT_TRUE(world.master().requests().empty()) << "no token login after a refused sign-in";
    return dialog;
}

} // namespace windowroad

namespace windowroad {

// The widgets of a look that render the markup probe of the local world's markup profile
// (peers::kMarkupProbe: "<b>MKB</b><i>MKI</i><img src=...>") as formatting: a label whose text
// holds its tags unescaped and renders as rich text, or a text view whose rendered text shows the
// probe's words without its tags. One line per widget; plain labels, buttons and fields never
// render markup, and markup escaped into rich text shows as text.
inline std::vector<std::string> outsideMarkupRendered(const Seen& seen)
{
    std::vector<std::string> found;
    for (const SeenWidget& w : seen) {
        bool rendered = false;
        if (w.format == "rich")
            rendered = w.text.find("<b>MKB") != std::string::npos || w.text.find("<i>MKI") != std::string::npos ||
                       w.text.find("markup-probe") != std::string::npos;
        else if (w.format.empty())
            // Escaped for rich text but shown plain: the player reads the entities.
            rendered = w.text.find("&lt;b&gt;MKB") != std::string::npos;
        else if (w.format == "document")
            rendered = (w.text.find("MKB") != std::string::npos && w.text.find("<b>MKB</b>") == std::string::npos) ||
                       (w.text.find("MKI") != std::string::npos && w.text.find("<i>MKI</i>") == std::string::npos);
        if (rendered)
            found.push_back(w.className + " '" + w.objectName + "' (" + w.format + "): " + w.text);
    }
    return found;
}

// How many widgets of a look show the probe as text: the outside texts did reach the screen.
inline size_t outsideMarkupShownAsText(const Seen& seen)
{
    size_t n = 0;
    for (const SeenWidget& w : seen)
        if (w.format == "rich" ? w.text.find("&lt;b&gt;MKB&lt;/b&gt;") != std::string::npos
                               : w.text.find("<b>MKB</b>") != std::string::npos)
            ++n;
    return n;
}

} // namespace windowroad
