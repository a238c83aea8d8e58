#pragma once
// The main lobby window: frameless, at its design size of 1280 x 730. Its pages join it later.
#include <QWidget>

// Lives on the GUI thread.
class FrmLobbyMain : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLobbyMain(QWidget* parent = nullptr);

    void centerOnDesktop();
    void showStartupMask();

signals:
    // The player (or the system) asked to close the window; the lobby runs its quit sequence.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
};
