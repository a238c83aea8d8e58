/*
 * Declares the two-page stack; callers switch with setPage() and reach each page through its
 * accessor.
 */
#pragma once
// The custom-game area of the main pages: page 0 the room browser, page 1 the room itself.
#include <QWidget>
#include <memory>

class QStackedWidget;
class CWWidgetGameRoom;
class CWWidgetCustomGame;

// GUI thread.
class CWWidgetGameRoomPages : public QWidget
{
    Q_OBJECT
public:
    // The pointers are filled once in the constructor and the widgets belong to the Qt parent
    // tree, so the accessors below hand out borrowed pointers.
    struct Form
    {
        QStackedWidget* pages = nullptr;
        QWidget* page = nullptr;
        CWWidgetGameRoom* gameRoom = nullptr;
        QWidget* page_2 = nullptr;
        CWWidgetCustomGame* customGame = nullptr;
    };

    explicit CWWidgetGameRoomPages(QWidget* parent = nullptr);
    ~CWWidgetGameRoomPages() override;

    void setPage(int index);
    int currentPage() const;
    CWWidgetGameRoom* gameRoom() const { return ui_->gameRoom; }
    CWWidgetCustomGame* customGame() const { return ui_->customGame; }
    const Form& form() const { return *ui_; }

public slots:
    void onTeamHintClosed(int srcStatus);

private:
    std::unique_ptr<Form> ui_;
};
