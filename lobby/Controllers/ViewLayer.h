#pragma once
// A full-window layer of the lobby's stack (1280 x 730 over the main window). The manager tells it
// the lobby state, closes it and asks whether it is shown; nothing else is assumed of a layer.
#include <QWidget>
#include <boost/signals2/trackable.hpp>

class MouseMaskKeeper;

// GUI thread.
class ViewLayer : public QWidget, public boost::signals2::trackable
{
    Q_OBJECT
public:
    explicit ViewLayer(QWidget* parent = nullptr);

public slots:
    virtual void onLobbyStateChanged(int state);
    virtual void closeLayer();
    virtual bool isLayerShown();

protected:
    // For a layer that makes its content after construction: the mouse mask takes the new
    // controls at once instead of on the next turn of the event loop.
    void refreshMouseMask();

private:
    MouseMaskKeeper* maskKeeper_;
};
