#pragma once
// The game settings dialog of the main window. Its controls join with the profile pages' own
// work; showing, closing and the re-read mark are in place.
#include <QDialog>

// GUI thread.
class WidgetGameSettings : public QDialog
{
    Q_OBJECT
public:
    explicit WidgetGameSettings(QWidget* parent = nullptr);

    // Re-reads the settings first when marked, then shows and raises the dialog.
    void showSettings();
    // The settings may have changed behind the dialog (a game ran): re-read before the next show.
    void setReloadNeeded();
    bool reloadNeeded() const { return reloadNeeded_; }

private:
    bool reloadNeeded_ = false;
};
