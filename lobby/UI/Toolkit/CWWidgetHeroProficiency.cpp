/*
 * Puts a hero card above a strip with stars and keeps the proficiency record that the stars and
 * the tip are filled from. Both setters store the record, hand the hero to the card, reveal the
 * card's name strip and set the stars. The card's resized signal keeps the dark strip as wide as
 * the card's face, while eventFilter turns hovering below the card into calls on UISignals.
 */
#include "UI/Toolkit/CWWidgetHeroProficiency.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Utils/DecimalText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

CWWidgetHeroProficiency::CWWidgetHeroProficiency(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetHeroProficiency");
    resize(130, 206);
    setWindowTitle(QCoreApplication::translate("WidgetHeroProficiency", "Form"));

    // Made bottom to top.
    ui_.label = new QLabel(this);
    ui_.label->setObjectName("label");
    ui_.label->setGeometry(0, 186, 130, 20);
    ui_.label->setStyleSheet("background-color: rgba(0, 0, 0, 178);");
    ui_.heroCard = new CWWidgetHeroCardH(this);
    ui_.heroCard->setObjectName("heroCard");
    ui_.heroCard->setGeometry(0, 0, 130, 186);
    ui_.heroCard->setCursor(Qt::PointingHandCursor);
    ui_.heroCard->setMouseTracking(false);
    ui_.heroCard->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.heroCard->setStyleSheet(QString());
    ui_.proficiency = new CWWidgetHeroProficiencyStar(this);
    ui_.proficiency->setObjectName("proficiency");
    ui_.proficiency->setGeometry(26, 186, 88, 20);

    // The badge is put in use and the name strip stays hidden until one of the setters supplies a
    // hero.
    ui_.heroCard->setFlag0(true);
    ui_.heroCard->setFlag1(true);
    ui_.heroCard->installEventFilter(this);
    ui_.label->installEventFilter(this);
    ui_.proficiency->installEventFilter(this);
    connect(ui_.heroCard, &CWWidgetHeroCardH::resized, this, &CWWidgetHeroProficiency::onCardResized);
}

CWWidgetHeroProficiency::~CWWidgetHeroProficiency()
{
    // The children live until the QWidget base destructor, after proficiency_ is gone, so the
    // filters that read it are taken off here.
    ui_.heroCard->removeEventFilter(this);
    ui_.label->removeEventFilter(this);
    ui_.proficiency->removeEventFilter(this);
}

void CWWidgetHeroProficiency::setProduct(HeroProduct* hero)
{
    if (!hero)
        return;
    product_ = hero;
    // Kept as this widget's own record, so the tip shows the values of this moment until a setter
    // runs again.
    proficiency_ = *hero->getProficiencyInfo();
    ui_.heroCard->setProduct(hero);
    ui_.heroCard->setFlag1(false);
    ui_.proficiency->setStars(asciiToInt(proficiency_.level), true);
}

void CWWidgetHeroProficiency::setProficiency(const std::string& heroKey, const HeroProfStructure& record)
{
    // product_ is left alone, so product() may name another hero than the one the card now shows.
    proficiency_ = record;
    ui_.heroCard->setHeroByKey(heroKey);
    ui_.heroCard->setFlag1(false);
    ui_.proficiency->setStars(asciiToInt(proficiency_.level), true);
}

void CWWidgetHeroProficiency::setMarked(bool first, bool second)
{
    // Call it after a setter: while the badge is in use, binding a product sets its visibility
    // again from the product.
    ui_.heroCard->setFlag0(first || second);
}

void CWWidgetHeroProficiency::onCardResized(int w, int)
{
    // Centres the strip under the face: in a widget 130 wide, a face of 118 puts it at x = 6 and a
    // full one of 130 at x = 0.
    ui_.label->setGeometry((width() - w) / 2, ui_.label->y(), w, ui_.label->height());
}

bool CWWidgetHeroProficiency::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as text: "1" to "9", "10" and "05" qualify, "0", "" and "-1" do not.
    if ((watched == ui_.label || watched == ui_.proficiency) && proficiency_.level > "0") {
        // The stars lie over the strip, so moving between the two sends a Leave and then an Enter:
        // the tip is hidden and shown again.
        if (event->type() == QEvent::Enter)
            UISignals::instance()->slShowHeroProficiencyTip(proficiency_);
        else if (event->type() == QEvent::Leave)
            UISignals::instance()->slHideHeroProficiencyTip();
    }
    return QWidget::eventFilter(watched, event);
}

void CWWidgetHeroProficiency::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    // Each is centred by its own width: at w = 150 a card of 130 goes to x = 10 and a strip of 118
    // to x = 16.
    ui_.heroCard->move((w - ui_.heroCard->width()) / 2, ui_.heroCard->y());
    ui_.label->move((w - ui_.label->width()) / 2, ui_.label->y());
    QWidget::resizeEvent(event);
}
