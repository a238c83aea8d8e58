#pragma once
// A drop-down list of further conversations that hides itself when it loses the focus. No screen
// creates one yet.
#include <QWidget>

class QListWidget;

// GUI thread.
class CWWidgetChatMorePopupList : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatMorePopupList(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QListWidget* list_;
};
