/*
 * Turns a list of gift records into a single centred row of cards, with optional plus signs
 * between them. setPresents first deletes the old row, expands the records into one entry per
 * card, works out the gap that fits the page and then places the widgets from left to right.
 * items_ holds cards and signs together, and deleteItems is what frees them. Each card's signals
 * run into slots that send them on with the card attached.
 */
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"

#include <log4cxx/logger.h>

namespace {

log4cxx::LoggerPtr presentPageLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("CWWidgetPresentPage");
    return l;
}

} // namespace

CWWidgetPresentPage::CWWidgetPresentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWWidgetPresentPage");
    setWindowTitle("CWWidgetPresentPage");
    resize(1180, 487);
    setStyleSheet("QWidget\n{\n\tbackground-color: rgba(0, 0, 0, 0);\n}\n");
}

CWWidgetPresentPage::~CWWidgetPresentPage()
{
    deleteItems();
}

void CWWidgetPresentPage::deleteItems()
{
    // Items are deleted at once, so card pointers taken from items(), cards() or a page signal are
    // invalid afterwards.
    for (QWidget* item : items_)
        delete item;
    items_.clear();
}

std::vector<CWWidgetPresentCard*> CWWidgetPresentPage::cards() const
{
    std::vector<CWWidgetPresentCard*> out;
    for (QWidget* item : items_) {
        // Plus signs are plain widgets, so the cast gives null for them and they are left out.
        if (CWWidgetPresentCard* card = qobject_cast<CWWidgetPresentCard*>(item))
            out.push_back(card);
    }
    return out;
}

void CWWidgetPresentPage::setPresents(const QVector<GiftRecord>& records, int spacing, bool plusSigns)
{
    deleteItems();
    if (records.isEmpty())
        return;
    std::vector<GiftRecord> cards;
    for (const GiftRecord& record : records) {
        // Gold stays one card that carries the whole amount. Any other record becomes `count`
        // cards of count 1: a count of 3 makes three cards, and zero or less makes none.
        if (record.kind == 1) {
            cards.push_back(record);
            continue;
        }
        int count = record.count;
        if (count > kMaxCardsPerRecord) {
            LOG4CXX_WARN(presentPageLogger(), "gift " << record.id << " asks for " << record.count << " cards; showing "
                                           << kMaxCardsPerRecord);
            count = kMaxCardsPerRecord;
        }
        GiftRecord one = record;
        one.count = 1;
        for (int i = 0; i < count; ++i)
            cards.push_back(one);
    }
    const int n = int(cards.size());
    if (n == 0)
        return;
    const int w = width();
    const int h = height();
    // With signs, the spacing lies on both sides of each one: three cards at spacing 10 take 3 *
    // 138 + 2 * 23 + 4 * 10 = 500, against 434 without signs.
    const int total = plusSigns ? n * kCardWidth + (n - 1) * kPlusWidth + (n - 1) * 2 * spacing
                                : n * kCardWidth + (n - 1) * spacing;
    int x = 0;
    int gap = spacing;
    // Eight cards at spacing 20 without signs need 1244 and two margins, more than a width of
    // 1180, so the gap becomes (1180 - 40 - 1104) / 7 = 5. Asking for two cards or more keeps n -
    // 1 from being a zero divisor.
    if (2 * spacing + total > w && n >= 2) {
        // The outer margins stay; the gaps shrink.
        gap = plusSigns ? (w - 2 * spacing - (n - 1) * kPlusWidth - n * kCardWidth) / (2 * (n - 1))
                        : (w - 2 * spacing - n * kCardWidth) / (n - 1);
        x = spacing;
    } else {
        x = int((w - total) * 0.5);
    }
    const int y = int((h - kCardHeight) * 0.5);
    for (int i = 0; i < n; ++i) {
        CWWidgetPresentCard* card = new CWWidgetPresentCard(this);
        card->setPresent(cards[size_t(i)]);
        card->resize(kCardWidth, kCardHeight);
        connect(card, SIGNAL(mouseClick()), this, SLOT(onPresentCardClick()));
        connect(card, SIGNAL(clicked()), this, SLOT(onPresentCardClicked()));
        connect(card, SIGNAL(btnIntroClicked()), this, SLOT(onPresentCardIntroClicked()));
        connect(card, SIGNAL(mouseEntered()), this, SLOT(onPresentCardEntered()));
        connect(card, SIGNAL(mouseLeft()), this, SLOT(onPresentCardLeft()));
        card->move(x, y);
        card->show();
        items_.push_back(card);
        if (i == n - 1)
            break;
        if (!plusSigns) {
            x += kCardWidth + gap;
            continue;
        }
        QWidget* plus = new QWidget(this);
        plus->setAttribute(Qt::WA_StyledBackground, true);
        // The sign's widget includes the gap on both sides, so the next card starts right at its
        // end: with a gap of 10 it is 43 wide and cards are 181 apart.
        plus->resize(kPlusWidth + 2 * gap, kCardHeight);
        plus->setStyleSheet("image: url(:/newLauncher/privilege/symbal_plus.png);background: transparent;");
        plus->move(x + kCardWidth, y);
        plus->show();
        items_.push_back(plus);
        x += kCardWidth + plus->width();
    }
}

void CWWidgetPresentPage::onPresentCardIntroClicked()
{
    // sender() is set only while a signal is being delivered, so calling this slot directly would
    // emit a null card; the four slots below work the same way.
    emit itemIntroClicked(qobject_cast<CWWidgetPresentCard*>(sender()));
}

void CWWidgetPresentPage::onPresentCardClick()
{
    emit itemClick(qobject_cast<CWWidgetPresentCard*>(sender()));
}

void CWWidgetPresentPage::onPresentCardClicked()
{
    emit itemClicked(qobject_cast<CWWidgetPresentCard*>(sender()));
}

void CWWidgetPresentPage::onPresentCardEntered()
{
    emit itemEntered(qobject_cast<CWWidgetPresentCard*>(sender()));
}

void CWWidgetPresentPage::onPresentCardLeft()
{
    emit itemLeft(qobject_cast<CWWidgetPresentCard*>(sender()));
}
