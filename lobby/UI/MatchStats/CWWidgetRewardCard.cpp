/*
 * Shows one player's row on the reward page: hero, badge, level, two fun statistics and the
 * buttons to befriend, praise and report. The owner fills it through the setters, which also keep
 * the nickname, account id, hero key and statistic texts that the click and hover handlers use
 * later. Some setters depend on earlier state: setSelf() reads firstTeam, and setHero() measures
 * the name already in the label. Clicks leave the card as signals, through UISignals or as a call
 * to the match record service, and both statistic icons share one tip that is made on demand.
 */
#include "UI/MatchStats/CWWidgetRewardCard.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <boost/shared_ptr.hpp>

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Controllers/SlotsChatWindow.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcMatchRecord.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/MatchStats/CWWidgetFunStatCard.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

namespace {

// The atomic load takes a shared reference, so the chat state stays alive while its id is read
// even if the pool's pointer is replaced meanwhile. Without a chat state the id is empty, and
// setPlayer() then treats no non-empty id as the player's own.
std::string ownAccountId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

// The buttons differ only in x and picture. At 496, 524 and 552 they stand 28 pixels apart, which
// leaves 7 pixels between buttons 21 wide.
CWSimpleButton* rewardCardMakeButton(QWidget* parent, const char* name, int x, const char* image)
{
    CWSimpleButton* button = new CWSimpleButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, 24, 21, 21);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("border-image: " + styleSheetUrl(image) + ";");
    return button;
}

} // namespace

CWWidgetRewardCard::CWWidgetRewardCard(QWidget* parent) : QWidget(parent)
{
    // Has to come first: the rest of the constructor uses the widgets it creates.
    buildForm();
    identifier_->setMedalHidden(true);
    for (CWSimpleButton* button : {btnWarning_, btnAdd_, btnPraise_}) {
        button->applyPreset(0, 1);
        button->setScales(0.87, 1.0, 1.0, 0.87);
    }
    connect(btnAdd_, SIGNAL(clicked()), this, SLOT(onInvite()));
    if (LobbyHost* host = LobbyHost::installed()) {
        connect(this, SIGNAL(addFriend(QString)), &host->chatWindowSlots(), SLOT(onAddBuddyAsFriend(QString)));
        connect(this, SIGNAL(chatWithPlayer(QString)), &host->chatWindowSlots(), SLOT(buddyDoubleClicked(QString)));
    }
    connect(identifier_, SIGNAL(clicked()), this, SLOT(onShowUserData()));
    connect(labelAvatar_, SIGNAL(clicked()), this, SLOT(onShowUserData()));
    // Both icons share one slot, which tells them apart by the card pointer sent with the signal.
    connect(fs1_, SIGNAL(message(int, void*)), this, SLOT(handleStatisticTips(int, void*)));
    connect(fs2_, SIGNAL(message(int, void*)), this, SLOT(handleStatisticTips(int, void*)));
    connect(btnPraise_, SIGNAL(clicked()), this, SLOT(onPraiseClicked()));
    connect(btnWarning_, SIGNAL(clicked()), this, SLOT(onReportClicked()));
}

CWWidgetRewardCard::~CWWidgetRewardCard()
{
    // The tip has no parent, so Qt does not delete it with the card. It is null if no icon was
    // ever hovered, and deleting null does nothing.
    delete funStatTip_;
}

void CWWidgetRewardCard::buildForm()
{
    setObjectName("CWWidgetRewardCard");
    resize(586, 62);
    container_ = new QWidget(this);
    container_->setObjectName("container");
    container_->setGeometry(0, 0, 586, 62);
    labelHero_ = labelFormat(new QLabel(container_));
    labelHero_->setObjectName("labelHero");
    labelHero_->setGeometry(99, 30, 81, 21);
    QFont heroFont(QString::fromUtf8("微软雅黑"), 12);
    heroFont.setBold(true);
    labelHero_->setFont(heroFont);
    labelHero_->setStyleSheet("color: white;");
    labelAvatar_ = new QClickableLabel(container_);
    labelAvatar_->setObjectName("labelAvatar");
    labelAvatar_->setGeometry(0, 0, 99, 62);
    labelAvatar_->setCursor(Qt::PointingHandCursor);
    labelAvatar_->setContextMenuPolicy(Qt::NoContextMenu);
    labelAvatar_->setScaledContents(true);
    labelAvatar_->setAlignment(Qt::AlignCenter);
    fs1_ = new CWWidgetFunStatCard(container_);
    fs1_->setObjectName("fs1");
    fs1_->setGeometry(365, 12, 40, 40);
    fs2_ = new CWWidgetFunStatCard(container_);
    fs2_->setObjectName("fs2");
    fs2_->setGeometry(416, 12, 40, 40);
    identifier_ = new CWWidgetUserIdentifier(container_);
    identifier_->setObjectName("identifier");
    identifier_->setGeometry(99, 6, 241, 24);
    lblMask_ = new QLabel(container_);
    lblMask_->setObjectName("lblMask");
    lblMask_->setGeometry(0, 0, 602, 62);
    lblMask_->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    wgtBg_ = new CWFlickeringBackground(container_);
    wgtBg_->setObjectName("wgtBg");
    wgtBg_->setGeometry(0, 0, 604, 60);
    btnAdd_ = rewardCardMakeButton(container_, "btnAdd", 524, ":/newLauncher/buttons/friend.png");
    btnPraise_ = rewardCardMakeButton(container_, "btnPraise", 496, ":/newLauncher/matchStats/btn_praise.png");
    btnWarning_ = rewardCardMakeButton(container_, "btnWarning", 552, ":/newLauncher/matchStats/btn_report.png");
    levelContainer_ = new QWidget(container_);
    levelContainer_->setObjectName("levelContainer");
    levelContainer_->setGeometry(184, 30, 128, 20);
    proficiency_ = new CWWidgetHeroProficiencyStar(levelContainer_);
    proficiency_->setObjectName("proficiency");
    proficiency_->setGeometry(39, -2, 88, 20);
    lblLevel_ = labelFormat(new QLabel(levelContainer_));
    lblLevel_->setObjectName("lblLevel");
    lblLevel_->setGeometry(0, 0, 35, 16);
    lblLevel_->setStyleSheet("font: 12px \"Microsoft YaHei\"; color: #82634a;");

    // Bottom to top.
    for (QWidget* w : std::initializer_list<QWidget*>{wgtBg_, lblMask_, labelHero_, labelAvatar_, fs1_, fs2_,
             identifier_, btnAdd_, btnPraise_, btnWarning_, levelContainer_})
        w->raise();
}

QWidget* CWWidgetRewardCard::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

// Picks one of three colour pairs: the player's own row, the first team, the other team. Set
// firstTeam before calling, since a later change does not recolour the card. The own row gets the
// running background without the mask; the other rows get the mask and a stopped background.
void CWWidgetRewardCard::setSelf(bool self)
{
    const char* nick = "#1d0100";
    const char* text = "#502c12";
    if (!self && firstTeam) {
        nick = "#b9916b";
        text = "#82634a";
    } else if (!self) {
        nick = "#adb0bd";
        text = "#7d7e89";
    }
    if (self) {
        wgtBg_->show();
        wgtBg_->start();
        lblMask_->hide();
    } else {
        wgtBg_->hide();
        wgtBg_->stop(false);
        lblMask_->show();
    }
    nicknameStyle_ = QString("font: 16px \"Microsoft YaHei\"; color: %1;").arg(nick);
    identifier_->setNicknameStyleSheet(nicknameStyle_);
    const QString textStyle = QString("font: 14px \"Microsoft YaHei\"; color: %1;").arg(text);
    labelHero_->setStyleSheet(textStyle);
    lblLevel_->setStyleSheet(textStyle);
}

void CWWidgetRewardCard::setHeroName(const QString& name)
{
    labelHero_->setText(name);
}

void CWWidgetRewardCard::setLevel(const QString& level)
{
    lblLevel_->setText("LV " + level);
}

// Call it after setHeroName(), because the level box is placed by the width of the name then in
// the label. An unknown hero key leaves the icon name empty.
void CWWidgetRewardCard::setHero(const std::string& key, const std::string& proficiency)
{
    heroKey = key;
    const int level = asciiToInt(proficiency);
    std::string icon;
    // The cast relies on the lookup being limited to the hero kind.
    if (const IProduct* product = StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero))
        icon = static_cast<const HeroProduct*>(product)->getProficiencyIcon(level, true);
    labelAvatar_->setStyleSheet("border-image: " + gameDataPictureUrl(icon));
    const int textWidth = QFontMetrics(labelHero_->font()).horizontalAdvance(labelHero_->text());
    // Puts the level box 5 pixels behind the name: with the label at x 99 and a name 60 pixels
    // wide, it moves to 164.
    levelContainer_->move(labelHero_->x() + textWidth + 5, 33);
    proficiency_->setStars(level, false);
}

void CWWidgetRewardCard::setIdentifierInfo(const UserIdentifierInfo& info)
{
    // A null nickname becomes an empty string. This member is also what the friend, chat, profile
    // and report actions send, so they name the player set here last.
    playerNickname = info.nickname ? info.nickname : "";
    // The record borrows its texts; hand the badge the card's own copy.
    UserIdentifierInfo own = info;
    own.nickname = playerNickname.c_str();
    identifier_->setIdentifierInfo(own, 1, 1, 1);
}

// Sets the three buttons afresh on each call: a friend gets no add button, and the player's own
// row gets neither praise nor report, whatever the flags say. The stored id is the one
// onPraiseClicked() sends.
void CWWidgetRewardCard::setPlayer(const std::string& id, bool praiseSuppressed, bool reportSuppressed)
{
    const std::string self = ownAccountId();
    btnAdd_->setVisible(!isFriend(id));
    btnPraise_->setVisible(!praiseSuppressed && id != self);
    btnWarning_->setVisible(!reportSuppressed && id != self);
    accountId = id;
}

// Overrides what setPlayer() chose for the report button, so call it afterwards; the next
// setPlayer() decides anew.
void CWWidgetRewardCard::setReportVisible(bool visible)
{
    btnWarning_->setVisible(visible);
}

// Expects null or an array of at least two keys; null looks up an empty key for both icons. The
// texts are stored for the tip, which is filled only on hover.
void CWWidgetRewardCard::setFunStats(const std::string* keys)
{
    CWWidgetFunStatCard* cards[2] = {fs1_, fs2_};
    for (int i = 0; i < 2; ++i) {
        FunStatTexts texts;
        lookupFunStatTexts(keys ? keys[i] : std::string(), texts);
        funStats[i] = FunStat{texts.showPNG, texts.name, texts.desc};
        // Tested before the prefix is added, since ":/newLauncher/" alone would no longer be empty
        // and setIcon() would try to load it.
        if (texts.showPNG.empty())
            cards[i]->setIcon("");
        else
            cards[i]->setIcon((":/newLauncher/" + texts.showPNG).c_str());
    }
}

CWWidgetFunStatTips* CWWidgetRewardCard::funStatTip()
{
    if (!funStatTip_)
        funStatTip_ = new CWWidgetFunStatTips();
    return funStatTip_;
}

void CWWidgetRewardCard::onInvite()
{
    // Hidden at once, so one display of the button sends one request; setPlayer() shows it again
    // while the player is not a friend.
    btnAdd_->hide();
    emit addFriend(QString::fromStdString(playerNickname));
}

void CWWidgetRewardCard::onShowUserData()
{
    UISignals::instance()->showUserInfo(playerNickname);
}

void CWWidgetRewardCard::onBtnChatClicked()
{
    emit chatWithPlayer(QString::fromStdString(playerNickname));
}

void CWWidgetRewardCard::handleStatisticTips(int kind, void* sender)
{
    CWWidgetFunStatTips* tip = funStatTip();
    if (kind == 1) {
        // The signal carries a CWWidgetFunStatCard pointer as void*, and fs1_ converts the same
        // way, so the addresses compare correctly. A sender other than fs1_ counts as the second
        // icon.
        const FunStat& stat = funStats[sender == fs1_ ? 0 : 1];
        tip->setContent(stat.title, stat.description);
        // The offset of 2 pixels each way keeps the tip from opening under the pointer, where it
        // would take the mouse from the icon and cause a leave message.
        tip->move(QCursor::pos() + QPoint(2, 2));
        tip->show();
    } else if (kind == 2) {
        tip->move(QCursor::pos() + QPoint(2, 2));
    } else {
        tip->hide();
    }
}

void CWWidgetRewardCard::onPraiseClicked()
{
    // The button goes before the checks, so it disappears even when an id is empty or the service
    // is not found and no praise is sent.
    btnPraise_->hide();
    if (accountId.empty() || matchId.empty())
        return;
    if (boost::shared_ptr<UISvcMatchRecord> records = findUISvc<UISvcMatchRecord>(SvcMatchRecord))
        records->praise(asciiToInt(matchId), asciiToInt(accountId));
}

// Only passes on the nickname and hero key; unlike praise, the click leaves the button visible,
// and setReportVisible() lets the owner hide it.
void CWWidgetRewardCard::onReportClicked()
{
    emit reportSig(playerNickname, heroKey);
}
