// The lexeme page's sections that describe the word and where it lives: the definition,
// the notices, the key figures, the word's history, its peer group and root family, the
// canon card, the chapter line of a filtered book and the occurrences distribution. Each reads what it shows and builds its
// content again only when that changed.

#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_overview_rules.h"
#include "features/lexicon/domain/lexicon_scale.h"
#include "features/lexicon/presentation/screens/lexeme_screen_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_list.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_strip.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_kpi_row.h"
#include "features/lexicon/presentation/widgets/lexeme_notices.h"
#include "features/lexicon/presentation/widgets/lexicon_chart_tables.h"
#include "features/lexicon/presentation/widgets/lexicon_definition.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/canon_distribution.h"
#include "shared/widgets/canon_distribution_card.h"
#include "shared/widgets/feature_views/insights_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using LexemeBookNames = QList<QPair<QString, QString>>;

// The content under the constant gap the Part puts above a card that may be absent.
QWidget *lexemeWithGapAbove(QWidget *content)
{
    // The gap is the top margin of the box itself, so it comes and goes with the card. Callers
    // pass nullptr to setContent when there is nothing to show, and then no empty gap stays
    // behind.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, LexemePageLayout::kGap, 0, 0);
    column->setSpacing(0);
    column->addWidget(content);
    return box;
}

// The returned function keeps its own copy of the list, so panels can call it long after the
// section context has gone. It searches in list order, and the first pair with the id wins.
LexemeInsightDigests::BookNamer lexemeBookNamer(const LexemeBookNames &names)
{
    return [names](const QString &bookId) {
        for (const auto &[id, name] : names) {
            if (id == bookId) {
                return name;
            }
        }
        // An unknown id gives a null string, not the id, so the digest that calls the namer has to
        // cope with a missing name.
        return QString();
    };
}

// The definition of the selected source, with the pills of every source and the notice of
// online sources that could not be asked. A new value of the sources builds the card again;
// a pill only swaps the entry shown, each entry's article built the first time it shows.
class LexemeDefinitionSection final : public LexemeSectionView
{
public:
    LexemeDefinitionSection(LexemeScreenState &state, QWidget *parent)
        : LexemeSectionView(LexemeSection::definition, parent)
        , m_state(state)
    {
        // A new set of sources and a newly chosen source both lead to read(), which tells by
        // comparison whether to rebuild the card or swap the entry.
        connect(&state.computations().sources(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&state.computations(), &LexiconComputations::selectedSourceChanged, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexiconComputations &values = m_state.computations();
        // Sources without a value yet are read as an empty set, so the section shows nothing until
        // entries arrive.
        const LexiconSources sources = values.sources().value().value_or(LexiconSources{});
        const int shown = LexemeOverviewRules::shownEntryIndex(sources.entries, values.selectedSource());
        // m_built covers the first call: m_sources starts out empty, so an empty first value would
        // compare equal and return before setContent had been called at all.
        if (m_built && sources == m_sources) {
            if (shown != m_shown) {
                showEntry(shown);
            }
            return;
        }
        m_built = true;
        m_sources = sources;
        // The pills and entry views belong to the previous body. They are forgotten here, before a
        // new body is made, so that showEntry cannot hide or replace widgets of the old card.
        m_shown = -1;
        m_pills = nullptr;
        m_entryViews.clear();
        if (sources.entries.isEmpty()) {
            setContent(nullptr);
            return;
        }
        auto *body = new QWidget;
        m_column = new QVBoxLayout(body);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(6);
        // The column is still empty, so this is 0. The pills are made later, in showEntry, after
        // the notice and the spacing have been added, and inserting them at this index keeps them
        // at the top.
        m_pillsAt = m_column->count();
        // True when something will stand over the article: the pills, which need at least two
        // entries, or the online notice. Only then is the extra spacing added.
        bool above = sources.entries.size() >= 2;
        if (LexiconOnlineNotice::isNeeded(sources)) {
            LexiconComputations *computations = &values;
            m_column->addWidget(new LexiconOnlineNotice(
                sources, [computations] { computations->sources().restart(); }, body));
            above = true;
        }
        if (above) {
            m_column->addSpacing(6);
        }
        // One slot per entry, filled with null pointers. Null means that the article has not been
        // built yet. The slots and m_body must be in place before showEntry, which indexes the one
        // and parents its widgets to the other.
        m_entryViews.resize(sources.entries.size());
        m_body = body;
        showEntry(shown);
        setContent(new LexemeCard(
            {QStringLiteral("Definition"), LexemeOverviewRules::definitionSubtitle(sources.entries.size()), false, false}, body));
    }

    // Swaps the visible entry inside the existing body. The index must be valid for
    // m_sources.entries, and read() must have set up the column, the body and the view slots
    // first.
    void showEntry(int index)
    {
        m_shown = index;
        const QList<LexiconEntryRecord> &entries = m_sources.entries;
        if (entries.size() >= 2) {
            LexiconComputations *computations = &m_state.computations();
            // The chosen index is handed to the constructor, so the pills are made anew for each
            // swap. Choosing one only sets the selected source; the change signal then comes back
            // through read() to this method.
            auto *pills = new LexiconSourcePills(
                entries, index, [computations, entries](int chosen) { computations->setSelectedSource(entries.at(chosen).sourceId); },
                QStringList(), m_body);
            if (m_pills) {
                // replaceWidget returns the layout item of the old pills, and deleting it frees
                // that item but not the widget. The widget is still a child of the body, so it is
                // hidden at once and deleted later, because this code can be running inside its
                // own click callback.
                delete m_column->replaceWidget(m_pills, pills);
                m_pills->hide();
                m_pills->deleteLater();
            } else {
                m_column->insertWidget(m_pillsAt, pills);
            }
            m_pills = pills;
        }
        // Views built earlier stay in the column, hidden, where they take no room. Going back to
        // an entry shows its finished article again.
        for (QWidget *view : std::as_const(m_entryViews)) {
            if (view) {
                view->hide();
            }
        }
        // With three entries, showing the first and then the third leaves slots 0 and 2 filled and
        // slot 1 null. The order in which views are appended does not matter, as one is visible at
        // a time.
        if (!m_entryViews[index]) {
            m_entryViews[index] = entryView(entries.at(index));
            m_column->addWidget(m_entryViews[index]);
        }
        m_entryViews[index]->show();
    }

    QWidget *entryView(const LexiconEntryRecord &entry)
    {
        auto *view = new QWidget(m_body);
        auto *column = new QVBoxLayout(view);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        // An entry without a definition text still gets a view with a muted line in place of the
        // article, and the source label follows in both cases.
        if (const std::optional<QString> text = LexemeOverviewRules::definitionText(entry)) {
            column->addWidget(LexiconDefinition::article(*text, view));
        } else {
            column->addWidget(plainTextLabel(LexemeOverviewRules::noDefinitionText(), fontPx(14), AppColors::textMuted(), view, true));
        }
        column->addWidget(plainTextLabel(entry.sourceLabel, fontPx(11.5), AppColors::textMuted(), view, true));
        return view;
    }

    LexemeScreenState &m_state;
    bool m_built = false;
    LexiconSources m_sources;
    int m_shown = -1;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    int m_pillsAt = 0;
    QWidget *m_pills = nullptr;
    QList<QWidget *> m_entryViews;
};

// The mixed-senses notice, for a copy entry that merges senses.
class LexemeSensesNoticeSection final : public LexemeSectionView
{
public:
    LexemeSensesNoticeSection(LexemeScreenState &state, QWidget *parent)
        : LexemeSectionView(LexemeSection::sensesNotice, parent)
        , m_state(state)
    {
        connect(&state.computations().copyEntry(), &LexiconComputationBase::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        const std::optional<std::optional<LexemeCopyEntry>> &value = m_state.computations().copyEntry().value();
        // The outer optional is empty while there is no value, the inner one when the word has no
        // copy entry. Both collapse to nullopt here, and so does an entry that does not merge
        // senses.
        const std::optional<LexemeCopyEntry> entry = value && *value && (*value)->isConflated() ? *value : std::nullopt;
        // The filtered entry is compared, not the raw value, so going from no value to an entry
        // without merged senses builds nothing new.
        if (m_built && entry == m_entry) {
            return;
        }
        m_built = true;
        m_entry = entry;
        setContent(entry ? lexemeWithGapAbove(new LexemeSenseNotice(*entry)) : nullptr);
    }

    LexemeScreenState &m_state;
    bool m_built = false;
    std::optional<LexemeCopyEntry> m_entry;
};

// The missing-statistics notice, unless the index-pack card already explains the gap.
class LexemeMissingStatsSection final : public LexemeSectionView
{
public:
    // The dossier is copied because the context is only borrowed for the constructor. Whether it
    // has statistics is therefore fixed for the life of the section, and the state of the index is
    // the part that can change.
    LexemeMissingStatsSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::missingStatsNotice, parent)
        , m_state(*context.state)
        , m_dossier(context.dossier)
    {
        connect(&m_state.lexicon(), &LexiconProviders::lemmaIndexChanged, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        // read() is handed along as a callback and can run again. The comparison below keeps a
        // repeat with the same outcome from building the notice twice. An empty optional is passed
        // on as it is, so that the rule can tell an unknown state from a known one.
        const std::optional<bool> missing = settledNow(m_state.lexicon().indexMissing(), [this] { read(); });
        const bool shown = LexemeOverviewRules::showsMissingStatsNotice(m_dossier.stats.has_value(), missing);
        if (m_built && shown == m_shown) {
            return;
        }
        m_built = true;
        m_shown = shown;
        setContent(shown ? lexemeWithGapAbove(new LexemeMissingDataNotice(m_dossier.headword())) : nullptr);
    }

    LexemeScreenState &m_state;
    LexemeDossier m_dossier;
    bool m_built = false;
    bool m_shown = false;
};

// Built once from the context and connected to no signal, so other statistics or another reader
// depth show up only in a section made anew.
class LexemeKpiSection final : public LexemeSectionView
{
public:
    LexemeKpiSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::kpiRow, parent)
    {
        setContent(context.dossier.stats ? new LexemeKpiRow(*context.dossier.stats, context.depth, context.bookNames) : nullptr);
    }
};

// "Word history" with the full AI panel keyed by the word.
class LexemeWordHistorySection final : public LexemeSectionView
{
public:
    LexemeWordHistorySection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::wordHistory, parent)
    {
        // The panel takes its key and its rows from the statistics, so without them there is no
        // card at all.
        if (!context.dossier.stats) {
            setContent(nullptr);
            return;
        }
        // The statistics and the namer are copied into the row function, since the panel may ask
        // for the rows after the constructor has returned and the context reference is no longer
        // valid.
        const LexemeStats stats = *context.dossier.stats;
        const LexemeInsightDigests::BookNamer namer = lexemeBookNamer(context.bookNames);
        auto *panel = new LexemeHistoryPanel(
            stats.key, context.dossier.headword(), false, [stats, namer] { return LexemeInsightDigests::historyRows(stats, namer); });
        panel->setObjectName(QStringLiteral("hist-") + stats.key);
        setContent(new LexemeCard(
            {QStringLiteral("Word history"),
                QStringLiteral("From its pre-biblical background, through Scripture, to the church that received it."), false, false},
            panel));
    }
};

// The word's peer group as the landing page's hero card; its action opens the Data tab.
class LexemePeerGroupSection final : public LexemeSectionView
{
public:
    LexemePeerGroupSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::peerGroup, parent)
        , m_state(*context.state)
        , m_tabbed(context.tabbed)
    {
        connect(&m_state.computations().peerGroup(), &LexiconComputationBase::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        const std::optional<std::optional<ResolvedThemeSet>> &value = m_state.computations().peerGroup().value();
        // A group not yet computed and a word without a group are treated alike: both give nullopt
        // and no card.
        const std::optional<ResolvedThemeSet> group = value ? *value : std::nullopt;
        if (m_built && group == m_group) {
            return;
        }
        m_built = true;
        m_group = group;
        if (!group) {
            setContent(nullptr);
            return;
        }
        // The action captures the state pointer and the flag by value, not the section.
        LexemeScreenState *state = &m_state;
        const bool tabbed = m_tabbed;
        setContent(lexemeWithGapAbove(new LexiconThemeHeroCard(
            *group,
            [state, tabbed] {
                // On a page without tabs there is nothing to switch to, so the action does
                // nothing.
                if (tabbed) {
                    state->setTab(LexemeTab::data);
                }
            },
            QStringLiteral("Compare across the canon"), m_state.router())));
    }

    LexemeScreenState &m_state;
    bool m_tabbed;
    bool m_built = false;
    std::optional<ResolvedThemeSet> m_group;
};

// "Root family": the family's list and map, then its AI explanation.
class LexemeRootFamilySection final : public LexemeSectionView
{
public:
    // The word's number is copied from the dossier, because read() needs it again for the tab each
    // time the family changes.
    LexemeRootFamilySection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::rootFamily, parent)
        , m_state(*context.state)
        , m_strong(context.dossier.strong)
    {
        connect(&m_state.lexicon(), &LexiconProviders::rootFamilyChanged, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        // An unsettled family becomes a null pointer, the same as no family, and shows nothing.
        // The comparison that follows is of pointers, not contents: a newly loaded object rebuilds
        // the card even if its data are equal.
        const std::shared_ptr<const RootFamily> family = settledNow(m_state.lexicon().rootFamily(), [this] { read(); }).value_or(nullptr);
        if (m_built && family == m_family) {
            return;
        }
        m_built = true;
        m_family = family;
        if (!family) {
            setContent(nullptr);
            return;
        }
        auto *chart = new QWidget;
        auto *column = new QVBoxLayout(chart);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto *tab = new RootFamilyTab(family, m_strong, 360);
        tab->setObjectName(QStringLiteral("root-family-") + m_strong);
        column->addWidget(tab);
        // Without an anchor the AI panel is left out and the list and map stand alone.
        if (const std::optional<QString> anchor = LexemeInsightDigests::rootFamilyAnchor(*family)) {
            // The row function holds the shared pointer, so the family lives as long as the panel
            // may ask for its rows, even after m_family has moved on to another one.
            column->addWidget(LexemeChartInsightPanel::forChart(
                QStringLiteral("root_family"), *anchor, [family] { return LexemeInsightDigests::rootFamilyRows(*family); },
                LexemeInsightDigests::rootFamilyIdentity(*family)));
        }
        setContent(lexemeWithGapAbove(new LexemeCard({QStringLiteral("Root family"), std::nullopt, false, false}, chart)));
    }

    LexemeScreenState &m_state;
    QString m_strong;
    bool m_built = false;
    std::shared_ptr<const RootFamily> m_family;
};

// "Where this word lives": the canon strip (the list below 760), its AI panel, and the
// table. Rebuilt when the measure shown or the book filter changes; the AI panel is the
// same word's, so it is carried into the new card.
class LexemeCanonSection final : public LexemeSectionView
{
public:
    // The signal is connected only when there are statistics. read() relies on this, as it
    // dereferences them without a check.
    LexemeCanonSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::canon, parent)
        , m_context(context)
    {
        if (!context.dossier.stats) {
            setContent(nullptr);
            return;
        }
        connect(&m_context.state->view(), &LexiconViewState::changed, this, [this] { read(); });
        read();
    }

    // Tells whether the card stands on its table or its chart. The value is kept by the section,
    // since the card is replaced on every rebuild.
    bool showsTable() const { return m_showTable; }

private:
    void read()
    {
        LexemeScreenState &state = *m_context.state;
        LexiconViewState &view = state.view();
        // Per 1,000 words at the reader depth, whatever is stored.
        const LexemeMeasure measure = view.measure();
        const std::optional<QString> filter = view.bookFilter();
        const CanonListSort sort = state.canonSort();
        // The view state's signal also fires for changes that do not matter here, so the three
        // inputs of the card are compared. The sort counts even when the strip is shown, although
        // only the list uses it.
        if (m_built && measure == m_measure && filter == m_filter && sort == m_sort) {
            return;
        }
        m_built = true;
        m_measure = measure;
        m_filter = filter;
        m_sort = sort;
        const LexemeStats &stats = *m_context.dossier.stats;
        LexiconViewState *viewState = &view;
        // Captures the view state, not the section. A tap on a book changes the shared filter, and
        // this section then rebuilds through the changed signal like the others that follow the
        // filter.
        const auto toggle = [viewState](const QString &bookId) { viewState->toggleBookFilter(bookId); };
        auto *chart = new QWidget;
        auto *column = new QVBoxLayout(chart);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        if (m_context.narrow) {
            LexemeScreenState *screenState = &state;
            column->addWidget(
                new LexemeCanonList({{stats, measure, m_context.bookNames, filter, toggle}, sort, [this, screenState](CanonListSort next) {
                                         // The sort is kept by the screen state, while this
                                         // section listens to the view state, so the rebuild is
                                         // started by hand after the sort is stored.
                                         screenState->setCanonSort(next);
                                         read();
                                     }}));
        } else {
            column->addWidget(new LexemeCanonStrip({stats, measure, m_context.bookNames, filter, toggle}));
        }
        // The guarded pointer is null on the first build, and again if the panel was ever
        // destroyed. In both cases a new panel is made, otherwise the existing one is reused.
        if (!m_panel) {
            const LexemeInsightDigests::BookNamer namer = lexemeBookNamer(m_context.bookNames);
            m_panel = LexemeChartInsightPanel::forChart(QStringLiteral("canon_distribution"), stats.key,
                [stats, namer] { return LexemeInsightDigests::canonDistributionRows(stats, namer); });
        }
        // Out of the card that goes, so that a reading in progress carries on.
        m_panel->setParent(nullptr);
        // This makes the panel a child of the new chart. It has to happen before setContent below
        // replaces the old card, or the panel would go with it.
        column->addWidget(m_panel);
        const LexemeBookNames names = m_context.bookNames;
        // The table is passed as a function with its own copies of the data and the current
        // filter, so it can be made after this call has ended.
        auto *card = new LexemeCard(
            {QStringLiteral("Where this word lives"), LexemeOverviewRules::canonSubtitle(measure, stats.corpus.id), false, false}, chart,
            [stats, names, filter] { return new CanonTable(stats, names, filter); });
        // Carries the reader's choice into the new card: with the table open, tapping a book
        // rebuilds the card and it opens on the table again. It is set before the connection, so
        // restoring it does not report back as a change.
        card->setShowTable(m_showTable);
        connect(card, &LexemeCard::showTableChanged, this, [this](bool table) { m_showTable = table; });
        setContent(card);
    }

    LexemeSectionContext m_context;
    bool m_built = false;
    LexemeMeasure m_measure = LexemeMeasure::ratePerThousand;
    std::optional<QString> m_filter;
    CanonListSort m_sort = CanonListSort::canonical;
    bool m_showTable = false;
    QPointer<LexemeChartInsightPanel> m_panel;
};

// The word across the chapters of the book the page is filtered to; nothing without a
// filter. Reads only the book filter of the view state.
class LexemeChapterLineSection final : public LexemeSectionView
{
public:
    LexemeChapterLineSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::chapterLine, parent)
        , m_state(*context.state)
        , m_strong(context.dossier.strong)
        , m_headword(context.dossier.headword())
        , m_bookNames(context.bookNames)
    {
        // A change of measure fires the same signal, but the chapter line does not depend on it.
        // Comparing the filter avoids rebuilding the view for nothing.
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] {
            if (m_state.view().bookFilter() != m_filter) {
                build();
            }
        });
        build();
    }

private:
    void build()
    {
        // Stored first, so that the handler above compares later signals with the filter this
        // content was built for.
        m_filter = m_state.view().bookFilter();
        if (!m_filter) {
            setContent(nullptr);
            return;
        }
        const QString &bookId = *m_filter;
        // The id stands in as the name when the book is not in the list.
        QString name = bookId;
        for (const auto &[id, shown] : m_bookNames) {
            if (id == bookId) {
                name = shown;
                break;
            }
        }
        QWidget *line = ViewFactory<LexemeChapterLineView>::make(&m_state.insights(), m_strong, m_headword, bookId, name, m_state.router());
        // The factory may yield no view. The section is then empty, without the gap.
        setContent(line ? lexemeWithGapAbove(line) : nullptr);
    }

    LexemeScreenState &m_state;
    QString m_strong;
    QString m_headword;
    LexemeBookNames m_bookNames;
    std::optional<QString> m_filter;
};

// The occurrences by canon division, and the books of the division chosen, in the measure
// the filter row above it shows: uses per 1,000 words of each division and book, or the
// counts. Reads the book filter and the measure of the view state.
class LexemeDistributionSection final : public LexemeSectionView
{
public:
    // Without statistics the distribution stays empty, and the constructor ends before it connects
    // or builds anything.
    LexemeDistributionSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::distribution, parent)
        , m_state(*context.state)
        , m_distribution(context.dossier.stats
                  ? CanonDistribution::fromCounts(LexemeOverviewRules::distributionCounts(*context.dossier.stats))
                  : CanonDistribution{})
    {
        if (context.dossier.stats) {
            for (const LexemeBookStat &book : context.dossier.stats->books) {
                m_books.insert(book.bookId, book);
                // The subscript creates a zero pair for a division seen for the first time, and
                // the binding is a reference, so the sums go straight into the hash. Books with 3
                // uses in 2,000 words and 5 in 6,000 leave 8 and 8,000.
                auto &[count, words] = m_divisions[divisionForBookId(book.bookId)];
                count += book.count;
                words += book.words;
            }
        }
        for (const auto &[id, name] : context.bookNames) {
            m_names.insert(id, name);
        }
        if (m_distribution.isEmpty()) {
            setContent(nullptr);
            return;
        }
        // build() records the filter and the measure it drew, and only a difference from those
        // rebuilds. The chosen division is not checked here because its callbacks call build()
        // themselves.
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] {
            if (m_state.view().bookFilter() != m_filter || m_state.view().measure() != m_measure) {
                build();
            }
        });
        build();
    }

    const std::optional<BibleCanonDivision> &selectedDivision() const { return m_selected; }

private:
    void build()
    {
        LexiconViewState *view = &m_state.view();
        m_filter = view->bookFilter();
        m_measure = view->measure();
        const bool rate = m_measure == LexemeMeasure::ratePerThousand;
        // Shared by both cards, with the kind of measure captured by value, so a card keeps
        // formatting its numbers the way it was built.
        const auto text = [rate](double value) { return formatMeasure(rate, value); };
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        CanonDistributionCard::Options card;
        card.distribution = m_distribution;
        card.selectedDivision = m_selected;
        card.selectedBookId = m_filter;
        card.onDivision = [this](BibleCanonDivision division) {
            // Works as a toggle: choosing the open division closes its book card, and choosing
            // another one switches to it.
            m_selected = m_selected == division ? std::nullopt : std::optional<BibleCanonDivision>(division);
            build();
        };
        card.onClear = [this, view] {
            // The division is state of this section, so no signal reports its reset and build() is
            // called directly. The book filter is cleared afterwards through the view state, whose
            // handler rebuilds again only if the filter differs from the one just drawn.
            m_selected.reset();
            build();
            view->clearBookFilter();
        };
        // For counts the two measure functions stay unset, and the card has just the distribution
        // to go by.
        if (rate) {
            card.measure = [this](BibleCanonDivision division) {
                // The rate comes from the summed uses and words, not from an average of the books'
                // rates: 8 uses in 8,000 words give 1.0, where averaging 1.5 and 0.83 would give
                // about 1.17. A division without books reads as a zero pair and gives 0.0 instead
                // of a division by zero.
                const auto [count, words] = m_divisions.value(division);
                return words > 0 ? count * 1000.0 / words : 0.0;
            };
            card.measureText = text;
        }
        column->addWidget(new CanonDistributionCard(std::move(card)));
        // The book card exists only while a division is chosen. It shares the page's book filter,
        // so tapping a book also moves the canon card and the chapter line.
        if (m_selected) {
            column->addSpacing(LexemePageLayout::kGap);
            CanonDivisionBooksCard::Options books;
            books.division = *m_selected;
            books.counts = m_distribution.booksOf(*m_selected);
            books.displayNames = m_names;
            books.selectedBookId = m_filter;
            books.onBook = [view](const QString &bookId) { view->toggleBookFilter(bookId); };
            if (rate) {
                books.measure = [this](const QString &bookId) { return m_books.value(bookId).ratePerThousand(); };
                books.measureText = text;
            }
            column->addWidget(new CanonDivisionBooksCard(std::move(books)));
        }
        // This gap lies below the cards and inside the box, so it disappears with them when the
        // section has no content.
        column->addSpacing(LexemePageLayout::kGap);
        setContent(box);
    }

    LexemeScreenState &m_state;
    CanonDistribution m_distribution;
    // Each book's uses and size, and each division's summed, for the rates.
    QHash<QString, LexemeBookStat> m_books;
    // The first number is the uses, the second the words. Both hashes are filled in the
    // constructor and not changed afterwards, so the rate functions can read them at any time
    // while the section lives.
    QHash<BibleCanonDivision, std::pair<int, int>> m_divisions;
    QHash<QString, QString> m_names;
    std::optional<QString> m_filter;
    LexemeMeasure m_measure = LexemeMeasure::ratePerThousand;
    // Held by the section and not by the view state, so it survives a change of filter or measure
    // but starts empty in a new section.
    std::optional<BibleCanonDivision> m_selected;
};

} // namespace

// Creates the section that belongs to the given value, with the parent passed on to it. The state
// in the context must not be null and must outlive the section, which keeps a reference or pointer
// to it in most cases.
LexemeSectionView *makeLexemeOverviewSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent)
{
    switch (section) {
    case LexemeSection::definition:
        return new LexemeDefinitionSection(*context.state, parent);
    case LexemeSection::sensesNotice:
        return new LexemeSensesNoticeSection(*context.state, parent);
    case LexemeSection::missingStatsNotice:
        return new LexemeMissingStatsSection(context, parent);
    case LexemeSection::kpiRow:
        return new LexemeKpiSection(context, parent);
    case LexemeSection::wordHistory:
        return new LexemeWordHistorySection(context, parent);
    case LexemeSection::peerGroup:
        return new LexemePeerGroupSection(context, parent);
    case LexemeSection::rootFamily:
        return new LexemeRootFamilySection(context, parent);
    case LexemeSection::canon:
        return new LexemeCanonSection(context, parent);
    case LexemeSection::chapterLine:
        return new LexemeChapterLineSection(context, parent);
    case LexemeSection::distribution:
        return new LexemeDistributionSection(context, parent);
    // Every other value goes on to the chart sections. A new section of the overview kind
    // therefore needs its own case above, or it ends up there without a compiler warning.
    default:
        return makeLexemeChartSection(section, context, parent);
    }
}
