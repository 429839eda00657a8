/*
 * Puts one saved study passage on screen through a widget and a separate state object. The widget
 * forwards show, hide and resize to the state, which looks the passage up in the study store and
 * shows either a page or a not-found label. The page is made once and later builds push fresh
 * values into it, so a build may run at any time while the screen lives. Store and translation
 * changes only queue a build, while a mode change or a switch of shell builds at once. On
 * destruction the closed flag is set first, then the views go, then the state they call into.
 */
#include "features/study/presentation/screens/diagram_screen.h"

#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/screens/diagram_screen_toolbar.h"
#include "features/study/presentation/widgets/connected_selection_bar.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/study_passage_text.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/route.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr auto kDiagramFlowPeriod = 2800ms;

QLabel *diagramScreenLabel(const QString &text, double px, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel otherwise guesses the format, and a text that happens to look like HTML would be
    // shown as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(px));
    setTextColor(label, color);
    return label;
}

} // namespace

// --- screen ----------------------------------------------------------------------------

DiagramScreen::DiagramScreen(QString passageId, DiagramMode initialMode, DiagramScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DiagramScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The state keeps a reference to this widget and adds its views to the widget's layout, so the
    // layout is set first.
    m_state = std::make_unique<DiagramScreenState>(*this, std::move(passageId), initialMode, std::move(deps));
    // Built once the screen knows its width (its first show), so a page that opens wide is
    // never first made for a narrow window.
    m_state->markNeedsBuild();
}

DiagramScreen::~DiagramScreen()
{
    // The views call into the state: they go first (a dirty note is saved as its editor goes).
    m_state->m_closed = true;
    // Left to QWidget's destructor, the children would outlive m_state, a member that is destroyed
    // before the base class, and their callbacks would point at a dead state. Only direct children
    // are listed because each deletes its own; a recursive list would delete nested widgets twice.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// The base class handles the event first, then the flow and the build follow the new visibility.
bool DiagramScreen::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        m_state->syncFlow();
    }
    // A pending build is done here rather than on the next turn, so the page exists before the
    // first paint. The shell is compared as well because the window may have crossed the desktop
    // width while this screen was hidden.
    if (event->type() == QEvent::Show && (m_state->needsBuild() || useDesktopShell(this) != m_state->usesDesktopLayout())) {
        m_state->buildNow();
    }
    return handled;
}

void DiagramScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

void DiagramScreen::resizeEvent(QResizeEvent *)
{
    // While the passage is not found, build() returns before it updates m_desktop, so the
    // comparison could stay unequal and every resize step would build again. The found test
    // prevents that.
    if (m_state->passageFound() && useDesktopShell(this) != m_state->usesDesktopLayout()) {
        m_state->buildNow();
    }
    // The selection bar is in no layout, so it has to be moved by hand on each resize.
    m_state->placeSelectionBar();
}

void registerDiagramScreen(ScreenFactory &screens)
{
    // No dependencies are passed, so the state falls back to the app's own.
    screens.registerScreen(QStringLiteral("DiagramScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        DiagramScreenArgs args = DiagramScreenArgs::fromRoute(match);
        return new DiagramScreen(std::move(args.passageId), args.mode);
    });
}

DiagramScreenArgs DiagramScreenArgs::fromRoute(const RouteMatch &match)
{
    DiagramScreenArgs args;
    if (const RouteArgument *id = match.argument(QStringLiteral("passageId"))) {
        args.passageId = id->value.toString();
    }
    const RouteArgument *mode = match.argument(QStringLiteral("mode"));
    // A missing mode, or a value that does not convert, leaves the default: the reference mode.
    if (mode && mode->value.canConvert<DiagramMode>()) {
        args.mode = mode->value.value<DiagramMode>();
    }
    return args;
}

// --- state -----------------------------------------------------------------------------

DiagramScreenState::DiagramScreenState(DiagramScreen &screen, QString passageId, DiagramMode initialMode, DiagramScreenDeps deps)
    : m_screen(screen)
    , m_passageId(std::move(passageId))
    , m_mode(initialMode)
    , m_deps(std::move(deps))
    , m_flow(
          new AnimationController(m_deps.workspace.ticker ? *m_deps.workspace.ticker : TickerProvider::system(), kDiagramFlowPeriod, this))
{
    if (!m_deps.workspace.text) {
        m_deps.workspace.text = &BibleTextSource::app();
    }
    if (!m_deps.workspace.translations) {
        m_deps.workspace.translations = &AppStores::instance().translations();
    }
    // The notes dependencies are filled after the workspace ones because they borrow from them. A
    // caller that replaces only the workspace's store or translations therefore has the note
    // editor use the same ones.
    if (!m_deps.notes.store) {
        m_deps.notes.store = &m_deps.workspace.studyStore();
    }
    if (!m_deps.notes.translations) {
        m_deps.notes.translations = m_deps.workspace.translations;
    }
    m_selection.onToggle = [this](const QString &id) { toggleRef(id); };
    connect(&m_deps.workspace.studyStore(), &BibleStudyStore::changed, this, &DiagramScreenState::markNeedsBuild);
    connect(m_deps.workspace.translations, &TranslationStore::changed, this, &DiagramScreenState::markNeedsBuild);
    // Turning animations on or off takes effect at once, without waiting for the next show or
    // hide.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &DiagramScreenState::syncFlow);
    // Set repeating from the start; it stands still while the screen is hidden.
    m_flow->repeat();
    syncFlow();
}

DiagramScreenState::~DiagramScreenState() = default;

void DiagramScreenState::syncFlow()
{
    MotionPolicy::syncEndless(&m_screen, *m_flow);
}

void DiagramScreenState::markNeedsBuild()
{
    // Destroying the views can change the store, as when a dirty note is saved, and that signal
    // arrives here. The flag keeps it from queuing a build for a screen that is going away.
    if (m_closed) {
        return;
    }
    // Nothing when a show built it meanwhile.
    m_buildQueue.request();
}

void DiagramScreenState::buildNow()
{
    if (m_closed) {
        return;
    }
    // Marked as done before build() and not after it, so that a change signalled during the build
    // can still queue the next one.
    m_buildQueue.ran();
    build();
}

// Builds at once so the new view answers the tap directly; choosing the current mode does nothing.
void DiagramScreenState::setMode(DiagramMode mode)
{
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    buildNow();
}

void DiagramScreenState::close()
{
    // Popping the route can destroy the screen together with the close button whose click is still
    // being handled. The queued call lets that handler return first, and with the screen as
    // context it is dropped if the screen is gone by then.
    QMetaObject::invokeMethod(
        &m_screen, [screen = &m_screen] { Route::popCurrentOf(screen); }, Qt::QueuedConnection);
}

// Brings the views in line with the store. Without the passage it leaves just the label and
// returns early; with it, the page is made if needed and then given its values.
void DiagramScreenState::build()
{
    BibleStudyStore &store = m_deps.workspace.studyStore();
    const std::optional<BiblePassage> passage = store.getPassageById(m_passageId);
    const bool desktop = useDesktopShell(&m_screen);
    if (!passage) {
        // True on the first failed lookup and when a shown passage disappears. On a second failed
        // lookup there is no page and the label exists, so nothing is made twice.
        if (m_page || !m_notFound) {
            if (m_page) {
                m_page->hide();
                m_page->deleteLater();
                m_page = nullptr;
                // The old view lives until its deferred deletion, so the QPointer would not be
                // null yet. Cleared by hand, it cannot be taken for a reusable view if the passage
                // comes back before then.
                m_modeView = nullptr;
                m_bar = nullptr;
            }
            m_title = nullptr;
            m_passageText = nullptr;
            m_toolbar = nullptr;
            m_notFound = diagramScreenLabel(DiagramScreen::kNotFound, 16, AppColors::text(), &m_screen);
            m_notFound->setAlignment(Qt::AlignCenter);
            m_screen.layout()->addWidget(m_notFound);
        }
        m_found = false;
        return;
    }
    if (m_notFound) {
        m_notFound->hide();
        m_notFound->deleteLater();
        m_notFound = nullptr;
    }
    m_found = true;
    if (!m_page) {
        buildPage();
    }
    // Set before updateModeView() and updateSelectionBar(), which both decide by it.
    m_desktop = desktop;
    // Kept as a member so that a change of selection can refresh the bar without reading the store
    // again.
    m_references = store.getReferencesForPassage(m_passageId);
    m_title->setText(formatReference(*passage));
    m_passageText->setInputs(*passage, m_deps.workspace.translationId());
    m_toolbar->setDesktop(desktop);
    m_toolbar->setMode(m_mode);
    updateModeView(m_references);
    updateSelectionBar(m_references);
}

// Makes the frame only: the title, the quotation and the mode slot stay empty until build() fills
// them right after.
void DiagramScreenState::buildPage()
{
    m_page = new QWidget(&m_screen);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 20, 6);
    bar->setSpacing(8);
    m_close = new DiagramIconButton(
        QStringLiteral("close"), 24, AppColors::text(), QStringLiteral("Close"), [this] { close(); }, m_page);
    bar->addWidget(m_close);
    m_title = diagramScreenLabel(QString(), 16, AppColors::text(), m_page);
    bar->addWidget(m_title, 1);
    page->addLayout(bar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 8);
    body->setSpacing(0);
    m_passageText = new LivePassageTextView(m_deps.workspace.text, m_page, m_deps.workspace.ticker);
    body->addWidget(m_passageText);
    // The export slot: nothing to show and no taps yet.
    auto *exportSlot = new QWidget(m_page);
    exportSlot->setObjectName(QStringLiteral("DiagramExportSlot"));
    exportSlot->setFixedHeight(0);
    body->addWidget(exportSlot, 0, Qt::AlignRight);
    // Asks for the shell directly because m_desktop still holds the value of an earlier build at
    // this point.
    m_toolbar = new DiagramModesToolbar(
        m_mode, useDesktopShell(&m_screen), [this](DiagramMode mode) { setMode(mode); }, m_page, m_deps.workspace.ticker);
    body->addWidget(m_toolbar);
    body->addSpacing(12);
    // The mode view has a layout of its own, so updateModeView() can swap it without disturbing
    // its neighbours. The stretch of 1 gives it the height the rows above leave.
    m_modeSlot = new QVBoxLayout;
    m_modeSlot->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_modeSlot, 1);
    page->addLayout(body, 1);
    m_screen.layout()->addWidget(m_page);
    // The screen may already be visible, and a child added then does not appear at once by itself.
    m_page->show();
}
