/*
 * Fills the common privilege page for two memberships whose differences are held in a Membership
 * record of values and function pointers. refresh rebuilds the tabs, reads the level and gift
 * flags from the privilege service and the free heroes from the inventory service, and passes them
 * to the daily page, the buttons and the card pages. The buttons send the player to the payment
 * page or request the newbie gift. level_ is shared state: refresh must set it before
 * setGiftStates reads it.
 */
#include "UI/Tasks/CWWidgetZuMembership.h"

#include "Data/FreeHeroLists.h"
#include "Data/ZuIdentifier.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcInventory.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Tasks/CWWidgetZuDailyPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "config/NetConfig.h"

#include <QUrl>

namespace {

// Kind 0 marks a product id, the only kind whose card onPresentCardClicked opens. The kind 1
// entries below carry id -1 and a count of 200, so a click on them does nothing.
GiftRecord gift(int kind, int id, int count)
{
    GiftRecord r;
    r.kind = kind;
    r.style = 1;
    r.id = id;
    r.count = count;
    return r;
}

// Open and renew buttons get the same rectangle on purpose: refresh shows one of them, by whether
// the level is above 0.
CWSimpleButton* membershipButton(QWidget* parent, const char* name, const char* picture)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    b->setGeometry(1000, 9, 124, 28);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("border-image: " + styleSheetUrl(picture) + ";");
    b->applyPreset(1, 1);
    return b;
}

// The third value is the bit of the first sub-page; the other four follow by shifting. With 0x1,
// the mask 0x1C selects sub-pages 2, 3 and 4: daily gifts, free heroes and benefits.
const CWWidgetZuPageBase::Layout kMemberLayout = {
    "CWWidgetZuMember", "memberPage", 0x1, 22, 20,
    ":/newLauncher/privilege/zu_member_hint_3.png",
    ":/newLauncher/privilege/zu_member_hint_2.png", QRect(348, 22, 485, 46), QRect(500, 0, 41, 41),
    ":/newLauncher/privilege/zu_member_hint_4.png", QRect(202, 22, 775, 46),
    ":/newLauncher/privilege/zu_member_benefits_hint.png", QRect(51, 112, 1078, 291),
    "hintFreeHero", "hintBenefit", "widget_4"};

const CWWidgetZuPageBase::Layout kBlueLayout = {
    "CWWidgetZuBlue", "bluePage", 0x40, 17, 10,
    ":/newLauncher/privilege/zu_prismark_hint_1.png",
    ":/newLauncher/privilege/zu_prismark_hint_3.png", QRect(348, 22, 485, 46), QRect(500, 20, 41, 41),
    ":/newLauncher/privilege/zu_prismark_hint_4.png", QRect(202, 22, 775, 46),
    ":/newLauncher/privilege/zu_prismark_benefits_hint.png", QRect(50, 112, 1078, 291),
    "widget", "widget_9", "widget_8"};

CWWidgetZuMembership::Membership vipMembership()
{
    // The plain members of Membership have no defaults, so each one must be set here.
    CWWidgetZuMembership::Membership m;
    m.key = "zuvip";
    m.maxLevel = 16;
    m.openButton = "btnMemberOpen";
    m.openPicture = ":/newLauncher/privilege/member_register.png";
    m.renewButton = "btnMemberRenew";
    m.renewPicture = ":/newLauncher/privilege/member_renew.png";
    m.paymentPath = "/zuvip/index.shtml";
    m.newbieGifts = {gift(0, 586, 1), gift(0, 1245, 1), gift(1, -1, 200)};
    m.level = [](const Data::ZuIdentifier& z) { return int(z.vipLevel); };
    // The order of out is the one refresh relies on: daily, yearly daily, newbie.
    m.gifts = [](const Data::ZuIdentifier& z, bool out[3]) {
        out[0] = z.vipDailyGift;
        out[1] = z.vipYearDailyGift;
        out[2] = z.vipNewUserGift;
    };
    // The written return type keeps this a reference into the lists. A deduced one would be a
    // vector by value, and the lambda would no longer convert to the function pointer.
    m.freeHeroes = [](const Data::FreeHeroLists& l) -> const std::vector<std::string>& { return l.vipFree; };
    m.showLevel = [](CWWidgetZuDailyPage* page, int level) { page->setVipLevel(level); };
    m.paymentPage = [] { return config::NetConfig::getInstance().getVipPaymentPage(); };
    return m;
}

CWWidgetZuMembership::Membership blueMembership()
{
    CWWidgetZuMembership::Membership m;
    m.key = "zublue";
    m.maxLevel = 18;
    m.openButton = "btnBlueOpen";
    m.openPicture = ":/newLauncher/privilege/prismark_register.png";
    m.renewButton = "btnBlueRenew";
    m.renewPicture = ":/newLauncher/privilege/prismark_renew.png";
    m.paymentPath = "/ipay/index.shtml";
    m.newbieGifts = {gift(0, 587, 1), gift(0, 494, 1), gift(1, -1, 200)};
    m.level = [](const Data::ZuIdentifier& z) { return int(z.blueLevel); };
    m.gifts = [](const Data::ZuIdentifier& z, bool out[3]) {
        out[0] = z.blueDailyGift;
        out[1] = z.blueYearDailyGift;
        out[2] = z.blueNewUserGift;
    };
    m.freeHeroes = [](const Data::FreeHeroLists& l) -> const std::vector<std::string>& { return l.blueFree; };
    m.showLevel = [](CWWidgetZuDailyPage* page, int level) { page->setBlueLevel(level); };
    m.paymentPage = [] { return config::NetConfig::getInstance().getBluePaymentPage(); };
    return m;
}

} // namespace

CWWidgetZuMembership::CWWidgetZuMembership(QWidget* parent, const Layout& layout, const Membership& membership)
    : CWWidgetZuPageBase(parent, layout), membership_(membership)
{
    // The daily page lives inside the base's daily sub-page, which the base constructor has
    // already made. Its height of 487 is the stack's 519 less the 32 of the tab bar.
    daily_ = new CWWidgetZuDailyPage(subPage(PrivilegePageDaily));
    daily_->setObjectName("ZuDaily");
    daily_->setGeometry(0, 0, 1180, 487);
    renew_ = membershipButton(this, membership.renewButton, membership.renewPicture);
    open_ = membershipButton(this, membership.openButton, membership.openPicture);
    const Form& f = pageForm();
    // The order matters: the mask is raised last so that it lies over the button and takes the
    // clicks while it is visible.
    f.btnGetNewbie->raise();
    f.btnGetNewbieMask->raise();
    connect(open_, SIGNAL(clicked()), this, SLOT(onBtnOpen()));
    connect(renew_, SIGNAL(clicked()), this, SLOT(onBtnOpen()));
    connect(f.btnGetNewbie, SIGNAL(clicked()), this, SLOT(onBtnGetNewbieGift()));
}

CWWidgetZuMembership::~CWWidgetZuMembership() = default;

void CWWidgetZuMembership::refresh(int subPageMask)
{
    rebuildTabs(subPageMask);
    // Each service is checked on its own, so a missing one leaves its part of the page as it was
    // and the rest is still refreshed.
    if (const boost::shared_ptr<UISvcZuPrivilege> privilege = getUISvcZuPrivilege()) {
        const Data::ZuIdentifier identifier = *privilege->getData();
        level_ = membership_.level(identifier);
        membership_.showLevel(daily_, level_);
        bool gifts[3] = {};
        membership_.gifts(identifier, gifts);
        setGiftStates(gifts[0], gifts[1], gifts[2]);
        renew_->setVisible(level_ > 0);
        open_->setVisible(level_ <= 0);
    }
    if (const boost::shared_ptr<UISvcInventory> inventory = getUISvcInventory())
        setFreeHeroes(membership_.freeHeroes(inventory->freeHeroLists()));
    // The newbie gifts are fixed for the membership, so the cards are built on the first refresh
    // only, with or without the services.
    if (newbieCardsPending_) {
        newbieCardsPending_ = false;
        pageForm().pagePresentNewbie->setPresents(membership_.newbieGifts, 50, true);
    }
}

void CWWidgetZuMembership::setGiftStates(bool daily, bool yearDaily, bool newUser)
{
    const Form& f = pageForm();
    // The mask means "already taken", so it needs a member: level 3 without a pending gift shows
    // it, while level 0 only gets a disabled button.
    f.btnGetNewbieMask->setVisible(level_ >= 1 && level_ <= membership_.maxLevel && !newUser);
    f.btnGetNewbie->setEnabled(newUser);
    daily_->setGiftStates(daily, yearDaily);
}

void CWWidgetZuMembership::onBtnOpen()
{
    // openUrl takes http and https only; an unset host opens nothing.
    const QUrl url = privilegePageUrl(membership_.paymentPage(), membership_.paymentPath);
    if (url.isValid())
        openUrl(url);
}

void CWWidgetZuMembership::onBtnGetNewbieGift()
{
    const boost::shared_ptr<UISvcZuPrivilege> privilege = getUISvcZuPrivilege();
    if (!privilege)
        return;
    // The button is locked as soon as the request is sent, without waiting for the answer, so a
    // second click cannot repeat it. A later refresh sets both widgets again from the service's
    // data.
    privilege->requestPrivilegeGift(membership_.key, "new_user");
    const Form& f = pageForm();
    f.btnGetNewbie->setEnabled(false);
    f.btnGetNewbieMask->show();
}

// The record made here is a temporary; the base class keeps its own copy in membership_.
CWWidgetZuMember::CWWidgetZuMember(QWidget* parent) : CWWidgetZuMembership(parent, kMemberLayout, vipMembership())
{
}

CWWidgetZuBlue::CWWidgetZuBlue(QWidget* parent) : CWWidgetZuMembership(parent, kBlueLayout, blueMembership())
{
}
