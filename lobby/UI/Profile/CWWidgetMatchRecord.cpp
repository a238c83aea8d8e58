/*
 * Builds a page with two tabs of match records and decides when a tab loads. setupForm creates the
 * widgets; the constructor then gives both tabs their mode key and stores them in tabs_ in the
 * order of the pages, so a page index is also an index into tabs_. Resetting and setting user data
 * reach both tabs, while loading concerns one tab at a time.
 */
#include "UI/Profile/CWWidgetMatchRecord.h"

#include "UI/Profile/CWMatchRecordTab.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "config/CommonConfig.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace {

// The three files share a stem: "classic" loads classic_normal.png, classic_hover.png and
// classic_select.png as the icon's Normal, Active and Selected modes.
QIcon tabPictures(const QString& name)
{
    const QString base = ":/newLauncher/userData/artifact/" + name;
    QIcon icon;
    icon.addPixmap(QPixmap(base + "_normal.png"), QIcon::Normal);
    icon.addPixmap(QPixmap(base + "_hover.png"), QIcon::Active);
    icon.addPixmap(QPixmap(base + "_select.png"), QIcon::Selected);
    return icon;
}

} // namespace

CWWidgetMatchRecord::CWWidgetMatchRecord(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    ui_->tabWidget->setCurrentIndex(0);
    ui_->tabRanked->modeKey = 2;
    ui_->tabDuskhollow->modeKey = 5;
    tabs_.push_back(ui_->tabRanked);
    tabs_.push_back(ui_->tabDuskhollow);
    ui_->tabWidget->setBarColor(QColor(255, 255, 255, 0));
    ui_->tabWidget->setTabImages(0, tabPictures("classic"));
    ui_->tabWidget->setTabImages(1, tabPictures("duskhollow"));
    ui_->tabWidget->setTabText(0, QString());
    ui_->tabWidget->setTabText(1, QString());
    // Connected after the pages are added and index 0 is set, so building the widget does not run
    // the slot and loads nothing.
    connect(ui_->tabWidget, SIGNAL(currentChanged(int)), this, SLOT(onCurrentTabChanged(int)));
}

// The tabs end only their own match-record connections, with themselves: other listeners of the
// program-wide signal stay connected.
CWWidgetMatchRecord::~CWWidgetMatchRecord()
{
    // tabs_ holds plain pointers and ui_ only a struct of them; the widgets under container are
    // destroyed later by the QWidget base.
    tabs_.clear();
    delete ui_;
}

void CWWidgetMatchRecord::setupForm()
{
    setObjectName("CWWidgetMatchRecord");
    setWindowTitle("CWWidgetMatchRecord");
    resize(1180, 573);
    ui_ = new Form();
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 1180, 573);
    f.container->setStyleSheet("#container\n{\nbackground-color:transparent;\n}");
    f.lblRightBg = new QLabel(f.container);
    f.lblRightBg->setObjectName("lblRightBg");
    f.lblRightBg->setGeometry(220, 0, 1280, 35);
    f.lblRightBg->setStyleSheet("background-color: rgba(34, 39, 49, 140);");
    // Pictures only: the tabs and cards under them take the clicks.
    f.lblRightBg->setAttribute(Qt::WA_TransparentForMouseEvents);
    f.tabWidget = new QImageTabWidget(f.container);
    f.tabWidget->setObjectName("tabWidget");
    f.tabWidget->setGeometry(0, 0, 1180, 573);
    f.tabWidget->setDocumentMode(true);
    f.tabWidget->setStyleSheet("background: transparent;");
    f.tabRanked = new CWMatchRecordTab();
    f.tabRanked->setObjectName("tabRanked");
    f.tabDuskhollow = new CWMatchRecordTab();
    f.tabDuskhollow->setObjectName("tabDuskhollow");
    f.tabWidget->addTab(f.tabRanked, QString());
    f.tabWidget->addTab(f.tabDuskhollow, QString());
    f.lblHint = new QLabel(f.container);
    f.lblHint->setObjectName("lblHint");
    f.lblHint->setGeometry(400, 250, 341, 51);
    f.lblHint->setStyleSheet("font: 75 20px \"微软雅黑\";\ncolor: #c9c9c9;");
    f.lblHint->setText(QString::fromUtf8("新手保护，6级开放比赛记录查看功能"));
    f.lblHint->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CWWidgetMatchRecord::levelReached() const
{
    // The minimum itself counts: with a configured 6, level 5 sees the hint and level 6 does not.
    return playerLevel >= config::CommonConfig::getInstance().getMinLevelToShowMatchdetail();
}

void CWWidgetMatchRecord::resetTabs()
{
    for (CWMatchRecordTab* tab : tabs_)
        tab->clearRecords();
    // Reads playerLevel now, so the level must be set before this call; a later change does not
    // move the hint.
    ui_->lblHint->setVisible(!levelReached());
}

void CWWidgetMatchRecord::setUserData(boost::shared_ptr<void> record)
{
    for (CWMatchRecordTab* tab : tabs_)
        tab->setUserData(record);
}

void CWWidgetMatchRecord::requestCurrentTab()
{
    if (!levelReached())
        return;
    const int index = ui_->tabWidget->currentIndex();
    if (index >= 0 && index < int(tabs_.size()))
        tabs_[index]->loadRecords();
}

void CWWidgetMatchRecord::onShowMatchStatistics(void* record)
{
    emit showMatchStatistics(record);
}

// Does not ask levelReached(): below the minimum requestCurrentTab does nothing, but switching to
// the other page loads it. The range test covers -1, which Qt reports when no page is current.
void CWWidgetMatchRecord::onCurrentTabChanged(int index)
{
    if (index >= 0 && index < int(tabs_.size()))
        tabs_[index]->loadRecords();
}
