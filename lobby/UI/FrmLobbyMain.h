#pragma once
// The main lobby window: frameless, at its design size of 1280 x 730. Its pages join it later.
#include <QWidget>

#include <boost/signals2/connection.hpp>

#include <vector>

// Lives on the GUI thread.
class FrmLobbyMain : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLobbyMain(QWidget* parent = nullptr);
    ~FrmLobbyMain() override;

    void centerOnDesktop();
    void showStartupMask();

signals:
    // The player (or the system) asked to close the window; the lobby runs its quit sequence.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onFatalError(int code);
    void onFatalHttpError(unsigned int request, int error, bool handled);
    void onGlobalError(int code);

    std::vector<boost::signals2::scoped_connection> connections_;
};
