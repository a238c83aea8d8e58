#pragma once
// One row of the block list, with a one-entry menu that lifts the block.
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <string>

class QAction;
class QLabel;

// GUI thread.
class CWChatBlockListItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWChatBlockListItem(QWidget* parent = nullptr);
    ~CWChatBlockListItem() override;

    void setName(const std::string& name);
    void setClientId(int id) { clientId_ = id; }
    int clientId() const { return clientId_; }

    QLabel* nameLabel() const { return name_; }
    QMenu* contextMenu() const { return menu_; }

signals:
    void requestRemoveBlock(int clientID);

private slots:
    void contextMesuSlot(QAction* action);
    void showContextMenu(const QPoint& pos);

private:
    QLabel* name_;
    int clientId_ = 0;
    // Its parent is the main window, which may go first.
    QPointer<QMenu> menu_;
};
