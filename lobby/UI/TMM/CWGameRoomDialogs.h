#pragma once
// The room dialog stack: a full-window dark overlay carrying the create-room form (page 0) or the
// join-room password dialog (page 1), one at a time.
#include <QWidget>

class CWWidgetCreateRoom;
class WidgetJoinRoom;

namespace Ui {
struct CWGameRoomDialogs
{
    QWidget* bg = nullptr;
    ::CWWidgetCreateRoom* createRoom = nullptr;
    ::WidgetJoinRoom* passwordPopup = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// GUI thread.
class CWGameRoomDialogs : public QWidget
{
    Q_OBJECT
public:
    explicit CWGameRoomDialogs(QWidget* parent = nullptr);

    void showDialog(int page);
    // 0 or 1 for the dialog shown, -1 for none.
    int currentPage() const;
    const Ui::CWGameRoomDialogs& form() const { return ui_; }

private slots:
    void onClosed();

private:
    Ui::CWGameRoomDialogs ui_;
};
