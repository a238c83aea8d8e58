#pragma once
// The lobby's fixed user-visible texts that no form holds: dialog questions, error descriptions,
// item-kind names, game-mode names and notification texts. Every text is an English source text
// (or an EString_ key) translated in the context "UITranslation".
#include <QObject>
#include <QString>

#include "SingletonT.h"

// GUI thread only: created there on first use and read there.
class UITranslation : public QObject, public SingletonT<UITranslation>
{
    Q_OBJECT
public:
    // Translates every member once, with the translators installed at that moment.
    UITranslation();
    ~UITranslation() override;

    // Lookups by code, translated at every call. No lookup reads outside its table.
    // Server (disconnect) errors 0 to 18; any other code gives the generic server error.
    static QString serverErrorText(int code);
    // Team-group errors 0 to 8; any other code gives entry 0 ("unknow error").
    static QString groupErrorText(int code);
    // Room messages 0 to 4 (with %1 the player's name); any other code gives an empty text.
    static QString roomMessageText(int code);
    // Nickname errors 0 to 4; any other code gives an empty text.
    static QString nicknameErrorText(int code);
    // Notification texts 0 to 13; any other code gives an empty text.
    static QString invitationText(int code);

    // Text members, filled once by the constructor. %1 and %2 are filled by the users.
    QString quitConfirmText;
    QString deleteFriendConfirmText;
    QString blockConfirmText;
    QString signInQueueText;
    QString kickConfirmText;
    QString donateArtifactConfirmText;
    QString artifactDonationSucceedText;
    QString artifactDonationFailText;
    QString exchangeConfirmText;
    QString artifactExchangeSucceedText;
    QString artifactExchangeFailText;
    QString rankUpgradedText;
    QString waitTooLongText;
    QString leaveRateTooHighText;
    QString inGameText;
    QString groupRemadeText;
    QString gameQuitBeforeStartText;
    QString gameQuitAbnormallyText;
    QString reconnectTimedOutText;
    QString reconnectConfirmText;
    QString reconnectQuestionText;
    QString smartCastText;
    QString rightClickDenyText;
    QString fullScreenText;
    QString lobbySoundText;
    QString heroText;
    QString altHeroText;
    QString doubleGoldCardText;
    QString doubleExpCardText;
    QString heroPrefixText;
    QString skinPrefixText;
    QString goldPlusText;
    QString goldText;
    QString experienceText;
    QString heroProficiencyText;
    QString globalBuffText;
    QString roomFullText;
    QString roomWrongPasswordText;
    QString roomJoinFailText;
    QString spectatorWaitText;
    QString invalidRoomNameText;
    QString presentNoteText;
    QString mysteriousBoxNoteText;
    QString artifactNoteText;
    QString alreadyOwnedText;
    QString mysteriousBoxText;
    QString portraitText;
    QString artifactText;
    QString messagerText;
    QString additionCardText;
    QString experienceCardText;
    QString tutorialContentsText;
    QString rewardsText;
    QString difficultiesText;
    QString newbieTrainingIText;
    QString newbieTrainingIIText;
    QString allDummiesText;
    QString finalHitExerciseText;
    QString newbieIDescText;
    QString newbieIIDescText;
    QString dummyAIDescText;
    QString finalHitDescText;
    QString newbieIRewardDescText;
    QString dummyAIRewardDescText;
    QString coinsAndExpRewardText;
    QString firstBattleFinishedText;
    QString secondBattleFinishedText;
    QString winsUnitText;
    QString daysUnitText;
    QString timesUnitText;
    QString rechargeNotificationText;
    QString easyText;
    QString normalText;
    QString hardText;
    QString classicModeText;
    QString duskhollowText;
    QString botWarText;
    QString botWarShortText;
    QString singlePlayerText;
    QString teamGameText;
    QString waitingInQueueText;
    QString httpRequestErrorText;
    QString netBarListFullText;
};

// Fatal-error description of a Msg::EMDescIndex code, translated at every call. Codes without an
// entry (15, and every code above 18, negative ones included as unsigned) give the text of
// "Network packet receive error".
QString errorDescription(unsigned int code);
