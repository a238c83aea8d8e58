/*
 * Declares a page that keeps its child widgets in a Form and takes its work through public slots,
 * which its own buttons and the enclosing pages widget both use. Room data comes in through
 * showRooms() and is displayed by the list.
 */
#pragma once
// The custom-room browser: the room list with search, a detail panel for the selected room and
// the join, create and close buttons.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetRoomList;

// GUI thread.
class CWWidgetGameRoom : public QWidget
{
    Q_OBJECT
public:
    // Plain pointers into the Qt parent tree, which deletes the widgets. The unique_ptr below
    // frees only this struct, so nobody may delete a widget through it or keep a pointer longer
    // than the page lives.
    struct Form
    {
        QWidget* container = nullptr;
        CWWidgetRoomList* rooms = nullptr;
        QWidget* title = nullptr;
        QWidget* timg = nullptr;
        CWSimpleButton* close = nullptr;
        QWidget* right = nullptr;
        QLineEdit* stxt = nullptr;
        QWidget* map = nullptr;
        QLabel* roomtitle = nullptr;
        QPushButton* sbtn = nullptr;
        QLabel* mapname = nullptr;
        QLabel* lhost = nullptr;
        QLabel* lname = nullptr;
        CWGeneralButton* joinin = nullptr;
        CWGeneralButton* create = nullptr;
    };

    explicit CWWidgetGameRoom(QWidget* parent = nullptr);
    ~CWWidgetGameRoom() override;

    void showRooms(boost::shared_ptr<void> reply);
    void reset();
    const Form& form() const { return *ui_; }

public slots:
    void slJoinInRoom();
    void slSearchRoom();
    void slRefreshing();
    void slSelectRoom();
    void onCreateRoomClicked();
    void onClosed();

private:
    std::unique_ptr<Form> ui_;
};
