/*
 * Supplies user-visible texts in two ways. The fixed texts are translated once, when the object is
 * built, and kept in its members. Error, room and notification texts lie in tables of English
 * sources where the position is the code; a lookup checks the code against the table's size, takes
 * a fallback or an empty text for an unknown one, and translates at the moment of the call. A
 * translator installed after construction therefore changes the lookups but not the members.
 */
#include "UI/Toolkit/UITranslation.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// Has to match the literal in the QT_TRANSLATE_NOOP marks and the class name, which tr() uses as
// its context. The marks repeat the literal because Qt's lupdate scans the source and cannot
// follow a constant.
const char* const kContext = "UITranslation";

QString translate(const char* source)
{
    // Qt returns the source text itself when no installed translator knows it, so a missing
    // translation shows English instead of a blank.
    return QCoreApplication::translate(kContext, source);
}

// Indexed by Msg::EMDescIndex; code 15 has no text.
const char* const kFatalErrors[] = {
    QT_TRANSLATE_NOOP("UITranslation", "Get Zu profile failed"),
    QT_TRANSLATE_NOOP("UITranslation", "Load config file failed"),
    QT_TRANSLATE_NOOP("UITranslation", "Get url for master server failed"),
    QT_TRANSLATE_NOOP("UITranslation", "Sound resource missed"),
    QT_TRANSLATE_NOOP("UITranslation", "Load sound resource failed"),
    QT_TRANSLATE_NOOP("UITranslation", "Game data resource xml missed"),
    QT_TRANSLATE_NOOP("UITranslation", "Load game data resource failed"),
    QT_TRANSLATE_NOOP("UITranslation", "Token is not ready"),
    QT_TRANSLATE_NOOP("UITranslation", "Cookie is not ready"),
    QT_TRANSLATE_NOOP("UITranslation", "Network packet receive error"),
    QT_TRANSLATE_NOOP("UITranslation", "Launch Qor.exe failed"),
    QT_TRANSLATE_NOOP("UITranslation",
        "Sorry, you have gotten disconnected from the server. Click 'Confirm' for reconnect"),
    QT_TRANSLATE_NOOP("UITranslation", "Text dictionary missed"),
    QT_TRANSLATE_NOOP("UITranslation", "Load text dictionary failed"),
    QT_TRANSLATE_NOOP("UITranslation", "HTTP request failed"),
    nullptr,
    QT_TRANSLATE_NOOP("UITranslation", "You have been banned to date %1"),
    QT_TRANSLATE_NOOP("UITranslation", "Unauthorized request"),
    QT_TRANSLATE_NOOP("UITranslation", "Forbidden request"),
};
// Position of "Network packet receive error" in kFatalErrors, counted from 0. An entry added or
// removed before that one shifts it, and errorDescription would then fall back to a different
// message.
const unsigned int kPacketReceiveError = 9;

// Indexed by Msg::DisconnectIndex.
const char* const kServerErrors[] = {
    QT_TRANSLATE_NOOP("UITranslation", "generic server error"),
    QT_TRANSLATE_NOOP("UITranslation", "error when receiving network data"),
    QT_TRANSLATE_NOOP("UITranslation", "No cookie"),
    QT_TRANSLATE_NOOP("UITranslation", "Invalid cookie"),
    QT_TRANSLATE_NOOP("UITranslation", "This account is already connected to this game"),
    QT_TRANSLATE_NOOP("UITranslation", "generic server error"),
    QT_TRANSLATE_NOOP("UITranslation", "server no response"),
    QT_TRANSLATE_NOOP("UITranslation", "the game ended"),
    QT_TRANSLATE_NOOP("UITranslation", "exceeded maximum disconnection time"),
    QT_TRANSLATE_NOOP("UITranslation", "kicked by the server too many times"),
    QT_TRANSLATE_NOOP("UITranslation", "packet overflow"),
    QT_TRANSLATE_NOOP("UITranslation", "failed to reconnect"),
    QT_TRANSLATE_NOOP("UITranslation", "This account logged in somewhere else"),
    QT_TRANSLATE_NOOP("UITranslation", "This account started another game"),
    QT_TRANSLATE_NOOP("UITranslation", "A player left the game before everyone connected"),
    QT_TRANSLATE_NOOP("UITranslation", "A player left the game before everyone connected"),
    QT_TRANSLATE_NOOP("UITranslation", "A player in the match never connected"),
    QT_TRANSLATE_NOOP("UITranslation", "A player in the match took too long to load"),
    QT_TRANSLATE_NOOP("UITranslation", "Failed to refresh the account's info"),
};

// Rich text: the label that shows them reads HTML.
const char* const kGroupErrors[] = {
    QT_TRANSLATE_NOOP("UITranslation", "unknow error"),
    QT_TRANSLATE_NOOP("UITranslation", "the group has leaver"),
    QT_TRANSLATE_NOOP("UITranslation", "the group is full"),
    QT_TRANSLATE_NOOP("UITranslation", "the group already queued"),
    QT_TRANSLATE_NOOP("UITranslation", "you are currently banned.<br /> please wait for <b>%1s</b> to retry"),
    QT_TRANSLATE_NOOP("UITranslation",
        "you need to update your game client. <br /> <b>Note</b>: After update, need to restart the qorlobby"),
    QT_TRANSLATE_NOOP("UITranslation", "can't read your stats"),
    QT_TRANSLATE_NOOP("UITranslation", "system error"),
    QT_TRANSLATE_NOOP("UITranslation",
        "Because you just left when picking hero <br />You need to wait <b>%1s</b>, but you can play with bot or in "
        "a public room"),
};

// The position is the message code, so a new text belongs at the end. Codes 0 to 3 carry %1; code
// 4 has no placeholder, and QString::arg on it would log a warning and leave the text as it is.
const char* const kRoomMessages[] = {
    QT_TRANSLATE_NOOP("UITranslation", "%1 create game room successfully"),
    QT_TRANSLATE_NOOP("UITranslation", "%1 has been kicked out by host"),
    QT_TRANSLATE_NOOP("UITranslation", "%1 has joined the room"),
    QT_TRANSLATE_NOOP("UITranslation", "%1 has left the room"),
    QT_TRANSLATE_NOOP("UITranslation", "You have sent too fast."),
};

// Code 4, "curse word", is also the code CWWidgetTutPages hands to the main window when its word
// filter refuses a name, so the order here matters beyond the lookup.
const char* const kNicknameErrors[] = {
    QT_TRANSLATE_NOOP("UITranslation", "nick name exists"),
    QT_TRANSLATE_NOOP("UITranslation", "banned word"),
    QT_TRANSLATE_NOOP("UITranslation", "nick name is empty"),
    QT_TRANSLATE_NOOP("UITranslation", "system error"),
    QT_TRANSLATE_NOOP("UITranslation", "curse word"),
};

// None of these has a placeholder. Code 1 starts with "'s" and reads correctly only with a
// player's name directly in front of it.
const char* const kInvitationTexts[] = {
    QT_TRANSLATE_NOOP("UITranslation", "invite you to join a game"),
    QT_TRANSLATE_NOOP("UITranslation", "'s invitation has been ignored due to you are in a game group already"),
    QT_TRANSLATE_NOOP("UITranslation", "you are already in a group, can not invite others!"),
    QT_TRANSLATE_NOOP("UITranslation", "want to add you as buddy"),
    QT_TRANSLATE_NOOP("UITranslation", "buddy added request sent failed"),
    QT_TRANSLATE_NOOP("UITranslation", "You have been banned from the server. Please wait..."),
    QT_TRANSLATE_NOOP("UITranslation", "This group was dismissed since group leader left."),
    QT_TRANSLATE_NOOP("UITranslation", "You was kicked out by group leader."),
    QT_TRANSLATE_NOOP("UITranslation", "you are already in a group, please quit the group first!"),
    QT_TRANSLATE_NOOP("UITranslation", "your team member has left the match-making process!"),
    QT_TRANSLATE_NOOP("UITranslation", "your team member has left the hero-picking process!"),
    QT_TRANSLATE_NOOP("UITranslation", "some player in the other team has left the hero-picking process"),
    QT_TRANSLATE_NOOP("UITranslation", "you have left a game lobby"),
    QT_TRANSLATE_NOOP("UITranslation", "failed to send message"),
};

// The entry of code in a table, or null when the code lies outside it.
template <std::size_t N>
const char* entry(const char* const (&table)[N], int code)
{
    // N is taken from the array itself, so a longer table widens the range without a change here.
    // For the five nickname errors, codes 0 to 4 pass, while 5 and -1 give null.
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return nullptr;
    return table[code];
}

// For tables without a general text: an unknown code becomes an empty string, which a caller can
// tell by isEmpty(), instead of a message that may not fit.
QString translatedOrEmpty(const char* source)
{
    return source ? translate(source) : QString();
}

} // namespace

// The literals stand directly inside tr() so that lupdate can collect them. A new text member
// needs its line here as well, or it stays an empty string. Placeholders are left open, because
// their values are known only when a text is shown.
UITranslation::UITranslation()
    : QObject(nullptr)
{
    quitConfirmText = tr("Are you sure to quit the application?");
    deleteFriendConfirmText = tr("Are you sure to delete %1?");
    blockConfirmText = tr("Are you sure to block %1 from sending any message or invitation to you?");
    // QString::arg fills the lowest number first, so callers pass the players and then the
    // minutes. A translation may still put %2 before %1 in its sentence.
    signInQueueText =
        tr("Waiting in Queue. There're %1 players in front. Estimation of waiting time is around %2 minutes.");
    kickConfirmText = tr("Are you sure to kick %1 out");
    donateArtifactConfirmText = tr("Are you sure to donate artifact %1 to player %2?");
    artifactDonationSucceedText = tr("Artifact Donation Succeed!");
    artifactDonationFailText = tr("Artifact Donation Fail!");
    exchangeConfirmText = tr("Are you sure to exchange %1?");
    artifactExchangeSucceedText = tr("Artifact Exchange Succeed!");
    artifactExchangeFailText = tr("Artifact Exchange Fail!");
    rankUpgradedText = tr("Your Rank is Upgraded.");
    waitTooLongText = tr("Too long waiting time. Please try again.");
    leaveRateTooHighText = tr("You leave rate is too high. Now you must play %1 bot match or custom game to lower "
                              "the leave rate.");
    inGameText = tr("You are currently in one Game...");
    groupRemadeText = tr("Your group has been remade, back to main hall?");
    gameQuitBeforeStartText = tr("Qor.exe quits before game starts, back to main hall?");
    gameQuitAbnormallyText = tr("Game quits abnormally, wait for reconnect information...");
    reconnectTimedOutText = tr("The last game has timed out, can not reconnect.");
    reconnectConfirmText = tr("You have previous played game, please click confirm to reconnect it.");
    reconnectQuestionText = tr("You have previous played game, do you want to reconnect it?");
    smartCastText = tr("SmartCast");
    rightClickDenyText = tr("RightClickDeny");
    fullScreenText = tr("FullScreen");
    lobbySoundText = tr("LobbySound");
    heroText = tr("Hero");
    altHeroText = tr("Alt Hero");
    doubleGoldCardText = tr("Double gold card");
    doubleExpCardText = tr("Double experience card");
    // The space at the end belongs to the source text: a translation is found by the exact string,
    // and a name can be appended directly.
    heroPrefixText = tr("Hero: ");
    skinPrefixText = tr("Skin: ");
    goldPlusText = tr("Gold + ");
    goldText = tr("Gold");
    experienceText = tr("Experience");
    heroProficiencyText = tr("Hero Proficiency");
    globalBuffText = tr("Global Buff");
    roomFullText = tr("Can not join room, room is full");
    roomWrongPasswordText = tr("Can not join room, error password");
    roomJoinFailText = tr("Can not join room");
    spectatorWaitText = tr("Both sides are choosing heroes, please wait for 90 seconds...");
    invalidRoomNameText = tr("Invalid name for public room...");
    presentNoteText = tr("Note: you can only select one present, if you've owned all of these heroes, you can take "
                         "the gold instead.");
    mysteriousBoxNoteText = tr("Note: you have got mysterious box X %1, open it to see what's inside.");
    artifactNoteText = tr("Note: you have already got artifact %1 X %2.");
    alreadyOwnedText = tr("Already Owned");
    mysteriousBoxText = tr("Mysterious Box");
    portraitText = tr("Portrait");
    artifactText = tr("Artifact");
    messagerText = tr("Messager");
    additionCardText = tr("Addition Card");
    experienceCardText = tr("Experience Card");
    tutorialContentsText = tr("Tutorial Contents:");
    rewardsText = tr("Rewards:");
    difficultiesText = tr("Difficulties:");
    newbieTrainingIText = tr("Tutorial: Newbie Training I");
    newbieTrainingIIText = tr("Tutorial: Newbie Training II");
    allDummiesText = tr("Tutorial: All Dummies");
    finalHitExerciseText = tr("Tutorial: Final Hit Exercise");
    // This text and the EString_ ones below are keys, not English. Without a translation the
    // player would see the key itself.
    newbieIDescText = tr("EString_TCamp_NewbieI_Desc");
    newbieIIDescText = tr("EString_TCamp_NewbieII_Desc");
    dummyAIDescText = tr("EString_TCamp_DummyAI_Desc");
    finalHitDescText = tr("EString_TCamp_FinalHit_Desc");
    newbieIRewardDescText = tr("EString_TCamp_NewbieI_RewardDesc");
    dummyAIRewardDescText = tr("EString_TCamp_DummyAI_RewardDesc");
    coinsAndExpRewardText = tr("You have got %1 coins and %2 experience");
    firstBattleFinishedText = tr("You have finished the first battle!!");
    secondBattleFinishedText = tr("You have finished the second battle!!");
    winsUnitText = tr("win(s)");
    daysUnitText = tr("day(s)");
    timesUnitText = tr("time(s)");
    rechargeNotificationText = tr("EString_Recharge_Notification");
    easyText = tr("easy");
    normalText = tr("normal");
    hardText = tr("hard");
    classicModeText = tr("classic mode");
    duskhollowText = tr("duskhollow");
    botWarText = tr("bot war");
    botWarShortText = tr("bot war short");
    singlePlayerText = tr("single player");
    teamGameText = tr("team game");
    waitingInQueueText = tr("waiting in queue");
    // The request text may itself contain a percent sequence. With "%2F" in it, chained arg()
    // calls would put the error there too; arg(request, error) fills both places in one pass.
    httpRequestErrorText = tr("Http request(%1) error(%2)");
    netBarListFullText = tr("member list full");
}

UITranslation::~UITranslation() = default;

QString UITranslation::serverErrorText(int code)
{
    // The table has 19 entries: code 18 gives "Failed to refresh the account's info", while 19 and
    // -1 give null and take the fallback.
    const char* source = entry(kServerErrors, code);
    // Entry 0 doubles as the fallback, so it has to stay a text that fits any code.
    return translate(source ? source : kServerErrors[0]);
}

QString UITranslation::groupErrorText(int code)
{
    // Codes 4 and 8 come back with %1 still open, directly before an "s" and inside HTML tags. The
    // caller fills in the number, and the label has to read rich text.
    const char* source = entry(kGroupErrors, code);
    return translate(source ? source : kGroupErrors[0]);
}

QString UITranslation::roomMessageText(int code)
{
    return translatedOrEmpty(entry(kRoomMessages, code));
}

QString UITranslation::nicknameErrorText(int code)
{
    return translatedOrEmpty(entry(kNicknameErrors, code));
}

QString UITranslation::invitationText(int code)
{
    return translatedOrEmpty(entry(kInvitationTexts, code));
}

QString errorDescription(unsigned int code)
{
    // The unsigned parameter makes one comparison enough: -1 arrives as 4294967295 and fails it.
    // The result is also null for code 15, which lies inside the table but has no text. Code 16
    // keeps its %1 for the date.
    const char* source = code < std::size(kFatalErrors) ? kFatalErrors[code] : nullptr;
    // The fallback entry is not tested for null, so kPacketReceiveError has to point at a real
    // text.
    return translate(source ? source : kFatalErrors[kPacketReceiveError]);
}
