#pragma once
// A tree of groups and player rows: the friend list, the block list, the live-broadcast and
// net-bar lists are each one. Its owner decides the groups, titles and counters.
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// GUI thread.
class CWChatUserList : public QWidget
{
    Q_OBJECT
public:
    explicit CWChatUserList(QWidget* parent = nullptr);

    QTreeWidgetItem* firstGroup() const;
    // None for an index outside the groups.
    QTreeWidgetItem* groupAt(int index) const;
    QTreeWidgetItem* addGroup(const QString& title);
    QTreeWidgetItem* addGroupWithHeader(QWidget* header, const QString& title);
    // A row under the group (at top level without one), keyed by its text in column 0; the key is
    // drawn transparent so that only the row widget shows.
    QTreeWidgetItem* addItem(QWidget* row, const QString& key, QTreeWidgetItem* group);
    void clear();
    void expandGroup(int index);
    // The row widget of the group's first child with that key (group none: the first group).
    QWidget* findItemWidget(const QString& key, QTreeWidgetItem* group) const;
    // Deletes the rows of that key in the group (none: the first group); other groups keep theirs.
    void removeItems(const QString& key, QTreeWidgetItem* group);
    void resizeTree(int width, int height);

    QTreeWidget* tree() const { return treeWidget_; }

private:
    QTreeWidget* treeWidget_;
};

// Turns the view's sort off: the owner orders groups and rows itself (column 1 sort values).
void keepOwnOrder(CWChatUserList* list);
