#include "WholeRoad.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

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

peers::WorldOptions roadWorld(bool markupTexts)
{
    // The world scripts/run starts with LOCAL_WORLD_TEAM_OF_TWO=1, its sign-in pop-ups on (the road
    // confirms them); only the match found waits, so the queue's count-down can be seen.
    peers::WorldOptions options;
    options.markupTexts = markupTexts;
    options.teamOfTwo = true;
    options.holdMatchFound = true;
    return options;
}

} // namespace

WholeRoad::WholeRoad(bool pickThroughThePage, bool markupTexts)
    : world_(new peers::LocalWorld(roadWorld(markupTexts))), run_(new ScreenRun(world_->netIni())),
      pickThroughThePage_(pickThroughThePage)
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
        PixelRect last{-1, -1, 0, 0};
        seen = waitFor([&](const Seen& s) {
            const SeenWidget* p = lastPresent(s);
            const bool still = p && p->place.x == last.x && p->place.y == last.y;
            if (p)
                last = p->place;
            return still || !levelUpShown(s);
        }, std::chrono::seconds(5));
        const SeenWidget* present = lastPresent(seen);
        if (present && !clickOn(present))
            return fail("the level-up's present takes no click");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!clickOn(levelUpConfirm(seen)))
            return fail("the level-up pop-up offers no confirm button");
        seen = waitFor([](const Seen& s) { return !s.empty() && !levelUpShown(s); }, std::chrono::seconds(5));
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
            PixelRect last{-1, -1, 0, 0};
            seen = waitFor([&](const Seen& s) {
                const SeenWidget* b = levelUpConfirm(s);
                const bool still = b && b->place.x == last.x && b->place.y == last.y;
                if (b)
                    last = b->place;
                return still;
            }, kShort);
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
    if (!clickOn(findSeen(run_->look(), "CWSimpleButton", "buddy")))
        return fail("no friends button");
    Seen panel = waitFor([&](const Seen& s) { return withText(s, "", buddy) != nullptr; }, kStep);
    if (!doubleClickOn(withText(panel, "", buddy)))
        return fail("the buddy is not in the friends panel");
    const auto open = [&](const Seen& s) {
        const SeenWidget* current = named(s, "currFriend");
        return current && current->text == buddy && named(s, "lineEdit");
    };
    Seen popup = waitFor(open, kStep);
    if (!open(popup))
        return fail("no chat pop-up for the buddy");
    if (!run_->type(kWhisper))
        return fail("typing failed");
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
    if (!clickOn(namedIn(popup, named(popup, "cwChatPopup"), "closeButton")))
        return fail("no close button on the chat pop-up");
    if (!clickOn(findSeen(popup, "CWSimpleButton", "buddy")))
        return fail("no friends button to close the panel");
    const Seen closed = waitFor([](const Seen& s) { return !s.empty() && !named(s, "currFriend"); }, kShort);
    if (named(closed, "currFriend"))
        return fail("the chat pop-up stays open");
    return true;
}

// 3. The team page from the menu bar, the invite dialog, the buddy moved to the invited list and
// invited; his row fills with the leader's controls.
bool WholeRoad::formTheTeam()
{
    const std::string buddy = kBuddy + world_->account().markup;
    if (!clickOn(findSeen(run_->look(), "CWButtonExtension", "bPremade")))
        return fail("no team button");
    const auto groupPage = [](const Seen& s) { return named(s, "invite") && named(s, "start") && named(s, "player1"); };
    Seen page = waitFor(groupPage, kStep);
    if (!clickOn(named(page, "invite")))
        return fail("no group page with its invite button");
    const auto candidate = [&](const Seen& s) {
        const SeenWidget* list = named(s, "friends");
        const SeenWidget* label = withText(s, "QLabel", buddy);
        return list && label && inside(label->place, list->place);
    };
    Seen dialog = waitFor(candidate, kStep);
    if (!candidate(dialog))
        return fail("the buddy is not among the invite dialog's friends");
    if (!clickOn(namedIn(dialog, around(dialog, withText(dialog, "QLabel", buddy), "CWWidgetInviteListItem"), "action")))
        return fail("no add button on the buddy's row");
    const auto chosen = [&](const Seen& s) {
        const SeenWidget* list = named(s, "invitee");
        const SeenWidget* label = withText(s, "QLabel", buddy);
        return list && label && inside(label->place, list->place);
    };
    dialog = waitFor(chosen, kShort);
    if (!chosen(dialog) || !clickOn(named(dialog, "ok")))
        return fail("the buddy did not move to the invited list");
    const auto joined = [](const Seen& s) {
        const SeenWidget* row = named(s, "player2");
        return !named(s, "WidgetInvitePlayers") && namedIn(s, row, "portrait") && namedIn(s, row, "kick");
    };
    page = waitFor(joined, kStep);
    if (!joined(page))
        return fail("the buddy's row did not fill");
    keep("group");
    return true;
}

// 4. The leader's start: the team queues and the count-down shows until the world finds the match.
bool WholeRoad::queue()
{
    if (!clickOn(named(run_->look(), "start")))
        return fail("no start button");
    const auto countDown = [](const Seen& s) {
        return findSeen(s, "CWWidgetCountdownDialog") != nullptr || findSeen(s, "CWWidgetCountdown") != nullptr;
    };
    const Seen seen = waitFor(countDown, kStep);
    if (!countDown(seen))
        return fail("no count-down");
    keep("count-down");
    world_->releaseMatchFound();
    return true;
}

// 5. The hero-pick page: a hero's cell, then the confirm button.
bool WholeRoad::pickAHero()
{
    const auto page = [](const Seen& s) {
        const SeenWidget* p = named(s, "cwHeroPresentation");
        return p && p->place.x == 0 && p->place.y == 0 && p->place.width == 1280 && p->place.height == 730 &&
               named(s, "showAllBtn") && named(s, "accept_2");
    };
    Seen seen = waitFor(page, kStep);
    if (!page(seen))
        return fail("no hero-pick page");
    if (!clickOn(named(seen, "showAllBtn")))
        return fail("no show-all button on the hero-pick page");
    // The list slides in: its cell is clicked where two looks in a row found it.
    PixelRect last{-1, -1, 0, 0};
    seen = waitFor([&](const Seen& s) {
        const SeenWidget* cell = named(s, kPickedHero);
        if (!cell)
            return false;
        const bool still = cell->place.x == last.x && cell->place.y == last.y;
        last = cell->place;
        return still;
    }, kStep);
    const std::string clicked = "hero clicked: " + kPickedHero;
    const size_t clicks = count(run_->lobby().log(), clicked);
    if (!clickOn(named(seen, kPickedHero)))
        return fail("no cell of the hero on the hero-pick page");
    if (!until([&] { return count(run_->lobby().log(), clicked) > clicks; }, kStep))
        return fail("the click on the hero's cell did not reach the page");
    if (!clickOn(named(run_->look(), "accept_2")))
        return fail("no confirm button on the hero-pick page");
    if (!until([&] { return world_->teamMatch().playerConfirmed(); }, kStep))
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
    if (!until([&] { return count(run_->lobby().log(), kStatistics) > matchesPlayed_; }, kStep))
        return fail("no statistics stage after the match");
    ++matchesPlayed_;
    return true;
}

// 7. The reward page, the statistics tab, and return to the hall.
bool WholeRoad::rewardAndStatistics()
{
    PixelRect last{-1, -1, 0, 0};
    Seen seen = waitFor([&](const Seen& s) {
        const SeenWidget* b = named(s, "btnWarning");
        if (!named(s, "statPage") || !b)
            return false;
        const bool still = b->place.x == last.x && b->place.y == last.y;
        last = b->place;
        return still;
    }, kStep);
    if (!named(seen, "statPage"))
        return fail("no reward page");
    keep("reward");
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
    const size_t halls = count(run_->lobby().log(), windowroad::kMainHall);
    if (!clickOn(named(seen, "returnBtn")))
        return fail("no return button");
    if (!until([&] { return count(run_->lobby().log(), windowroad::kMainHall) > halls; }, kStep) || !backInTheHall())
        return fail("return did not lead back to the hall");
    return true;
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

// 8. The shop, its hero tab, the unowned hero's price, the purchase dialog's gold button.
bool WholeRoad::buyAHeroWithGold()
{
    if (!clickOn(named(run_->look(), "btnShop")))
        return fail("no shop button");
    Seen seen = waitFor([](const Seen& s) { return named(s, "WidgetShopHall") && named(s, "pbtn2"); }, kStep);
    if (!clickOn(named(seen, "pbtn2")))
        return fail("no shop with its hero tab");
    const auto priced = [](const Seen& s) {
        const SeenWidget* card = heroCard(s, kBoughtHero);
        return card && namedIn(s, card, "price") && !namedIn(s, card, "owned") && goldShown(s) >= 0;
    };
    seen = waitFor(priced, kStep);
    if (!priced(seen))
        return fail("the hero for sale is not in the hero store with its price");
    goldBefore_ = goldShown(seen);
    keep("shop");
    if (!clickOn(namedIn(seen, heroCard(seen, kBoughtHero), "price")))
        return fail("no price on the hero's card");
    seen = waitFor([](const Seen& s) { return named(s, "WidgetPurchaseDialog") && named(s, "btGold"); }, kShort);
    if (!clickOn(named(seen, "btGold")))
        return fail("no purchase dialog with its gold button");
    const auto bought = [](const Seen& s) {
        const SeenWidget* card = heroCard(s, kBoughtHero);
        return named(s, "pbOk") && withText(s, "QLabel", "购买成功") && card && namedIn(s, card, "owned");
    };
    seen = waitFor(bought, kStep);
    if (!bought(seen))
        return fail("the purchase did not succeed on the screen");
    goldAfter_ = goldShown(seen);
    keep("purchase-result");
    if (!clickOn(named(seen, "pbOk")))
        return fail("no OK on the purchase result");
    seen = waitFor([](const Seen& s) { return !s.empty() && !named(s, "pbOk"); }, kShort);
    if (!clickOn(namedIn(seen, named(seen, "WidgetShopHall"), "closeBtn")))
        return fail("no close button on the shop");
    if (!backInTheHall())
        return fail("the shop did not close to the hall");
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
// each match the master lists (ten at most), the artifact tab, and the close button.
bool WholeRoad::playerData()
{
    Seen seen = run_->look();
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetProfileBar"), "avatarLabel")))
        return fail("no avatar on the profile bar");
    const auto page = [](const Seen& s) {
        const SeenWidget* p = findSeen(s, "CWWidgetUserData");
        return p && namedIn(s, p, "btn7") && namedIn(s, p, "btn6") && namedIn(s, p, "btnClose");
    };
    seen = waitFor(page, kStep);
    if (!page(seen))
        return fail("no player-data page with its tabs");
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetUserData"), "btn7")))
        return fail("no match-record tab");
    const size_t listed = std::min<size_t>(world_->recordedMatches().size(), 10);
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
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetUserData"), "btn6")))
        return fail("no artifact tab");
    const auto artifacts = [](const Seen& s) {
        return findSeen(s, "CWWidgetArtifact") != nullptr && findSeen(s, "CWWidgetMatchRecord") == nullptr;
    };
    seen = waitFor(artifacts, kShort);
    if (!artifacts(seen))
        return fail("no artifact page");
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetUserData"), "btnClose")))
        return fail("no close button on the player data");
    seen = waitFor([](const Seen& s) { return !s.empty() && !findSeen(s, "CWWidgetUserData"); }, kShort);
    if (findSeen(seen, "CWWidgetUserData") || !backInTheHall())
        return fail("the player data did not close to the hall");
    return true;
}

// 9b. The daily tasks from the hall's task button, on the tab of the world's time-limited group.
bool WholeRoad::dailyTasks()
{
    if (!clickOn(findSeen(run_->look(), "CWSimpleButton", "btnTask")))
        return fail("no task button");
    const auto pageShown = [](const Seen& s) { return findSeen(s, "CWWidgetDailyTask", "WidgetDailyTask") != nullptr; };
    const std::string first = world_->playerDataFixtures().tasks.front().name;
    const auto card = [&](const Seen& s) { return withText(s, "QLabel", first) != nullptr && pageShown(s); };
    Seen seen = waitFor(pageShown, kStep);
    if (!pageShown(seen))
        return fail("no task page");
    // A tab shows the answer from its next click on, as a player finds.
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    while (!card(seen) && std::chrono::steady_clock::now() < deadline)
    {
        if (!clickOn(named(seen, "r2")))
            return fail("no second tab on the task page");
        seen = waitFor(card, std::chrono::seconds(2));
    }
    if (!card(seen))
        return fail("the world's tasks are not on the page");
    keep("daily-tasks");
    const SeenWidget* page = findSeen(seen, "CWWidgetDailyTask", "WidgetDailyTask");
    const SeenWidget* close = nullptr;
    for (const SeenWidget& w : seen)
        if (w.className == "CWSimpleButton" && w.objectName == "close" && inside(w.place, page->place))
            close = &w;
    if (!clickOn(close))
        return fail("no close button on the task page");
    if (!backInTheHall())
        return fail("the task page did not close to the hall");
    return true;
}

// 10. The room list from the menu bar, the create form with a typed name and password, the room
// page with the host's controls, leaving it and closing the list.
bool WholeRoad::roomWithAPassword()
{
    if (!clickOn(findSeen(run_->look(), "CWButtonExtension", "bGameRoom")))
        return fail("no room button");
    Seen seen = waitFor([](const Seen& s) { return named(s, "create") && findSeen(s, "CWWidgetRoomList"); }, kStep);
    if (!clickOn(named(seen, "create")))
        return fail("no room list with its create button");
    const auto form = [](const Seen& s) {
        return named(s, "roomNameContent") && named(s, "passWordContent") && named(s, "createRoomButton");
    };
    seen = waitFor(form, kShort);
    if (!form(seen))
        return fail("no create-room form");
    bool ok = false;
    if (!clickOn(named(seen, "roomNameContent")))
        return fail("no room name field");
    xtool::run(run_->displayEnv(), {"key", "ctrl+a"}, &ok);
    if (!ok || !run_->type(kRoomName))
        return fail("typing the room name failed");
    if (!clickOn(named(seen, "passWordContent")) || !run_->type(kRoomPassword))
        return fail("typing the password failed");
    const auto typed = [](const Seen& s) {
        const SeenWidget* name = named(s, "roomNameContent");
        return name && name->text == kRoomName;
    };
    seen = waitFor(typed, kShort);
    if (!typed(seen) || !clickOn(named(seen, "createRoomButton")))
        return fail("the typed name is not in the form");
    const auto hosting = [&](const Seen& s) {
        const SeenWidget* room = findSeen(s, "CWWidgetCustomGame", "customGame");
        const SeenWidget* own = withText(s, "QClickableLabel2", world_->account().nickname);
        return room && own && inside(own->place, room->place) && named(s, "startButton") && named(s, "inviteButton") &&
               namedIn(s, around(s, own, "CWWidgetCGPlayerCard"), "masterBtn");
    };
    seen = waitFor(hosting, kStep);
    if (!hosting(seen))
        return fail("no room page with the host's controls");
    keep("room");
    if (!clickOn(named(seen, "exitButton")))
        return fail("no exit button on the room page");
    seen = waitFor([](const Seen& s) { return !named(s, "customGame") && named(s, "create"); }, kStep);
    if (!named(seen, "create"))
        return fail("leaving the room did not lead back to the list");
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetGameRoom"), "close")))
        return fail("no close button on the room list");
    if (!backInTheHall())
        return fail("the room list did not close to the hall");
    return true;
}

// 11. The window's close button, the confirmation's OK, and the lobby ends by itself.
bool WholeRoad::quit(struct rusage* usage)
{
    Seen seen = run_->look();
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetRightUpperButtons"), "close")))
        return fail("no close button on the window");
    const auto asked = [](const Seen& s) {
        const SeenWidget* info = named(s, "info");
        return info && info->text.find("quit") != std::string::npos && named(s, "ButtonOK");
    };
    seen = waitFor(asked, kShort);
    if (!asked(seen))
        return fail("no quit confirmation");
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
    if (!clickOn(opener(run_->look())))
        return fail("no button that opens the " + screen);
    const Seen seen = waitFor(shown, kStep);
    if (!shown(seen))
        return fail("the " + screen + " did not show");
    keep(screen);
    if (!clickOn(closer(seen)))
        return fail("no close button on the " + screen);
    const Seen left = waitFor([&](const Seen& s) { return !s.empty() && !shown(s); }, kStep);
    if (shown(left) || !backInTheHall())
        return fail("the " + screen + " did not close to the hall");
    return true;
}

namespace {

WholeRoad::Finder byName(const std::string& className, const std::string& objectName)
{
    return [=](const Seen& s) { return findSeen(s, className, objectName); };
}

// The widget of that name inside the first shown widget of the class.
WholeRoad::Finder inBox(const std::string& boxClass, const std::string& objectName)
{
    return [=](const Seen& s) { return namedIn(s, findSeen(s, boxClass), objectName); };
}

} // namespace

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
    if (!clickOn(inBox("CWWidgetRightUpperButtons", "set")(run_->look())))
        return fail("no set button on the window");
    Seen seen = waitFor(dialog, kStep);
    if (!dialog(seen))
        return fail("no settings dialog with its display qualities");
    if (!clickOn(inBox("WidgetGameSettings", "graphicLv4")(seen)))
        return fail("no best display quality");
    keep("settings");
    if (!clickOn(inBox("WidgetGameSettings", "closeBtn")(seen)))
        return fail("no close button on the settings");
    seen = waitFor([&](const Seen& s) { return !s.empty() && !dialog(s); }, kShort);
    if (dialog(seen) || !backInTheHall())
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
    Seen seen = run_->look();
    if (!clickOn(namedIn(seen, findSeen(seen, "CWWidgetProfileBar"), "avatarLabel")))
        return fail("no avatar on the profile bar");
    const auto page = [](const Seen& s) {
        const SeenWidget* p = findSeen(s, "CWWidgetUserData");
        return p && namedIn(s, p, "btn1") && namedIn(s, p, "btn4") && namedIn(s, p, "btnClose");
    };
    seen = waitFor(page, kStep);
    if (!page(seen))
        return fail("no player-data page with its tabs");
    if (!clickOn(inBox("CWWidgetUserData", "btn4")(seen)))
        return fail("no decoration tab");
    const auto decorations = [](const Seen& s) {
        return findSeen(s, "CWWidgetDecorateStore") && findSeen(s, "CWWidgetPortraitCard");
    };
    seen = waitFor(decorations, kStep);
    if (!decorations(seen))
        return fail("no decorations on the player data");
    keep("decorations");
    if (!clickOn(inBox("CWWidgetUserData", "btn1")(seen)))
        return fail("no personal-information tab");
    seen = waitFor([](const Seen& s) { return named(s, "btnLevelHint") != nullptr; }, kStep);
    if (!clickOn(named(seen, "btnLevelHint")))
        return fail("no level-reward button on the personal information");
    const auto rewards = [](const Seen& s) { return named(s, "levelHintWebView") && named(s, "btnLevelHint2"); };
    seen = waitFor(rewards, kStep);
    if (!rewards(seen))
        return fail("the level-reward page did not show");
    keep("level-reward-page");
    if (!clickOn(named(seen, "btnLevelHint2")))
        return fail("no way back from the level-reward page");
    seen = waitFor([](const Seen& s) { return !s.empty() && !named(s, "levelHintWebView"); }, kShort);
    if (!clickOn(inBox("CWWidgetUserData", "btnClose")(seen)))
        return fail("no close button on the player data");
    seen = waitFor([](const Seen& s) { return !s.empty() && !findSeen(s, "CWWidgetUserData"); }, kShort);
    if (findSeen(seen, "CWWidgetUserData") || !backInTheHall())
        return fail("the player data did not close to the hall");
    return true;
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
    const auto countDown = [](const Seen& s) {
        return findSeen(s, "CWWidgetCountdownDialog") != nullptr || findSeen(s, "CWWidgetCountdown") != nullptr;
    };
    const auto queueAgainstBots = [&](size_t from) {
        if (!clickOn(byName("CWButtonExtension", "bPlayerAI")(run_->look())))
            return fail("no player-vs-AI button");
        const Seen seen = waitFor(countDown, kStep);
        if (!countDown(seen))
            return fail("no count-down after the player-vs-AI click");
        return until([&] { return heardSince(from, 0x0D05) > 0; }, kStep) ||
               fail("the player-vs-AI group was not readied");
    };
    size_t before = world_->chat().frames().size();
    if (!queueAgainstBots(before))
        return false;
    // The count-down dialog grows in: its stop button is clicked where two looks in a row found it.
    PixelRect last{-1, -1, 0, 0};
    Seen seen = waitFor([&](const Seen& s) {
        const SeenWidget* stop = inBox("CWWidgetCountdownDialog", "btnEndMM")(s);
        const bool still = stop && stop->place.x == last.x && stop->place.y == last.y &&
                           stop->place.width == last.width && stop->place.height == last.height;
        if (stop)
            last = stop->place;
        return still;
    }, kShort);
    keep("player-vs-ai");
    const size_t selfLeft = count(run_->lobby().log(), "Self left received");
    if (!clickOn(inBox("CWWidgetCountdownDialog", "btnEndMM")(seen)))
        return fail("no stop button on the player-vs-AI count-down");
    seen = waitFor([&](const Seen& s) { return !s.empty() && !countDown(s); }, kStep);
    if (countDown(seen))
        return fail("the player-vs-AI count-down stays after its stop button");
    if (!until([&] { return heardSince(before, 0x0D02) > 0 && heardSince(before, 0x0C0C) > 0; }, kStep))
        return fail("the chat server heard no queue and group left after the count-down's stop");
    // The player's own leave update ends the group: the hall takes the next click.
    if (!until([&] { return count(run_->lobby().log(), "Self left received") > selfLeft; }, kShort) ||
        !backInTheHall())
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

size_t WholeRoad::heardSince(size_t first, uint16_t command) const
{
    const std::vector<std::vector<char>> frames = world_->chat().frames();
    size_t n = 0;
    for (size_t i = first; i < frames.size(); ++i)
        n += peers::FakeChatServer::commandOf(frames[i]) == command;
    return n;
}
