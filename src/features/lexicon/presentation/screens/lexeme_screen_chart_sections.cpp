// The lexeme page's sections that measure the word's use: how it is parsed, how the
// reader's Bible renders it, how it compares, the company it keeps, who uses it, and every
// occurrence with its verse actions. Each reads what it shows and builds its content again
// only when that changed.

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexeme_insight_service.h"
#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_concordance_trail.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_chart_card_rules.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "features/lexicon/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexicon/presentation/widgets/lexicon_chart_tables.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "models/detected_verse.h"
#include "services/asset_packs/asset_pack.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using LexemeChartBookNames = QList<QPair<QString, QString>>;

// The first entry with this id and a non-empty name wins. An unknown book or one with an empty
// name is shown by its id, so the result is empty only for an empty id.
QString lexemeChartBookName(const LexemeChartBookNames &names, const QString &bookId)
{
    for (const auto &[id, name] : names) {
        if (id == bookId && !name.isEmpty()) {
            return name;
        }
    }
    return bookId;
}

// Stacks the views with 12 pixels between them. Null entries are skipped, so a caller can pass an
// optional panel without testing it first. The box has no parent yet; the card that receives it as
// its chart takes it over.
QWidget *lexemeChartColumn(std::initializer_list<QWidget *> views)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (QWidget *view : views) {
        if (view) {
            column->addWidget(view);
        }
    }
    return box;
}

// A panel kept across rebuilds of its card while its key stays: a reading in progress
// carries on.
class LexemeKeptPanel
{
public:
    // `make` runs only when the key differs from the last one or the kept panel has been
    // destroyed, which the QPointer shows by turning null. The caller must put the returned widget
    // into a new parent.
    template<typename Make>
    QWidget *take(const QString &key, Make make)
    {
        if (!m_panel || m_key != key) {
            if (m_panel) {
                // The old panel may still sit in the card on screen, so its deletion waits for the
                // event loop.
                m_panel->deleteLater();
            }
            m_key = key;
            m_panel = make();
        }
        // Detached from the old card, because a QWidget deletes its children: left in place, the
        // panel would go when that card goes.
        m_panel->setParent(nullptr);
        return m_panel;
    }

private:
    QString m_key;
    QPointer<QWidget> m_panel;
};

// A card that keeps its Chart/Table choice across rebuilds.
class LexemeTableChoice
{
public:
    // The remembered choice is applied before the signal is connected, so restoring it does not
    // report back. For a remembered table this builds the table at once. The connection captures
    // this object, so it has to live as long as `owner`; the sections keep it as their own member
    // and pass themselves.
    LexemeCard *keep(QObject *owner, LexemeCard *card)
    {
        card->setShowTable(m_table);
        QObject::connect(card, &LexemeCard::showTableChanged, owner, [this](bool table) { m_table = table; });
        return card;
    }

private:
    bool m_table = false;
};

// Shows the word's parsing in one of two forms: the matrix with selectable cells at scholar depth,
// a plain list of forms at other depths. The depth also picks the title and subtitle, while the
// table form is the same for both.
class LexemeParsingSection final : public LexemeSectionView
{
public:
    LexemeParsingSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::parsing, parent)
        , m_state(*context.state)
    {
        // The sections are rebuilt with each column while the state stays. Passing `this` as the
        // context ends the connection with the section, so the lambda does not run on a destroyed
        // one. The direct `read()` at the end shows values that were computed before the section
        // existed.
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] { read(); });
        connect(&m_state.computations().parsingMatrix(), &LexiconComputationBase::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexiconViewState &view = m_state.view();
        const std::optional<std::optional<ParsingMatrix>> &value = m_state.computations().parsingMatrix().value();
        // Three cases come out as "no matrix": the computation has no value, its value is an empty
        // optional, or the matrix has no cells. In each the section is given null content instead
        // of an empty card.
        const std::optional<ParsingMatrix> matrix = value && *value && !(*value)->cells.isEmpty() ? *value : std::nullopt;
        // The key holds just what the card depends on. Without a matrix the revision counts as -1,
        // so new revisions that still have nothing to show do not rebuild. The book filter enters
        // only as set or not set, because here it decides nothing but the "Whole-lemma totals"
        // badge.
        const auto key = std::make_tuple(matrix.has_value() ? m_state.computations().parsingMatrix().revision() : -1, view.depth(),
            view.cellFilter(), view.bookFilter().has_value());
        // `m_built` is needed for the first read: a fresh `m_key` holds zero values and could
        // equal a real key, such as revision 0 without filters, and the card would then not be
        // made.
        if (m_built && key == m_key) {
            return;
        }
        m_built = true;
        m_key = key;
        if (!matrix) {
            setContent(nullptr);
            return;
        }
        const bool scholar = view.depth() == LexiconDepth::scholar;
        const std::optional<QString> cell = view.cellFilter();
        LexiconViewState *state = &view;
        QWidget *chart = scholar ? static_cast<QWidget *>(new LexemeParsingMatrixCard(
                             *matrix, cell, [state](const QString &cellKey) { state->toggleCellFilter(cellKey); }))
                                 : new LexemeFormsList(*matrix);
        // The table is made later, when the reader first switches to it. It therefore gets its own
        // copy of the matrix, as `value` refers into the computation, whose value may have been
        // replaced by then.
        const ParsingMatrix shown = *matrix;
        setContent(m_table.keep(this,
            new LexemeCard({scholar ? QStringLiteral("How it is parsed") : QStringLiteral("The endings this word takes"),
                               scholar ? LexemeChartCardRules::parsingSubtitle(matrix->axes)
                                       : QStringLiteral("The forms this word actually takes, most common first."),
                               view.bookFilter().has_value(), false},
                chart, [shown, cell] { return new ParsingTable(shown, cell); })));
    }

    LexemeScreenState &m_state;
    bool m_built = false;
    std::tuple<int, LexiconDepth, std::optional<QString>, bool> m_key;
    LexemeTableChoice m_table;
};

// Shows how the reader's translation renders the word, and turns a tap on a rendering into a
// filter for the concordance. Here the shown value itself is compared, not a revision number,
// together with the translation's name.
class LexemeRenderingsSection final : public LexemeSectionView
{
public:
    LexemeRenderingsSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::renderings, parent)
        , m_context(context)
    {
        connect(&m_context.state->computations().renderings(), &LexiconComputationBase::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexemeScreenState &state = *m_context.state;
        const std::optional<LexiconRenderings> &value = state.computations().renderings().value();
        // The id is put in upper case for display: "kjv" gives the count suffix "in the KJV".
        // Without a translation store the name is empty.
        const QString translation = state.deps().translations ? state.deps().translations->translationId().toUpper() : QString();
        if (m_built && value == m_shown && translation == m_translation) {
            return;
        }
        m_built = true;
        m_shown = value;
        m_translation = translation;
        if (!value || value->stats.isEmpty()) {
            setContent(nullptr);
            return;
        }
        const LexemeDossier &dossier = m_context.dossier;
        // A word without stats passes no count to the subtitle, which keeps "unknown" apart from a
        // count of zero.
        const std::optional<int> occurrences = dossier.stats ? std::optional<int>(dossier.stats->record.count) : std::nullopt;
        WordRenderingsGraphInputs inputs;
        inputs.renderings = value->stats;
        inputs.headword = dossier.headword();
        inputs.strongId = dossier.displayStrong();
        inputs.transliteration = dossier.transliteration().isEmpty() ? std::nullopt : std::optional<QString>(dossier.transliteration());
        inputs.title = QStringLiteral("Top Renderings");
        inputs.countSuffix = QStringLiteral("in the ") + translation;
        inputs.framed = true;
        inputs.linkToLexicon = false;
        LexemeScreenState *screen = &state;
        const bool tabbed = m_context.tabbed;
        // The filter is set before the tab changes, so a concordance section built by the change
        // already reads it. In the wide body the sections share one column, so there is no tab to
        // go to and only the filter is set.
        inputs.onRenderingTap = [screen, tabbed](const QString &rendering) {
            screen->view().setRenderingFilter(rendering);
            if (tabbed) {
                screen->setTab(LexemeTab::occurrences);
            }
        };
        setContent(new LexemeCard({QStringLiteral("How your Bible renders it"),
                                      LexemeChartCardRules::renderingsSubtitle(translation, occurrences, value->total), false, true},
            new WordRenderingsGraph(std::move(inputs))));
    }

    LexemeSectionContext m_context;
    bool m_built = false;
    std::optional<LexiconRenderings> m_shown;
    QString m_translation;
};

// Has three states: no comparison yet gives null content, an empty comparison gives a card that
// offers suggested words to pin, and a filled one gives the comparison chart with its insight
// panel and a table form.
class LexemeComparisonSection final : public LexemeSectionView
{
public:
    LexemeComparisonSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::comparison, parent)
        , m_context(context)
    {
        LexiconComputations &values = m_context.state->computations();
        connect(&values.comparison(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&values.autoComparison(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&values.comparisonSuggestions(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&m_context.state->view(), &LexiconViewState::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexemeScreenState &state = *m_context.state;
        LexiconComputations &values = state.computations();
        const std::optional<LexemeComparison> &comparison = values.comparison().value();
        if (!comparison) {
            // Clearing `m_built` matters here because this branch does not touch `m_key`. If the
            // same comparison came back, its key would match the old one and the section would
            // stay without its card.
            m_built = false;
            setContent(nullptr);
            return;
        }
        const bool empty = comparison->isEmpty();
        const std::optional<LexiconAutoComparison> &automatic = values.autoComparison().value();
        const std::optional<QString> english = automatic ? automatic->english : std::nullopt;
        // Suggestions are read only for an empty comparison. For a filled one the list is left
        // empty, so suggestions that arrive late do not change the key and do not rebuild the
        // chart.
        const QList<LexemeChip> suggestions
            = empty ? values.comparisonSuggestions().value().value_or(QList<LexemeChip>()) : QList<LexemeChip>();
        const bool comparing = state.view().comparing();
        QStringList ids;
        for (const ComparisonRow &row : comparison->rows) {
            ids.append(row.id);
        }
        // The row ids stand beside the revision because the remove action and the insight panel
        // are both made from them. The English word and the comparing flag are here because the
        // subtitle is written from them.
        const auto key = std::make_tuple(values.comparison().revision(), ids, english, comparing, suggestions.size());
        if (m_built && key == m_key) {
            return;
        }
        m_built = true;
        m_key = key;
        LexiconViewState *view = &state.view();
        const QString subtitle = LexemeChartCardRules::comparisonSubtitle(empty, comparing, english);
        if (empty) {
            setContent(new LexemeCard({QStringLiteral("Compared"), subtitle, false, false},
                new LexemeComparisonEmpty(
                    m_context.dossier.headword(), suggestions, [view](const QString &id) { view->togglePinned(id); })));
            return;
        }
        AppRouter *router = state.router();
        LexemeComparisonCard::Inputs inputs;
        inputs.comparison = *comparison;
        inputs.bookNames = m_context.bookNames;
        inputs.currentId = state.lexicon().selectedStrong().value_or(QString());
        // Without a router a tap on a word does nothing. The pointer is taken when the card is
        // built.
        inputs.onOpenWord = [router](const QString &id) {
            if (router) {
                router->push(LexiconThemeTexts::wordLocation(id));
            }
        };
        // The ids of all rows on show go along with the one to remove, so the view state receives
        // the full list this card was built from.
        inputs.onRemoveWord = [view, ids](const QString &id) { view->adoptComparison(ids, id); };
        // The panel is keyed by the compared words. A rebuild with the same key, say for a new
        // subtitle, moves the existing panel into the new card, while another set of words that
        // gives another key gets a fresh panel.
        QWidget *panel = m_panel.take(
            LexemeInsightService::compareKey(ids), [ids] { return static_cast<QWidget *>(new LexemeCompareInsightPanel(ids)); });
        panel->setObjectName(LexemeInsightService::compareKey(ids));
        const LexemeComparison shown = *comparison;
        setContent(m_table.keep(this,
            new LexemeCard({QStringLiteral("Compared"), subtitle, false, false},
                lexemeChartColumn({new LexemeComparisonCard(std::move(inputs)), panel}), [shown] { return new ComparisonTable(shown); })));
    }

    LexemeSectionContext m_context;
    bool m_built = false;
    std::tuple<int, QStringList, std::optional<QString>, bool, qsizetype> m_key;
    LexemeKeptPanel m_panel;
    LexemeTableChoice m_table;
};

// Shows the words found near this one as a chart with an insight panel below it, and as a table.
// Tapping a neighbour opens that word's page through the router, if there is one.
class LexemeCollocationSection final : public LexemeSectionView
{
public:
    LexemeCollocationSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::collocation, parent)
        , m_context(context)
    {
        connect(&m_context.state->computations().collocation(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&m_context.state->view(), &LexiconViewState::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexemeScreenState &state = *m_context.state;
        LexiconComputation<CollocationField> &collocation = state.computations().collocation();
        const std::optional<CollocationField> &field = collocation.value();
        // A missing field and an empty one share the revision -1, so going from one to the other
        // does not rebuild. As in the parsing card, only the presence of a book filter counts,
        // since it just sets the badge.
        const auto key = std::make_pair(field && !field->isEmpty() ? collocation.revision() : -1, state.view().bookFilter().has_value());
        if (m_built && key == m_key) {
            return;
        }
        m_built = true;
        m_key = key;
        if (!field || field->isEmpty()) {
            setContent(nullptr);
            return;
        }
        AppRouter *router = state.router();
        const CollocationField shown = *field;
        const QString strong = m_context.dossier.strong;
        // The key names the word alone, so a card rebuilt for a new revision or for the badge
        // carries the same panel on. The closures hold copies of the id and the field and do not
        // depend on this section.
        QWidget *panel = m_panel.take(QStringLiteral("ci-colloc-") + strong, [strong, shown] {
            return static_cast<QWidget *>(LexemeChartInsightPanel::forChart(
                QStringLiteral("collocation"), strong, [shown] { return LexemeInsightDigests::collocationRows(shown); }));
        });
        setContent(m_table.keep(this,
            new LexemeCard({QStringLiteral("The company it keeps"),
                               QStringLiteral("Nouns, verbs and adjectives appearing within five words of it. Larger means more often."),
                               state.view().bookFilter().has_value(), false},
                lexemeChartColumn({new LexemeCollocationView(shown,
                                       [router](const QString &id) {
                                           if (router) {
                                               router->push(LexiconThemeTexts::wordLocation(id));
                                           }
                                       }),
                    panel}),
                [shown] { return new CollocationTable(shown); })));
    }

    LexemeSectionContext m_context;
    bool m_built = false;
    std::pair<int, bool> m_key;
    LexemeKeptPanel m_panel;
    LexemeTableChoice m_table;
};

// Shows how the word's occurrences are divided over the parts of the canon, with an insight panel
// when a word is selected.
class LexemeAuthorShareSection final : public LexemeSectionView
{
public:
    LexemeAuthorShareSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::authorShare, parent)
        , m_state(*context.state)
    {
        connect(&m_state.computations().authorShare(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexiconComputation<AuthorShare> &share = m_state.computations().authorShare();
        const std::optional<AuthorShare> &value = share.value();
        // At least two groups must use the word. With a single group there is nothing to compare,
        // as it would hold the whole share, so the section is given null content.
        const bool shown = value && value->attested().size() >= 2;
        const std::optional<QString> selected = m_state.lexicon().selectedStrong();
        // The selected word is part of the key because the panel below is made for it: choosing
        // another word has to rebuild the card even while the share's revision stands still.
        const auto key = std::make_tuple(shown ? share.revision() : -1, m_state.view().bookFilter().has_value(), selected);
        if (m_built && key == m_key) {
            return;
        }
        m_built = true;
        m_key = key;
        if (!shown) {
            setContent(nullptr);
            return;
        }
        const AuthorShare groups = *value;
        // Without a selected word the panel stays null, and `lexemeChartColumn` leaves it out of
        // the card.
        QWidget *panel = nullptr;
        if (selected && !selected->isEmpty()) {
            const QString id = *selected;
            panel = m_panel.take(QStringLiteral("ci-share-") + id, [id, groups] {
                return static_cast<QWidget *>(LexemeChartInsightPanel::forChart(
                    QStringLiteral("author_share"), id, [groups] { return LexemeInsightDigests::authorShareRows(groups); }));
            });
        }
        setContent(m_table.keep(this,
            new LexemeCard(
                {QStringLiteral("Who uses it"),
                    QStringLiteral(
                        "Share of all occurrences by part of the canon, then the same groups by how thickly each one uses the word."),
                    m_state.view().bookFilter().has_value(), false},
                lexemeChartColumn({new LexemeAuthorShareCard(groups), panel}), [groups] { return new AuthorShareTable(groups); })));
    }

    LexemeScreenState &m_state;
    bool m_built = false;
    std::tuple<int, bool, std::optional<QString>> m_key;
    LexemeKeptPanel m_panel;
    LexemeTableChoice m_table;
};

// "Every occurrence": the concordance under the page's filters and window. While a new
// window loads, the list it had stays.
class LexemeConcordanceSection final : public LexemeSectionView
{
public:
    LexemeConcordanceSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::concordance, parent)
        , m_context(context)
    {
        // `read` depends on all of these sources and gathers everything anew each time, so the
        // order in which rows, total, copy entry and filters arrive does not matter. Signals that
        // change nothing visible end at the key check in `read`.
        LexiconComputations &values = m_context.state->computations();
        connect(&values.occurrences(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&values.occurrenceTotal(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&values.copyEntry(), &LexiconComputationBase::changed, this, [this] { read(); });
        connect(&m_context.state->view(), &LexiconViewState::changed, this, [this] { read(); });
        connect(&m_context.state->lexicon(), &LexiconProviders::lemmaIndexChanged, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexemeScreenState &state = *m_context.state;
        LexiconComputations &values = state.computations();
        LexiconViewState &view = state.view();
        // `read` is also passed as the callback, so it can run again from there. Until the answer
        // is known, `value_or(false)` below treats the index as present, and the card does not
        // offer the download too early.
        const std::optional<bool> missing = settledNow(state.lexicon().indexMissing(), [this] { read(); });
        const LexiconComputationState occurrencesState = values.occurrences().state();
        // Rows are replaced only by a finished value. While loading or after an error the previous
        // rows stay in `m_rows`, and `m_hasRows` stays true from the first result on, even when
        // that result was empty.
        if (occurrencesState == LexiconComputationState::value && values.occurrences().value()) {
            m_rows = *values.occurrences().value();
            m_hasRows = true;
        }
        const std::optional<std::optional<int>> &total = values.occurrenceTotal().value();
        // Both layers of the optional can be empty, for a total that is not computed and for one
        // that is computed as unknown. Either way `m_total` becomes empty; it is not set to 0.
        m_total = total ? *total : std::nullopt;
        LexemeChartCardRules::ConcordanceInputs inputs;
        inputs.indexMissing = missing.value_or(false);
        if (view.bookFilter()) {
            inputs.scope = lexemeChartBookName(m_context.bookNames, *view.bookFilter());
        }
        // A word without stats counts as 0 occurrences here, unlike in the renderings card, where
        // the count stays unset.
        inputs.occurrences = m_context.dossier.stats ? m_context.dossier.stats->record.count : 0;
        inputs.total = m_total;
        // Only the first load shows the spinner: a reload keeps the list it had.
        inputs.loading = occurrencesState == LexiconComputationState::loading && !m_hasRows;
        inputs.failed = occurrencesState == LexiconComputationState::error;
        inputs.listEmpty = m_rows.isEmpty();
        inputs.filtered = view.bookFilter() || view.cellFilter() || view.renderingFilter();
        const LexemeChartCardRules::ConcordanceDecision decision = LexemeChartCardRules::concordance(inputs);
        const std::optional<std::optional<LexemeCopyEntry>> &copy = values.copyEntry().value();
        const std::optional<LexemeCopyEntry> entry = copy ? *copy : std::nullopt;
        // The rows enter the key through their number, the first row's book and the last row's
        // reference, so a long list need not be compared row by row. An empty list gives an empty
        // string, which also keeps `first()` and `last()` from being called on it.
        const auto key = std::make_tuple(int(decision.content), decision.subtitle, decision.message, m_rows.size(),
            m_rows.isEmpty() ? QString() : m_rows.first().bookId + m_rows.last().reference(), m_total, view.depth(), entry.has_value());
        // Reuse goes in steps, cheapest first. An equal key changes nothing. An equal `card` only
        // hands over new rows: growing from 50 to 100 verses under the same subtitle changes the
        // key but not the card. An equal `listKey` moves the list under a new heading, and
        // anything else builds new content.
        if (m_built && key == m_key) {
            return;
        }
        // The same card with other verses (a grown window, a filter): the list shows them in
        // place, laying out only what is new.
        const auto card = std::make_tuple(int(decision.content), decision.subtitle, decision.message, view.depth(), entry.has_value());
        m_built = true;
        m_key = key;
        if (m_list && decision.content == LexemeChartCardRules::ConcordanceContent::list && card == m_card) {
            m_list->setOccurrences(m_rows, m_total);
            return;
        }
        QWidget *content = nullptr;
        // Depth and copy entry are given to the list only when it is constructed, while rows and
        // total can be set later. A change in either of the first two therefore needs a new list.
        const auto listKey = std::make_pair(view.depth(), entry.has_value());
        if (m_list && decision.content == LexemeChartCardRules::ConcordanceContent::list && listKey == m_listKey) {
            // A new heading over the list (a filter's scope, a total known later) moves the
            // list into it as it stands.
            m_list->setOccurrences(m_rows, m_total);
            // Taken out of the old card before `setContent` replaces that card, so the list is not
            // deleted along with its parent. The new card becomes its parent in the LexemeCard
            // constructor.
            m_list->setParent(nullptr);
            content = m_list;
        } else {
            content = contentFor(decision, entry);
            // The cast gives null for a spinner, a message or a download card. The next time
            // verses are shown, the tests on `m_list` then fail and a new list is built.
            m_list = qobject_cast<LexemeConcordanceList *>(content);
        }
        m_card = card;
        m_listKey = listKey;
        setContent(new LexemeCard({QStringLiteral("Every occurrence"), decision.subtitle, false, false}, content));
        // Taken from its old card, the list was hidden with the move.
        content->show();
    }

    // Makes the widget for one decision, without a parent; the card in `read` adopts it. Every
    // case but `list` returns inside the switch, and `list` breaks out to the code below, which
    // fills the inputs from the section's current rows.
    QWidget *contentFor(const LexemeChartCardRules::ConcordanceDecision &decision, const std::optional<LexemeCopyEntry> &entry)
    {
        LexemeScreenState &state = *m_context.state;
        using C = LexemeChartCardRules::ConcordanceContent;
        switch (decision.content) {
        case C::indexPack:
            // The two download cards differ only in the pack they name: this one is for the
            // lexicon's indexes, the next for the tagged text. The message in both comes from the
            // decision.
            return new AssetPackProgressCard(state.packs(), packById(QStringLiteral("lexicon-indexes")), decision.message);
        case C::taggedPack:
            return new AssetPackProgressCard(state.packs(), packById(QStringLiteral("tagged-corpus")), decision.message);
        case C::spinner: {
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            column->setContentsMargins(0, 12, 0, 12);
            column->addWidget(new CircularProgress(28, 3), 0, Qt::AlignHCenter);
            return box;
        }
        case C::failed:
        case C::emptyMessage:
            // A failed load and an empty result look alike; only the text of the decision tells
            // them apart.
            return plainTextLabel(decision.message, fontPx(13.5), AppColors::textMuted(), nullptr, true);
        case C::list:
            break;
        }
        LexemeConcordanceList::Inputs inputs;
        inputs.occurrences = m_rows;
        inputs.depth = state.view().depth();
        inputs.bookNames = m_context.bookNames;
        inputs.rightToLeft = m_context.dossier.isHebrew();
        inputs.copy = entry;
        inputs.total = m_total;
        LexiconViewState *view = &state.view();
        // What the list shows when pressed, not when made: it grows in place.
        inputs.onShowMore = [this, view] { view->showMoreConcordance(LexemeChartCardRules::showMoreBound(m_total, int(m_rows.size()))); };
        inputs.onOpen = [this](const LexemeOccurrence &occurrence) { open(occurrence); };
        return new LexemeConcordanceList(std::move(inputs));
    }

    // Opens the verse actions for one occurrence. The concordance trail is not started here but in
    // the callback handed to the sheet, so closing the sheet without using that action leaves the
    // trail as it was.
    void open(const LexemeOccurrence &occurrence)
    {
        LexemeScreenState &state = *m_context.state;
        // The occurrence's verse is given twice, as first and last verse, because the sheet is
        // opened for a single verse and not for a range.
        const DetectedVerse verse{LexemeChartCardRules::occurrenceLabel(
                                      lexemeChartBookName(m_context.bookNames, occurrence.bookId), occurrence.chapter, occurrence.verse),
            occurrence.bookId, occurrence.chapter, occurrence.verse, occurrence.verse};
        // What the trail needs, taken now: the section may be rebuilt while the sheet is up.
        LexiconViewState &view = state.view();
        const std::optional<QString> bookFilter = view.bookFilter();
        // The book filter is left out of this flag because it is passed to the trail on its own;
        // the flag covers the cell and rendering filters, which pick out single rows.
        const bool filteredRows = view.cellFilter() || view.renderingFilter();
        QHash<QString, QString> names;
        for (const auto &[id, name] : m_context.bookNames) {
            names.insert(id, name);
        }
        const LexemeDossier dossier = m_context.dossier;
        const std::optional<int> total = m_total;
        const QList<LexemeOccurrence> rows = m_rows;
        ConcordanceTrailStore *trail = state.deps().trail;
        // Without a translation store the trail is started with "kjv".
        const QString translation = state.deps().translations ? state.deps().translations->translationId() : QStringLiteral("kjv");
        // Everything is captured by value and `this` is not among it, so the callback still works
        // after the section is gone. The trail store is held as a pointer and has to outlive the
        // sheet; when it is null the callback does nothing.
        auto openInBible = [bookFilter, names, filteredRows, dossier, total, rows, trail, occurrence, translation] {
            if (trail) {
                startLexiconConcordanceTrail(bookFilter, names, filteredRows, dossier, total, rows, *trail, occurrence, translation);
            }
        };
        fireAndForget(
            ViewFactory<VerseActionsSheetView>::make(this, verse, std::move(openInBible), state.router(), std::function<void()>()),
            QStringLiteral("LexemeConcordance"));
    }

    LexemeSectionContext m_context;
    bool m_built = false;
    bool m_hasRows = false;
    QList<LexemeOccurrence> m_rows;
    std::optional<int> m_total;
    std::tuple<int, std::optional<QString>, QString, qsizetype, QString, std::optional<int>, LexiconDepth, bool> m_key;
    // What the shown card was made for, and its list (null while it shows none).
    std::tuple<int, std::optional<QString>, QString, LexiconDepth, bool> m_card;
    QPointer<LexemeConcordanceList> m_list;
    // What the list was made for: its depth and whether a copy entry named its senses.
    std::pair<LexiconDepth, bool> m_listKey;
};

} // namespace

// Covers the six sections defined above and returns null for any other, so a caller has to test
// the result before using it. The new view fills itself in its constructor, which means the
// context's state must be ready by this call.
LexemeSectionView *makeLexemeChartSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent)
{
    switch (section) {
    case LexemeSection::parsing:
        return new LexemeParsingSection(context, parent);
    case LexemeSection::renderings:
        return new LexemeRenderingsSection(context, parent);
    case LexemeSection::comparison:
        return new LexemeComparisonSection(context, parent);
    case LexemeSection::collocation:
        return new LexemeCollocationSection(context, parent);
    case LexemeSection::authorShare:
        return new LexemeAuthorShareSection(context, parent);
    case LexemeSection::concordance:
        return new LexemeConcordanceSection(context, parent);
    default:
        return nullptr;
    }
}
