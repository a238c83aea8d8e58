#pragma once
// The open custom rooms the chat server reports, one row per room, with paging on scroll, search,
// selection and joining (with the password of a locked room). Hosted by the game-room page.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "UI/TMM/IPlaceHolder.h"

class QLabel;
class QListWidgetItem;
class QPropertyAnimation;
class CListWidgetWithPlaceHolder;
class CWFlickeringBackground;
class CWSimpleButton;
struct GameMapInfo;
namespace Data {
namespace Protocol {
struct GameLobbyListEntry;
}
} // namespace Data

// GUI thread. One row.
class CWWidgetRoomListOneLine : public IPlaceHolder
{
public:
    explicit CWWidgetRoomListOneLine(QWidget* parent = nullptr);
    ~CWWidgetRoomListOneLine() override;

    // 0 when the row shows the room, -1 when its map is unknown.
    int setRoom(const Data::Protocol::GameLobbyListEntry& room);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool isLocked() const;
    std::string roomName() const;
    std::string hostName() const;
    uint32_t roomId() const { return roomId_; }
    void setPlaceHolder(bool placeHolder) override;

    struct Form
    {
        QWidget* background = nullptr;
        CWFlickeringBackground* holder = nullptr;
        QLabel* lock = nullptr;
        QLabel* name = nullptr;
        QLabel* host = nullptr;
        QLabel* player = nullptr;
        QLabel* spectator = nullptr;
        QLabel* micon = nullptr;
        QLabel* mname = nullptr;
    };
    const Form& form() const { return *ui_; }

    // Null while the row shows no room; read by the game-room page for its detail area.
    const GameMapInfo* mapInfo = nullptr;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animateBackground(const QRect& from, const QRect& to);

    bool selected_ = false;
    uint32_t roomId_ = 0;
    QPropertyAnimation* animation_ = nullptr;
    std::unique_ptr<Form> ui_;
};

// GUI thread.
class CWWidgetRoomList : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetRoomList(QWidget* parent = nullptr);
    ~CWWidgetRoomList() override;

    virtual void refresh();
    // A NET_CHAT_CL_GAME_LOBBY_LIST_Packet (or null).
    virtual void showRooms(boost::shared_ptr<void> reply);
    virtual void search(const std::string& text);
    virtual void joinSelectedRoom();
    virtual CWWidgetRoomListOneLine* selectedRoomLine() const;
    void requestRoomList(int startAfter);

    enum Paging { NotListed = 0, Listing = 1, More = 2, Searching = 3 };
    // Rooms the list holds at most: pages the server sends without end (asked for or not) add
    // no row past it.
    static constexpr int kMaxListedRooms = 512;
    int paging() const { return paging_; }
    CListWidgetWithPlaceHolder* rooms() const { return rooms_; }
    // The row of list row i, or null.
    CWWidgetRoomListOneLine* rowAt(int i) const;

signals:
    void sgRefreshing();
    void sgSelectRoom();

public slots:
    void slRefreshing();
    void slGetMore(int value);
    void slSelectRoom(QListWidgetItem* item);
    void slJoinInRoom(QListWidgetItem* item);
    void slJoinInRoom(const std::string& password);

private:
    CWWidgetRoomListOneLine* lineOf(QListWidgetItem* item) const;
    bool select(QListWidgetItem* item);

    int paging_ = NotListed;
    QListWidgetItem* selected_ = nullptr;
    QLabel* title_ = nullptr;
    CListWidgetWithPlaceHolder* rooms_ = nullptr;
    CWSimpleButton* refresh_ = nullptr;
    bool placeHoldersMade_ = false;
    // The bottom room last asked about; a refresh starts over.
    int64_t moreCursor_ = -1;
};
