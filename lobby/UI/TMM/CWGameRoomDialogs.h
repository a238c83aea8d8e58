#pragma once
// The room dialog stack: page 0 creates a room, page 1 joins one with its password. The pages
// join with the custom games' own work; the stack shows the asked page.
#include <QWidget>

class QStackedWidget;

// GUI thread.
class CWGameRoomDialogs : public QWidget
{
    Q_OBJECT
public:
    explicit CWGameRoomDialogs(QWidget* parent = nullptr);

    void showDialog(int page);
    int currentPage() const;

private:
    QStackedWidget* pages_ = nullptr;
};
