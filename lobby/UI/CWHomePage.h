#pragma once
// The lobby's home page: a web page under a title bar in the main area. Its page and loading join
// with the lobby web pages' own work; showing and hiding already work.
#include <QWidget>

// GUI thread.
class CWHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit CWHomePage(QWidget* parent = nullptr);

    void setHomePageVisible(bool visible);
    void loadHomePage();

public slots:
    void onHomePageLoaded(bool ok);
};
