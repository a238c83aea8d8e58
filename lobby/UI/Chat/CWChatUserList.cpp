/*
 * Wraps a tree widget in which top-level items serve as groups and each player row is a widget
 * laid over an item. The item's text in column 0 is the key by which rows are found and removed,
 * so it must match what the caller later searches for. Items always enter the tree before their
 * widgets are attached. Sorting is on from construction until keepOwnOrder() turns it off, and
 * that decides what "first group" means.
 */
#include "UI/Chat/CWChatUserList.h"

#include "UI/Chat/CWChatUserListItem.h"

#include <QHeaderView>
#include <QTreeWidget>

CWChatUserList::CWChatUserList(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatUserList");
    resize(412, 630);
    setWindowTitle("Form");
    treeWidget_ = new QTreeWidget(this);
    treeWidget_->setObjectName("treeWidget");
    treeWidget_->setGeometry(0, 0, 344, 539);
    treeWidget_->headerItem()->setText(0, "1");
    treeWidget_->header()->setVisible(false);
    treeWidget_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    treeWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeWidget_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    treeWidget_->setIndentation(10);
    treeWidget_->setSortingEnabled(true);
    treeWidget_->setAnimated(false);
    treeWidget_->setStyleSheet(
        "QTreeView::branch {\n\timage: none;\n}\n"
        "QTreeView::branch:closed:has-children {\n\tbackground-image: url(:/newLauncher/chat/right.png);\n"
        "\tbackground-repeat: no-repeat;\n\tbackground-position: right;\n\tmargin-right: -5px;\n}\n"
        "QTreeView::branch:closed:has-children:hover {\n"
        "\tbackground-image: url(:/newLauncher/chat/right_hover.png);\n}\n"
        "QTreeView::branch:open:has-children {\n\tbackground-image: url(:/newLauncher/chat/down.png);\n"
        "\tbackground-repeat: no-repeat;\n\tbackground-position: right;\n\tmargin-right: -5px;\n}\n"
        "QTreeView::branch:open:has-children:hover {\n"
        "\tbackground-image: url(:/newLauncher/chat/down_hover.png);\n}\n"
        "QTreeView {\n\tbackground: transparent;\n\tborder: none;\n\toutline: none;\n\tcolor: #b9916b;\n"
        "\tfont: 14px \"微软雅黑\";\n}\n"
        "QTreeView::item {\n\tbackground: transparent;\n\tborder: none;\n\toutline: none;\n"
        "\tmargin: 0px 0px 0px 2px;\n}\n"
        "QTreeView::item:selected {\n\tbackground: transparent;\n\toutline: none;\n}\n"
        "QScrollBar:vertical {\n\twidth: 8px;\n\tbackground: transparent;\n}\n"
        "QScrollBar::handle:vertical {\n\tbackground: rgba(159,162,184, 140);\n\tmin-height: 20px;\n}\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical,\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {\n\theight: 0px;\n"
        "\tbackground: transparent;\n}");
}

// The first in the tree's present order, which need not be the first one added while sorting is
// on. Gives null when the tree is empty.
QTreeWidgetItem* CWChatUserList::firstGroup() const
{
    return treeWidget_->topLevelItem(0);
}

QTreeWidgetItem* CWChatUserList::groupAt(int index) const
{
    if (index < 0 || index >= treeWidget_->topLevelItemCount())
        return nullptr;
    return treeWidget_->topLevelItem(index);
}

QTreeWidgetItem* CWChatUserList::addGroup(const QString& title)
{
    QTreeWidgetItem* group = new QTreeWidgetItem(QStringList(title));
    // A disabled item can't be selected, so a group title doesn't act like a player row.
    group->setDisabled(true);
    treeWidget_->addTopLevelItem(group);
    return group;
}

// The title remains the item's text beneath the header widget, so it still counts as the key when
// the view sorts.
QTreeWidgetItem* CWChatUserList::addGroupWithHeader(QWidget* header, const QString& title)
{
    QTreeWidgetItem* group = addGroup(title);
    group->setSizeHint(0, QSize(333, 31));
    // Works only for an item already in the tree, hence addGroup() first. The tree takes ownership
    // of the header.
    treeWidget_->setItemWidget(group, 0, header);
    return group;
}

QTreeWidgetItem* CWChatUserList::addItem(QWidget* row, const QString& key, QTreeWidgetItem* group)
{
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(key));
    item->setForeground(0, QColor(0, 0, 0, 0));
    if (group)
        group->addChild(item);
    else
        treeWidget_->addTopLevelItem(item);
    if (row) {
        // The row's size is read once, so it must have its final size by now: a row 48 pixels high
        // reserves 48 pixels, and a later resize of the widget won't change the item.
        item->setSizeHint(0, row->size());
        treeWidget_->setItemWidget(item, 0, row);
    }
    item->setHidden(false);
    // Only player rows learn which item they sit on. The cast gives null for other widgets and for
    // a missing row, so both pass through here unharmed.
    if (CWChatUserListItem* userRow = qobject_cast<CWChatUserListItem*>(row))
        userRow->setTreeItem(item);
    return item;
}

void CWChatUserList::clear()
{
    // Deletes every item, groups included, so pointers got earlier from addGroup() or addItem()
    // are dead afterwards.
    treeWidget_->clear();
}

void CWChatUserList::expandGroup(int index)
{
    if (QTreeWidgetItem* group = groupAt(index))
        group->setExpanded(true);
}

// Looks at direct children only and stops at the first match. Null means no group or no such key,
// but also a matching item that was added without a widget.
QWidget* CWChatUserList::findItemWidget(const QString& key, QTreeWidgetItem* group) const
{
    if (!group)
        group = firstGroup();
    if (!group)
        return nullptr;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* child = group->child(i);
        if (child->text(0) == key)
            return treeWidget_->itemWidget(child, 0);
    }
    return nullptr;
}

void CWChatUserList::removeItems(const QString& key, QTreeWidgetItem* group)
{
    if (!group)
        group = firstGroup();
    if (!group)
        return;
    // Picked before any is deleted: a deleted item takes its own children with it.
    QList<QTreeWidgetItem*> rows;
    // The search covers the whole tree, so a name that is both a friend and blocked comes back
    // twice.
    for (QTreeWidgetItem* item : treeWidget_->findItems(key, Qt::MatchExactly | Qt::MatchRecursive, 0)) {
        // Only direct children of the chosen group pass, which spares the same name elsewhere.
        // Top-level rows have no parent and can't match, as the group isn't null here.
        if (item->parent() == group)
            rows.append(item);
    }
    // Taken out and deleted with its row widget: nothing else holds either.
    for (QTreeWidgetItem* item : rows) {
        // removeChild() only detaches the item and hands it back, so the delete below is needed to
        // free it.
        group->removeChild(item);
        delete item;
    }
}

// Resizes the tree alone; the widget around it keeps its own size.
void CWChatUserList::resizeTree(int width, int height)
{
    treeWidget_->resize(width, height);
}

// The constructor leaves sorting on, so an owner that orders rows itself must call this for each
// of its lists.
void keepOwnOrder(CWChatUserList* list)
{
    // The view's own sort (by key, descending, in code-point order here) would put the block group
    // above the friends and re-sort rows by name after every change, undoing online-first.
    list->tree()->setSortingEnabled(false);
}
