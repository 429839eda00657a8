#include "features/chronology/presentation/widgets/chronology_insights_cards.h"

#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/domain/chronology_charts.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "shared/widgets/insights_card.h"

#include <QVBoxLayout>

namespace {

// The chart 4 pixels below the card's title row, which already keeps 10.
QWidget *chronologyCardBody(QWidget *chart)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);
    column->addWidget(chart);
    return body;
}

QVBoxLayout *chronologyCardColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // No room at all until there is a chart to show: the page leaves no gap for it.
    owner->setVisible(false);
    return column;
}

// Shows a card that was hidden while it had nothing to show. One not placed yet is only
// freed of its explicit hide, so that its page shows it with itself instead of it opening
// as a window of its own.
void revealChronologyCard(QWidget *card)
{
    if (card->parentWidget()) {
        card->setVisible(true);
    } else {
        card->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
}

} // namespace

PatriarchCard::PatriarchCard(PatriarchIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_load(share((index ? *index : PatriarchIndex::instance()).ensureLoaded()))
{
    chronologyCardColumn(this);
    if (m_load.isReady()) {
        build();
    } else {
        whenSettled(this, m_load, [this] { build(); });
    }
}

bool PatriarchCard::coversBook(const QString &bookId)
{
    return ChronologyCharts::patriarchsCoverBook(bookId);
}

void PatriarchCard::build()
{
    PatriarchIndex &data = m_index ? *m_index : PatriarchIndex::instance();
    if (m_card || !data.loaded()) {
        return;
    }
    InsightsCardTexts texts;
    texts.caption = ChronologyCharts::patriarchCaption(int(data.figures().size()), data.last());
    texts.footnote = data.source();
    m_card = new InsightsCard(kTitle, chronologyCardBody(new PatriarchChart(m_index)), texts, this);
    layout()->addWidget(m_card);
    revealChronologyCard(this);
}

SynchronismCard::SynchronismCard(FigureIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_load(share((index ? *index : FigureIndex::instance()).ensureLoaded()))
{
    chronologyCardColumn(this);
    if (m_load.isReady()) {
        build();
    } else {
        whenSettled(this, m_load, [this] { build(); });
    }
}

bool SynchronismCard::coversBook(const QString &bookId)
{
    return ChronologyCharts::synchronismCoversBook(bookId);
}

void SynchronismCard::build()
{
    FigureIndex &data = m_index ? *m_index : FigureIndex::instance();
    if (m_card || !data.loaded()) {
        return;
    }
    InsightsCardTexts texts;
    texts.caption = ChronologyCharts::synchronismCaption(int(data.figures().size()), data.bounds());
    texts.footnote = data.source();
    m_card = new InsightsCard(kTitle, chronologyCardBody(new SynchronismChart(m_index)), texts, this);
    layout()->addWidget(m_card);
    revealChronologyCard(this);
}
