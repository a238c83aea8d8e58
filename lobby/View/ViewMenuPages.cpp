/*
 * Creates, switches and closes the lobby's menu pages on requests that arrive as UISignals. The
 * request slots funnel into showMenuPage(), which makes the page if needed, hides the one before,
 * lets the new page refresh itself and records it in currentIndex_. That index alone says what is
 * open: a slot that has to hand its page an argument checks it after showMenuPage() returns,
 * because the switch may have been refused.
 */
#include "View/ViewMenuPages.h"

#include "Controllers/UISignals.h"
#include "UI/Chat/CWNetBarInfoPopup.h"
#include "UI/Store/CWWidgetShop.h"
#include "UI/Tasks/CWWidgetDailyTask.h"
#include "UI/Tasks/CWWidgetPrivilegeCenter.h"
#include "UI/Window/CWWidgetRankingList.h"
#include "UI/Window/CWidgetHeroList.h"

#include <QCoreApplication>
#include <log4cxx/logger.h>

ViewMenuPages::ViewMenuPages(QWidget* parent)
    : ViewLayer(parent)
{
    if (objectName().isEmpty())
        setObjectName("ViewMenuPages");
    resize(1280, 730);
    setWindowTitle(QCoreApplication::translate("ViewMenuPages", "ViewMenuPages"));
    QMetaObject::connectSlotsByName(this);

    UISignals* hub = UISignals::instance();
    // These string-based connections are matched at run time: a signature that differs from the
    // declaration compiles and only leaves the slot unconnected with a warning.
    connect(hub, SIGNAL(showShopPageSig()), this, SLOT(onRequestShowShop()));
    connect(hub, SIGNAL(sgShowHeroListPage()), this, SLOT(onRequestHeroList()));
    connect(hub, SIGNAL(sgShowRankingListPage()), this, SLOT(onRequestRankingList()));
    connect(hub, SIGNAL(closeShopPageSig()), this, SLOT(onRequestCloseShopPage()));
    connect(hub, SIGNAL(sgCloseCurrentMenuPage()), this, SLOT(slCloseCurrentMenuPage()));
    connect(hub, SIGNAL(showPrivilegePageSig(int)), this, SLOT(onRequestShowPrivilegePage(int)));
    connect(hub, SIGNAL(showNetBarInfoPageSig(int, std::string)), this,
            SLOT(onRequestShowNetBarInfoPage(int, std::string)));
    connect(hub, SIGNAL(sgShowTaskPage()), this, SLOT(onRequestTaskPage()));
    connect(hub, SIGNAL(sgReceiveTasks(boost::shared_ptr<void>)), this, SLOT(onReceiveTasks(boost::shared_ptr<void>)));
}

ViewMenuPages::~ViewMenuPages()
{
    // Deleting a child widget takes it out of its parent's list, so QWidget's own clean-up does
    // not delete it again.
    for (QWidget*& p : pages_) {
        delete p;
        p = nullptr;
    }
}

bool ViewMenuPages::isLayerShown()
{
    return currentIndex_ != -1;
}

QWidget* ViewMenuPages::createPage(int index)
{
    switch (index) {
    case 0:
        return new CWWidgetShop(this);
    case 1:
        return new CWidgetHeroList(this);
    case 2:
        return new CWWidgetDailyTask(this);
    case 3:
        return new CWWidgetPrivilegeCenter(this);
    case 4:
        return new CWWidgetRankingList(this);
    case 6:
        return new CWNetBarInfoPopup(this);
    // Index 5 is within kPageCount but has no page, so it ends here as well and showMenuPage()
    // refuses it.
    default:
        return nullptr;
    }
}

// Asking for the page already shown neither refreshes nor reopens it, but the signal is still
// sent.
void ViewMenuPages::showMenuPage(int index)
{
    if (index != -1 && (index < 0 || index >= kPageCount))
        return;
    if (index != -1 && !pages_[index]) {
        pages_[index] = createPage(index);
        if (!pages_[index]) {
            // Announcing a page that is not there would hide the main pages behind nothing.
            LOG4CXX_WARN(log4cxx::Logger::getLogger("ViewMenuPages"), "menu page " << index << " is not available");
            return;
        }
        pages_[index]->move(75, 100);
    }
    if (index != currentIndex_) {
        // The old page goes silently when another takes its place, so from 0 to 1 listeners get
        // one true and no false in between. closePage() sets currentIndex_ to -1, and the next
        // line sets the new index.
        closePage(currentIndex_, index == -1);
        currentIndex_ = index;
        if (index != -1) {
            QWidget* p = pages_[index];
            // The page refreshes before it becomes visible. Pages 3 and 6 have no step here, as
            // their slots pass an argument after the switch.
            if (index == 0)
                static_cast<CWWidgetShop*>(p)->showFirstPage();
            else if (index == 1)
                static_cast<CWWidgetUpdateBase*>(p)->refreshBeforeShow();
            else if (index == 2)
                static_cast<CWWidgetDailyTask*>(p)->requestTasks();
            else if (index == 4)
                static_cast<CWWidgetRankingList*>(p)->showRanking();
            p->show();
        }
    }
    emit showMenuPageSignal(true);
}

void ViewMenuPages::closePage(int index, bool announce)
{
    if (index == -1 || index != currentIndex_)
        return;
    if (pages_[index]) {
        pages_[index]->hide();
        if (announce)
            emit showMenuPageSignal(false);
    }
    currentIndex_ = -1;
}

void ViewMenuPages::slCloseCurrentMenuPage()
{
    if (currentIndex_ == -1)
        return;
    if (pages_[currentIndex_]) {
        pages_[currentIndex_]->hide();
        emit showMenuPageSignal(false);
    }
    currentIndex_ = -1;
}

void ViewMenuPages::closeLayer()
{
    slCloseCurrentMenuPage();
    // This signal goes out even if no page was open; with one open, listeners get false twice.
    emit showMenuPageSignal(false);
}

void ViewMenuPages::onRequestShowShop()
{
    showMenuPage(0);
}

void ViewMenuPages::onRequestHeroList()
{
    showMenuPage(1);
}

void ViewMenuPages::onRequestRankingList()
{
    showMenuPage(4);
}

void ViewMenuPages::onRequestCloseShopPage()
{
    // A late request to close the store must not close another page opened since.
    if (currentIndex_ == 0)
        slCloseCurrentMenuPage();
}

void ViewMenuPages::onRequestShowPrivilegePage(int page)
{
    showMenuPage(3);
    if (currentIndex_ == 3)
        static_cast<CWWidgetPrivilegeCenter*>(pages_[3])->openPage(page);
}

void ViewMenuPages::onRequestShowNetBarInfoPage(int netbarId, std::string userId)
{
    // The pop-up ignores such an id; switching to it would show an empty page over the lobby.
    if (netbarId <= 0)
        return;
    showMenuPage(6);
    if (currentIndex_ == 6)
        static_cast<CWNetBarInfoPopup*>(pages_[6])->showNetBarInfo(netbarId, userId);
}

void ViewMenuPages::onRequestTaskPage()
{
    showMenuPage(2);
}

void ViewMenuPages::onReceiveTasks(boost::shared_ptr<void> tasks)
{
    // Answers to requests made elsewhere reach the page only while it is shown.
    if (currentIndex_ == 2 && pages_[2])
        static_cast<CWWidgetDailyTask*>(pages_[2])->setTasks(tasks);
}
