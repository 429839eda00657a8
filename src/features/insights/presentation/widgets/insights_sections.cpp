/*
 * Turns a scope into an ordered list of section keys paired with deferred card builders, works out
 * which tabs have something to show, and hosts the built cards as stacked, scrolling pages. Making
 * the list constructs no widgets: a card comes into being when build() runs its builder for a tab.
 * setSections() has to come before showTab(), because a tab missing from the offered list is
 * ignored. Sections and tabs are joined by string keys alone, so a key must be spelled here
 * exactly as InsightsTabs::sections() returns it.
 */
#include "features/insights/presentation/widgets/insights_sections.h"

#include "features/chronology/domain/chronology_charts.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/edition_verse_map_section.h"
#include "features/insights/presentation/widgets/editions_insights_card.h"
#include "features/insights/presentation/widgets/style_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "shared/widgets/feature_views/atlas_views.h"
#include "shared/widgets/feature_views/chronology_views.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/view_factory.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

// The builders capture copies of the scope, caption and other values, not the context reference,
// because they may run long after the caller's context is gone. The providers pointer is captured
// raw, so the object behind it has to outlive the returned list.
InsightsSectionMap insightsCardBuilders(const InsightsSectionContext &context)
{
    // In the map's order; each card's issue adds its row in its place.
    InsightsSectionMap sections;
    const InsightsScope scope = context.scope;
    const QString caption = context.caption;
    InsightsProviders *providers = context.providers;
    if (providers && !context.withoutFrequency) {
        const std::optional<FrequencySeed> seed = context.seed;
        const std::shared_ptr<TermFrequencyMemory> memory = context.frequency;
        sections.append({QStringLiteral("frequency"), [providers, scope, caption, seed, memory] {
                             auto *card = new TermFrequencyCard(providers, scope, caption, seed, memory);
                             // A new seed makes a fresh card.
                             card->setObjectName(QStringLiteral("freq-") + (seed ? seed->key() : QString()));
                             return card;
                         }});
    }
    // Listed with or without providers, since the view factory needs just the scope and the
    // caption.
    sections.append({QStringLiteral("places"),
        [scope, caption] { return ViewFactory<AtlasPlacesCardView>::make(scope.bookId, scope.chapter, caption); }});
    if (providers) {
        sections.append({QStringLiteral("terms"), [providers, scope, caption] { return new TopTermsCard(providers, scope, caption); }});
        sections.append({QStringLiteral("style"), [providers, scope, caption] { return new StyleCard(providers, scope, caption); }});
        sections.append({QStringLiteral("topics"), [providers, scope, caption] { return new TopicMapCard(providers, scope, caption); }});
        const QString verseTranslation = context.translationId;
        sections.append({QStringLiteral("verses"),
            [providers, scope, caption, verseTranslation] { return new VerseLandscapeCard(providers, scope, caption, verseTranslation); }});
        const QString title = context.title;
        sections.append({QStringLiteral("coverage"),
            [providers, scope, title, caption] { return new CommentaryCoverageCard(providers, scope, title, caption); }});
    }
    // The two chronology sections depend on the book alone, so a chapter scope lists the same ones
    // as its whole book.
    if (ChronologyCharts::synchronismCoversBook(scope.bookId)) {
        sections.append({QStringLiteral("synchronism"), [] { return ViewFactory<SynchronismCardView>::make(); }});
    }
    if (ChronologyCharts::patriarchsCoverBook(scope.bookId)) {
        sections.append({QStringLiteral("patriarch"), [] { return ViewFactory<PatriarchCardView>::make(); }});
    }
    const QString translationId = context.translationId;
    // The two edition sections sit outside the providers check, so a null pointer can reach their
    // Deps here.
    sections.append({QStringLiteral("editions"), [providers, scope, translationId, caption] {
                         EditionsInsightsCard::Deps deps;
                         deps.section.providers = providers;
                         return new EditionsInsightsCard(scope, translationId, caption, deps);
                     }});
    sections.append({QStringLiteral("witness_map"), [providers, scope, translationId, caption] {
                         EditionVerseMapCard::Deps deps;
                         deps.providers = providers;
                         return new EditionVerseMapCard(scope, translationId, caption, deps);
                     }});
    return sections;
}

QList<InsightsTab> insightsOfferedTabs(const InsightsSectionMap &sections)
{
    QList<InsightsTab> offered;
    // Walking the tabs rather than the sections fixes the result's order, and a tab with several
    // present keys is still added once.
    for (InsightsTab tab : InsightsTabs::all()) {
        const QStringList keys = InsightsTabs::sections(tab);
        const bool present = std::any_of(sections.cbegin(), sections.cend(), [&keys](const auto &row) { return keys.contains(row.first); });
        if (present) {
            offered.append(tab);
        }
    }
    return offered;
}

QScrollArea *insightsCardPage(const QList<QWidget *> &cards)
{
    QScrollArea *area = plainScrollArea(nullptr);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 40);
    column->setSpacing(12);
    for (QWidget *card : cards) {
        // The column is already installed on content, so adding a card reparents it there. The
        // page then owns its cards, and deleting the page deletes them.
        column->addWidget(card);
    }
    // Takes up the spare height, so a few short cards stay together at the top instead of
    // spreading out.
    column->addStretch(1);
    setPlainScrollContent(area, content);
    return area;
}

InsightsCardsBody::InsightsCardsBody(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
}

void InsightsCardsBody::setSections(const InsightsSectionMap &sections, const QList<InsightsTab> &offered)
{
    // Stored before the loop because build() reads its builders from m_sections.
    m_sections = sections;
    m_offered = offered;
    // A copy of the keys, since the loop both removes from and inserts into m_layers.
    const QList<InsightsTab> built = m_layers.keys();
    for (InsightsTab tab : built) {
        if (!offered.contains(tab)) {
            QWidget *layer = m_layers.take(tab);
            m_pages.remove(tab);
            m_stack->removeWidget(layer);
            layer->deleteLater();
            continue;
        }
        build(tab);
    }
    // With its page gone, the shown tab is unset, and shownTab() stays empty until the next
    // showTab().
    if (m_shown && !offered.contains(*m_shown)) {
        m_shown.reset();
    }
}

void InsightsCardsBody::showTab(InsightsTab tab)
{
    if (!m_offered.contains(tab)) {
        return;
    }
    // A first showing builds the page. Later calls raise the same one, with its scroll position
    // and card state intact.
    if (!m_layers.contains(tab)) {
        build(tab);
    }
    m_shown = tab;
    m_stack->setCurrentWidget(m_layers.value(tab));
}

// Makes a page from m_sections and swaps it in for the tab's older one, if there is one. Cards
// follow the order of the tab's keys, not of the map: keys a, b with rows b, a give card a above
// card b.
void InsightsCardsBody::build(InsightsTab tab)
{
    QList<QWidget *> cards;
    const QStringList keys = InsightsTabs::sections(tab);
    for (const QString &key : keys) {
        for (const auto &row : m_sections) {
            if (row.first == key) {
                QWidget *card = row.second();
                if (!card) {
                    // A card of another feature the app did not install.
                    continue;
                }
                card->setProperty("insightsSection", key);
                // Overwrites the entry for a rebuilt section, so cardFor() finds the new card
                // while the old one still waits for deletion.
                m_cards.insert(key, card);
                cards.append(card);
            }
        }
    }
    QScrollArea *page = insightsCardPage(cards);
    // Has to be read before the insert below replaces it; a tab built for the first time gives
    // null.
    QWidget *previous = m_layers.value(tab);
    m_layers.insert(tab, page);
    m_pages.insert(tab, page);
    m_stack->addWidget(page);
    if (previous) {
        // The new page is made current before the old one is removed. Otherwise the stack would
        // choose another page by itself and the reader would land on a different tab.
        const bool current = m_stack->currentWidget() == previous;
        if (current) {
            m_stack->setCurrentWidget(page);
        }
        m_stack->removeWidget(previous);
        // Later: the tap that changed the scope may still be inside the old cards.
        previous->hide();
        previous->deleteLater();
    }
}

QSet<InsightsTab> InsightsCardsBody::builtTabs() const
{
    const QList<InsightsTab> keys = m_layers.keys();
    return QSet<InsightsTab>(keys.cbegin(), keys.cend());
}

QWidget *InsightsCardsBody::cardFor(const QString &sectionKey) const
{
    // The guarded pointer turns null once its card is destroyed, so entries left from dropped tabs
    // do not dangle.
    return m_cards.value(sectionKey).data();
}

QScrollArea *InsightsCardsBody::pageFor(InsightsTab tab) const
{
    return m_pages.value(tab);
}
