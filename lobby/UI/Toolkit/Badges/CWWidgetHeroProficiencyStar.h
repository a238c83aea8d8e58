#pragma once
// A row of five proficiency stars: full, half or empty by a value from 0 to 10.
#include <QWidget>

// GUI thread only.
class CWWidgetHeroProficiencyStar : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetHeroProficiencyStar(QWidget* parent = nullptr);
    ~CWWidgetHeroProficiencyStar() override;

    // Values beyond 0 to 10 count as the nearest end. Centred, the lit stars sit in the middle
    // of the row's place; otherwise the row starts at the left.
    void setStars(int value, bool centre);
    // The placement step alone, for a number of lit stars.
    void alignStars(int count, bool centre);

    QWidget* row() const { return row_; }
    QWidget* star(int index) const { return stars_[index]; }

private:
    QWidget* row_;
    QWidget* stars_[5];
};
