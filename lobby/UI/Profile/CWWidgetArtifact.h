#pragma once
// The player-data page's artifact tab: the artifact grid and the exchange page under two tabs.
#include <QWidget>

// GUI thread.
class CWWidgetArtifact : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetArtifact(QWidget* parent = nullptr);

    // Shows the artifact grid's tab and refreshes it.
    void showArtifactPage();
};
