#pragma once
// The profile screens' test world: the store screens' fixture with the profile artifacts (every
// category, heroes with met, partial and empty requirement lists), a UI dispatcher the GUI thread
// drains, a spy on the level-reward claims, and helpers to click as a player does.
#include "../Store/StoreScreensSupport.h"

#include <boost/signals2/connection.hpp>
#include <functional>
#include <string>
#include <vector>

class Artifact;
class CWDialogGeneral;

namespace artifacttest {

class ArtifactFixture : public storetest::ScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    Artifact* artifact(const std::string& id);
    IProduct* hero(const std::string& key) { return product(key); }
    // Sets the held counts, id by id.
    void hold(const std::vector<std::pair<std::string, int>>& counts);
    // Runs the handlers posted to the GUI thread; the number run.
    int drain();
    // A click at the centre of w (or at a point of it), sent to the host's window.
    void click(QWidget* w) { clickOn(w, w->rect().center()); }
    // Answers the next modal general dialog with its OK (true) or Cancel button, clicked through
    // the host; `shown` receives the dialog's text. Call just before the click that opens it.
    void answerNextConfirmation(bool accept, QString* shown = nullptr, CWDialogGeneral** dialog = nullptr);

    // "level:choice" of every RequestSelectReward, in order.
    std::vector<std::string> claims;

private:
    boost::signals2::scoped_connection claimSpy_;
};

} // namespace artifacttest
