/*
 * Shows one player's record on a page and adapts it to whether that player is the local one. The
 * constructor builds the widgets and subscribes to program signals; setUserData then replaces the
 * contents and sets ownPage_, which decides the visible controls and whether later rank, praise
 * and icon signals apply. The favourite heroes are held twice, as list rows and in
 * favouriteHeroes_, and clicks depend on both having the same order. The level hint page and the
 * match and hero panels share one area, so the two hint buttons swap them.
 */
#include "UI/Profile/CWWidgetInfoPage.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "Data/ZuIdentifier.h"
#include "Controllers/SlotsChatWindow.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcPersonalInfo.h"
#include "Products/IProduct.h"
#include "Products/IProducts.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetHeroProficiency.h"
#include "Products/HeroProfStructure.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UiMsg.h"
#include "Utils/DecimalText.h"
#include "Utils/WebPageUrl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>
#include <cstdint>

namespace {

const char* const kInfoPageCaptionStyle = "\tfont:14px \"微软雅黑\";\n\tcolor: #7d5f45;";
const char* const kInfoBackground = "background-color: rgba(80, 0, 3, 128);";

// Base for the page's labels. setObjectName takes a QString copy of the name, so callers may pass
// a pointer into a temporary.
QLabel* infoPageLabel(QWidget* parent, const char* name, QRect geometry, const QString& text = QString())
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setText(text);
    return l;
}

QLabel* numberLabel(QWidget* parent, const char* name, QRect geometry)
{
    QLabel* l = infoPageLabel(parent, name, geometry, "0");
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(kInfoPageCaptionStyle);
    return l;
}

QWidget* infoPageBox(QWidget* parent, const char* name, QRect geometry)
{
    QWidget* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// One game mode's panel: games played on the left, wins on the right.
void modePanel(QWidget* panel, bool classic, QLabel*& wins, QLabel*& played)
{
    // The letter completes the object names: "lbl%1wt" becomes lblCwt for the classic panel and
    // lblMwt for the other.
    const char* p = classic ? "C" : "M";
    QWidget* separator = infoPageBox(panel, classic ? "separatorC" : "separatorM", QRect(220, 90, 4, 60));
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet("image:url(:newLauncher/userData/personalData/div_line.png);");
    wins = infoPageLabel(panel, QString("lbl%1wt").arg(p).toLatin1().constData(), QRect(240, 100, 150, 40), "30000");
    wins->setStyleSheet("font: 52px \"Arial\";\ncolor:#dcb381;");
    played = infoPageLabel(panel, QString("lbl%1mt").arg(p).toLatin1().constData(), QRect(50, 100, 150, 40), "33000");
    played->setStyleSheet("font: 52px \"Arial\";\ncolor:#989faf;");
    QLabel* winsCaption = infoPageLabel(panel, QString("lbl%1wt_2").arg(p).toLatin1().constData(),
                                QRect(classic ? 280 : 290, 60, 60, 20), QString::fromUtf8("胜利场次"));
    winsCaption->setStyleSheet("font: bold 14px;\ncolor:#dcb381;");
    QLabel* playedCaption = infoPageLabel(panel, QString("lbl%1mt_2").arg(p).toLatin1().constData(),
                                          QRect(100, 60, 60, 20), QString::fromUtf8("总场次"));
    playedCaption->setStyleSheet("font: bold 14px;\ncolor:#989faf;");
    infoPageLabel(panel, classic ? "title1" : "title2", QRect(0, 0, 438, 40));
}

// A mode the answer lacks counts as nothing played.
const Data::GameModeStat& modeOf(const Data::NewUserDataStructure& data, int32_t mode)
{
    // Static because the function returns a reference: a local object would be gone on return.
    // When the mode is found, the reference points into data, so the record has to outlive its
    // use.
    static const Data::GameModeStat kNone;
    const auto found = data.gameModes.find(mode);
    return found == data.gameModes.end() ? kNone : found->second;
}

} // namespace

// The parentheses in new Form() value-initialise the struct, so its pointers, which have no
// initialisers of their own, start as null until setupForm assigns them.
CWWidgetInfoPage::CWWidgetInfoPage(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    // Must come first: everything below dereferences the widgets it creates.
    setupForm();
    ownPage_ = false;
    Form& f = *ui_;
    f.price->hide();
    f.golden->show();
    f.levelHintWebView->hide();
    f.status->showPrivilegeButton = false;

    f.btnLevelHint->setupButton(":/newLauncher/userData/personalData/djjl01.png", QString(), false);
    f.btnLevelHint2->setupButton(":/newLauncher/userData/personalData/djjl02.png", QString(), false);
    f.btnAdd->setupButton(":/newLauncher/userData/personalData/add_friend.png",
                          ":/newLauncher/userData/personalData/addfd_d.png", false);
    // The msger row is built with the other counts but kept hidden, caption and number alike;
    // refreshOwnedCounts does not fill it.
    f.msgerNumber->hide();
    f.msgerTitle->hide();

    // These string-based connections are matched at run time. Renaming a slot or changing its
    // parameters still compiles, but the connection then fails with just a warning.
    connect(f.btnAdd, SIGNAL(clicked()), this, SLOT(onInvite()));
    // The host is looked up once, here. If none is installed when the page is constructed,
    // addFriend stays unconnected to the chat window, even if a host is installed later.
    if (LobbyHost* host = LobbyHost::installed())
        connect(this, SIGNAL(addFriend(QString)), &host->chatWindowSlots(), SLOT(onAddBuddyAsFriend(QString)));
    connect(f.heros, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(onHeroListItemClick(QListWidgetItem*)));
    connect(f.btnLevelHint, SIGNAL(clicked()), this, SLOT(onBtnLevelHint()));
    connect(f.btnLevelHint2, SIGNAL(clicked()), this, SLOT(onBtnLevelHint2()));
    // The web view hands every link it lets through (http and https only) to the lobby itself, so
    // linkClicked is not connected a second time here.

    connections_.emplace_back(UiMsg::AccountRank_Changed_Notify.connect(
        [this](int oldRank, int newRank) { updateMedal(oldRank, newRank); }));
    // The own-page test sits in the lambda because updatePraised itself does not make it.
    // updateMedal and onOwnIconChanged test ownPage_ themselves.
    connections_.emplace_back(UiMsg::SelfPraise_Changed_Notify.connect([this](unsigned int likes) {
        if (ownPage_)
            updatePraised(uiCount(likes));
    }));
    connections_.emplace_back(UiMsg::SelfIcon_Changed_Notify.connect([this] { onOwnIconChanged(); }));
}

CWWidgetInfoPage::~CWWidgetInfoPage()
{
    // Destroying the scoped connections disconnects them, so no signal can reach the lambdas,
    // which capture this, while the rest of the page is torn down.
    connections_.clear();
    levelExp_.clear();
    favouriteHeroes_.clear();
}

// Builds the widget tree in fixed pixel positions. Every widget gets a Qt parent that deletes it;
// Form merely keeps pointers for later access and owns nothing.
void CWWidgetInfoPage::setupForm()
{
    setObjectName("personalInfo");
    resize(1249, 702);
    // Lets a QWidget subclass paint the background given by its style sheet, which Qt does not do
    // for it by default.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#personalInfo\n{\n\tborder-image: url(:/newRes/game_data/common/userdata/grxx_background.jpg);\n}");
    Form& f = *ui_;
    f.container = infoPageBox(this, "container", QRect(0, 0, 1180, 520));
    f.info = infoPageBox(f.container, "info", QRect(0, 0, 292, 520));
    f.info->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the background to this box. Without it the child widgets would take
    // the half-transparent colour too and look darker where they overlap.
    f.info->setStyleSheet(QString("#info{%1}").arg(kInfoBackground));
    f.abox = infoPageBox(f.info, "abox", QRect(8, 8, 110, 110));
    f.avatar = infoPageLabel(f.abox, "avatar", QRect(0, 0, 110, 110));
    f.avatar->setScaledContents(true);
    f.golden = infoPageLabel(f.info, "golden", QRect(20, 230, 0, 0));
    f.golden->setPixmap(QPixmap(":/newRes/lobby_ui/DailyTask/icon_gold.png"));
    f.price = infoPageLabel(f.info, "price", QRect(70, 230, 0, 0));
    f.price->setStyleSheet("font: 14px \"Arial\";\ncolor: #c69e7d;");
    f.nickname = infoPageLabel(f.info, "nickname", QRect(124, 13, 160, 21), "Player");
    f.nickname->setStyleSheet("font: 16px \"Microsoft YaHei\";\ncolor: #b9916b;");
    f.lvltitle = infoPageLabel(f.info, "lvltitle", QRect(20, 142, 40, 16), QString::fromUtf8("等级："));
    f.lvltitle->setStyleSheet(kInfoPageCaptionStyle);
    f.lvl = infoPageLabel(f.info, "lvl", QRect(60, 143, 51, 16), "12");
    f.identifier = new CWWidgetZuIdentifier(f.info);
    f.identifier->setObjectName("identifier");
    f.identifier->setGeometry(124, 100, 141, 20);
    f.status = new CWWidgetCurrentStatus(f.info);
    f.status->setObjectName("status");
    f.status->setGeometry(124, 70, 141, 21);
    f.userIdentifier = new CWWidgetUserIdentifier(f.info);
    f.userIdentifier->setObjectName("userIdentifier");
    f.userIdentifier->setGeometry(124, 40, 141, 24);
    f.levelProgress = new QProgressBar(f.info);
    f.levelProgress->setObjectName("levelProgress");
    f.levelProgress->setGeometry(105, 145, 172, 10);
    f.levelProgress->setTextVisible(true);
    f.levelProgress->setFormat("%v");
    f.levelProgress->setAlignment(Qt::AlignCenter);
    f.levelProgress->setStyleSheet(
        "QProgressBar{border-image:url(:newLauncher/userData/personalData/exp_bar_bg.png);color:white;"
        "font:10px \"Arial\";}"
        "QProgressBar::chunk{border-image:url(:newLauncher/userData/personalData/exp_bar_chunk.png);}");
    // This button, btnAdd and btnLevelHint2 have the same rectangle, so what the player sees there
    // depends on the show and hide calls in setOwnControls, setUserData and the two hint slots.
    f.btnLevelHint = new CWGeneralButton(f.info);
    f.btnLevelHint->setObjectName("btnLevelHint");
    f.btnLevelHint->setGeometry(150, 170, 136, 35);
    f.btnAdd = new CWGeneralButton(f.info);
    f.btnAdd->setObjectName("btnAdd");
    f.btnAdd->setGeometry(150, 170, 136, 35);
    f.btnLevelHint2 = new CWGeneralButton(f.info);
    f.btnLevelHint2->setObjectName("btnLevelHint2");
    f.btnLevelHint2->setGeometry(150, 170, 136, 35);
    const QRect lines[3] = {QRect(11, 217, 270, 1), QRect(11, 130, 270, 1), QRect(11, 416, 270, 1)};
    const char* lineNames[3] = {"label", "label_2", "label_3"};
    for (int i = 0; i < 3; ++i)
        infoPageLabel(f.info, lineNames[i], lines[i])->setStyleSheet("background-color:#523040;");

    f.bagContainer = infoPageBox(f.info, "bagContainer", QRect(0, 220, 281, 191));
    // Each row describes a caption and number pair. target is the address of a Form pointer,
    // through which the loop hands the new number label back to the form.
    struct Count
    {
        const char* title;
        const char* number;
        const char* text;
        int y;
        QLabel** target;
    } counts[5] = {{"heroTitle", "heroNumber", "英雄：", 16, &f.heroNumber},
                   {"skinTitile", "skinNumber", "皮肤：", 53, &f.skinNumber},
                   {"iconTitle", "iconNumber", "头像：", 88, &f.iconNumber},
                   {"artifactTitle", "artifactNumber", "神器：", 124, &f.artifactNumber},
                   {"msgerTitle", "msgerNumber", "信使：", 160, &f.msgerNumber}};
    for (const Count& c : counts) {
        QLabel* title = infoPageLabel(f.bagContainer, c.title, QRect(48, c.y, 42, 20), QString::fromUtf8(c.text));
        title->setStyleSheet(kInfoPageCaptionStyle);
        // This is the one row whose caption is kept as well, because the constructor hides it
        // together with the number.
        if (c.target == &f.msgerNumber)
            f.msgerTitle = title;
        *c.target = numberLabel(f.bagContainer, c.number, QRect(90, c.y, 100, 20));
    }

    f.match = infoPageBox(f.container, "match", QRect(300, 0, 880, 180));
    f.match->setAttribute(Qt::WA_StyledBackground);
    f.match->setStyleSheet("#match{background-image:url(:newLauncher/userData/personalData/match_bg.png);}");
    modePanel(infoPageBox(f.match, "classicMatch", QRect(0, 0, 438, 180)), true, f.lblCwt, f.lblCmt);
    modePanel(infoPageBox(f.match, "duskhollowMatch", QRect(442, 0, 438, 180)), false, f.lblMwt, f.lblMmt);

    // Covers the area of the match and recent panels to the right of the info column, so it is
    // shown when they are hidden and the other way round.
    f.levelHintWebView = new QLobbyWebView(f.container);
    f.levelHintWebView->setObjectName("levelHintWebView");
    f.levelHintWebView->setGeometry(300, 0, 880, 520);

    f.recent = infoPageBox(f.container, "recent", QRect(300, 188, 880, 333));
    f.recent->setAttribute(Qt::WA_StyledBackground);
    f.recent->setStyleSheet(QString("#recent{%1}").arg(kInfoBackground));
    f.heros = new QListWidget(f.recent);
    f.heros->setObjectName("heros");
    f.heros->setGeometry(60, 50, 760, 216);
    f.heros->setFrameShape(QFrame::NoFrame);
    f.heros->setFocusPolicy(Qt::NoFocus);
    f.heros->setContextMenuPolicy(Qt::NoContextMenu);
    f.heros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.heros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.heros->setAutoScroll(false);
    f.heros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.heros->setFlow(QListView::LeftToRight);
    f.heros->setStyleSheet("background: transparent;");
    f.heros->viewport()->setCursor(Qt::ArrowCursor);
    QLabel* title = infoPageLabel(f.recent, "lblTitle", QRect(0, 0, 291, 45));
    title->setStyleSheet("image:url(:newLauncher/userData/personalData/common_hero.png);");
}

void CWWidgetInfoPage::setUserData(boost::shared_ptr<void> record)
{
    if (!record)
        return;
    // The pointer arrives without its type and the static cast cannot check it: passing another
    // type is undefined behaviour. The reference stays valid because the record parameter holds
    // the object for the whole call.
    const Data::NewUserDataStructure& data = *boost::static_pointer_cast<Data::NewUserDataStructure>(record);
    Form& f = *ui_;
    levelExp_ = data.levelExp;
    f.status->clearIcons();

    // An empty address loads an empty URL, so the page of a previously shown player does not
    // remain. StrictMode makes a malformed address an invalid QUrl, where the default mode would
    // try to repair it.
    const std::string address = fillWebPageUrl("level_reward_url", {levelExp_});
    if (address.empty())
        f.levelHintWebView->setUrl(QUrl());
    else
        f.levelHintWebView->loadUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));

    // Emptied before the new heroes are added further down, so that row numbers start at 0 again
    // and match the indexes of favouriteHeroes_. Clearing also deletes the old cards set as item
    // widgets.
    f.heros->clear();
    f.lvl->setText(QString::fromStdString(data.level));
    f.nickname->setText(QString::fromStdString(data.nickname));
    // Returns to the normal view in case the hint page was open for the previous record.
    // setOwnControls hides this button again on another player's page.
    f.btnLevelHint->show();
    f.btnLevelHint2->hide();
    f.levelHintWebView->hide();
    f.match->show();
    f.recent->show();

    const Data::GameModeStat& classic = modeOf(data, 2);
    const Data::GameModeStat& duskhollow = modeOf(data, 5);
    f.lblCmt->setText(QString::number(classic.gamesPlayed));
    f.lblCwt->setText(QString::number(classic.wins));
    f.lblMmt->setText(QString::number(duskhollow.gamesPlayed));
    f.lblMwt->setText(QString::number(duskhollow.wins));

    // Wide arithmetic: the server's figures are not trusted to stay small.
    const int64_t exp = asciiToInt(data.levelExp);
    const int64_t lower = asciiToInt(data.levelLower);
    const int64_t upper = asciiToInt(data.levelUpper);
    // The upper bound belongs to the level, hence the added 1. With lower 100, upper 199 and exp
    // 150, span is 100 and reached is 50, so the bar stands at half and reads "50/100".
    const int64_t span = upper + 1 - lower;
    const int64_t reached = exp - lower;
    // Limits a 64-bit figure to the int range that QProgressBar takes; a plain conversion could
    // wrap a large value to a negative one.
    const auto clampInt = [](int64_t v) { return int(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v))); };
    // At least 1, since a range of 0 to 0 turns QProgressBar into a busy indicator. Bounds that
    // are reversed or give a span of 0 would otherwise lead there.
    f.levelProgress->setRange(0, std::max(1, clampInt(span)));
    // QProgressBar ignores values outside its range, so the value is clamped first. In the example
    // above, exp 250 gives reached 150: the bar is full at 100 while the text shows the unclamped
    // "150/100".
    f.levelProgress->setValue(std::max(0, std::min(clampInt(reached), f.levelProgress->maximum())));
    f.levelProgress->setFormat(QCoreApplication::translate("CWPersonalInfo", "%1/%2")
                                   .arg(QString::number(reached), QString::number(span)));

    favouriteHeroes_ = data.favouriteHeroes;
    onUserIconChanged(data.selectedIcon);
    // Has to be settled before the calls below that depend on it. Without a chat state the own id
    // counts as empty, so a record with a non-empty account id is treated as another player's.
    ownPage_ = data.accountId == (uiChatState() ? uiChatState()->getSelfId() : std::string());
    setOwnControls(ownPage_);

    UserIdentifierInfo identity;
    identity.medalLevel = data.accountRank;
    identity.praiseCount = data.likedNum;
    f.userIdentifier->setIdentifierInfo(identity, false, false, false);
    f.levelHintWebView->hide();

    // Adds the cards in vector order, which is what lets onHeroListItemClick use a row as an
    // index.
    for (const Data::FavouriteHero& hero : favouriteHeroes_)
        addHeroItem(hero.proficiency);

    if (isFriend(data.accountId)) {
        f.btnAdd->hide();
    } else {
        f.btnAdd->show();
        // onInvite leaves the button disabled after a click; loading a record of someone who is
        // not a friend makes it usable again.
        f.btnAdd->setEnabled(true);
    }
    if (ownPage_) {
        refreshOwnedCounts();
        f.bagContainer->show();
    } else {
        f.bagContainer->hide();
    }
}

// Called for every record, so it must both show and hide: the same page can go from the local
// player to another one and back. btnLevelHint2 is hidden in both cases because setUserData has
// just closed the hint page.
void CWWidgetInfoPage::setOwnControls(bool own)
{
    Form& f = *ui_;
    f.price->setVisible(own);
    f.golden->setVisible(own);
    f.btnLevelHint->setVisible(own);
    f.btnLevelHint2->hide();
    // The status row lists the local player's bonus cards: not another player's.
    f.status->setVisible(own);
}

void CWWidgetInfoPage::refreshOwnedCounts()
{
    ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
    // Without a catalog the labels keep their earlier numbers, whereas a single missing product
    // list below counts as 0.
    if (!catalog)
        return;
    const struct
    {
        int type;
        QLabel* label;
    } lists[4] = {{ProductTypeHero, ui_->heroNumber},
                  {ProductTypeSkin, ui_->skinNumber},
                  {ProductTypeIcon, ui_->iconNumber},
                  {ProductTypeArtifact, ui_->artifactNumber}};
    for (const auto& l : lists) {
        const IProducts* products = catalog->getProducts(l.type);
        l.label->setText(QString::number(products ? products->ownedCount() : 0));
    }
}

void CWWidgetInfoPage::refresh()
{
    if (ownPage_)
        refreshOwnedCounts();
}

// Appends one hero card. The caller must keep the order of favouriteHeroes_, as the item itself
// carries no hero name.
void CWWidgetInfoPage::addHeroItem(const Data::HeroProficiencyEntry& proficiency)
{
    QListWidgetItem* item = new QListWidgetItem();
    // The view takes an item's size from this hint and not from the widget placed on it, so
    // without it the row would not be given the room of the card.
    item->setSizeHint(QSize(140, 206));
    ui_->heros->setSpacing(5);
    // The item has to be in the list before setItemWidget can attach the card. From then on the
    // list owns the item, and the card is deleted with it.
    ui_->heros->addItem(item);
    CWWidgetHeroProficiency* card = new CWWidgetHeroProficiency();
    card->setMarked(true, true);
    HeroProfStructure info;
    info.level = proficiency.level;
    info.upperBound = proficiency.upperBound;
    info.lowerBound = proficiency.lowerBound;
    info.proficiency = proficiency.proficiency;
    card->setProficiency(proficiency.hero, info);
    ui_->heros->setItemWidget(item, card);
}

void CWWidgetInfoPage::onInvite()
{
    // Disabled before the signal goes out, so a second click cannot send the request again. It
    // stays that way until setUserData enables it.
    ui_->btnAdd->setEnabled(false);
    // The name is read back from the label, so the request goes to the player currently displayed.
    emit addFriend(ui_->nickname->text());
}

void CWWidgetInfoPage::onHeroListItemClick(QListWidgetItem* item)
{
    const int row = ui_->heros->row(item);
    // row() gives -1 for an item that is not in the list; the upper limit guards the vector access
    // below.
    if (row < 0 || row >= int(favouriteHeroes_.size()))
        return;
    // The record names heroes by heroName, while the intro page is opened with the product's key,
    // hence the detour through the store. A hero the store does not know makes the click do
    // nothing.
    const IProduct* hero =
        StoreDataService::getInstance()->findProductByKind(favouriteHeroes_[row].heroName, ProductTypeHero);
    if (hero)
        UISignals::instance()->showHeroIntroPageByName(hero->key());
}

void CWWidgetInfoPage::onUserIconChanged(std::string iconId)
{
    const std::string path = getAccountIconPath(iconId);
    // An unknown icon clears the avatar with a null pixmap, so the picture of the player shown
    // before does not stay.
    ui_->avatar->setPixmap(path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path)));
}

// Opens the hint page in place of the match and recent panels. The page was already loaded by
// setUserData, so this merely switches visibility; onBtnLevelHint2 undoes exactly these five
// changes.
void CWWidgetInfoPage::onBtnLevelHint()
{
    Form& f = *ui_;
    f.btnLevelHint->hide();
    f.match->hide();
    f.recent->hide();
    f.btnLevelHint2->show();
    f.levelHintWebView->show();
}

void CWWidgetInfoPage::onBtnLevelHint2()
{
    Form& f = *ui_;
    f.btnLevelHint->show();
    f.match->show();
    f.recent->show();
    f.btnLevelHint2->hide();
    f.levelHintWebView->hide();
}

void CWWidgetInfoPage::onWebLinkClicked(const QUrl& url)
{
    // Addresses that fail the test are dropped without any message.
    if (QLobbyWebView::isWebUrl(url))
        UISignals::instance()->clickWebLink(url);
}

void CWWidgetInfoPage::updateMedal(int oldRank, int newRank)
{
    // The signal carries the local player's rank: another player's badge keeps its own.
    if (ownPage_ && oldRank != newRank)
        ui_->userIdentifier->setMedalLevel(newRank);
}

// Applies the count to whichever player is shown, so a caller with the local player's figure has
// to test ownPage_ first, as the signal handler does.
void CWWidgetInfoPage::updatePraised(int count)
{
    ui_->userIdentifier->setPraiseCount(count);
}

// setUserData does not touch this badge, so showing a different player needs a separate call here.
void CWWidgetInfoPage::setZuIdentifier(const Data::ZuIdentifier& identifier)
{
    ui_->identifier->setIdentifier(&identifier, false);
    ui_->identifier->show();
}

void CWWidgetInfoPage::onOwnIconChanged()
{
    if (!ownPage_)
        return;
    // The signal carries no icon id, so the current one is fetched from the service. If the
    // service is not there, the avatar stays as it is.
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (info)
        onUserIconChanged(info->getSelfIconId());
}
