/*
 * Builds the compact analysis panel and wires its parts together. One analysis section is made in
 * the constructor and kept: the sub-tabs either point it at another part of the result or hide it
 * and put a freshly built voices view in its place. The section's state object reports results
 * back, and the first one starts the voices prefetch and renews an open voices view. While the
 * panel is collapsed and the host gave a toggle action, an application-wide event filter turns a
 * press and release into one expand request. The dependency struct's methods fill in whatever
 * hooks the caller left empty.
 */
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"

#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "services/daily_surfaces/app_review_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr std::chrono::milliseconds kInterpretiveSubTabSwitch{180};

} // namespace

// Fills the gaps in a copy, so the struct keeps its empty hooks and a hook set by the caller wins
// over the default.
InterpretiveAnalysisSection::Deps InterpretiveViewDeps::sectionDeps() const
{
    InterpretiveAnalysisSection::Deps deps = section;
    if (!deps.afterFrame) {
        deps.afterFrame = [](QObject *owner, std::function<void()> fn) { FrameScheduler::instance().postFrame(owner, std::move(fn)); };
    }
    if (!deps.reviewMoment) {
        deps.reviewMoment = [] {
            fireAndForget(AppReviewService::instance().recordDelight(AppReviewTrigger::interpretiveWeight), QStringLiteral("[AppReview]"));
        };
    }
    return deps;
}

QWidget *InterpretiveViewDeps::voicesView(
    QList<ConsensusPassage> passages, bool wide, bool ready, std::function<void()> onAnalyse, QWidget *parent) const
{
    if (voices) {
        return voices(std::move(passages), wide, ready, std::move(onAnalyse), parent);
    }
    ConsensusPanelDeps deps;
    deps.ticker = ticker;
    QWidget *panel
        = ViewFactory<CommentaryConsensusPanelView>::make(std::move(passages), wide, ready, std::move(onAnalyse), parent, std::move(deps));
    // The default path returns a widget even when the factory makes none, because showVoices()
    // uses the view without a null check. An injected `voices` function has to keep the same rule.
    return panel ? panel : new QWidget(parent);
}

// `context` reaches only an injected hook; the default needs just the passages.
void InterpretiveViewDeps::prefetch(QWidget *context, QList<ConsensusPassage> passages) const
{
    if (prefetchVoices) {
        prefetchVoices(context, std::move(passages));
        return;
    }
    ViewFactory<ConsensusVoicesPrefetch>::make(std::move(passages));
}

// Exactly one of the three right-hand widgets is made. The pointers to the other two stay null,
// and setExpanded() and setSaved() rely on that to do nothing when their control is absent.
InterpretiveWeightHeader::InterpretiveWeightHeader(Inputs inputs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveWeightHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("balance"), toQColor(AppColors::primary()), 20).pixmap(20, 20));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(plainTextLabel(QStringLiteral("Interpretive Analysis"), fontPx(16, QFont::Bold), AppColors::text(), this), 1);
    if (inputs.onToggleExpanded) {
        m_expand = new QToolButton(this);
        setExpanded(inputs.expanded);
        m_expand->setAutoRaise(true);
        // The action is copied into the connection because `inputs` is gone once the constructor
        // returns.
        connect(m_expand, &QToolButton::clicked, this, [action = inputs.onToggleExpanded] { action(); });
        row->addWidget(m_expand);
    } else if (inputs.onSave) {
        m_save = new AnalysisSaveButton(inputs.saved, inputs.onSave, this);
        row->addWidget(m_save, 0, Qt::AlignVCenter);
    } else {
        m_subtitle = plainTextLabel(inputs.subtitle, fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this, true);
        m_subtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Caps the label at two lines, rounded up, plus 2 px of slack: a line spacing of 17.5
        // gives 35 + 2 = 37 px.
        m_subtitle->setMaximumHeight(int(std::ceil(QFontMetricsF(m_subtitle->font()).lineSpacing() * 2)) + 2);
        row->addWidget(m_subtitle, 1);
    }
}

void InterpretiveWeightHeader::setExpanded(bool expanded)
{
    if (!m_expand) {
        return;
    }
    const QString label = expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
    m_expand->setIcon(
        MaterialIcons::icon(expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"), toQColor(AppColors::primary()), 20));
    m_expand->setToolTip(label);
    m_expand->setAccessibleName(label);
}

void InterpretiveWeightHeader::setSaved(bool saved)
{
    if (m_save) {
        m_save->setSaved(saved);
    }
}

InterpretiveWeightPanel::InterpretiveWeightPanel(InterpretiveWeightInputs inputs, QWidget *parent)
    : InterpretiveWeightPanel(std::move(inputs), InterpretiveViewDeps{}, parent)
{ }

// The cache lookup reads m_inputs, not the moved-from parameter. When a result is already cached,
// m_hasResult starts true, so the voices view opens as ready and resultArrived() later returns at
// once without a prefetch.
InterpretiveWeightPanel::InterpretiveWeightPanel(InterpretiveWeightInputs inputs, InterpretiveViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_hasResult(InterpretiveWeightService::cachedFor(m_inputs.referenceLabel, m_inputs.analysisTranslationId).has_value())
{
    setObjectName(QStringLiteral("InterpretiveWeightPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 0);
    outer->setSpacing(10);
    // The save action is left empty, so the header shows the expand control or, without a toggle
    // action, the reference label as its subtitle.
    m_header = new InterpretiveWeightHeader(
        InterpretiveWeightHeader::Inputs{m_inputs.referenceLabel, {}, false, m_inputs.expanded, m_inputs.onToggleExpanded}, this);
    outer->addWidget(m_header);

    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("InterpretiveWeightPanelColumn"));
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(10);
    outer->addWidget(m_column, 1);
    if (const QString analyzed = analyzedOnText(); !analyzed.isEmpty()) {
        m_columnLayout->addWidget(plainTextLabel(analyzed, fontPx(12), AppColors::textMuted(), m_column));
    }
    m_tabs = new RwSegmentedTabBar(
        kTabs, 0, [this](int index) { selectTab(index); }, m_column, m_deps.ticker,
        RwSegmentedTabBar::Look{kInterpretiveSubTabSwitch, true});
    m_tabs->setObjectName(QStringLiteral("InterpretiveSubTabBar"));
    m_columnLayout->addWidget(m_tabs);

    InterpretiveAnalysisSection::Inputs section{
        m_inputs.referenceLabel, m_inputs.verseText, m_inputs.analysisTranslationId, m_inputs.autoStart, std::nullopt, true};
    m_section = new InterpretiveWeightSection(std::move(section), m_deps.sectionDeps(),
        InterpretiveWeightSection::Options{false, InterpretiveSection::highlights, m_deps.ticker, m_deps.auth}, m_column);
    // Expands a collapsed host when generation is asked for without a mouse tap, for instance by
    // keyboard. After a mouse tap, eventFilter() has already set m_inputs.expanded before the
    // button sees the release, so the host is not toggled twice.
    m_section->state()->onGenerateTap = [this] {
        if (!m_inputs.expanded && m_inputs.onToggleExpanded) {
            m_inputs.onToggleExpanded();
        }
    };
    connect(m_section->state(), &InterpretiveAnalysisSection::resultReady, this, [this] { resultArrived(); });
    m_columnLayout->addWidget(m_section);
    m_columnLayout->addStretch(1);

    watchPresses();
}

InterpretiveWeightPanel::~InterpretiveWeightPanel() = default;

// Brings the filter in line with the current inputs and can be called at any time, since
// m_watching prevents a second install or removal. The filter sits on the application because
// presses go to the child widgets, not to the panel. Each switch also forgets a half-finished
// press.
void InterpretiveWeightPanel::watchPresses()
{
    const bool watch = !m_inputs.expanded && m_inputs.onToggleExpanded;
    if (watch == m_watching) {
        return;
    }
    m_watching = watch;
    m_pressedInside = false;
    if (watch) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

// After a press has expanded the panel, the host's own setExpanded(true) finds the flag already
// set and ends here.
void InterpretiveWeightPanel::setExpanded(bool expanded)
{
    if (m_inputs.expanded == expanded) {
        return;
    }
    m_inputs.expanded = expanded;
    m_header->setExpanded(expanded);
    watchPresses();
}

// Translation "web" read beside "KJV" gives "Analyzed on WEB"; "kjv" beside "KJV" gives an empty
// string, and the constructor then adds no label.
QString InterpretiveWeightPanel::analyzedOnText() const
{
    if (m_inputs.analysisTranslationId.compare(m_inputs.readerTranslationId, Qt::CaseInsensitive) == 0) {
        return {};
    }
    return QStringLiteral("Analyzed on ") + m_inputs.analysisTranslationId.toUpper();
}

QToolButton *InterpretiveWeightPanel::expandButton() const
{
    return m_header->expandButton();
}

bool InterpretiveWeightPanel::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter also sees events for objects that are not widgets; leaving those out
    // here is what makes the cast below valid.
    if (!m_watching || !watched->isWidgetType()) {
        return QWidget::eventFilter(watched, event);
    }
    auto *widget = static_cast<QWidget *>(watched);
    // Presses on the header do not count, as its expand button calls the toggle itself. The
    // release is not tested for its position: once a press began in the column, a release over
    // another widget expands too.
    if (event->type() == QEvent::MouseButtonPress && (widget == m_column || m_column->isAncestorOf(widget))) {
        m_pressedInside = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressedInside) {
        // The press and this release go on to their control (a tap on "Generate analysis"
        // both starts it and expands); the host grows only once the tap is over, so that
        // nothing moves out from under the pointer between the two.
        m_inputs.expanded = true;
        m_header->setExpanded(true);
        // Removes the filter and clears m_pressedInside before the action is posted, so the same
        // release, passed on to a parent widget, cannot ask for a second toggle.
        watchPresses();
        QTimer::singleShot(0, this, [action = m_inputs.onToggleExpanded] { action(); });
    }
    return QWidget::eventFilter(watched, event);
}

void InterpretiveWeightPanel::selectTab(int index)
{
    if (index == 3) {
        showVoices();
        return;
    }
    // The index is cast straight to the enum, so the first three entries of kTabs must stay in the
    // order of the InterpretiveSection values.
    m_current = static_cast<InterpretiveSection>(std::clamp(index, 0, 2));
    m_voicesOpen = false;
    // m_voices is a QPointer and turns null by itself, so voices() then reports null and deleting
    // again is harmless.
    delete m_voices.data();
    m_tabs->setSelected(index);
    m_section->setSection(m_current);
    m_section->show();
}

// Also serves as the refresh of an open voices view: the readiness is handed over only at
// creation, so a changed m_hasResult needs a new view.
void InterpretiveWeightPanel::showVoices()
{
    m_voicesOpen = true;
    m_tabs->setSelected(3);
    // Hidden, not gone: a running analysis goes on.
    m_section->hide();
    delete m_voices.data();
    m_voices = m_deps.voicesView(
        {m_inputs.consensus}, false, m_hasResult, [this] { analyseFromVoices(); }, m_column);
    m_voices->setObjectName(QStringLiteral("InterpretiveVoices"));
    // The hidden section keeps its place in the layout, so its index puts the voices view right
    // below the tab bar.
    m_columnLayout->insertWidget(m_columnLayout->indexOf(m_section), m_voices);
    m_voices->show();
}

void InterpretiveWeightPanel::analyseFromVoices()
{
    // Posted: the voices view that asked goes away here.
    QTimer::singleShot(0, this, [this] {
        selectTab(0);
        // The counter rises before it is passed on (1, then 2), so no two requests carry the same
        // number.
        m_section->state()->setGenerateRequests(++m_requests);
    });
}

void InterpretiveWeightPanel::resultArrived()
{
    if (m_hasResult) {
        return;
    }
    // Must be set before showVoices(), which passes it on as `ready`.
    m_hasResult = true;
    m_deps.prefetch(this, {m_inputs.consensus});
    if (m_voicesOpen) {
        showVoices();
    }
}
