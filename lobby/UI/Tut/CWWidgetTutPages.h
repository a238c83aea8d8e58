#pragma once
// The tutorial pages as layer 12 of the lobby. The pages join with the tutorial's own work; the
// layer already has the signals the view manager follows and the calls the main window makes.
#include "View/ViewLayer.h"

// GUI thread.
class CWWidgetTutPages : public ViewLayer
{
    Q_OBJECT
public:
    explicit CWWidgetTutPages(QWidget* parent = nullptr);

    void showPage(int page);
    void setConfirmEnabled(bool enabled);
    void onTutorialGameQuit();
    int page() const { return page_; }

signals:
    void showLobbyForTutorial();
    void finish();

private:
    int page_ = -1;
};
