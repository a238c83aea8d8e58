/*
 * Hosts three membership pages in one stack behind radio-button tabs and reports the outcome of
 * gift claims in a shared dialog. openPage only notes the wanted page and requests the membership
 * record; the widget becomes visible when onGetIdentifierNotification receives a record while one
 * is awaited. Tabs and that notification both go through showPage, which builds a page on first
 * use and remembers its stack index. Gift answers arrive on a second signal, and a failure may
 * refresh the pages built so far before the dialog shows the result.
 */
#include "UI/Tasks/CWWidgetPrivilegeCenter.h"

#include "Controllers/UISignals.h"
#include "Data/PrivilegeGifts.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Tasks/CWDialogZuPrivilegeGiftInfo.h"
#include "UI/Tasks/CWWidgetZuMembership.h"
#include "UI/Tasks/CWWidgetZuNetBar.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UiMsg.h"

#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Each tab's four pictures are written out whole so the resource packs carry every one of them.
QRadioButton* privilegeCenterTabButton(QWidget* parent, const char* name, int x, const char* sheet)
{
    QRadioButton* b = new QRadioButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 9, 90, 27);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(sheet);
    return b;
}

} // namespace

CWWidgetPrivilegeCenter::CWWidgetPrivilegeCenter(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("CWWidgetPrivilegeCenter");
    setWindowTitle("CWWidgetPrivilegeCenter");
    resize(1180, 573);
    setCursor(Qt::ArrowCursor);
    Form& f = *ui_;
    f.topTitle = new QWidget(this);
    f.topTitle->setObjectName("topTitle");
    f.topTitle->setGeometry(0, 0, 1180, 46);
    f.topTitle->setAttribute(Qt::WA_StyledBackground, true);
    f.topTitle->setStyleSheet("#topTitle\n{\n\tbackground-color: rgba(0, 0, 0, 172);\n}");
    f.lblTitle = new QWidget(f.topTitle);
    f.lblTitle->setObjectName("lblTitle");
    f.lblTitle->setGeometry(12, 0, 182, 45);
    f.lblTitle->setAttribute(Qt::WA_StyledBackground, true);
    f.lblTitle->setStyleSheet("border-image: url(:/newLauncher/privilege/center_title.png);");
    // The stack covers the whole widget, title bar included, so its background is transparent. The
    // close button and the tabs are created after it and therefore lie above it; created earlier,
    // they would sit underneath and lose their clicks.
    f.ZuPageStack = new QStackedWidget(this);
    f.ZuPageStack->setObjectName("ZuPageStack");
    f.ZuPageStack->setGeometry(0, 0, 1180, 573);
    f.ZuPageStack->setStyleSheet("background-color: rgba(0, 0, 0, 0);");
    f.btnClose = new CWSimpleButton(this);
    f.btnClose->setObjectName("btnClose");
    f.btnClose->setGeometry(1140, 9, 24, 24);
    f.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    f.btnZuBlue = privilegeCenterTabButton(
        this, "btnZuBlue", 334,
        "QRadioButton::indicator { width: 90px; height: 27px; }\n"
        "QRadioButton::indicator:unchecked { image: url(:/newLauncher/privilege/main_category/zu_prismark_nomal.png); }\n"
        "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/privilege/main_category/zu_prismark_hover.png); }\n"
        "QRadioButton::indicator:unchecked:pressed, QRadioButton::indicator:checked { image: "
        "url(:/newLauncher/privilege/main_category/zu_prismark_selected.png); }\n"
        "QRadioButton::indicator:unchecked:disabled { image: "
        "url(:/newLauncher/privilege/main_category/zu_prismark_disabled.png); }");
    f.btnZuMember = privilegeCenterTabButton(
        this, "btnZuMember", 214,
        "QRadioButton::indicator { width: 90px; height: 27px; }\n"
        "QRadioButton::indicator:unchecked { image: url(:/newLauncher/privilege/main_category/zu_member_nomal.png); }\n"
        "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/privilege/main_category/zu_member_hover.png); }\n"
        "QRadioButton::indicator:unchecked:pressed, QRadioButton::indicator:checked { image: "
        "url(:/newLauncher/privilege/main_category/zu_member_selected.png); }\n"
        "QRadioButton::indicator:unchecked:disabled { image: "
        "url(:/newLauncher/privilege/main_category/zu_member_disabled.png); }");
    f.btnZuNetbar = privilegeCenterTabButton(
        this, "btnZuNetbar", 439,
        "QRadioButton::indicator { width: 90px; height: 27px; }\n"
        "QRadioButton::indicator:unchecked { image: url(:/newLauncher/privilege/main_category/zu_netbar_nomal.png); }\n"
        "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/privilege/main_category/zu_netbar_hover.png); }\n"
        "QRadioButton::indicator:unchecked:pressed, QRadioButton::indicator:checked { image: "
        "url(:/newLauncher/privilege/main_category/zu_netbar_selected.png); }\n"
        "QRadioButton::indicator:unchecked:disabled { image: "
        "url(:/newLauncher/privilege/main_category/zu_netbar_disabled.png); }");
    // An explicit hide keeps Qt from showing this child along with its parent, so the centre stays
    // out of sight until a record has arrived.
    hide();

    giftInfoDialog_ = new CWDialogZuPrivilegeGiftInfo(this);
    giftInfoDialog_->hide();

    connect(f.btnClose, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.btnZuMember, SIGNAL(clicked()), this, SLOT(showZuMemberPage()));
    connect(f.btnZuBlue, SIGNAL(clicked()), this, SLOT(showZuBluePage()));
    connect(f.btnZuNetbar, SIGNAL(clicked()), this, SLOT(showZuNetbarPage()));
    // The lambdas hold a bare this, so neither connection may outlive the widget.
    identifierConnection_ = UiMsg::UserIdentifier_Ready_Notify.connect(
        [this](const Data::ZuIdentifier& identifier) { onGetIdentifierNotification(identifier); });
    giftConnection_ = UiMsg::ZuPrivilegeGift_Return_Notify.connect(
        [this](boost::shared_ptr<void> answer) { onGetPrivilegeGiftNotification(answer); });
    f.btnClose->applyPreset(0, 1);
}

CWWidgetPrivilegeCenter::~CWWidgetPrivilegeCenter()
{
    // No answer reaches a centre being destroyed; the pages and the dialog go with their parent.
    identifierConnection_.disconnect();
    giftConnection_.disconnect();
}

// Does not show anything itself. If it is called again before the answer, the later page number
// wins: openPage(1) and then openPage(2) leads to the net-bar page at the first record, and the
// second record is ignored because the flag is down by then.
void CWWidgetPrivilegeCenter::openPage(int page)
{
    pageToOpen_ = page;
    // Forced: the service asks the server rather than answering from its copy.
    if (const boost::shared_ptr<UISvcZuPrivilege> privilege = getUISvcZuPrivilege())
        privilege->requestUserIdentifierForSelf(true);
    waitingForIdentifier_ = true;
}

// The record's content is not used here; its arrival is only the cue to open the noted page.
void CWWidgetPrivilegeCenter::onGetIdentifierNotification(const Data::ZuIdentifier&)
{
    // Records asked for by other views arrive here too.
    if (!waitingForIdentifier_)
        return;
    if (pageToOpen_ == 1)
        showZuBluePage();
    else if (pageToOpen_ == 2)
        showZuNetbarPage();
    else
        showZuMemberPage();
    // Shown after the page switch, so the previously open page does not appear first.
    show();
    waitingForIdentifier_ = false;
}

// Both references point at the members of one page, so the pointer and index set on first use are
// found again on the next call. A page that already exists is only brought to the front, without a
// refresh.
template <class Page>
void CWWidgetPrivilegeCenter::showPage(Page*& page, int& index, QRadioButton* tab)
{
    if (!page) {
        page = new Page(this);
        page->refresh(Page::kCentreMask);
        // Indexes follow the order of first use, not the order of the tabs: if the net-bar page is
        // opened first it gets 0 and the member page, opened next, gets 1. That is why each index
        // is stored.
        index = ui_->ZuPageStack->addWidget(page);
    }
    // Needed when the page is opened by openPage rather than by a click. setChecked does not emit
    // clicked, so the slot is not entered again, and the sibling radio buttons uncheck themselves.
    tab->setChecked(true);
    ui_->ZuPageStack->setCurrentIndex(index);
}

void CWWidgetPrivilegeCenter::showZuMemberPage()
{
    showPage(memberPage_, memberIndex_, ui_->btnZuMember);
}

void CWWidgetPrivilegeCenter::showZuBluePage()
{
    showPage(bluePage_, blueIndex_, ui_->btnZuBlue);
}

void CWWidgetPrivilegeCenter::showZuNetbarPage()
{
    showPage(netbarPage_, netbarIndex_, ui_->btnZuNetbar);
}

void CWWidgetPrivilegeCenter::onGetPrivilegeGiftNotification(boost::shared_ptr<void> answer)
{
    // The cast is unchecked: whatever emits this signal must pass a Data::PrivilegeGifts or null.
    // The shared pointer still owns the answer afterwards.
    const boost::shared_ptr<Data::PrivilegeGifts> result = boost::static_pointer_cast<Data::PrivilegeGifts>(answer);
    if (!result)
        return;
    // 4: claimed before, nothing to try again. Other failures re-read the record and re-enable.
    if (!result->success && result->errorCode != 4) {
        // The answer is not matched to a page, so every page built so far is refreshed; those
        // never opened are still null and are skipped.
        if (memberPage_)
            memberPage_->refresh(CWWidgetZuMember::kCentreMask);
        if (bluePage_)
            bluePage_->refresh(CWWidgetZuBlue::kCentreMask);
        if (netbarPage_)
            netbarPage_->refresh(CWWidgetZuNetBar::kCentreMask);
    }
    // Runs for success and for each kind of failure, including code 4.
    giftInfoDialog_->showGiftResult(result);
}

// Closing goes through the shared UI signals object; the widget does not hide itself here.
void CWWidgetPrivilegeCenter::onBtnClose()
{
    UISignals::instance()->slCloseCurrentMenuPage();
}
