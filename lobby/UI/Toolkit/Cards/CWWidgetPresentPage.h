#pragma once
// A row of gift cards centred in the page, optionally with a "+" sign between two cards; the
// cards' mouse signals come out as page signals that carry the card.
#include <QVector>
#include <QWidget>

#include <vector>

#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"

// GUI thread only.
class CWWidgetPresentPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 138;
    static constexpr int kCardHeight = 240;
    static constexpr int kPlusWidth = 23;
    // A record that is not gold makes at most this many cards: its count comes from a server.
    static constexpr int kMaxCardsPerRecord = 10;

    explicit CWWidgetPresentPage(QWidget* parent = nullptr);
    ~CWWidgetPresentPage() override;

    // Replaces the cards (and signs) of the last call.
    void setPresents(const QVector<GiftRecord>& records, int spacing, bool plusSigns);

    // Cards and "+" signs in creation order.
    const std::vector<QWidget*>& items() const { return items_; }
    std::vector<CWWidgetPresentCard*> cards() const;

signals:
    void itemIntroClicked(CWWidgetPresentCard* card);
    void itemClick(CWWidgetPresentCard* card);
    void itemClicked(CWWidgetPresentCard* card);
    void itemEntered(CWWidgetPresentCard* card);
    void itemLeft(CWWidgetPresentCard* card);

public slots:
    void onPresentCardIntroClicked();
    void onPresentCardClick();
    void onPresentCardClicked();
    void onPresentCardEntered();
    void onPresentCardLeft();

private:
    void deleteItems();

    std::vector<QWidget*> items_;
};
