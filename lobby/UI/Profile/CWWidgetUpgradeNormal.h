#pragma once
// The plain level-up window: the level reached and an OK button. Its owner deletes it after
// confirmed(); it never closes itself.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <memory>

class QLabel;
class CWGeneralButton;

namespace Data {
struct LevelRewards;
}

// GUI thread.
class CWWidgetUpgradeNormal : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* normal = nullptr;
        QLabel* level = nullptr;
        QWidget* headline = nullptr;
        CWGeneralButton* yes = nullptr;
    };

    explicit CWWidgetUpgradeNormal(QWidget* parent = nullptr);
    ~CWWidgetUpgradeNormal() override;

    // Keeps the record and shows its level; a record without a level (below 1) shows the level
    // after the player's current one. A null record changes nothing.
    void setRewards(boost::shared_ptr<Data::LevelRewards> rewards);
    const Form& form() const { return *ui_; }

signals:
    void confirmed();

public slots:
    void onConfirm();

private:
    boost::shared_ptr<Data::LevelRewards> rewards_;
    std::unique_ptr<Form> ui_;
};
