#include "UI/FrmLobbyMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

FrmLobbyMain::FrmLobbyMain(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName("FrmLobbyMain");
    setFixedSize(1280, 730);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1e, 0x24, 0x30));
    setPalette(pal);
}

void FrmLobbyMain::centerOnDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void FrmLobbyMain::showStartupMask()
{
}

void FrmLobbyMain::closeEvent(QCloseEvent* event)
{
    // The window stays until the quit sequence has run; the event loop ends there.
    event->ignore();
    emit closeRequested();
}
