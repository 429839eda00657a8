// The lexeme page's sections: the frame every section shares and the factory the bodies
// ask. The sections built here are the index-pack notice, the dossier card, the filter row,
// the method note and the Connections tab; lexeme_screen_overview_sections.cpp builds those
// that describe the word, lexeme_screen_chart_sections.cpp those that measure its use.

#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"

#include "features/lexicon/application/lexeme_orbit_provider.h"
#include "features/lexicon/application/lexeme_parsing_axes.h"
#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexicon_filter_bar.h"
#include "features/lexicon/presentation/widgets/lexicon_method_note.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "services/asset_packs/asset_pack.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/bare_layout.h"
#include "utils/async.h"

#include <QVBoxLayout>

LexemeSectionView::LexemeSectionView(LexemeSection section, QWidget *parent)
    : QWidget(parent)
    , m_section(section)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Its height follows the content's height for the width; the column's stretch takes the rest.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    hide();
}

void LexemeSectionView::setContent(QWidget *content)
{
    ++m_builds;
    replaceLaidContent(layout(), m_content, content);
    // Nothing to show takes no room.
    setVisible(content != nullptr);
}

namespace {

const QString kLexemeIndexPackMessage = QStringLiteral(
    "This page counts, charts and quotes the tagged Greek and Hebrew text. That data downloads separately (about 6 MB) and is not "
    "on this device yet.");

// The "lexicon-indexes" pack card, only while the lemma index is known to be missing.
class LexemeIndexPackSection final : public LexemeSectionView
{
public:
    LexemeIndexPackSection(LexemeScreenState &state, QWidget *parent)
        : LexemeSectionView(LexemeSection::indexPackNotice, parent)
        , m_state(state)
    {
        connect(&state.lexicon(), &LexiconProviders::lemmaIndexChanged, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        const std::optional<bool> missing = settledNow(m_state.lexicon().indexMissing(), [this] { read(); });
        // False, loading and failed all show nothing.
        const bool shown = missing.value_or(false);
        if (shown == m_shown && (content() != nullptr) == shown) {
            return;
        }
        m_shown = shown;
        setContent(shown ? new AssetPackProgressCard(m_state.packs(), packById(QStringLiteral("lexicon-indexes")), kLexemeIndexPackMessage)
                         : nullptr);
    }

    LexemeScreenState &m_state;
    bool m_shown = false;
};

// The dossier card: rebuilt when the pins or the copy entry change what it shows.
class LexemeDossierSection final : public LexemeSectionView
{
public:
    LexemeDossierSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::dossier, parent)
        , m_state(*context.state)
        , m_dossier(context.dossier)
        , m_depth(context.depth)
    {
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] { read(); });
        connect(&m_state.computations().copyEntry(), &LexiconComputationBase::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexiconViewState &view = m_state.view();
        const bool pinned = view.isPinned(m_dossier.strong);
        const bool canPin = view.pinned().size() < LexiconViewState::kMaxPinned;
        const std::optional<std::optional<LexemeCopyEntry>> &copy = m_state.computations().copyEntry().value();
        const std::optional<LexemeCopyEntry> entry = copy ? *copy : std::nullopt;
        if (content() && pinned == m_pinned && canPin == m_canPin && entry == m_copy) {
            return;
        }
        m_pinned = pinned;
        m_canPin = canPin;
        m_copy = entry;
        const QString strong = m_dossier.strong;
        LexemeScreenState *state = &m_state;
        setContent(
            new LexemeDossierCard(m_dossier, m_depth, pinned, canPin, entry, [state, strong] { state->view().togglePinned(strong); }));
    }

    LexemeScreenState &m_state;
    LexemeDossier m_dossier;
    LexiconDepth m_depth;
    bool m_pinned = false;
    bool m_canPin = true;
    std::optional<LexemeCopyEntry> m_copy;
};

// The filter bar fed from the view state: rebuilt only when what it shows changed.
class LexemeFilterRowSection final : public LexemeSectionView
{
public:
    LexemeFilterRowSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::filterRow, parent)
        , m_state(*context.state)
        , m_bookNames(context.bookNames)
    {
        connect(&m_state.view(), &LexiconViewState::changed, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        LexiconViewState &view = m_state.view();
        const std::optional<QString> book
            = view.bookFilter() ? std::optional<QString>(lexiconBookFilterLabel(*view.bookFilter(), m_bookNames)) : std::nullopt;
        const std::optional<QString> cell = view.cellFilter() ? std::optional<QString>(cellLabel(*view.cellFilter())) : std::nullopt;
        const LexiconFilterItems items = lexiconFilterItems(view.depth(), book, cell, view.renderingFilter());
        const LexemeMeasure measure = view.measure();
        if (m_built && items == m_items && measure == m_measure) {
            return;
        }
        m_built = true;
        m_items = items;
        m_measure = measure;
        if (!items.shown) {
            setContent(nullptr);
            return;
        }
        LexiconViewState *state = &view;
        LexiconFilterBar::Callbacks callbacks;
        callbacks.measure = [state](LexemeMeasure value) { state->setMeasure(value); };
        callbacks.clearBook = [state] { state->clearBookFilter(); };
        callbacks.clearCell = [state] { state->clearCellFilter(); };
        callbacks.clearRendering = [state] { state->clearRenderingFilter(); };
        setContent(new LexiconFilterBar(items, measure, callbacks));
    }

    LexemeScreenState &m_state;
    QList<QPair<QString, QString>> m_bookNames;
    bool m_built = false;
    LexiconFilterItems m_items;
    LexemeMeasure m_measure = LexemeMeasure::ratePerThousand;
};

class LexemeMethodNoteSection final : public LexemeSectionView
{
public:
    explicit LexemeMethodNoteSection(QWidget *parent)
        : LexemeSectionView(LexemeSection::methodNote, parent)
    {
        setContent(new LexiconMethodNote);
    }
};

// The Connections tab: the page's word as its orbit map or as a list, each with its own
// loading, failure and empty faces. The body is made again for another word, so the tab
// reads the map of the dossier it was made with.
class LexemeConnectionsSection final : public LexemeSectionView
{
public:
    LexemeConnectionsSection(const LexemeSectionContext &context, QWidget *parent)
        : LexemeSectionView(LexemeSection::connections, parent)
    {
        LexemeScreenState &state = *context.state;
        LexemeOrbitProvider *orbits = state.deps().orbits;
        LexemeConnectionsTabDeps deps;
        if (orbits) {
            const QString strong = context.dossier.strong;
            deps.orbit.value = [orbits, strong] { return orbits->lexemeOrbitFor(strong); };
            deps.orbit.valueChanges = orbits;
        }
        deps.orbit.translations = state.deps().translations;
        deps.router = state.router();
        setContent(new LexemeConnectionsTab(std::nullopt, std::move(deps)));
    }
};

} // namespace

LexemeSectionView *makeLexemeSection(LexemeSection section, const LexemeSectionContext &context, QWidget *parent)
{
    switch (section) {
    case LexemeSection::indexPackNotice:
        return new LexemeIndexPackSection(*context.state, parent);
    case LexemeSection::dossier:
        return new LexemeDossierSection(context, parent);
    case LexemeSection::filterRow:
        return new LexemeFilterRowSection(context, parent);
    case LexemeSection::methodNote:
        return new LexemeMethodNoteSection(parent);
    case LexemeSection::connections:
        return new LexemeConnectionsSection(context, parent);
    default:
        // Sections whose cards do not exist yet show nothing; the gaps around them stay.
        return makeLexemeOverviewSection(section, context, parent);
    }
}
