#pragma once
// The room list of the custom-room browser. The rows and their requests belong to the rooms
// screens; the browser uses the list through these operations.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <string>

class CWWidgetRoomListOneLine;

// GUI thread.
class CWWidgetRoomList : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetRoomList(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    virtual void refresh() { ++refreshCount_; }
    virtual void search(const std::string& name) { lastSearch_ = name; }
    virtual void joinSelectedRoom() {}
    virtual void showRooms(boost::shared_ptr<void>) {}
    virtual CWWidgetRoomListOneLine* selectedRoomLine() const { return nullptr; }

    int refreshCount() const { return refreshCount_; }
    const std::string& lastSearch() const { return lastSearch_; }

signals:
    void sgRefreshing();
    void sgSelectRoom();

private:
    int refreshCount_ = 0;
    std::string lastSearch_;
};
