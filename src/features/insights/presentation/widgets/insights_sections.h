#pragma once

#include "features/insights/domain/frequency_seed.h"
#include "features/insights/domain/insights_scope.h"
#include "features/insights/domain/insights_tab.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class InsightsProviders;
class QScrollArea;
struct TermFrequencyMemory;
class QStackedLayout;

// What the insights page hands its section cards.
struct InsightsSectionContext
{
    InsightsScope scope;
    // The book's display name.
    QString title;
    // The scope label every card shows as its caption.
    QString caption;
    // The reader's main translation, which the text cards read.
    QString translationId;
    // A seed is expected but not resolved yet: no frequency card meanwhile.
    bool withoutFrequency = false;
    // What the data cards watch.
    InsightsProviders *providers = nullptr;
    // The page's seed for the frequency card, once made.
    std::optional<FrequencySeed> seed = {};
    // What the page's frequency cards keep across scopes (the measure).
    std::shared_ptr<TermFrequencyMemory> frequency = {};
};

using InsightsCardBuilder = std::function<QWidget *()>;
using InsightsSectionMap = QList<QPair<QString, InsightsCardBuilder>>;

// The page's sections in their map order, each present one with the builder of its card;
// sections the book does not have are left out.
InsightsSectionMap insightsCardBuilders(const InsightsSectionContext &context);

// The tabs, in their order, that hold at least one section of the map.
QList<InsightsTab> insightsOfferedTabs(const InsightsSectionMap &sections);

// One scrolling column of cards: margins 16 at the sides and 14 at the top, 40 below the
// last card, 12 between cards.
QScrollArea *insightsCardPage(const QList<QWidget *> &cards);

// The cards area under the tab strip: one layer per offered tab, only the shown one
// visible (hidden layers keep their state and, hidden, pause their animations). A tab
// never shown has an empty layer until it is.
class InsightsCardsBody : public QWidget
{
    Q_OBJECT

public:
    explicit InsightsCardsBody(QWidget *parent = nullptr);

    // New sections (a new scope or caption): every layer built so far is built again from
    // them; the others stay empty.
    void setSections(const InsightsSectionMap &sections, const QList<InsightsTab> &offered);
    void showTab(InsightsTab tab);

    std::optional<InsightsTab> shownTab() const { return m_shown; }
    QSet<InsightsTab> builtTabs() const;
    // The card of a section on a built layer, or null.
    QWidget *cardFor(const QString &sectionKey) const;
    // The scrolling column of a built tab, or null.
    QScrollArea *pageFor(InsightsTab tab) const;

private:
    void build(InsightsTab tab);

    QStackedLayout *m_stack;
    InsightsSectionMap m_sections;
    QList<InsightsTab> m_offered;
    QHash<InsightsTab, QWidget *> m_layers;
    QHash<InsightsTab, QScrollArea *> m_pages;
    QHash<QString, QPointer<QWidget>> m_cards;
    std::optional<InsightsTab> m_shown;
};
