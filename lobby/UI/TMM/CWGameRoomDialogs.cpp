/*
 * Builds the dark overlay with its two dialogs and switches between them. showDialog brings up the
 * overlay first and then picks the page; a close signal from either dialog hides the whole
 * overlay.
 */
#include "UI/TMM/CWGameRoomDialogs.h"

#include "UI/TMM/CWWidgetCreateRoom.h"
#include "UI/TMM/WidgetJoinRoom.h"

#include <QCoreApplication>

void Ui::CWGameRoomDialogs::setupUi(QWidget* form)
{
    form->setObjectName("CWGameRoomDialogs");
    form->resize(1280, 730);
    form->setWindowTitle(QCoreApplication::translate("CWGameRoomDialogs", "CWGameRoomDialogs"));
    bg = new QWidget(form);
    bg->setObjectName("bg");
    bg->setGeometry(0, 0, 1280, 730);
    bg->setStyleSheet("#bg {\n\tbackground-color: rgba(0, 0, 0, 180);\n}");
    // The leading :: names the global widget class, since this code sits in the scope of Ui.
    createRoom = new ::CWWidgetCreateRoom(form);
    createRoom->setObjectName("createRoom");
    createRoom->setGeometry(416, 217, 447, 295);
    passwordPopup = new ::WidgetJoinRoom(form);
    passwordPopup->setObjectName("passwordPopup");
    passwordPopup->setGeometry(408, 223, 464, 283);
}

CWGameRoomDialogs::CWGameRoomDialogs(QWidget* parent)
    : QWidget(parent)
{
    ui_.setupUi(this);
    connect(ui_.createRoom, SIGNAL(closeCreateRoom()), this, SLOT(onClosed()));
    connect(ui_.passwordPopup, SIGNAL(closeClicked()), this, SLOT(onClosed()));
    hide();
}

// A page other than 0 or 1 shows the overlay and leaves both dialogs as they were.
void CWGameRoomDialogs::showDialog(int page)
{
    show();
    raise();
    if (page == 0) {
        ui_.passwordPopup->hide();
        ui_.createRoom->reset();
        ui_.createRoom->show();
    } else if (page == 1) {
        ui_.createRoom->hide();
        ui_.passwordPopup->showDialog();
    }
}

int CWGameRoomDialogs::currentPage() const
{
    // isHidden() reads the dialog's own flag, regardless of whether the overlay around it is
    // showing.
    if (!ui_.createRoom->isHidden())
        return 0;
    if (!ui_.passwordPopup->isHidden())
        return 1;
    return -1;
}

void CWGameRoomDialogs::onClosed()
{
    hide();
}
