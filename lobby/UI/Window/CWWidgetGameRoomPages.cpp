/*
 * Stacks the room browser and the custom game in one widget and switches between them by index.
 * Going to page 0 also resets the browser, and a closed team hint is passed to the page that is
 * showing.
 */
#include "UI/Window/CWWidgetGameRoomPages.h"

#include "Controllers/UISignals.h"
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/Window/CWWidgetGameRoom.h"

#include <QCoreApplication>
#include <QStackedWidget>

CWWidgetGameRoomPages::CWWidgetGameRoomPages(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    Form& f = *ui_;
    if (objectName().isEmpty())
        setObjectName("CWWidgetGameRoomPages");
    resize(1280, 630);
    f.pages = new QStackedWidget(this);
    f.pages->setObjectName("pages");
    f.pages->setGeometry(0, 0, 1280, 630);
    // Created without a parent because addWidget() hands the page to the stack, which then owns
    // it.
    f.page = new QWidget();
    f.page->setObjectName("page");
    f.gameRoom = new CWWidgetGameRoom(f.page);
    f.gameRoom->setObjectName("gameRoom");
    f.gameRoom->setGeometry(0, 0, 1280, 630);
    f.pages->addWidget(f.page);
    f.page_2 = new QWidget();
    f.page_2->setObjectName("page_2");
    f.customGame = new CWWidgetCustomGame(f.page_2);
    f.customGame->setObjectName("customGame");
    f.customGame->setGeometry(0, 0, 1280, 630);
    f.pages->addWidget(f.page_2);
    setWindowTitle(QCoreApplication::translate("CWWidgetGameRoomPages", "CWWidgetGameRoomPages"));
    // Selects the custom game directly; going through setPage() is needed only for page 0, whose
    // list must be reset.
    f.pages->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(this);

    connect(UISignals::instance(), SIGNAL(quitTeamMakeSig(int)), this, SLOT(onTeamHintClosed(int)));
}

CWWidgetGameRoomPages::~CWWidgetGameRoomPages() = default;

// Page 0 is reset even if it was already showing. The stack ignores an index that it does not
// have.
void CWWidgetGameRoomPages::setPage(int index)
{
    ui_->pages->setCurrentIndex(index);
    if (index == 0)
        ui_->gameRoom->reset();
}

int CWWidgetGameRoomPages::currentPage() const
{
    return ui_->pages->currentIndex();
}

void CWWidgetGameRoomPages::onTeamHintClosed(int srcStatus)
{
    // 1 is the status for which CWWidgetTeamHint shows its game room text; the other statuses do
    // not concern these pages.
    if (srcStatus != 1)
        return;
    const int page = ui_->pages->currentIndex();
    if (page == 0) {
        ui_->gameRoom->onClosed();
    } else if (page == 1) {
        // The custom game closes first, then the browser's handler closes the hint and leads back
        // to the hall.
        ui_->customGame->onClosed();
        ui_->gameRoom->onClosed();
    }
}
