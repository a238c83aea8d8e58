#pragma once
// The level-up overlay of the main window: a dark full-window layer that hosts the plain level-up
// window (a level without reward choices) or the reward window, builds the one it needs for each
// level-up, and reports the player's confirmation to the pop-up queue.
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <memory>

#include "UI/Profile/CWWidgetUpgradeNormal.h"
#include "UI/Profile/CWWidgetUpgradeReward.h"

namespace Data {
struct LevelRewards;
}

// One level-up window: made inside its parent at its place on first use, deleted on reset.
template <class Window>
class LevelUpWindowHolder
{
public:
    void init(QWidget* parent, QPoint position)
    {
        parent_ = parent;
        position_ = position;
    }
    Window* get()
    {
        if (!window_) {
            window_ = new Window(parent_);
            window_->move(position_);
        }
        return window_;
    }
    Window* window() const { return window_; }
    void reset()
    {
        delete window_.data();
        window_ = nullptr;
    }
    // For a window whose own signal is running: it goes once its signal has returned.
    void resetLater()
    {
        if (window_) {
            window_->hide();
            window_->deleteLater();
        }
        window_ = nullptr;
    }

private:
    QPoint position_;
    QPointer<Window> window_;
    QWidget* parent_ = nullptr;
};

// GUI thread.
class CWWidgetLevelUp : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* back = nullptr;
    };

    explicit CWWidgetLevelUp(QWidget* parent = nullptr);
    ~CWWidgetLevelUp() override;

    // Shows the reward window for a record with reward choices, else the plain window; a null
    // record does nothing. The caller raises and shows the overlay.
    void setRewards(boost::shared_ptr<Data::LevelRewards> rewards);

    CWWidgetUpgradeNormal* normalWindow() const { return normalWindow_.window(); }
    CWWidgetUpgradeReward* rewardWindow() const { return rewardWindow_.window(); }
    const Form& form() const { return *ui_; }

    static const QPoint kNormalPosition;

public slots:
    void onConfirm();

signals:
    void confirmed();

private:
    void showNormalWindow(const boost::shared_ptr<Data::LevelRewards>& rewards);
    void showRewardWindow(const boost::shared_ptr<Data::LevelRewards>& rewards);

    LevelUpWindowHolder<CWWidgetUpgradeNormal> normalWindow_;
    LevelUpWindowHolder<CWWidgetUpgradeReward> rewardWindow_;
    std::unique_ptr<Form> ui_;
};
