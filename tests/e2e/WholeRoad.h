#pragma once
// One player's whole visit to the lobby on its own Xvfb server, against the local world (with the
// team of two, or its solo match): each step clicks and types where the driver's look step shows the widgets, and
// waits with a deadline for what the screen, the log or a fake peer shows next. A step that does
// not reach its end returns false and says why. The pictures of the screens are kept by name (and
// saved as PNGs beside the log). Shared by the road test and the memory benchmark.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LocalWorld.h"
#include "ScreenRun.h"

struct rusage;

class WholeRoad
{
public:
    // The world's buddy (its first friend online), and the typed texts of the road.
    static const char* const kBuddy;
    static const char* const kWhisper;
    static const char* const kRoomName;
    static const char* const kRoomPassword;
    static const uint32_t kMatchId = 4242;
    // The hero bought with gold: its name on the cards, its product id, its gold price.
    static const char* const kBoughtHero;
    static const char* const kBoughtHeroId;
    static const int kBoughtHeroGold = 12;

    // pickThroughThePage: the hero is picked on the hero-pick page with a count-down long
    // enough for it; otherwise the pick ends at once on the hero the server gives. markupTexts:
    // every text of the world carries markup (peers::WorldOptions::markupTexts). teamOfTwo: the
    // world of the team of two (the buddy joins and plays); otherwise the world's solo match.
    explicit WholeRoad(bool pickThroughThePage, bool markupTexts = false, bool teamOfTwo = true);
    ~WholeRoad();

    // Why the road cannot run here (no Xvfb or no xdotool); empty when it can.
    std::string unavailable() const { return run_->unavailable(); }
    const std::string& why() const { return why_; }

    // The steps, in order.
    bool signIn();
    bool whisperTheBuddy();
    bool formTheTeam();
    bool queue();
    bool pickAHero();
    bool playTheMatch();
    // playAgain: the reward page's play again brings the team page back (see playAgainAndLeave),
    // left to the hall; otherwise its return leads to the hall.
    bool rewardAndStatistics(bool playAgain = false);
    bool buyAHeroWithGold();
    // The player data's portrait first (the page opened from the profile bar and closed); then the
    // first icon for sale on the shop's decoration tab bought with gold; then the portrait.
    bool buyAnIconAsPortrait();
    // Fingerprints of the pictures (see ShownPicture): the bought icon's card, the profile bar's
    // portrait before the purchase and after it, and the player data's before it and as the last
    // playerData() showed it.
    const std::string& iconBought() const { return iconBought_; }
    const std::string& portraitBefore() const { return portraitBefore_; }
    const std::string& portraitInTheProfileBar() const { return portraitBar_; }
    const std::string& playerDataPortraitBefore() const { return dataPortraitBefore_; }
    const std::string& playerDataPortrait() const { return dataPortrait_; }
    // The portraits on the group page's rows as formTheTeam left it: the player's and the buddy's.
    const std::string& ownRowPortrait() const { return ownRow_; }
    const std::string& buddyRowPortrait() const { return buddyRow_; }
    // The portrait on the player's own card in the room roomWithAPassword created.
    const std::string& roomPortrait() const { return roomPortrait_; }
    // The purchase dialog's caption of the icon.
    const std::string& iconName() const { return iconName_; }
    // With `recordStatistics`, the top match card's statistics are opened and closed on the way.
    bool playerData(bool recordStatistics = true);
    bool dailyTasks();
    bool roomWithAPassword();
    // The screens of the hall besides, each opened and left by clicks: the team page left after
    // the match, the settings, the privileges, the ranking, the hero list, the decorations and
    // the level-reward page of the player data, the training camp and the player-vs-AI queue.
    bool leaveTheTeam();
    bool settings();
    bool privileges();
    bool ranking();
    bool heroList();
    bool decorationsAndLevelRewards();
    bool trainingCamp();
    // A whole match against bots from the hall's player-vs-AI button, back to the hall.
    bool playerVsAi();
    // Without the team of two: the player alone against bots, the hero picked on the page.
    bool soloAgainstBots();
    // The privilege centre's net-bar tab: a card for each hero its count says the net cafe makes
    // free; closed to the hall.
    bool netBarPrivileges();
    // The fullest room of the room list joined: it seats as many as the list counted, and the
    // player; left to the list, which is closed to the hall.
    bool roomOfTheList();
    // The player data's artifact tab: a card for each artifact the world says the player holds, with
    // its count; the first card's introduction opened and closed; the player data closed.
    bool heldArtifacts();
    // A player of the world blocked by the name typed into the friends panel's block pop-up and
    // confirmed: the block list names him; the panel closed to the hall.
    bool blockAPlayer();
    // How many chat frames of that command the world heard from the frame at that index on.
    size_t heardSince(size_t first, uint16_t command) const;
    // Through the confirmation: true once the lobby has ended by itself; usage gets its figures.
    bool quit(struct rusage* usage = nullptr);

    // Called with what each kept screen shows, after its picture.
    void onScreen(std::function<void(const std::string& screen, const Seen& seen)> check) { onScreen_ = std::move(check); }

    // Where a step clicks: a widget of what is shown, or null.
    using Finder = std::function<const SeenWidget*(const Seen&)>;

    peers::LocalWorld& world() { return *world_; }
    ScreenRun& screen() { return *run_; }
    const std::map<std::string, ScreenPicture>& pictures() const { return pictures_; }
    // Each picture a screen of the road asked for that no pack holds: the screen, the widget
    // (when a shown widget's style sheet or movie names it) and the path.
    const std::vector<std::string>& missingPictures() const { return missingPictures_; }
    // The game client's launches, one line each: pid, player list in hex, arguments (tab-separated).
    std::string launchRecord() const;
    pid_t gameClientPid() const;
    // The gold balance the shop showed before and after the purchase (-1 unseen).
    int goldBefore() const { return goldBefore_; }
    int goldAfter() const { return goldAfter_; }
    // The hero the last reward page showed on the player's own row.
    const std::string& rewardHero() const { return rewardHero_; }
    // The match cards the player data showed, top to bottom.
    struct MatchCard
    {
        std::string hero;
        std::string date;
    };
    const std::vector<MatchCard>& matchCards() const { return matchCards_; }
    // The players the statistics opened from the top match card named, top to bottom.
    const std::vector<std::string>& recordPlayers() const { return recordPlayers_; }

private:
    bool fail(const std::string& why);
    bool clickOn(const SeenWidget* w);
    // Clicks the widget the finder shows until the effect shows, as a player clicks again a button
    // that did nothing: first where two looks in a row found it (a page just shown or sliding in
    // takes no click yet), again only where a later look still shows it and not the effect, each
    // time waiting longer for it. Only for buttons whose second click does what the first would
    // have done. seen gets the last look; false when the effect did not show by the deadline.
    bool clickUntil(const Finder& target, const std::function<bool(const Seen&)>& effect, Seen& seen,
                    std::chrono::seconds timeout = std::chrono::seconds(60));
    // Holds (of any look) once the log has the text after where it stands now.
    std::function<bool(const Seen&)> loggedFromNow(const std::string& text) const;
    // Clicks the field, selects what it holds and types the text, until the field shows it; false
    // when it shows another text. Not for password fields (a look shows them empty).
    bool typeInto(const Finder& field, const std::string& text, Seen& seen);
    // As clickUntil, but clicked again only while the chat server heard no frame of that command
    // since the first click (a second ready, rematch or group would act twice); then waits for
    // the screen to show it.
    bool clickUntilHeard(const Finder& target, uint16_t command, const std::function<bool(const Seen&)>& shown,
                         Seen& seen, std::chrono::seconds timeout = std::chrono::seconds(60));
    // Looks until two in a row find the widget at the same place, or until stop holds.
    Seen waitForStill(const Finder& target, std::chrono::seconds timeout,
                      const std::function<bool(const Seen&)>& stop = nullptr);
    bool doubleClickOn(const SeenWidget* w);
    Seen waitFor(const std::function<bool(const Seen&)>& condition, std::chrono::seconds timeout);
    void keep(const std::string& name);
    void checkPictures(const std::string& screen);
    bool backInTheHall();
    // Whether the chat server holds the player's pick confirmed.
    bool pickConfirmed() const;
    // The shop opened from the hall; a purchase paid with the button until the screen shows it
    // bought; the result's OK and the shop closed to the hall.
    bool openTheShop(Seen& seen);
    bool buyInTheDialog(const Finder& pay, const std::function<bool(const Seen&)>& bought, Seen& seen);
    bool closeTheShop(Seen& seen);
    bool playAgainAndLeave(Seen& seen);
    // The picture of the first shown label of that name (inside the box, when given).
    std::string pictureIn(const std::string& label, const SeenWidget* box);
    // The own player data from the profile bar's avatar; closed to the hall.
    bool openPlayerData(Seen& seen);
    // The portrait of the player data's page seen open: once it shows a picture (its answer may
    // come after the page), the wanted one when given; what it shows at the deadline otherwise.
    std::string playerDataPortraitOf(const Seen& seen, const std::string& wanted);
    bool closePlayerData(Seen& seen);
    // The sign-in's pop-ups (the finished task's, the level-up's with its rewards), each seen and
    // confirmed with its own button.
    bool confirmSignInPopUps();
    // A task-completed pop-up over the hall, confirmed; true when none stays.
    bool confirmTaskPopUps(Seen& seen);
    bool confirmLevelUp(Seen& seen);
    // A click on the opener, the screen's picture once shown holds, a click on the closer, and
    // the hall again.
    bool openAndLeave(const std::string& screen, const Finder& opener, const std::function<bool(const Seen&)>& shown,
                      const Finder& closer);

    std::unique_ptr<peers::LocalWorld> world_;
    std::unique_ptr<ScreenRun> run_;
    bool pickThroughThePage_;
    bool teamOfTwo_;
    // Matches played so far, and the name that goes before each kept screen's.
    size_t matchesPlayed_ = 0;
    // Where the log stood when the match's hero pick began.
    size_t matchMark_ = 0;
    std::string screenPrefix_;
    std::string why_;
    std::string records_;
    std::map<std::string, ScreenPicture> pictures_;
    std::vector<std::string> missingPictures_;
    size_t guardReports_ = 0;
    int goldBefore_ = -1;
    int goldAfter_ = -1;
    std::vector<MatchCard> matchCards_;
    std::vector<std::string> recordPlayers_;
    std::string iconBought_, portraitBefore_, portraitBar_, iconName_, dataPortraitBefore_, dataPortrait_;
    std::string ownRow_, buddyRow_, roomPortrait_;
    std::string rewardHero_;
    std::function<void(const std::string&, const Seen&)> onScreen_;
};
