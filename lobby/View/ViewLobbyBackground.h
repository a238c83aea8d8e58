#pragma once
// The lowest layer: the lobby's background picture with the background movie's place above it.
// There is no movie player here, so the movie is never played; the layer still keeps its path and
// follows the application's state with it (unloaded while inactive, the kept path when active).
#include "Controllers/ViewLayer.h"

class FlashView;

// GUI thread.
class ViewLobbyBackground : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewLobbyBackground(QWidget* parent = nullptr);

    void setFlashVisible(bool visible);
    // The path kept for re-activation, and the one the movie would be showing now.
    QString flashPath() const { return flashPath_; }
    QString activeMovie() const { return activeMovie_; }
    FlashView* flashView() const { return bgFlash_; }

public slots:
    void onAppStateChange(Qt::ApplicationState state);

private:
    QString flashPath_;
    QString activeMovie_;
    QWidget* bgImage_ = nullptr;
    FlashView* bgFlash_ = nullptr;
};
