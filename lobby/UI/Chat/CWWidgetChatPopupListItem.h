#pragma once
// A row of the further-conversations list: the buddy's name, a close button while the mouse is
// over it, and an unread highlight. No screen creates one yet.
#include <QWidget>

class QLabel;
class QPushButtonWithSound;

// GUI thread.
class CWWidgetChatPopupListItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatPopupListItem(QWidget* parent = nullptr);

    void setHighlight(bool on);
    QLabel* text() const { return lblText_; }
    QPushButtonWithSound* closeButton() const { return close_; }

signals:
    void closeOnePopupListItem(QString buddyName);
    void selectOnePopupListItem(QString buddyName);

public slots:
    void onCloseIconClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* lblText_;
    QPushButtonWithSound* close_;
};
