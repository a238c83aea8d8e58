/*
 * Builds the hero list page and hosts a hero store in it. The store is made on the first refresh
 * and then kept, so later showings reset the same object. Hiding the page hides the store
 * explicitly, and only refreshBeforeShow shows it again, so each showing needs that call or the
 * page comes up without its list.
 */
#include "UI/Window/CWidgetHeroList.h"

#include "Controllers/UISignals.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>

CWidgetHeroList::CWidgetHeroList(QWidget* parent)
    : CWWidgetUpdateBase(parent)
    , ui_(new Form())
{
    setObjectName("WidgetHeroList");
    resize(1180, 570);
    ui_->allonit = new QWidget(this);
    ui_->allonit->setObjectName("allonit");
    ui_->allonit->setGeometry(0, 0, 1180, 570);
    ui_->allonit->setStyleSheet("background: transparent;\nbackground-repeat: no-repeat;");
    ui_->btnsonit = new QWidget(ui_->allonit);
    ui_->btnsonit->setObjectName("btnsonit");
    ui_->btnsonit->setGeometry(0, 0, 1180, 45);
    ui_->btnsonit->setStyleSheet("#btnsonit {\n\tbackground-color: rgba(5, 0, 3, 178);\n}");
    ui_->label = new QLabel(ui_->btnsonit);
    ui_->label->setObjectName("label");
    ui_->label->setGeometry(0, 0, 154, 45);
    ui_->label->setPixmap(QPixmap(":/newLauncher/images/title_herolist.png"));
    ui_->label->setScaledContents(true);
    ui_->label->setAlignment(Qt::AlignCenter);
    ui_->close = new CWSimpleButton(ui_->btnsonit);
    ui_->close->setObjectName("close");
    ui_->close->setGeometry(1140, 12, 24, 24);
    ui_->close->setCursor(Qt::PointingHandCursor);
    ui_->close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    QMetaObject::connectSlotsByName(this);

    ui_->close->applyPreset(0, 1);
    // The page does not hide itself; closing is left to the shared signals object.
    connect(ui_->close, SIGNAL(clicked()), UISignals::instance(), SLOT(slCloseCurrentMenuPage()));
}

CWidgetHeroList::~CWidgetHeroList() = default;

void CWidgetHeroList::refreshBeforeShow()
{
    ++refreshCount_;
    // Every showing starts the list afresh: all roles, filters reset, filled when the player's
    // items and the store data have been fetched again.
    CWWidgetHeroStore* store = ensureHeroStore();
    store->reset();
    store->show();
}

// allonit owns the store, so the plain pointer must not be deleted here.
CWWidgetHeroStore* CWidgetHeroList::ensureHeroStore()
{
    if (!heroStore_) {
        // List mode: owned marks, no prices, the smaller set of sort options.
        heroStore_ = new CWWidgetHeroStore(ui_->allonit);
        heroStore_->setModeBit0(false);
        heroStore_->setModeBit1(true);
        // The title bar is 45 high, which leaves a gap of 5 above the list.
        heroStore_->move(0, 50);
    }
    return heroStore_;
}

void CWidgetHeroList::setVisible(bool visible)
{
    // The page can be hidden before its first refresh, when there is no store yet.
    if (!visible && heroStore_)
        heroStore_->hide();
    QWidget::setVisible(visible);
}
