/*
 * Turns the selected word's computation state and the window width into a header and one body: a
 * spinner, an error, an empty message, or the word's sections in tabs or in a wide layout. Input
 * arrives by two paths: a new word is published to the providers after a frame, while depth, tab,
 * width and dossier changes request a queued build. The build picks the body kind, then compares a
 * key of its inputs with the last one, so repeated requests are cheap. The views are replaced as a
 * set, and the section context is filled before the body that reads it is made.
 */
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/presentation/lexicon_window.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_tab_bar.h"
#include "features/lexicon/presentation/screens/lexeme_screen_word_bar.h"
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *lexemeMessageLabel(const QString &text, const QFont &font, Color color)
{
    // Plain text matters for the error message, which comes from the computation: a "<" in it is
    // shown as typed, not read as markup.
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

} // namespace

LexemeScreenState::LexemeScreenState(LexemeScreen &screen, QString strong, LexemeScreenDeps deps)
    : m_screen(screen)
    , m_strong(std::move(strong))
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { build(); })
{
    m_layout = new QVBoxLayout(&m_screen);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Taken before the connection below, so the first change signal is compared with the real
    // depth and not with the field's default.
    m_depth = view().depth();
    connect(&view(), &LexiconViewState::changed, this, &LexemeScreenState::viewStateChanged);
    connect(&computations().dossier(), &LexiconComputationBase::changed, this, [this] { markNeedsBuild(); });
    new LexiconWindowWatch(&m_screen, [this] { windowResized(); });
    // Handed over after the first frame, never from inside a build.
    FrameScheduler::instance().postFrame(this, [this] { publish(); });
    build();
}

LexemeScreenState::~LexemeScreenState() = default;

QString LexemeScreenState::publishedIdFor(const QString &routeId)
{
    const QString normal = LexiconExplorerService::normalizeStrong(routeId);
    return normal.isEmpty() ? routeId : normal;
}

// This accessor and those after it dereference the deps unchecked, so these pointers must be set
// and outlive the state; the constructor already uses the lexicon and the computations.
LexiconProviders &LexemeScreenState::lexicon() const
{
    return *m_deps.lexicon;
}

LexiconComputations &LexemeScreenState::computations() const
{
    return *m_deps.computations;
}

LexiconViewState &LexemeScreenState::view() const
{
    return m_deps.lexicon->viewState();
}

AssetPackStore &LexemeScreenState::packs() const
{
    return *m_deps.packs;
}

InsightsProviders &LexemeScreenState::insights() const
{
    return *m_deps.insights;
}

AppRouter *LexemeScreenState::router() const
{
    return m_deps.router ? m_deps.router : routerOf(&m_screen);
}

void LexemeScreenState::setStrong(const QString &strong)
{
    // Compares the route text, not the normal form: going from "g26" to "G0026" publishes again
    // although both give the same id.
    if (strong == m_strong) {
        return;
    }
    m_strong = strong;
    // The callback reads m_strong when it runs, so two changes within one frame both publish the
    // later word.
    FrameScheduler::instance().postFrame(this, [this] { publish(); });
}

void LexemeScreenState::publish()
{
    const QString id = publishedIdFor(m_strong);
    // The order matters: the reset does not notify, the selection does.
    view().resetForNewLemma();
    lexicon().setSelectedStrong(id);
    fireAndForget(lexicon().recentLexemes().record(id), QStringLiteral("LexemeScreen"));
    m_published = id;
    markNeedsBuild();
}

void LexemeScreenState::setTab(LexemeTab tab)
{
    // The tab is not part of the body's key, so a switch keeps the tab bar alive; the bar has to
    // be told here, and the queued build then refreshes only the column.
    m_tab = tab;
    if (m_tabBar) {
        m_tabBar->setCurrent(tab);
    }
    markNeedsBuild();
}

void LexemeScreenState::setCanonSort(CanonListSort sort)
{
    m_canonSort = sort;
    markNeedsBuild();
}

void LexemeScreenState::viewStateChanged()
{
    const LexiconDepth depth = view().depth();
    if (depth == m_depth) {
        // Filters, pins and the window reach only the sections that read them.
        return;
    }
    m_depth = depth;
    if (m_headerDepth) {
        m_headerDepth->setDepth(depth);
    }
    markNeedsBuild();
}

void LexemeScreenState::windowResized()
{
    const double width = lexiconWindowWidth(&m_screen);
    // Compared with what the last build recorded, so dragging the window edge costs nothing until
    // a breakpoint is crossed.
    const bool desktop = useDesktopShell(width);
    if (desktop != m_desktop || useLexemeTabs(desktop, width) != m_usesTabs) {
        markNeedsBuild();
    }
}

LexemeSectionView *LexemeScreenState::section(LexemeSection section) const
{
    for (const QPointer<LexemeSectionView> &view : m_sections) {
        // Entries are guarded pointers, so a section deleted with its column reads as null and is
        // skipped.
        if (view && view->section() == section) {
            return view;
        }
    }
    return nullptr;
}

void LexemeScreenState::build()
{
    // The constructor and buildNow() call this directly, so the queue is told here and not in its
    // own callback.
    m_rebuild.ran();
    const double width = lexiconWindowWidth(&m_screen);
    m_desktop = useDesktopShell(width);
    m_usesTabs = useLexemeTabs(m_desktop, width);
    buildHeader();

    LexiconComputation<std::optional<LexemeDossier>> &dossier = computations().dossier();
    LexemeBodyKind kind = LexemeBodyKind::loading;
    const LexemeDossier *shown = nullptr;
    switch (dossier.state()) {
    case LexiconComputationState::loading:
        kind = LexemeBodyKind::loading;
        break;
    case LexiconComputationState::error:
        kind = LexemeBodyKind::error;
        break;
    case LexiconComputationState::value:
        // Three things must hold: a value was computed, it contains an entry, and the entry has
        // content. Failing any of them gives the empty message, not the error.
        if (dossier.value() && *dossier.value() && (**dossier.value()).hasContent()) {
            // Points into the computation's own value, so it is good only for this build;
            // buildBody copies the dossier into the context.
            shown = &**dossier.value();
            kind = m_usesTabs ? LexemeBodyKind::tabbed : LexemeBodyKind::wide;
        } else {
            kind = LexemeBodyKind::empty;
        }
        break;
    }
    buildBody(kind, shown);
}

void LexemeScreenState::buildHeader()
{
    // The recorded value starts unset, so the first call differs from both true and false and a
    // header is made even in a narrow window.
    if (m_headerDesktop == m_desktop) {
        return;
    }
    m_headerDesktop = m_desktop;
    if (m_header) {
        m_layout->removeWidget(m_header);
        m_header->hide();
        // Deletion waits for the event loop, so the old header is taken out of the layout and
        // hidden first, or it would still be seen beside the new one.
        m_header->deleteLater();
    }
    // A plain pointer that does not clear itself; viewStateChanged() would otherwise reach a
    // toggle that went with the old header.
    m_headerDepth = nullptr;
    if (m_desktop) {
        m_headerDepth = new LexiconDepthToggle(view().depth(), [this](LexiconDepth depth) { view().setDepth(depth); });
    }
    m_header = new PageHeader(QStringLiteral("Lexicon"), 24, m_headerDepth);
    // Index 0 keeps the header on top when a body is already in the layout.
    m_layout->insertWidget(0, m_header);
}

QWidget *LexemeScreenState::makeMessage(LexemeBodyKind kind)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);
    // This stretch and the equal one at the end centre the message vertically.
    column->addStretch(1);
    if (kind == LexemeBodyKind::loading) {
        column->addWidget(new CircularProgress(36, 3), 0, Qt::AlignHCenter);
    } else if (kind == LexemeBodyKind::error) {
        column->addWidget(new MaterialGlyph(QStringLiteral("cloud_off"), AppColors::textMuted(), 40), 0, Qt::AlignHCenter);
        column->addWidget(lexemeMessageLabel(QStringLiteral("Couldn't load this word."), fontPx(16, QFont::DemiBold), AppColors::text()));
        column->addWidget(lexemeMessageLabel(computations().dossier().errorMessage(), fontPx(12.5), AppColors::textMuted()));
    } else {
        column->addWidget(lexemeMessageLabel(QStringLiteral("No lexicon entry for this word."), fontPx(15), AppColors::textSecondary()));
    }
    column->addStretch(1);
    return box;
}

void LexemeScreenState::buildBody(LexemeBodyKind kind, const LexemeDossier *dossier)
{
    QList<QPair<QString, QString>> names;
    if (kind == LexemeBodyKind::tabbed || kind == LexemeBodyKind::wide) {
        const SharedFuture<QList<QPair<QString, QString>>> future = lexicon().bookNames();
        // Many builds can run while the names load; the flag leaves a single callback waiting.
        // Until then the list is empty and the sections are built without names.
        if (!future.isReady() && !m_bookNamesAsked) {
            m_bookNamesAsked = true;
            whenSettled(this, future, std::function<void()>([this] { markNeedsBuild(); }));
        }
        names = settledValue(future).value_or(QList<QPair<QString, QString>>());
    }
    // The names count by number only: when they arrive the fourth part goes from 0 to, say, 66,
    // and the body is built again with them. The error message is filled in last, so a "%1" inside
    // it is not taken for a placeholder by a later arg().
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(int(kind))
                            .arg(computations().dossier().revision())
                            .arg(int(m_depth))
                            .arg(names.size())
                            .arg(m_desktop)
                            .arg(kind == LexemeBodyKind::error ? computations().dossier().errorMessage() : QString());
    // The body is a guarded pointer, so one destroyed elsewhere is rebuilt even under an equal
    // key.
    if (key == m_bodyKey && m_body) {
        if (kind == LexemeBodyKind::tabbed) {
            buildColumn();
        }
        return;
    }
    m_bodyKey = key;
    // The column belongs to the old body; a kept key could match and leave the new body's column
    // unbuilt.
    m_columnKey.clear();
    m_bodyKind = kind;
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // The old views live until the deferred deletion, so their guarded pointers are not null yet
    // and must be cleared before new ones are made.
    m_tabBar = nullptr;
    m_wordBar = nullptr;
    m_scroll = nullptr;
    m_column = nullptr;
    m_sections.clear();
    ++m_bodyBuilds;
    // build() passes a dossier exactly when the kind is tabbed or wide, so this also separates the
    // section bodies from the messages.
    if (dossier) {
        m_context = LexemeSectionContext{this, *dossier, m_depth, names, m_desktop, kind == LexemeBodyKind::tabbed,
            lexiconWindowWidth(&m_screen) < LexemePageLayout::kNarrowBelow};
        m_body = kind == LexemeBodyKind::tabbed ? makeTabbedBody() : makeWideBody();
        buildColumn();
    } else {
        // Drops the previous word's dossier copy, which no message needs.
        m_context = LexemeSectionContext{};
        m_body = makeMessage(kind);
    }
    // The stretch gives the body all height the header leaves.
    m_layout->addWidget(m_body, 1);
    m_body->show();
}
