#pragma once
// The friends panel: its friends and groups pages and the result list of a player search.
#include <QWidget>

class QListWidget;
class QStackedWidget;

// GUI thread.
class CWChat : public QWidget
{
    Q_OBJECT
public:
    explicit CWChat(QWidget* parent = nullptr);

    // Adds one entry: the found player, or with found false the given text.
    void showSearchResult(const QString& text, bool found);
    QListWidget* searchList() const { return searchList_; }
    // 0 the friends page, 1 the groups page.
    int currentPage() const;

public slots:
    void showFriendPage();
    void showGroupPage();

private:
    QStackedWidget* pages_;
    QListWidget* searchList_;
};
