#pragma once
// A full-window layer of the lobby's stack (1280 x 730 over the main window). The manager tells it
// the lobby state, closes it and asks whether it is shown; nothing else is assumed of a layer.
#include <QWidget>
#include <boost/signals2/trackable.hpp>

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
};
