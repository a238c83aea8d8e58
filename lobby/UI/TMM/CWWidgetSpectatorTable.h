#pragma once
// The spectators of a custom game room, three to a row, with the owner's mark and, for the owner,
// a kick button that shows while the pointer is over a spectator. Every change rebuilds the cells
// from the entries.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;
class CWSimpleButton;

namespace Ui {
struct WidgetSpectator
{
    QLabel* spectatorName = nullptr;
    CWSimpleButton* kickSpectator = nullptr;
    QLabel* label = nullptr;
    QLabel* masterFlag = nullptr;
};
} // namespace Ui

// GUI thread. One cell.
class WidgetSpectator : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetSpectator(QWidget* parent = nullptr);

    void setSlot(unsigned char slot) { slot_ = slot; }
    unsigned char slot() const { return slot_; }
    void setName(const std::string& name);
    std::string name() const;
    void setKickHidden(bool hidden);
    void setMasterFlag(bool master);
    bool isSelf() const { return self_; }
    const Ui::WidgetSpectator& form() const { return *ui_; }

signals:
    void kicked(unsigned char slot);

public slots:
    void kick();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setLabelStyle(const char* style);

    unsigned char slot_ = 0;
    bool kickHidden_ = false;
    bool self_ = false;
    boost::shared_ptr<Ui::WidgetSpectator> ui_;
};

// GUI thread.
class CWWidgetSpectatorTable : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetSpectatorTable(QWidget* parent = nullptr);

    void addSpectator(const std::string& name, unsigned char slot);
    // The name of the spectator removed; empty when the seat was free.
    std::string removeSpectatorBySlot(unsigned char slot);
    void removeSpectatorByName(const std::string& name);
    void clearSpectators();
    // True for a player who does not own the room.
    void setKickHiddenAll(bool hidden);
    void setKickHiddenFor(unsigned char slot, bool hidden);
    void setMaster(const std::string& name);

    int count() const { return int(entries_.size()); }
    QTableWidget* table() const { return tableWidget_; }
    // The cell of an entry, or null.
    WidgetSpectator* cellAt(int row, int column) const;

signals:
    void spectatorKicked(unsigned char team, unsigned char slot);

public slots:
    void kickSpectator(unsigned char slot);

private:
    struct Entry
    {
        std::string name;
        unsigned char slot = 0;
        bool kickHiddenByRole = false;
        bool kickHidden = false;
        bool master = false;
    };
    void rebuild();

    QTableWidget* tableWidget_;
    bool kickHidden_ = false;
    std::vector<Entry> entries_;
};
