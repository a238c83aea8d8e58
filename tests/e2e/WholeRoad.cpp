#include "WholeRoad.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "ChatCommands.h"
#include "MasterFixtures.h"
#include "WindowChecks.h"
#include "support/XTool.h"

const char* const WholeRoad::kBuddy = "Wren";
const char* const WholeRoad::kWhisper = "see you at dusk";
const char* const WholeRoad::kRoomName = "Dusk Duel";
// The form takes ten characters at most.
const char* const WholeRoad::kRoomPassword = "pw-7731-em";
const char* const WholeRoad::kBoughtHero = "獠牙";
const char* const WholeRoad::kBoughtHeroId = "102";

namespace {

const std::chrono::seconds kStep(60);
const std::chrono::seconds kShort(20);
const char* const kStatistics = "Current Stage is 9\n";

const SeenWidget* named(const Seen& seen, const std::string& objectName)
{
    for (const SeenWidget& w : seen)
        if (w.objectName == objectName)
            return &w;
    return nullptr;
}

// Where the inner widget starts lies in the outer one: a label sized to a long text reaches past
// its row, and the row cuts it off where the player sees it.
bool inside(const PixelRect& inner, const PixelRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x < outer.x + outer.width &&
           inner.y < outer.y + outer.height;
}

// The first shown widget of that name inside the box.
const SeenWidget* namedIn(const Seen& seen, const SeenWidget* box, const std::string& objectName)
{
    if (!box)
        return nullptr;
    for (const SeenWidget& w : seen)
        if (w.objectName == objectName && &w != box && inside(w.place, box->place))
            return &w;
    return nullptr;
}

const SeenWidget* withText(const Seen& seen, const std::string& className, const std::string& text)
{
    for (const SeenWidget& w : seen)
        if ((className.empty() || w.className == className) && w.text == text)
            return &w;
    return nullptr;
}

// The smallest shown widget of the class whose box holds the widget.
const SeenWidget* around(const Seen& seen, const SeenWidget* w, const std::string& className)
{
    const SeenWidget* best = nullptr;
    for (const SeenWidget& box : seen)
        if (w && box.className == className && inside(w->place, box.place) &&
            (!best || box.place.width * box.place.height < best->place.width * best->place.height))
            best = &box;
    return best;
}

size_t count(const std::string& haystack, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

bool mainHallShown(const Seen& seen, const std::string& nickname)
{
    return !findSeen(seen, "QWidget", "startupMask") && findSeen(seen, "ViewMainPages") &&
           findSeen(seen, "CWLobbyMenuBar") && withText(seen, "QClickableLabel2", nickname);
}

WholeRoad::Finder byName(const std::string& className, const std::string& objectName)
{
    return [=](const Seen& s) { return findSeen(s, className, objectName); };
}

WholeRoad::Finder byName(const std::string& objectName)
{
    return [=](const Seen& s) { return named(s, objectName); };
}

// The widget of that name inside the first shown widget of the class.
WholeRoad::Finder inBox(const std::string& boxClass, const std::string& objectName)
{
    return [=](const Seen& s) { return namedIn(s, findSeen(s, boxClass), objectName); };
}

template <class Condition>
bool until(Condition condition, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool chatFrameHeard(peers::LocalWorld& world, uint16_t command, std::vector<char>* payload = nullptr)
{
    for (const auto& f : world.chat().frames())
        if (peers::FakeChatServer::commandOf(f) == command)
        {
            if (payload)
                *payload = peers::FakeChatServer::payloadOf(f);
            return true;
        }
    return false;
}

// A free hero of the sample account other than the one the server gives.
const std::string kPickedHero = "Hero_Grimtusk";

peers::WorldOptions roadWorld(bool markupTexts, bool teamOfTwo)
{
    // The world scripts/run starts (with LOCAL_WORLD_TEAM_OF_TWO=1, or without), its sign-in
    // pop-ups on (the road confirms them); the team of two's match found waits, so the queue's
    // count-down can be seen.
    peers::WorldOptions options;
    options.markupTexts = markupTexts;
    options.teamOfTwo = teamOfTwo;
    options.holdMatchFound = teamOfTwo;
    return options;
}

} // namespace

WholeRoad::WholeRoad(bool pickThroughThePage, bool markupTexts, bool teamOfTwo)
    : world_(new peers::LocalWorld(roadWorld(markupTexts, teamOfTwo))), run_(new ScreenRun(world_->netIni())),
      pickThroughThePage_(pickThroughThePage), teamOfTwo_(teamOfTwo)
{
    LobbyRun& lobby = run_->lobby();
    lobby.setCommon("hero_pick_count_down", pickThroughThePage ? "30" : "0");
    lobby.setCommon("hero_pick_count_down_to_ready", "0");
    records_ = lobby.folder() + "/launches.txt";
    lobby.setEnv("FAKE_GAME_CLIENT_RECORD", records_);
    lobby.setEnv("FAKE_GAME_CLIENT_PLAN", "finish");
    // Each launch its own match: the team's first, then the one against bots.
    lobby.setEnv("FAKE_GAME_CLIENT_MATCH", std::to_string(kMatchId) + "," + std::to_string(kMatchId + 1));
}

WholeRoad::~WholeRoad()
{
    run_.reset();
    world_.reset();
}

bool WholeRoad::fail(const std::string& why)
{
    why_ = why + "\n(the lobby's log is saved beside the pictures)";
    for (const std::string& missing : missingPictures_)
        why_ += "\nmissing picture: " + missing;
    return false;
}

bool WholeRoad::clickOn(const SeenWidget* w)
{
    return w && run_->click(w->place.x + w->place.width / 2, w->place.y + w->place.height / 2);
}

bool WholeRoad::doubleClickOn(const SeenWidget* w)
{
    if (!w)
        return false;
    const std::string x = std::to_string(run_->window().x + w->place.x + w->place.width / 2);
    const std::string y = std::to_string(run_->window().y + w->place.y + w->place.height / 2);
    bool ok = false;
    xtool::run(run_->displayEnv(), {"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"}, &ok);
    return ok;
}

Seen WholeRoad::waitFor(const std::function<bool(const Seen&)>& condition, std::chrono::seconds timeout)
{
    return run_->waitUntilSeen(condition, timeout);
}

Seen WholeRoad::waitForStill(const Finder& target, std::chrono::seconds timeout,
                             const std::function<bool(const Seen&)>& stop)
{
    bool before = false;
    PixelRect last;
    return waitFor([&](const Seen& s) {
        if (stop && stop(s))
            return true;
        const SeenWidget* w = target(s);
        const bool still = w && before && w->place.x == last.x && w->place.y == last.y &&
                           w->place.width == last.width && w->place.height == last.height;
        before = w != nullptr;
        if (w)
            last = w->place;
        return still;
    }, timeout);
}

bool WholeRoad::clickUntilHeard(const Finder& target, uint16_t command, const std::function<bool(const Seen&)>& shown,
                                Seen& seen, std::chrono::seconds timeout)
{
    const size_t before = world_->chat().frames().size();
    if (!clickUntil(target, [&](const Seen& s) { return shown(s) || heardSince(before, command) > 0; }, seen, timeout))
        return false;
    seen = waitFor(shown, timeout);
    return shown(seen);
}

std::function<bool(const Seen&)> WholeRoad::loggedFromNow(const std::string& text) const
{
    const LobbyRun* lobby = &run_->lobby();
    const size_t mark = lobby->logMark();
    return [=](const Seen&) { return lobby->waitForLog(text, std::chrono::seconds(0), mark); };
}

bool WholeRoad::typeInto(const Finder& field, const std::string& text, Seen& seen)
{
    const auto typed = [&](const Seen& s) { return field(s) && field(s)->text == text; };
    seen = waitForStill(field, kShort);
    for (int tries = 0; tries < 3 && field(seen) && !typed(seen); ++tries)
    {
        const std::string before = field(seen)->text;
        bool selected = false;
        if (!clickOn(field(seen)))
            return false;
        xtool::run(run_->displayEnv(), {"key", "ctrl+a"}, &selected);
        if (!selected || !run_->type(text))
            return false;
        seen = waitFor(typed, kShort);
        // Keys sent before the field held the keyboard went nowhere: where the field still shows
        // what it showed, it is clicked and typed into again.
        if (!field(seen) || field(seen)->text != before)
            break;
    }
    return typed(seen);
}

bool WholeRoad::clickUntil(const Finder& target, const std::function<bool(const Seen&)>& effect, Seen& seen,
                           std::chrono::seconds timeout)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    const auto left = [&] { return std::max(seconds(1), duration_cast<seconds>(deadline - steady_clock::now())); };
    seconds patience(2);
    for (bool first = true;; first = false)
    {
        // The first click waits for the widget to rest; a later one also for an effect come late.
        seen = waitForStill(target, left(), first ? nullptr : effect);
        if (!first && effect(seen))
            return true;
        // Gone without the effect: the click did something; what it does may take its time.
        if (!first && !target(seen))
        {
            seen = waitFor(effect, left());
            return effect(seen);
        }
        if (!clickOn(target(seen)))
            return false;
        seen = waitFor(effect, std::min(patience, left()));
        if (effect(seen))
            return true;
        if (steady_clock::now() >= deadline)
            return false;
        patience *= 2;
    }
}

void WholeRoad::keep(const std::string& screen)
{
    const std::string name = screenPrefix_ + screen;
    const ScreenPicture picture = run_->settledPicture(std::chrono::seconds(10));
    run_->save(picture, name);
    pictures_[name] = picture;
    checkPictures(name);
    if (onScreen_)
        onScreen_(name, run_->look());
}

// What the screen's shown widgets ask for, and whatever the lobby asked for since the last screen.
void WholeRoad::checkPictures(const std::string& screen)
{
    run_->look();
    for (const std::string& missing : run_->missingInLastLook())
        missingPictures_.push_back(screen + ": " + missing);
    const std::vector<std::string> asked = run_->picturesNoPackHolds();
    for (; guardReports_ < asked.size(); ++guardReports_)
        missingPictures_.push_back(screen + ": asked for " + asked[guardReports_]);
}

namespace {

bool countDownShown(const Seen& s)
{
    return findSeen(s, "CWWidgetCountdownDialog") != nullptr || findSeen(s, "CWWidgetCountdown") != nullptr;
}

bool taskPopUpShown(const Seen& s)
{
    return findSeen(s, "CWWidgetImplementTaskDlg", "WidgetImplementTaskDlg") != nullptr;
}

bool levelUpShown(const Seen& s)
{
    return findSeen(s, "CWWidgetLevelUp", "WidgetLevelUp") != nullptr;
}

// The level-up pop-up's confirm: the artifact's take button, or its yes.
const SeenWidget* levelUpConfirm(const Seen& s)
{
    const SeenWidget* box = findSeen(s, "CWWidgetLevelUp", "WidgetLevelUp");
    if (const SeenWidget* take = namedIn(s, box, "btnTakeArtifact"))
        return take;
    return namedIn(s, box, "yes");
}

} // namespace

bool WholeRoad::backInTheHall()
{
    const std::string nickname = world_->account().nickname;
    const auto popUp = [](const Seen& s) { return taskPopUpShown(s) || levelUpShown(s); };
    Seen seen = waitFor([&](const Seen& s) { return mainHallShown(s, nickname) || popUp(s); }, kStep);
    // A finished task's or a level-up's pop-up may come over the hall on its return.
    for (int popUps = 0; popUp(seen) && popUps < 4; ++popUps)
    {
        if (taskPopUpShown(seen) && !confirmTaskPopUps(seen))
            return false;
        if (levelUpShown(seen) && !confirmLevelUp(seen))
            return false;
        seen = waitFor([&](const Seen& s) { return !s.empty() && mainHallShown(s, nickname) && !popUp(s); }, kShort);
    }
    return mainHallShown(seen, nickname) && !popUp(seen);
}

std::string WholeRoad::launchRecord() const
{
    std::ifstream in(records_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

pid_t WholeRoad::gameClientPid() const
{
    const std::string record = launchRecord();
    return record.empty() ? 0 : static_cast<pid_t>(std::atol(record.c_str()));
}

// 1. The window, the sign-in and the signed-in main hall.
bool WholeRoad::signIn()
{
    if (!run_->start())
        return fail("the lobby did not start");
    if (!run_->waitForWindow(kStep))
        return fail("no window");
    if (!run_->lobby().waitForLog(windowroad::kMainHall, kStep))
        return fail("no main hall stage");
    const std::string nickname = world_->account().nickname;
    if (!mainHallShown(waitFor([&](const Seen& s) { return mainHallShown(s, nickname); }, kStep), nickname))
        return fail("no main hall naming the player");
    if (!confirmSignInPopUps())
        return false;
    keep("hall");
    return true;
}


bool WholeRoad::confirmTaskPopUps(Seen& seen)
{
    for (int answers = 0; taskPopUpShown(seen) && answers < 5; ++answers)
    {
        if (!clickOn(findSeen(seen, "CWGeneralButton", "complete")))
            return fail("the task-completed pop-up offers no complete button");
        seen = waitFor([](const Seen& s) { return !s.empty() && !taskPopUpShown(s); }, std::chrono::seconds(5));
    }
    return !taskPopUpShown(seen) || fail("the task-completed pop-up stays after its confirmation");
}

// The level-up's confirm takes clicks once a present is chosen: the last one (the gold), then
// the confirm.
bool WholeRoad::confirmLevelUp(Seen& seen)
{
    for (int tries = 0; levelUpShown(seen) && tries < 3; ++tries)
    {
        const auto lastPresent = [](const Seen& s) {
            const SeenWidget* present = nullptr;
            for (const SeenWidget& w : s)
                if (w.className == "CWWidgetPresentCard" && (!present || w.place.x > present->place.x))
                    present = &w;
            return present;
        };
        // The presents slide in: clicked where two looks in a row found the last one.
        seen = waitForStill(lastPresent, kShort, [](const Seen& s) { return !levelUpShown(s); });
        const SeenWidget* present = lastPresent(seen);
        if (present && !clickOn(present))
            return fail("the level-up's present takes no click");
        if (!levelUpConfirm(seen))
            return fail("the level-up pop-up offers no confirm button");
        // The confirm takes clicks once the present's click is through.
        clickUntil(levelUpConfirm, [](const Seen& s) { return !s.empty() && !levelUpShown(s); }, seen, kShort);
    }
    return !levelUpShown(seen) || fail("the level-up pop-up stays after a present and its confirm");
}

bool WholeRoad::confirmSignInPopUps()
{
    bool task = false, levelUp = false;
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    while (std::chrono::steady_clock::now() < deadline)
    {
        Seen seen = waitFor([](const Seen& s) { return taskPopUpShown(s) || levelUpShown(s); },
                            task && levelUp ? std::chrono::seconds(3) : kShort);
        if (taskPopUpShown(seen))
        {
            if (!task)
                keep("task-completed");
            task = true;
            if (!confirmTaskPopUps(seen))
                return false;
        }
        else if (levelUpShown(seen))
        {
            // Its rewards slide in before its button takes clicks.
            seen = waitForStill(levelUpConfirm, kShort);
            if (!levelUp)
                keep("level-rewards");
            levelUp = true;
            if (!confirmLevelUp(seen))
                return false;
        }
        else if (task && levelUp)
            return true;
    }
    return fail(std::string("the sign-in's pop-ups did not all come and go: task-completed ") +
                (task ? "seen" : "unseen") + ", level-up " + (levelUp ? "seen" : "unseen"));
}

// 2. The friends panel, a double click on the buddy, a typed whisper and his answer.
bool WholeRoad::whisperTheBuddy()
{
    const std::string buddy = kBuddy + world_->account().markup;
    const auto panelShown = [](const Seen& s) { return named(s, "cwChatUser") != nullptr; };
    Seen panel;
    if (!clickUntil(byName("CWSimpleButton", "buddy"), panelShown, panel))
        return fail("no friends panel from the friends button");
    const Finder buddyRow = [&](const Seen& s) { return panelShown(s) ? withText(s, "", buddy) : nullptr; };
    panel = waitForStill(buddyRow, kStep);
    const auto open = [&](const Seen& s) {
        const SeenWidget* current = named(s, "currFriend");
        return current && current->text == buddy && named(s, "lineEdit");
    };
    // A double click that did nothing is made again.
    Seen popup;
    for (auto deadline = std::chrono::steady_clock::now() + kStep;
         !open(popup) && std::chrono::steady_clock::now() < deadline;)
    {
        if (!doubleClickOn(buddyRow(panel)))
            return fail("the buddy is not in the friends panel");
        popup = waitFor(open, std::chrono::seconds(4));
        if (!open(popup))
            panel = waitForStill(buddyRow, kShort, open);
    }
    if (!open(popup))
        return fail("no chat pop-up for the buddy");
    if (!typeInto([](const Seen& s) { return namedIn(s, named(s, "cwChatPopup"), "lineEdit"); }, kWhisper, popup))
        return fail("the typed whisper is not in the chat pop-up's field");
    bool ok = false;
    xtool::run(run_->displayEnv(), {"key", "Return"}, &ok);
    const std::string answer = "Hi " + world_->account().nickname + "!";
    const auto answered = [&](const Seen& s) {
        const SeenWidget* view = named(s, "textEdit");
        return view && view->text.find(kWhisper) != std::string::npos && view->text.find(answer) != std::string::npos;
    };
    popup = waitFor(answered, kStep);
    if (!answered(popup))
        return fail("the whisper was not answered in the pop-up");
    keep("chat");
    // The pop-up's own close button, then the panel's button again.
    Seen closed;
    if (!clickUntil([](const Seen& s) { return namedIn(s, named(s, "cwChatPopup"), "closeButton"); }, [](const Seen& s) { return !s.empty() && !named(s, "currFriend"); },
                    closed, kShort))
        return fail("the chat pop-up stays open after its close button");
    if (!clickUntil(byName("CWSimpleButton", "buddy"), [&](const Seen& s) { return !s.empty() && !panelShown(s); }, closed,
                    kShort))
        return fail("the friends panel stays open after the friends button");
    return true;
}

// 3. The team page from the menu bar, the invite dialog, the buddy moved to the invited list and
// invited; his row fills with the leader's controls.
bool WholeRoad::formTheTeam()
{
    const std::string buddy = kBuddy + world_->account().markup;
    const auto groupPage = [](const Seen& s) { return named(s, "invite") && named(s, "start") && named(s, "player1"); };
    Seen page;
    if (!clickUntil(byName("CWButtonExtension", "bPremade"), groupPage, page))
        return fail("no group page with its invite button from the team button");
    const auto dialogShown = [](const Seen& s) { return named(s, "WidgetInvitePlayers") && named(s, "friends"); };
    Seen dialog;
    if (!clickUntil(byName("invite"), dialogShown, dialog))
        return fail("no invite dialog from the group page's invite button");
    // The buddy's label in one of the dialog's lists.
    const auto buddyIn = [&](const std::string& list) -> Finder {
        return [&, list](const Seen& s) -> const SeenWidget* {
            const SeenWidget* box = named(s, list);
            for (const SeenWidget& w : s)
                if (box && w.className == "QLabel" && w.text == buddy && inside(w.place, box->place))
                    return &w;
            return nullptr;
        };
    };
    const Finder candidate = buddyIn("friends"), chosen = buddyIn("invitee");
    dialog = waitFor([&](const Seen& s) { return candidate(s) != nullptr; }, kStep);
    if (!candidate(dialog))
        return fail("the buddy is not among the invite dialog's friends");
    const Finder add = [&](const Seen& s) { return namedIn(s, around(s, candidate(s), "CWWidgetInviteListItem"), "action"); };
    if (!clickUntil(add, [&](const Seen& s) { return chosen(s) != nullptr; }, dialog, kShort))
        return fail("the buddy did not move to the invited list");
    if (!clickUntilHeard(byName("ok"), peers::chat::kTmmGroupInvite, [&](const Seen& s) { return !s.empty() && !dialogShown(s); },
                         dialog, kShort))
        return fail("the invite dialog's OK did not close it");
    const auto joined = [](const Seen& s) {
        const SeenWidget* row = named(s, "player2");
        return !named(s, "WidgetInvitePlayers") && namedIn(s, row, "portrait") && namedIn(s, row, "kick");
    };
    page = waitFor(joined, kStep);
    if (!joined(page))
        return fail("the buddy's row did not fill");
    ownRow_ = pictureIn("portrait", named(page, "player1"));
    buddyRow_ = pictureIn("portrait", named(page, "player2"));
    keep("group");
    return true;
}

// 4. The leader's start: the team queues and the count-down shows until the world finds the match.
bool WholeRoad::queue()
{
    // A second ready would undo the first.
    Seen seen;
    if (!clickUntilHeard(byName("start"), 0x0D05, countDownShown, seen))
        return fail("no count-down after the start button");
    keep("count-down");
    world_->releaseMatchFound();
    return true;
}

bool WholeRoad::pickConfirmed() const
{
    return teamOfTwo_ ? world_->teamMatch().playerConfirmed() : world_->soloMatch().playerConfirmed();
}

// 5. The hero-pick page: a hero's cell, then the confirm button.
bool WholeRoad::pickAHero()
{
    const auto page = [](const Seen& s) {
        const SeenWidget* p = named(s, "cwHeroPresentation");
        return p && p->place.x == 0 && p->place.y == 0 && p->place.width == 1280 && p->place.height == 730 &&
               named(s, "showAllBtn") && named(s, "accept_2");
    };
    // The statistics stage this match ends in comes after this mark.
    matchMark_ = run_->lobby().logMark();
    Seen seen = waitFor(page, kStep);
    if (!page(seen))
        return fail("no hero-pick page");
    // The list slides in: its cell is clicked where two looks in a row found it.
    if (!clickUntil(byName("showAllBtn"), [](const Seen& s) { return named(s, kPickedHero) != nullptr; }, seen))
        return fail("no cell of the hero after the hero-pick page's show-all button");
    if (!clickUntil(byName(kPickedHero), loggedFromNow("hero clicked: " + kPickedHero), seen))
        return fail("the click on the hero's cell did not reach the page");
    if (!clickUntil(byName("accept_2"), [&](const Seen&) { return pickConfirmed(); }, seen))
        return fail("the chat server heard no confirmed pick");
    keep("hero-pick");
    return true;
}

// 6. The launch, the fake game client's match and its end.
bool WholeRoad::playTheMatch()
{
    const uint32_t match = kMatchId + matchesPlayed_;
    if (!until([&] { return count(launchRecord(), "\n") > matchesPlayed_; }, kStep))
        return fail("no game client was started");
    if (!run_->lobby().waitForLog("Match end:" + std::to_string(match), kStep))
        return fail("the game client's match did not end in the lobby");
    if (!run_->lobby().waitForLog(kStatistics, kStep, matchMark_))
        return fail("no statistics stage after the match");
    ++matchesPlayed_;
    return true;
}

// 7. The reward page, the statistics tab, and return to the hall (or play again).
bool WholeRoad::rewardAndStatistics(bool playAgain)
{
    Seen seen = waitForStill([](const Seen& s) { return named(s, "statPage") ? named(s, "btnWarning") : nullptr; }, kStep);
    if (!named(seen, "statPage"))
        return fail("no reward page");
    keep("reward");
    // The hero on the player's own row of the reward page.
    const std::string own = world_->account().nickname;
    const auto ownHero = [&](const Seen& s) {
        for (const SeenWidget& card : s)
            if (card.className == "CWWidgetRewardCard" && namedIn(s, &card, "nickname") &&
                namedIn(s, &card, "nickname")->text == own)
                return namedIn(s, &card, "labelHero");
        return static_cast<const SeenWidget*>(nullptr);
    };
    seen = waitFor([&](const Seen& s) { return ownHero(s) && !ownHero(s)->text.empty(); }, kShort);
    rewardHero_ = ownHero(seen) ? ownHero(seen)->text : std::string();
    // A click while the cards still slide in may miss the tab: as a player would, click it again.
    const auto cards = [](const Seen& s) { return findSeen(s, "CWWidgetStatCard") != nullptr; };
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    while (!cards(seen) && std::chrono::steady_clock::now() < deadline)
    {
        // A finished task's pop-up may come over the page first.
        if (taskPopUpShown(seen) && !confirmTaskPopUps(seen))
            return false;
        if (!clickOn(named(seen, "statInfoBtn")))
            return fail("no statistics tab");
        seen = waitFor(cards, std::chrono::seconds(3));
    }
    if (!cards(seen))
        return fail("no statistics page");
    keep("statistics");
    if (playAgain)
        return playAgainAndLeave(seen);
    if (!clickUntil(byName("returnBtn"), loggedFromNow(windowroad::kMainHall), seen) || !backInTheHall())
        return fail("return did not lead back to the hall");
    return true;
}

namespace {

// The team page's row of that name shows the player: his name and his portrait.
bool rowShows(const Seen& s, const std::string& row, const std::string& nickname)
{
    const SeenWidget* box = named(s, row);
    const SeenWidget* name = nullptr;
    for (const SeenWidget& w : s)
        if (box && w.text == nickname && inside(w.place, box->place))
            name = &w;
    return name && namedIn(s, box, "portrait");
}

} // namespace

// 7b. The reward page's play again: the team page, where the group comes back as it played (the
// buddy's row filled, the start button offered), then its exit to the hall.
bool WholeRoad::playAgainAndLeave(Seen& seen)
{
    const std::string buddy = kBuddy + world_->account().markup;
    const std::string own = world_->account().nickname;
    const auto teamBack = [&](const Seen& s) {
        return findSeen(s, "CWWidgetGroupMatch") && named(s, "start") && rowShows(s, "player1", own) &&
               rowShows(s, "player2", buddy) && !named(s, "statPage");
    };
    const size_t before = world_->chat().frames().size();
    if (!clickUntilHeard(byName("playAgainBtn"), 0x0C20, teamBack, seen))
        return fail("the group did not come back to the team page after play again");
    keep("play-again");
    const Finder exit = inBox("CWWidgetGroupMatch", "close");
    const auto closed = [](const Seen& s) { return !s.empty() && !findSeen(s, "CWWidgetGroupMatch"); };
    // The match's finished tasks may pop up over the team page: as a player would, he confirms
    // them before the exit is his to click.
    bool left = false;
    for (int tries = 0; !left && tries < 3; ++tries)
    {
        if (taskPopUpShown(seen) && !confirmTaskPopUps(seen))
            return false;
        left = clickUntil(exit, [&](const Seen& s) { return closed(s) || taskPopUpShown(s); }, seen) && closed(seen);
    }
    if (!left || !backInTheHall())
        return fail("the team page after play again did not close to the hall");
    return until([&] { return heardSince(before, 0x0C0C) > 0; }, kStep) ||
           fail("the chat server heard no group leave after play again");
}

namespace {

// The shop's gold balance as shown, -1 when not shown.
int goldShown(const Seen& seen)
{
    const SeenWidget* wallet = named(seen, "golds");
    const SeenWidget* text = namedIn(seen, wallet, "txt");
    return text && !text->text.empty() ? std::atoi(text->text.c_str()) : -1;
}

// The hero card of the store named after the hero.
const SeenWidget* heroCard(const Seen& seen, const std::string& hero)
{
    for (const SeenWidget& w : seen)
        if (w.className == "QLabel" && w.objectName == "label" && w.text.find(hero) != std::string::npos)
            if (const SeenWidget* card = around(seen, &w, "CWWidgetHeroItem"))
                return card;
    return nullptr;
}

} // namespace

// The shop from the hall's shop button.
bool WholeRoad::openTheShop(Seen& seen)
{
    if (!clickUntil(byName("btnShop"), [](const Seen& s) { return named(s, "WidgetShopHall") && named(s, "pbtn2"); }, seen))
        return fail("no shop from the shop button");
    return true;
}

// The purchase dialog's button clicked again only while the master heard no purchase: a second
// request would buy twice. Then what the screen shows of it.
bool WholeRoad::buyInTheDialog(const Finder& pay, const std::function<bool(const Seen&)>& bought, Seen& seen)
{
    const size_t before = world_->master().requests().size();
    const auto asked = [&](const Seen& s) {
        const auto requests = world_->master().requests();
        for (size_t i = before; i < requests.size(); ++i)
            if (requests[i].path == "/purchase")
                return true;
        return bought(s);
    };
    if (!clickUntil(pay, asked, seen, kShort))
        return false;
    seen = waitFor(bought, kStep);
    return bought(seen);
}

// The purchase result's OK, then the shop's close button, back to the hall.
bool WholeRoad::closeTheShop(Seen& seen)
{
    if (!clickUntil(byName("pbOk"), [](const Seen& s) { return !s.empty() && !named(s, "pbOk"); }, seen, kShort))
        return fail("the purchase result stays after its OK");
    const auto shop = [](const Seen& s) { return named(s, "WidgetShopHall") != nullptr; };
    const Finder close = [](const Seen& s) { return namedIn(s, named(s, "WidgetShopHall"), "closeBtn"); };
    if (!clickUntil(close, [&](const Seen& s) { return !s.empty() && !shop(s); }, seen) ||
        !backInTheHall())
        return fail("the shop did not close to the hall");
    return true;
}

// 8. The shop, its hero tab, the unowned hero's price, the purchase dialog's gold button.
bool WholeRoad::buyAHeroWithGold()
{
    Seen seen;
    if (!openTheShop(seen))
        return false;
    if (!clickUntil(byName("pbtn2"), [](const Seen& s) { return heroCard(s, kBoughtHero) != nullptr; }, seen))
        return fail("no hero store from the shop's hero tab");
    const auto priced = [](const Seen& s) {
        const SeenWidget* card = heroCard(s, kBoughtHero);
        return card && namedIn(s, card, "price") && !namedIn(s, card, "owned") && goldShown(s) >= 0;
    };
    seen = waitFor(priced, kStep);
    if (!priced(seen))
        return fail("the hero for sale is not in the hero store with its price");
    goldBefore_ = goldShown(seen);
    keep("shop");
    const auto purchaseDialog = [](const Seen& s) { return named(s, "WidgetPurchaseDialog") && named(s, "btGold"); };
    if (!clickUntil([](const Seen& s) { return namedIn(s, heroCard(s, kBoughtHero), "price"); }, purchaseDialog, seen, kShort))
        return fail("no purchase dialog with its gold button from the hero's price");
    const auto bought = [](const Seen& s) {
        const SeenWidget* card = heroCard(s, kBoughtHero);
        return named(s, "pbOk") && withText(s, "QLabel", "购买成功") && card && namedIn(s, card, "owned");
    };
    if (!buyInTheDialog(byName("btGold"), bought, seen))
        return fail("the purchase did not succeed on the screen");
    goldAfter_ = goldShown(seen);
    keep("purchase-result");
    return closeTheShop(seen);
}

namespace {

// The first portrait card of the shop's decoration page not owned, with its gold price shown.
const SeenWidget* iconForSale(const Seen& s)
{
    for (const SeenWidget& card : s)
        if (card.className == "CWWidgetPortraitCard")
        {
            const SeenWidget* gold = namedIn(s, namedIn(s, &card, "golds"), "txt");
            if (gold && std::atoi(gold->text.c_str()) > 0 && !namedIn(s, &card, "owned"))
                return &card;
        }
    return nullptr;
}

} // namespace

std::string WholeRoad::pictureIn(const std::string& label, const SeenWidget* box)
{
    for (const ShownPicture& p : run_->labelPictures(label))
        if (!box || inside(p.place, box->place))
            return p.fingerprint;
    return std::string();
}

// 8b. The player data's portrait before the purchase, the page opened from the profile bar and
// closed; the shop's decoration tab: an icon not owned, its purchase dialog's gold button; the
// profile bar's portrait then shows the icon's picture.
bool WholeRoad::buyAnIconAsPortrait()
{
    portraitBefore_ = pictureIn("avatarLabel", nullptr);
    Seen seen;
    if (!openPlayerData(seen))
        return false;
    // The icon in use from the start: the profile bar's.
    dataPortraitBefore_ = playerDataPortraitOf(seen, portraitBefore_);
    if (!closePlayerData(seen) || !openTheShop(seen))
        return false;
    if (!clickUntil(byName("pbtn4"), [](const Seen& s) { return iconForSale(s) != nullptr; }, seen))
        return fail("no icon for sale on the shop's decoration tab");
    seen = waitForStill(iconForSale, kShort);
    const SeenWidget* card = iconForSale(seen);
    if (!card)
        return fail("no icon for sale on the shop's decoration tab");
    iconBought_ = pictureIn("image", card);
    const PixelRect at = card->place;
    keep("icon-shop");
    const Finder sameCard = [at](const Seen& s) {
        for (const SeenWidget& w : s)
            if (w.className == "CWWidgetPortraitCard" && w.place.x == at.x && w.place.y == at.y)
                return namedIn(s, &w, "image");
        return static_cast<const SeenWidget*>(nullptr);
    };
    const auto purchaseDialog = [](const Seen& s) { return named(s, "WidgetPurchaseDialog") && named(s, "btGold"); };
    if (!clickUntil(sameCard, purchaseDialog, seen, kShort))
        return fail("no purchase dialog with its gold button from the icon's card");
    const SeenWidget* caption = named(seen, "heroName");
    iconName_ = caption ? caption->text : std::string();
    const auto bought = [](const Seen& s) { return named(s, "pbOk") && withText(s, "QLabel", "购买成功"); };
    if (!buyInTheDialog(byName("btGold"), bought, seen))
        return fail("the icon's purchase did not succeed on the screen");
    keep("icon-purchase-result");
    if (!closeTheShop(seen))
        return false;
    // The portrait changes once the icon is put in use (what it shows either way is the test's).
    until([&] { return (portraitBar_ = pictureIn("avatarLabel", nullptr)) == iconBought_; }, kShort);
    return true;
}

namespace {

// The match cards shown, top to bottom.
std::vector<const SeenWidget*> matchCardsShown(const Seen& seen)
{
    std::vector<const SeenWidget*> cards;
    for (const SeenWidget& w : seen)
        if (w.className == "CWWidgetMatchRecordCard")
            cards.push_back(&w);
    std::sort(cards.begin(), cards.end(), [](const SeenWidget* a, const SeenWidget* b) { return a->place.y < b->place.y; });
    return cards;
}

} // namespace

// 9a. The own player data from the profile bar's avatar: its match-record tab with a card for
// each match the master lists (ten at most), the statistics of the top card and their close
// button, the artifact tab, and the close button.
bool WholeRoad::playerData(bool recordStatistics)
{
    Seen seen;
    if (!openPlayerData(seen))
        return false;
    // On the page's first tab: the icon put in use last, when one was bought.
    dataPortrait_ = playerDataPortraitOf(seen, iconBought_);
    const size_t listed = std::min<size_t>(world_->recordedMatches().size(), 10);
    if (!clickUntil(inBox("CWWidgetUserData", "btn7"), [](const Seen& s) { return findSeen(s, "CWWidgetMatchRecord") != nullptr; },
                    seen))
        return fail("no match records from the player data's match-record tab");
    seen = waitFor([&](const Seen& s) { return findSeen(s, "CWWidgetMatchRecord") && matchCardsShown(s).size() >= listed; },
                   kStep);
    matchCards_.clear();
    for (const SeenWidget* card : matchCardsShown(seen))
    {
        const SeenWidget* hero = namedIn(seen, card, "heroName");
        const SeenWidget* date = namedIn(seen, card, "labelDate");
        matchCards_.push_back({hero ? hero->text : std::string(), date ? date->text : std::string()});
    }
    if (matchCards_.size() < listed)
    {
        std::string asked;
        for (const auto& r : world_->master().requests())
            if (r.path == "/match_stats" || r.path == "/show_stat_ex")
                asked += " " + r.target.substr(0, r.target.find("&cookie"));
        return fail("the match records show " + std::to_string(matchCards_.size()) + " of " + std::to_string(listed) +
                    " cards; the master heard:" + asked);
    }
    keep("player-data");
    // The top card (the match just played) opens its statistics over the page, and their close
    // button leaves them for the match records.
    const Finder detail = [](const Seen& s) {
        const std::vector<const SeenWidget*> cards = matchCardsShown(s);
        return cards.empty() ? nullptr : namedIn(s, cards.front(), "labelDetail");
    };
    // They open on the reward tab: a row for each player, his name on it.
    const auto rows = [](const Seen& s) {
        std::vector<const SeenWidget*> named;
        const SeenWidget* page = findSeen(s, "CWWidgetBattleInUserData");
        for (const SeenWidget& card : s)
            if (page && card.className == "CWWidgetRewardCard" && inside(card.place, page->place))
                if (const SeenWidget* name = namedIn(s, &card, "nickname"))
                    named.push_back(name);
        std::sort(named.begin(), named.end(), [](const SeenWidget* a, const SeenWidget* b) { return a->place.y < b->place.y; });
        return named;
    };
    const auto statisticsShown = [&](const Seen& s) {
        const std::vector<const SeenWidget*> names = rows(s);
        return namedIn(s, findSeen(s, "CWWidgetBattleInUserData"), "closeBtn") && !names.empty() &&
               std::none_of(names.begin(), names.end(), [](const SeenWidget* n) { return n->text.empty(); });
    };
    if (recordStatistics && !clickUntil(detail, statisticsShown, seen))
        return fail("no statistics from the match record's card");
    recordPlayers_.clear();
    if (recordStatistics)
    {
        seen = waitForStill([&](const Seen& s) { return statisticsShown(s) ? rows(s).back() : nullptr; }, kShort);
        for (const SeenWidget* name : rows(seen))
            recordPlayers_.push_back(name->text);
        keep("match-record-statistics");
        const auto records = [](const Seen& s) {
            return !s.empty() && findSeen(s, "CWWidgetBattleInUserData") == nullptr && !matchCardsShown(s).empty();
        };
        if (!clickUntil(inBox("CWWidgetBattleInUserData", "closeBtn"), records, seen, kShort))
            return fail("the match record's statistics stay after their close button");
    }
    const auto artifacts = [](const Seen& s) {
        return findSeen(s, "CWWidgetArtifact") != nullptr && findSeen(s, "CWWidgetMatchRecord") == nullptr;
    };
    if (!clickUntil(inBox("CWWidgetUserData", "btn6"), artifacts, seen, kShort))
        return fail("no artifact page from the player data's artifact tab");
    return closePlayerData(seen);
}

// The own player data from the profile bar's avatar.
bool WholeRoad::openPlayerData(Seen& seen)
{
    const auto page = [](const Seen& s) { return namedIn(s, findSeen(s, "CWWidgetUserData"), "btnClose") != nullptr; };
    if (!clickUntil(inBox("CWWidgetProfileBar", "avatarLabel"), page, seen))
        return fail("no player-data page from the profile bar's avatar");
    return true;
}

std::string WholeRoad::playerDataPortraitOf(const Seen& seen, const std::string& wanted)
{
    const SeenWidget* shown = findSeen(seen, "CWWidgetUserData");
    if (!shown)
        return std::string();
    const SeenWidget page = *shown;
    std::string portrait;
    until(
        [&] {
            portrait = pictureIn("avatar", &page);
            return !portrait.empty() && portrait != "none" && (wanted.empty() || portrait == wanted);
        },
        kShort);
    return portrait;
}

bool WholeRoad::closePlayerData(Seen& seen)
{
    const auto gone = [](const Seen& s) { return !s.empty() && !findSeen(s, "CWWidgetUserData"); };
    if (!clickUntil(inBox("CWWidgetUserData", "btnClose"), gone, seen, kShort) || !backInTheHall())
        return fail("the player data did not close to the hall");
    return true;
}

// 9b. The daily tasks from the hall's task button, on the tab of the world's time-limited group.
bool WholeRoad::dailyTasks()
{
    const auto pageShown = [](const Seen& s) { return findSeen(s, "CWWidgetDailyTask", "WidgetDailyTask") != nullptr; };
    // The group's card shows its first unfinished step; the match played finished them all (the
    // world's matches are won), so it shows the last, the fixtures' last step but the sign-in's.
    std::string last;
    for (const peers::MasterFixtures::TaskStep& step : world_->playerDataFixtures().tasks)
        if (step.name.compare(0, std::strlen(peers::kSignInStep), peers::kSignInStep) != 0)
            last = step.name;
    const auto card = [&](const Seen& s) { return withText(s, "QLabel", last) != nullptr && pageShown(s); };
    Seen seen;
    if (!clickUntil(byName("CWSimpleButton", "btnTask"), pageShown, seen))
        return fail("no task page from the task button");
    // A tab shows the answer from its next click on, as a player finds.
    if (!clickUntil(byName("r2"), card, seen))
        return fail("the world's tasks are not on the page's second tab");
    keep("daily-tasks");
    const Finder close = [](const Seen& s) {
        const SeenWidget* page = findSeen(s, "CWWidgetDailyTask", "WidgetDailyTask");
        const SeenWidget* last = nullptr;
        for (const SeenWidget& w : s)
            if (page && w.className == "CWSimpleButton" && w.objectName == "close" && inside(w.place, page->place))
                last = &w;
        return last;
    };
    if (!clickUntil(close, [&](const Seen& s) { return !s.empty() && !pageShown(s); }, seen, kShort) || !backInTheHall())
        return fail("the task page did not close to the hall");
    return true;
}

// 10. The room list from the menu bar, the create form with a typed name and password, the room
// page with the host's controls, leaving it and closing the list.
bool WholeRoad::roomWithAPassword()
{
    const auto list = [](const Seen& s) { return named(s, "create") && findSeen(s, "CWWidgetRoomList"); };
    Seen seen;
    if (!clickUntil(byName("CWButtonExtension", "bGameRoom"), list, seen))
        return fail("no room list with its create button from the room button");
    const auto form = [](const Seen& s) {
        return named(s, "roomNameContent") && named(s, "passWordContent") && named(s, "createRoomButton");
    };
    if (!clickUntil(byName("create"), form, seen, kShort))
        return fail("no create-room form from the room list's create button");
    if (!typeInto(byName("roomNameContent"), kRoomName, seen))
        return fail("the typed name is not in the form");
    // A look shows a password field empty: typed into once the form took the name.
    if (!clickOn(named(seen, "passWordContent")) || !run_->type(kRoomPassword))
        return fail("typing the password failed");
    const auto hosting = [&](const Seen& s) {
        const SeenWidget* room = findSeen(s, "CWWidgetCustomGame", "customGame");
        const SeenWidget* own = withText(s, "QClickableLabel2", world_->account().nickname);
        return room && own && inside(own->place, room->place) && named(s, "startButton") && named(s, "inviteButton") &&
               namedIn(s, around(s, own, "CWWidgetCGPlayerCard"), "masterBtn");
    };
    if (!clickUntilHeard(byName("createRoomButton"), 0x0C12, hosting, seen))
        return fail("no room page with the host's controls after the create-room form's button");
    const SeenWidget* own = withText(seen, "QClickableLabel2", world_->account().nickname);
    const SeenWidget* card = around(seen, own, "CWWidgetCGPlayerCard");
    roomPortrait_ = card ? pictureIn("label", card) : std::string();
    keep("room");
    if (!clickUntil(byName("exitButton"), [](const Seen& s) { return !named(s, "customGame") && named(s, "create"); }, seen))
        return fail("leaving the room did not lead back to the list");
    if (!clickUntil(inBox("CWWidgetGameRoom", "close"), [&](const Seen& s) { return !s.empty() && !list(s); }, seen, kShort) ||
        !backInTheHall())
        return fail("the room list did not close to the hall");
    return true;
}

// 11. The window's close button, the confirmation's OK, and the lobby ends by itself.
bool WholeRoad::quit(struct rusage* usage)
{
    const auto asked = [](const Seen& s) {
        const SeenWidget* info = named(s, "info");
        return info && info->text.find("quit") != std::string::npos && named(s, "ButtonOK");
    };
    Seen seen;
    if (!clickUntil(inBox("CWWidgetRightUpperButtons", "close"), asked, seen))
        return fail("no quit confirmation from the window's close button");
    keep("quit");
    if (!clickOn(named(seen, "ButtonOK")))
        return fail("no OK on the quit confirmation");
    if (!run_->lobby().waitForLog("Logger destroy...Program exit...", kStep))
        return fail("the lobby did not end after the confirmation");
    // It ends by itself (sanitizer reports and all); then its log goes beside the pictures.
    const bool exited = run_->lobby().waitForExit(kStep, usage);
    run_->stop();
    return exited || fail("the lobby did not exit cleanly");
}

// ---- The other screens of the hall ----------------------------------------------------------------

bool WholeRoad::openAndLeave(const std::string& screen, const Finder& opener,
                             const std::function<bool(const Seen&)>& shown, const Finder& closer)
{
    Seen seen;
    if (!clickUntil(opener, shown, seen))
        return fail("the " + screen + " did not show");
    keep(screen);
    if (!clickUntil(closer, [&](const Seen& s) { return !s.empty() && !shown(s); }, seen) || !backInTheHall())
        return fail("the " + screen + " did not close to the hall");
    return true;
}

// 12. The team page from the menu bar after the match; its exit button leaves the group and
// the page, back to the hall.
bool WholeRoad::leaveTheTeam()
{
    const auto page = [](const Seen& s) {
        const SeenWidget* group = findSeen(s, "CWWidgetGroupMatch");
        return group && namedIn(s, group, "close") && namedIn(s, group, "invite");
    };
    if (!openAndLeave("team-after-match", byName("CWButtonExtension", "bPremade"), page,
                      inBox("CWWidgetGroupMatch", "close")))
        return false;
    return chatFrameHeard(*world_, 0x0C0C) || fail("the chat server heard no group leave");
}

// 13. The settings dialog from the window's set button: a display quality chosen, then closed.
bool WholeRoad::settings()
{
    const auto dialog = [](const Seen& s) {
        const SeenWidget* box = findSeen(s, "WidgetGameSettings", "WidgetGameSettings");
        return box && namedIn(s, box, "graphicLv4") && namedIn(s, box, "closeBtn");
    };
    Seen seen;
    if (!clickUntil(inBox("CWWidgetRightUpperButtons", "set"), dialog, seen))
        return fail("no settings dialog with its display qualities from the set button");
    if (!clickOn(inBox("WidgetGameSettings", "graphicLv4")(seen)))
        return fail("no best display quality");
    keep("settings");
    if (!clickUntil(inBox("WidgetGameSettings", "closeBtn"), [&](const Seen& s) { return !s.empty() && !dialog(s); }, seen,
                    kShort) ||
        !backInTheHall())
        return fail("the settings did not close to the hall");
    return true;
}

// 14. The privilege centre from the bottom bar, on its member page.
bool WholeRoad::privileges()
{
    const auto centre = [](const Seen& s) {
        return findSeen(s, "CWWidgetPrivilegeCenter") && findSeen(s, "CWWidgetZuMember");
    };
    return openAndLeave("privileges", byName("CWSimpleButton", "btnPrivi"), centre,
                        inBox("CWWidgetPrivilegeCenter", "btnClose"));
}

// 15. The ranking page from the bottom bar, with the world's ranking page.
bool WholeRoad::ranking()
{
    const auto page = [](const Seen& s) {
        const SeenWidget* p = findSeen(s, "CWWidgetRankingList");
        return p && namedIn(s, p, "close") && namedIn(s, p, "webView");
    };
    return openAndLeave("ranking", byName("CWSimpleButton", "btnRankList"), page, inBox("CWWidgetRankingList", "close"));
}

// 16. The hero list from the bottom bar, with the store's hero cards.
bool WholeRoad::heroList()
{
    const auto page = [](const Seen& s) {
        return findSeen(s, "CWidgetHeroList", "WidgetHeroList") && findSeen(s, "CWWidgetHeroItem");
    };
    return openAndLeave("hero-list", byName("CWSimpleButton", "btnHero"), page, inBox("CWidgetHeroList", "close"));
}

// 17. The player data's decoration tab, and its personal page's level-reward page.
bool WholeRoad::decorationsAndLevelRewards()
{
    Seen seen;
    if (!openPlayerData(seen))
        return false;
    const auto decorations = [](const Seen& s) {
        return findSeen(s, "CWWidgetDecorateStore") && findSeen(s, "CWWidgetPortraitCard");
    };
    if (!clickUntil(inBox("CWWidgetUserData", "btn4"), decorations, seen))
        return fail("no decorations from the player data's decoration tab");
    keep("decorations");
    if (!clickUntil(inBox("CWWidgetUserData", "btn1"), byName("btnLevelHint"), seen))
        return fail("no level-reward button from the personal-information tab");
    const auto rewards = [](const Seen& s) { return named(s, "levelHintWebView") && named(s, "btnLevelHint2"); };
    if (!clickUntil(byName("btnLevelHint"), rewards, seen))
        return fail("the level-reward page did not show");
    keep("level-reward-page");
    if (!clickUntil(byName("btnLevelHint2"), [](const Seen& s) { return !s.empty() && !named(s, "levelHintWebView"); }, seen,
                    kShort))
        return fail("no way back from the level-reward page");
    return closePlayerData(seen);
}

// 18. The training camp from the menu bar, closed again.
bool WholeRoad::trainingCamp()
{
    const auto camp = [](const Seen& s) {
        const SeenWidget* c = findSeen(s, "CWWidgetTrainingCamp");
        return c && namedIn(s, c, "btnStart") && namedIn(s, c, "btnClose");
    };
    return openAndLeave("training-camp", byName("CWButtonExtension", "bTraining"), camp,
                        inBox("CWWidgetTrainingCamp", "btnClose"));
}

// 19. Player vs AI from the menu bar, twice. The first time the queue's count-down is left with
// its stop button (the world hears the queue and the group left) and the hall is usable again;
// the second time the world finds the match, the hero is picked on the page, the game client
// plays the match, and the reward page's statistics return to the hall. Its screens are kept
// under "player-vs-ai" (the count-down) and "player-vs-ai-" names.
bool WholeRoad::playerVsAi()
{
    const auto queueAgainstBots = [&](size_t from) {
        Seen seen;
        if (!clickUntilHeard(byName("CWButtonExtension", "bPlayerAI"), 0x0C0A, countDownShown, seen))
            return fail("no count-down after the player-vs-AI click");
        return until([&] { return heardSince(from, 0x0D05) > 0; }, kStep) ||
               fail("the player-vs-AI group was not readied");
    };
    size_t before = world_->chat().frames().size();
    if (!queueAgainstBots(before))
        return false;
    // The count-down dialog grows in: its stop button is clicked where two looks in a row found it.
    const Finder stop = inBox("CWWidgetCountdownDialog", "btnEndMM");
    Seen seen = waitForStill(stop, kShort);
    keep("player-vs-ai");
    const auto selfLeft = loggedFromNow("Self left received");
    if (!clickUntil(stop, [&](const Seen& s) { return !s.empty() && !countDownShown(s); }, seen))
        return fail("the player-vs-AI count-down stays after its stop button");
    if (!until([&] { return heardSince(before, 0x0D02) > 0 && heardSince(before, 0x0C0C) > 0; }, kStep))
        return fail("the chat server heard no queue and group left after the count-down's stop");
    // The player's own leave update ends the group: the hall takes the next click.
    if (!until([&] { return selfLeft(seen); }, kShort) || !backInTheHall())
        return fail("the player-vs-AI count-down did not close to the hall");

    before = world_->chat().frames().size();
    if (!queueAgainstBots(before))
        return false;
    world_->releaseMatchFound();
    screenPrefix_ = "player-vs-ai-";
    const bool played = pickAHero() && playTheMatch() && rewardAndStatistics();
    screenPrefix_.clear();
    return played;
}

// 20. Without the team of two: player vs AI from the menu bar, the player alone. The world finds
// the match at once; the hero is picked on the page, the match played, and the reward page's
// statistics return to the hall.
bool WholeRoad::soloAgainstBots()
{
    const auto pickPage = [](const Seen& s) { return named(s, "cwHeroPresentation") != nullptr; };
    Seen seen;
    if (!clickUntilHeard(byName("CWButtonExtension", "bPlayerAI"), 0x0C0A, pickPage, seen))
        return fail("no hero-pick page after the player-vs-AI click");
    return pickAHero() && playTheMatch() && rewardAndStatistics();
}

namespace {

// The first shown widget of that name listed after the box and inside it: a pop-up that covers the
// window lists its own widgets after itself, those under it before.
const SeenWidget* laterIn(const Seen& seen, const SeenWidget* box, const std::string& objectName)
{
    for (const SeenWidget* w = box; box && w != seen.data() + seen.size(); ++w)
        if (w != box && w->objectName == objectName && inside(w->place, box->place))
            return w;
    return nullptr;
}

WholeRoad::Finder laterIn(const std::string& boxClass, const std::string& objectName)
{
    return [=](const Seen& s) { return laterIn(s, findSeen(s, boxClass), objectName); };
}

// The shown widgets of the class inside the box.
std::vector<const SeenWidget*> allIn(const Seen& seen, const SeenWidget* box, const std::string& className)
{
    std::vector<const SeenWidget*> found;
    for (const SeenWidget& w : seen)
        if (box && &w != box && w.className == className && inside(w.place, box->place))
            found.push_back(&w);
    return found;
}

} // namespace

// 21. The privilege centre's net-bar tab, with a card for each free hero it counts.
bool WholeRoad::netBarPrivileges()
{
    const auto centre = [](const Seen& s) { return findSeen(s, "CWWidgetPrivilegeCenter") != nullptr; };
    Seen seen;
    if (!clickUntil(byName("CWSimpleButton", "btnPrivi"), centre, seen))
        return fail("no privilege centre from the bottom bar");
    const auto heroesShown = [](const Seen& s) {
        const SeenWidget* page = findSeen(s, "CWWidgetZuNetBar");
        const SeenWidget* number = namedIn(s, page, "lblNumber");
        const size_t cards = allIn(s, page, "CWWidgetPresentCard").size();
        return number && cards > 0 && number->text == std::to_string(cards);
    };
    if (!clickUntil(inBox("CWWidgetPrivilegeCenter", "btnZuNetbar"), heroesShown, seen))
    {
        const SeenWidget* number = namedIn(seen, findSeen(seen, "CWWidgetZuNetBar"), "lblNumber");
        return fail("the net-bar tab shows " + std::to_string(allIn(seen, findSeen(seen, "CWWidgetZuNetBar"), "CWWidgetPresentCard").size()) +
                    " hero cards for its count of " + (number ? number->text : std::string("(none)")));
    }
    keep("privilege-net-bar");
    if (!clickUntil(inBox("CWWidgetPrivilegeCenter", "btnClose"), [&](const Seen& s) { return !s.empty() && !centre(s); },
                    seen, kShort) ||
        !backInTheHall())
        return fail("the privilege centre did not close to the hall");
    return true;
}

// 22. The room list's fullest room joined, and left.
bool WholeRoad::roomOfTheList()
{
    // The fullest room of the world's list, and its host.
    const peers::CustomRooms::OpenRoom* fullest = nullptr;
    for (const peers::CustomRooms::OpenRoom& room : peers::CustomRooms::openRooms())
        if (!room.locked && (!fullest || room.seated.size() > fullest->seated.size()))
            fullest = &room;
    if (!fullest)
        return fail("the world lists no open room");
    const std::string roomName = fullest->name;
    const std::string host = fullest->seated.front().nickname;
    const Finder row = [roomName](const Seen& s) { return withText(s, "QLabel", roomName); };
    const auto list = [&](const Seen& s) { return named(s, "joinin") && findSeen(s, "CWWidgetRoomList") && row(s); };
    Seen seen;
    if (!clickUntil(byName("CWButtonExtension", "bGameRoom"), list, seen))
        return fail("no room list with the world's rooms from the room button");
    // The count the list gives, on the room's row.
    int counted = -1;
    for (const SeenWidget& w : seen)
        if (w.objectName == "player" && row(seen) && w.place.y == row(seen)->place.y)
            counted = std::atoi(w.text.c_str());
    if (counted <= 0)
        return fail("the list gives no player count for " + roomName);
    const auto chosen = [host](const Seen& s) { const SeenWidget* h = named(s, "lname"); return h && h->text == host; };
    if (!clickUntil(row, chosen, seen, kShort))
        return fail("choosing " + roomName + " did not show its host");
    const std::string nickname = world_->account().nickname;
    size_t seated = 0;
    const auto joined = [&](const Seen& s) {
        const SeenWidget* room = findSeen(s, "CWWidgetCustomGame", "customGame");
        seated = 0;
        bool own = false;
        for (const SeenWidget* name : allIn(s, room, "QClickableLabel2"))
            if (name->objectName == "nickname" && !name->text.empty())
            {
                ++seated;
                own = own || name->text == nickname;
            }
        return room && own && seated == size_t(counted) + 1;
    };
    if (!clickUntilHeard(byName("joinin"), 0x0C16, joined, seen))
        return fail("the room " + roomName + " seats " + std::to_string(seated) + " where the list counted " +
                    std::to_string(counted) + " and the player");
    keep("listed-room");
    if (!clickUntil(byName("exitButton"), [&](const Seen& s) { return !named(s, "customGame") && list(s); }, seen))
        return fail("leaving the room did not lead back to the list");
    if (!clickUntil(inBox("CWWidgetGameRoom", "close"), [&](const Seen& s) { return !s.empty() && !list(s); }, seen, kShort) ||
        !backInTheHall())
        return fail("the room list did not close to the hall");
    return true;
}

// 23. The player data's artifacts, and one's introduction.
bool WholeRoad::heldArtifacts()
{
    std::multiset<int> held;
    for (const peers::MasterFixtures::HeldArtifact& a : world_->playerDataFixtures().artifacts)
        held.insert(a.count);
    Seen seen;
    if (!openPlayerData(seen))
        return false;
    std::multiset<int> shown;
    const auto cardsShown = [&](const Seen& s) {
        shown.clear();
        for (const SeenWidget* card : allIn(s, findSeen(s, "CWWidgetArtifact"), "CWWidgetArtifactCard"))
            if (const SeenWidget* count = namedIn(s, card, "lblCount"))
                shown.insert(std::atoi(count->text.c_str()));
        return !shown.empty() && shown == held;
    };
    if (!clickUntil(inBox("CWWidgetUserData", "btn6"), cardsShown, seen))
        return fail("the artifact tab shows " + std::to_string(shown.size()) + " held artifacts where the world holds " +
                    std::to_string(held.size()));
    keep("artifacts");
    const SeenWidget* first = allIn(seen, findSeen(seen, "CWWidgetArtifact"), "CWWidgetArtifactCard").front();
    const SeenWidget* count = namedIn(seen, first, "lblCount");
    const std::string times = "x" + (count ? count->text : std::string());
    const SeenWidget card = *first;
    // The dialog covers the window, the cards' own counts too.
    const auto intro = [&](const Seen& s) {
        for (const SeenWidget* c : allIn(s, findSeen(s, "CWDialogArtifactIntro"), "QLabel"))
            if (c->objectName == "lblCount" && c->text == times)
                return true;
        return false;
    };
    if (!clickUntil([card](const Seen& s) { return namedIn(s, &card, "wgtArtifact"); }, intro, seen, kShort))
        return fail("the artifact's card did not open its introduction with its count " + times);
    keep("artifact-introduction");
    // Its own close button; the player data's lies under it.
    if (!clickUntil(laterIn("CWDialogArtifactIntro", "btnClose"),
                    [](const Seen& s) { return !s.empty() && !findSeen(s, "CWDialogArtifactIntro"); }, seen, kShort))
        return fail("the artifact's introduction did not close");
    return closePlayerData(seen);
}

// 24. A player of the world blocked from the friends panel's block list.
bool WholeRoad::blockAPlayer()
{
    // A player of the world's net cafe.
    const std::string blocked = "Reed";
    const auto panelShown = [](const Seen& s) { return named(s, "cwChatUser") != nullptr; };
    Seen seen;
    if (!clickUntil(byName("CWSimpleButton", "buddy"), panelShown, seen))
        return fail("no friends panel from the friends button");
    const auto popUp = [](const Seen& s) { return laterIn(s, findSeen(s, "CWAddBlockPopup"), "ok") != nullptr; };
    if (!clickUntil(inBox("CWBlockListHeader", "btnAdd"), popUp, seen))
        return fail("no block pop-up from the block list's add button");
    keep("block-pop-up");
    if (!typeInto(laterIn("CWAddBlockPopup", "lineEdit"), blocked, seen))
        return fail("the typed name is not in the block pop-up");
    const auto asked = [&](const Seen& s) {
        for (const SeenWidget& w : s)
            if (w.objectName == "info" && w.text.find(blocked) != std::string::npos)
                return named(s, "ButtonOK") != nullptr;
        return false;
    };
    if (!clickUntil(laterIn("CWAddBlockPopup", "ok"), asked, seen, kShort))
        return fail("no confirmation from the block pop-up's button");
    const auto listed = [&](const Seen& s) {
        for (const SeenWidget& w : s)
            if (w.objectName == "name" && w.text == blocked && around(s, &w, "CWChatBlockListItem"))
                return !named(s, "ButtonOK");
        return false;
    };
    if (!clickUntil(byName("ButtonOK"), listed, seen))
    {
        std::string names;
        for (const SeenWidget& w : seen)
            if (w.objectName == "name" && around(seen, &w, "CWChatBlockListItem"))
                names += " " + w.text;
        return fail("the block list names" + (names.empty() ? std::string(" nobody") : names) + ", not " + blocked);
    }
    keep("block-list");
    if (!clickUntil(byName("CWSimpleButton", "buddy"), [&](const Seen& s) { return !s.empty() && !panelShown(s); }, seen,
                    kShort) ||
        !backInTheHall())
        return fail("the friends panel did not close to the hall");
    return true;
}

size_t WholeRoad::heardSince(size_t first, uint16_t command) const
{
    const std::vector<std::vector<char>> frames = world_->chat().frames();
    size_t n = 0;
    for (size_t i = first; i < frames.size(); ++i)
        n += peers::FakeChatServer::commandOf(frames[i]) == command;
    return n;
}
