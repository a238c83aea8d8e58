#pragma once
// A row of five proficiency stars: full, half or empty by a value from 0 to 10.
#include <QWidget>

class QLabel;

// GUI thread only.
class CWWidgetHeroProficiencyStar : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetHeroProficiencyStar(QWidget* parent = nullptr);
    ~CWWidgetHeroProficiencyStar() override;

    // Values beyond 0 to 10 count as the nearest end. Centred, the shown stars sit in the middle
    // of the row's place; otherwise the row starts at the left.
    void setStars(int value, bool centre);

    QWidget* row() const { return row_; }
    QLabel* star(int index) const { return stars_[index]; }

private:
    QWidget* row_;
    QLabel* stars_[5];
};
