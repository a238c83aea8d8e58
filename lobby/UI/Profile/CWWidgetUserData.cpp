/*
 * Takes one player's page from request to answer to tabs. A show signal that passes fitsViewMode()
 * asks the user-data service and sets requestPending_ and requestedName_; the answer must match
 * both before showUserData() keeps the record, fills the information page and asks for the
 * player's identifier, which returns by its own signal. Tab clicks go through switchTo(), which
 * hides the page named by currentPage_ before the next one is made or shown. A view mode or a
 * balance may come before the form exists, so walletShown_ and walletChanged_ hold that news until
 * ensureForm() builds it.
 */
#include "UI/Profile/CWWidgetUserData.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "Data/NewUserDataStructure.h"
#include "Data/ZuIdentifier.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcUserData.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Profile/CWWidgetArtifact.h"
#include "UI/Profile/CWWidgetInfoPage.h"
#include "UI/Profile/CWWidgetMatchRecord.h"
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UiMsg.h"
#include "Utils/DecimalText.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// A tab drawn as one picture with no indicator or text: the whole picture takes the click (a
// plain radio button only answers on its indicator and text, both empty here).
class PictureTab : public QRadioButton
{
public:
    explicit PictureTab(QWidget* parent) : QRadioButton(parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Normal, hover, checked and disabled looks from one picture name; no radio indicator.
QString userDataTabSheet(const QString& normal)
{
    // The name must end in "_normal.png": its last 11 characters are cut without a check, so
    // ":/newLauncher/userData/hero_normal.png" leaves ":/newLauncher/userData/hero" as the stem of
    // all four pictures. The state rules weigh the same and the later one wins, so a checked tab
    // keeps its select picture under the mouse.
    QString base = normal;
    base.chop(int(sizeof("_normal.png")) - 1);
    return QString("QRadioButton{border-image:url(%1_normal.png);}"
                   "QRadioButton:hover{border-image:url(%1_hover.png);}"
                   "QRadioButton:checked{border-image:url(%1_select.png);}"
                   "QRadioButton:disabled{border-image:url(%1_disable.png);}"
                   "QRadioButton::indicator{width:0px;height:0px;image:none;}")
        .arg(base);
}

std::string ownName()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfName() : std::string();
}

std::string ownId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfId() : std::string();
}

// The store page of a tab, brought forward in its collection view; a page the lobby does not
// have yet (null) shows nothing.
void prepareStorePage(QWidget* page)
{
    // dynamic_cast passes null through, so a null page needs no test here. A page of some other
    // type skips the mode and the reset and is simply shown.
    if (CWidgetProductListBase* list = dynamic_cast<CWidgetProductListBase*>(page)) {
        list->setMode(PageModeUsable);
        list->reset();
    }
    if (page)
        page->show();
}

} // namespace

CWWidgetUserData::CWWidgetUserData(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("CWWidgetUserData");
    setWindowTitle("Form");
    resize(1280, 730);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The form is made when the page is first shown: most sessions never open it.
    UISignals* hub = UISignals::instance();
    // Qt ends these two connections when the page is destroyed; the boost signals below need the
    // scoped handles in connections_ for that.
    connect(hub, &UISignals::showSelfDataSig, this, &CWWidgetUserData::onShowSelfDataRequest);
    connect(hub, &UISignals::showUserInfoSig, this, &CWWidgetUserData::onShowUserInfo);

    connections_.emplace_back(UiMsg::UserData_Return_Notify.connect(
        [this](boost::shared_ptr<void> record) { onUserDataArrived(record); }));
    connections_.emplace_back(UiMsg::UserIdentifier_Ready_Notify.connect(
        [this](const Data::ZuIdentifier& identifier) { onUserIdentifierArrived(identifier); }));
    connections_.emplace_back(BalanceChangedSignal.connect([this] { onWalletChanged(); }));
    hide();
}

CWWidgetUserData::~CWWidgetUserData()
{
    // Disconnected first, so that no signal can reach a page whose parts are already being
    // deleted.
    connections_.clear();
    userData_.reset();
    shownAccountId_.clear();
    // The tab pages are children of the form's widget. Deleting a child takes it off its parent,
    // so Qt does not delete it again when the base class destroys the children that remain.
    matchRecordPage_.release();
    artifactPage_.release();
    for (int i = 2; i >= 0; --i) {
        delete storePages_[i];
        storePages_[i] = nullptr;
    }
    infoPage_.release();
    // Frees only the struct of pointers; the widgets it names are children of this page and go
    // with it.
    delete ui_;
}

const CWWidgetUserData::Form& CWWidgetUserData::form() const
{
    const_cast<CWWidgetUserData*>(this)->ensureForm();
    return *ui_;
}

void CWWidgetUserData::ensureForm()
{
    if (ui_)
        return;
    // Must come first: it sets ui_, which the page parents, the connections and the
    // onWalletChanged() call below rely on.
    setupForm();
    // The tab bar is 45 high, so the pages start 8 pixels below it. Only their place and parent
    // are set here; get() makes the page itself.
    infoPage_.y = artifactPage_.y = matchRecordPage_.y = 53;
    infoPage_.parent = artifactPage_.parent = matchRecordPage_.parent = ui_->userData;

    connect(ui_->btnClose, SIGNAL(clicked()), this, SLOT(closePage()));
    connect(ui_->btn[0], SIGNAL(clicked()), this, SLOT(showPage1()));
    connect(ui_->btn[1], SIGNAL(clicked()), this, SLOT(showPage2()));
    connect(ui_->btn[2], SIGNAL(clicked()), this, SLOT(showPage3()));
    connect(ui_->btn[3], SIGNAL(clicked()), this, SLOT(showPage4()));
    connect(ui_->btn[5], SIGNAL(clicked()), this, SLOT(showPage6()));
    connect(ui_->btn[6], SIGNAL(clicked()), this, SLOT(showPage7()));

    ui_->btnClose->applyPreset(0, CWSimpleButton::Centre);
    ui_->wallet->setPriceType(1);
    ui_->wallet->alignment = 2;
    if (!walletShown_)
        ui_->wallet->hide();
    // A balance that changed before the form existed is shown as it stands now.
    if (walletChanged_)
        onWalletChanged();
    refreshMouseMask();
}

void CWWidgetUserData::setupForm()
{
    ui_ = new Form();
    Form& f = *ui_;
    f.userData = new QWidget(this);
    f.userData->setObjectName("userData");
    f.userData->setGeometry(75, 100, 1180, 574);
    f.buttons = new QWidget(f.userData);
    f.buttons->setObjectName("buttons");
    f.buttons->setGeometry(0, 0, 1180, 45);
    f.buttons->setAttribute(Qt::WA_StyledBackground);
    f.buttons->setStyleSheet("#buttons\n{\nbackground-color:rgba(0, 0, 0, 178);\n}");
    static const struct
    {
        int x;
        int width;
        const char* picture;
    } kTabs[7] = {{234, 90, "personal_data"}, {334, 74, "hero"}, {405, 74, "skin"}, {475, 74, "decor"},
                  {534, 90, "match_record"}, {634, 74, "artifact"}, {705, 90, "match_record"}};
    for (int i = 0; i < 7; ++i) {
        // Radio buttons with the same parent exclude each other in Qt, so checking one tab
        // unchecks the one before and no button group is needed.
        QRadioButton* tab = new PictureTab(f.buttons);
        tab->setObjectName(QString("btn%1").arg(i + 1));
        // The x of the last two tabs is only a start: updateTabsForTarget() moves them to suit
        // whose data is shown.
        tab->setGeometry(kTabs[i].x, 10, kTabs[i].width, 27);
        tab->setCheckable(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setText(QString());
        tab->setStyleSheet(
            userDataTabSheet(QString(":/newLauncher/userData/%1_normal.png").arg(QLatin1String(kTabs[i].picture))));
        f.btn[i] = tab;
    }
    f.btn[4]->hide();
    f.btnClose = new CWSimpleButton(f.buttons);
    f.btnClose->setObjectName("btnClose");
    f.btnClose->setGeometry(1145, 12, 24, 24);
    f.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    f.label = new QLabel(f.buttons);
    f.label->setObjectName("label");
    f.label->setGeometry(0, 0, 182, 45);
    f.label->setStyleSheet("border-image: url(:/newLauncher/userData/title.png);");
    f.wallet = new CWWidgetPrice(f.buttons);
    f.wallet->setObjectName("wallet");
    f.wallet->setGeometry(957, 0, 180, 45);
}

void CWWidgetUserData::setViewMode(int mode)
{
    // The first non-zero mode stays; later calls are ignored.
    if (viewMode_ != 0)
        return;
    viewMode_ = mode;
    if (mode != 1) {
        // The form is usually not made yet at this point, so the flag carries the choice to
        // ensureForm().
        walletShown_ = false;
        if (ui_)
            ui_->wallet->hide();
    }
}

// Serves names and ids alike, so a caller must pass a matching pair: nickname with ownName(),
// account id with ownId().
bool CWWidgetUserData::fitsViewMode(const std::string& value, const std::string& own) const
{
    return viewMode_ == 1 ? value == own : value != own;
}

void CWWidgetUserData::onShowSelfDataRequest()
{
    onShowUserInfo(ownName());
}

void CWWidgetUserData::onShowUserInfo(const std::string& nickname)
{
    if (!fitsViewMode(nickname, ownName()))
        return;
    // Without the service nothing is marked as pending, so an earlier request keeps its name and
    // its wait.
    const boost::shared_ptr<UISvcUserData> service = findUISvc<UISvcUserData>(SvcUserData);
    if (!service)
        return;
    service->requestUserData(nickname);
    requestPending_ = true;
    // A newer request overwrites the name, so of several quick requests only the answer to the
    // last one opens the page.
    requestedName_ = nickname;
}

void CWWidgetUserData::onUserDataArrived(boost::shared_ptr<void> record)
{
    // The nickname below is a reference into the record; it stays valid after the cast's temporary
    // pointer is gone because the parameter still holds the record.
    if (!requestPending_ || !record)
        return;
    // Both pages may wait at once: each takes only an answer for its own side and keeps waiting
    // for that otherwise, so neither page's answer ends the other's wait.
    const std::string& nickname = boost::static_pointer_cast<Data::NewUserDataStructure>(record)->nickname;
    if (!fitsViewMode(nickname, ownName()))
        return;
    // A late answer for a name asked before is not the one asked now.
    if (nickname != requestedName_)
        return;
    // Cleared before showing, so a second copy of the same answer is dropped by the test at the
    // top.
    requestPending_ = false;
    showUserData(record);
}

void CWWidgetUserData::showUserData(boost::shared_ptr<void> record)
{
    if (!record)
        return;
    userData_ = record;
    ensureForm();
    ui_->userData->raise();
    const Data::NewUserDataStructure& data = *boost::static_pointer_cast<Data::NewUserDataStructure>(record);
    if (!fitsViewMode(data.nickname, ownName()))
        return;
    // Kept beyond this call: the id picks the tabs and filters identifier answers, the level goes
    // to the match record page.
    shownAccountId_ = data.accountId;
    shownLevel_ = asciiToInt(data.level);

    // switchTo() is not used here, as it returns early when the information page is already
    // current, and a new record must be loaded into it even then.
    hideCurrentPage();
    currentPage_ = PageInfo;
    CWWidgetInfoPage* info = infoPage_.get();
    info->setUserData(record);
    info->show();
    updateTabsForTarget();

    // Asked only after shownAccountId_ is set, because onUserIdentifierArrived() compares the
    // answer with it.
    if (const boost::shared_ptr<UISvcZuPrivilege> privilege = findUISvc<UISvcZuPrivilege>(SvcZuPrivilege))
        privilege->requestUserIdentifier(shownAccountId_, false);

    show();
    emit showUserInfoSignal(true);
}

void CWWidgetUserData::updateTabsForTarget()
{
    ensureForm();
    ui_->btn[0]->setChecked(true);
    const bool own = shownAccountId_ == ownId();
    // Indices 1 to 5 are the tabs for the player's own data. The loop also turns on btn[4], so it
    // is hidden again right after.
    for (int i = 1; i <= 5; ++i)
        ui_->btn[i]->setVisible(own);
    ui_->btn[4]->hide();
    // The match record tab closes the gap left by hidden tabs: for another player it sits at x
    // 334, where the heroes tab would be, and for the own page at 634, behind the artifacts at
    // 550.
    if (own) {
        ui_->btn[5]->move(550, 10);
        ui_->btn[6]->move(634, 10);
    } else {
        ui_->btn[6]->move(334, 10);
    }
}

QWidget* CWWidgetUserData::storePage(int page) const
{
    // PageHeroes is 2, so pages 2, 3 and 4 map to slots 0, 1 and 2; other values give null.
    return page >= PageHeroes && page <= PageDecorations ? storePages_[page - PageHeroes] : nullptr;
}

// Reads the page pointers directly instead of calling get(), so hiding never creates a page.
// currentPage_ is left as it was; the caller sets it.
void CWWidgetUserData::hideCurrentPage()
{
    QWidget* page = nullptr;
    switch (currentPage_) {
    case PageInfo:
        page = infoPage_.page;
        break;
    case PageHeroes:
    case PageSkins:
    case PageDecorations:
        page = storePage(currentPage_);
        break;
    case PageArtifacts:
        page = artifactPage_.page;
        break;
    case PageMatchRecords:
        page = matchRecordPage_.page;
        break;
    default:
        break;
    }
    if (page)
        page->hide();
}

bool CWWidgetUserData::switchTo(int page)
{
    if (currentPage_ == page)
        return false;
    ensureForm();
    hideCurrentPage();
    currentPage_ = page;
    // Indexed by Page, 1 to 6: artifacts (5) is btn[5] and match records (6) is btn[6], as btn[4]
    // is skipped. PageNone has no button and must not be passed.
    static const int kButton[7] = {-1, 0, 1, 2, 3, 5, 6};
    // setChecked() emits no clicked(), so this does not call the showPage slots again.
    ui_->btn[kButton[page]]->setChecked(true);
    return true;
}

void CWWidgetUserData::showPage1()
{
    if (!switchTo(PageInfo))
        return;
    CWWidgetInfoPage* info = infoPage_.get();
    info->refresh();
    info->show();
}

void CWWidgetUserData::showStorePage(int page)
{
    if (!switchTo(page))
        return;
    // A reference into the array, so that the page made below is kept. Without a host the slot
    // stays null and the next switch to this tab tries again.
    QWidget*& made = storePages_[page - PageHeroes];
    if (!made) {
        static const LobbyHost::StorePage kKind[3] = {LobbyHost::StorePage::Heroes, LobbyHost::StorePage::Skins,
                                                      LobbyHost::StorePage::Decorations};
        LobbyHost* host = LobbyHost::installed();
        made = host ? host->makeStorePage(kKind[page - PageHeroes], ui_->userData) : nullptr;
        if (made)
            made->move(0, 53);
    }
    prepareStorePage(made);
}

void CWWidgetUserData::showPage2()
{
    showStorePage(PageHeroes);
}

void CWWidgetUserData::showPage3()
{
    showStorePage(PageSkins);
}

void CWWidgetUserData::showPage4()
{
    showStorePage(PageDecorations);
}

void CWWidgetUserData::showPage6()
{
    if (!switchTo(PageArtifacts))
        return;
    CWWidgetArtifact* artifacts = artifactPage_.get();
    artifacts->showArtifactPage();
    artifacts->show();
}

void CWWidgetUserData::showPage7()
{
    if (!switchTo(PageMatchRecords))
        return;
    CWWidgetMatchRecord* records = matchRecordPage_.get();
    // The page is kept from one player to the next, so level and record are handed over on each
    // switch, before the request is made.
    records->playerLevel = shownLevel_;
    records->resetTabs();
    records->setUserData(userData_);
    records->requestCurrentTab();
    records->show();
}

void CWWidgetUserData::onShowMatchStatistics(void*)
{
}

void CWWidgetUserData::onUserIdentifierArrived(const Data::ZuIdentifier& identifier)
{
    if (!fitsViewMode(identifier.accountId, ownId()))
        return;
    // An identifier that comes late, for a player shown earlier, is dropped here.
    if (identifier.accountId == shownAccountId_) {
        ensureForm();
        infoPage_.get()->setZuIdentifier(identifier);
    }
}

void CWWidgetUserData::onWalletChanged()
{
    if (viewMode_ != 1)
        return;
    // Set before the form test, so that ensureForm() knows to call this again once the wallet
    // exists.
    walletChanged_ = true;
    if (!ui_)
        return;
    // The signal carries no amounts; they are read from the catalog, and without one the wallet
    // keeps what it shows.
    const ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
    if (catalog)
        ui_->wallet->setPrices(catalog->goldBalance, catalog->cashBalance);
}

void CWWidgetUserData::closePage()
{
    // Ends the wait, so an answer still on its way cannot open the page again after the player
    // closed it.
    requestPending_ = false;
    hideCurrentPage();
    close();
    emit showUserInfoSignal(false);
}

void CWWidgetUserData::closeLayer()
{
    closePage();
}
