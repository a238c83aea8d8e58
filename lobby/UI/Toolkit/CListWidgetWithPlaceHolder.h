#pragma once
// A list that pads itself with placeholder rows up to a minimum number of shown rows. GUI thread.
#include <QListWidget>

class CListWidgetWithPlaceHolder : public QListWidget
{
    Q_OBJECT

public:
    explicit CListWidgetWithPlaceHolder(QWidget* parent = nullptr);

    // Appends a row holding `widget`; placeholders come after the real rows.
    void addPlaceHolder(QWidget* widget);
    // Deletes every real row; the placeholders stay.
    void clearItems();
    // Shows as many placeholders as the visible real rows leave to fill.
    void updatePlaceHolders();
    int placeHolderCount() const { return placeHolders_; }
    // Rows that are not placeholders, shown or hidden.
    int realCount() const { return realRows(); }

private:
    int realRows() const;

    int placeHolders_ = 0;
};
