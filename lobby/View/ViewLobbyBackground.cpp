/*
 * Builds the background picture with a movie view over its top 300 pixels, and swaps the movie's
 * path as the application gains or loses focus. flashPath_ is the remembered path and activeMovie_
 * the one last handed to the view.
 */
#include "View/ViewLobbyBackground.h"

#include "UI/Toolkit/FlashView.h"

#include <QCoreApplication>

ViewLobbyBackground::ViewLobbyBackground(QWidget* parent)
    : ViewLayer(parent)
{
    if (objectName().isEmpty())
        setObjectName("ViewLobbyBackground");
    resize(1280, 730);
    bgImage_ = new QWidget(this);
    bgImage_->setObjectName("bgImage");
    bgImage_->setGeometry(0, 0, 1280, 730);
    bgImage_->setStyleSheet("\n            background:transparent;\n            background-image: "
                            "url(:/newLauncher/lobby/background.jpg)\n          ");
    bgFlash_ = new FlashView(this);
    bgFlash_->setObjectName("bgFlash");
    bgFlash_->setGeometry(0, 0, 1280, 300);
    bgFlash_->setStyleSheet(" background-color:transparent");
    setWindowTitle(QCoreApplication::translate("ViewLobbyBackground", "ViewLobbyBackground"));
    QMetaObject::connectSlotsByName(this);

    flashPath_ = bgFlash_->flashPath();
    // The view's word for having no movie is turned into an empty path, so it is never loaded as a
    // file name.
    if (flashPath_ == "empty")
        flashPath_.clear();
    activeMovie_ = flashPath_;
}

void ViewLobbyBackground::setFlashVisible(bool visible)
{
    bgFlash_->setVisible(visible);
}

void ViewLobbyBackground::onAppStateChange(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationSuspended:
    case Qt::ApplicationInactive:
        // Only activeMovie_ is cleared; flashPath_ must survive for the return to the active
        // state.
        activeMovie_.clear();
        bgFlash_->loadFlash(activeMovie_);
        break;
    case Qt::ApplicationActive:
        activeMovie_ = flashPath_;
        bgFlash_->loadFlash(activeMovie_);
        break;
    // Other states, such as hidden, leave the movie as it is.
    default:
        break;
    }
}
