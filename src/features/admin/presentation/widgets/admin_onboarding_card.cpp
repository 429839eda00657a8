/*
 * Builds the onboarding funnel's card from an OnboardingFunnel it is handed: headline counts, a
 * caption and the switch, then the step rows, the guests and the slides runs stopped on, each of
 * these three blocks only when its data is there. The step rows and the finishers' row get the
 * same base, so their bars are measured against one number. The carousel and the finishers both
 * open through AdminExpandableFunnelRow, where a single animation value drives the chevron, the
 * fade and the hiding of the body. Texts and row lists come from the card model's functions; the
 * widgets lay them out.
 */
#include "features/admin/presentation/widgets/admin_onboarding_card.h"

#include "features/admin/application/admin_onboarding_card_model.h"
#include "features/admin/application/admin_onboarding_provider.h"
#include "features/admin/presentation/widgets/admin_onboarding_section.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/turning_icon.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One length for opening and closing: the controller is built with it and setExpanded() passes it
// again with each run.
constexpr auto kExpandDuration = std::chrono::milliseconds(260);

// A line of the guest and slide blocks: the label filling the width (one line, cut with
// an ellipsis), the value at its end in bold.
QWidget *valueLine(const QString &label, const QString &value, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Only the label has a stretch factor, so it takes the spare width and pushes the value to the
    // end of the line.
    row->addWidget(new ElidedTextLabel(label, fontPx(13), toQColor(AppColors::textSecondary()), 1, 1.2, line), 1);
    row->addWidget(plainTextLabel(value, fontPx(13, QFont::Bold), AppColors::text(), line));
    return line;
}

// The head of an expandable row: every point of it answers taps.
class AdminFunnelHead : public PressableBase
{
public:
    explicit AdminFunnelHead(QWidget *parent)
        : PressableBase(parent)
    { }
};

} // namespace

// --- AdminFunnelStat ------------------------------------------------------------------

AdminFunnelStat::AdminFunnelStat(const QString &value, const QString &label, QWidget *parent)
    : AdminCardStat(value, label, parent)
{ }

// --- AdminRetiredNote -----------------------------------------------------------------

AdminRetiredNote::AdminRetiredNote(const QString &summary, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The test below is on the finished text, not on the summary, so onboardingRetiredNote() alone
    // decides whether there is anything to show.
    const QString text = onboardingRetiredNote(summary);
    if (text.isEmpty()) {
        // An explicitly hidden widget takes no room or spacing in the parent's layout and stays
        // hidden when the parent is shown, so callers may add the note without checking the
        // summary. m_label stays null, which text() answers with an empty string.
        hide();
        return;
    }
    m_label = adminItalicNote(text, this);
    column->addWidget(m_label);
}

QString AdminRetiredNote::text() const
{
    return m_label ? m_label->text() : QString();
}

// --- AdminExpandableFunnelRow ---------------------------------------------------------

AdminExpandableFunnelRow::AdminExpandableFunnelRow(const QString &label, qint64 count, qint64 base, QList<QWidget *> children,
    const QString &note, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_head(new AdminFunnelHead(this))
    // The muted downward chevron, turned by the row's opening.
    , m_chevron(new TurningIcon(
          QStringLiteral("expand_more"), [] { return AppColors::textMuted(); }, 18, 18))
    , m_body(new QWidget(this))
    , m_fade(new TransformEffect(m_body))
    , m_controller(new AnimationController(ticker ? *ticker : TickerProvider::system(), kExpandDuration, this))
    , m_children(std::move(children))
    , m_note(note)
    , m_curve(Curves::easeInOut())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *headLayout = new QVBoxLayout(m_head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new AdminFunnelRow(label, count, base, AdminFunnelRow::Options{false, m_chevron, QString()}, m_head);
    // The row's own parts let the press through, so the whole head answers it.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    headLayout->addWidget(row);
    // Taps go through setExpanded(), so they animate and signal just as a call from code does.
    m_head->setOnTap([this] { setExpanded(!m_expanded); });
    column->addWidget(m_head);

    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 4);
    bodyColumn->setSpacing(8);
    // The parameter was moved into m_children by the initialiser, so the loop must read the
    // member. Callers in this file build the children without a parent; from here the body owns
    // and deletes them, and m_children merely lists them in display order.
    for (QWidget *child : m_children) {
        child->setParent(m_body);
        bodyColumn->addWidget(child);
    }
    if (!note.isEmpty()) {
        bodyColumn->addWidget(adminItalicNote(note, m_body));
    }
    // The effect sits on the body as a whole, so the children and the note fade together. The
    // widget takes ownership of it. Hiding the body as well keeps a collapsed row from reserving
    // space for its children.
    m_body->setGraphicsEffect(m_fade);
    m_body->hide();
    column->addWidget(m_body);

    connect(m_controller, &AnimationController::valueChanged, this, &AdminExpandableFunnelRow::apply);
    // Brings the chevron and the opacity in line with the controller's starting value, before any
    // change has been signalled.
    apply();
}

// Opens or closes with the animation. Asking for the state the row already has does nothing: no
// new run and no signal. The flag changes before the animation starts because apply() reads it:
// with the old false still set, an opening row at value 0 would be hidden again at once.
void AdminExpandableFunnelRow::setExpanded(bool expanded)
{
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    if (expanded) {
        // The body has to be visible before the fade in can be seen. Closing does not hide it
        // here; apply() does so once the value is back at 0.
        m_body->show();
    }
    MotionPolicy::animate(*m_controller, expanded ? 1.0 : 0.0, kExpandDuration, m_curve);
    // Needed when the value does not move: if a row is opened and closed again before the first
    // tick, the value is still 0, and this call is what hides the body.
    apply();
    // Sent as soon as the run has been requested, so a listener may hear of a closed row whose
    // body is still fading out.
    Q_EMIT expandedChanged(expanded);
}

// Sets the flag, the body and the value together without emitting expandedChanged. The controller
// is stopped first so that a run in progress cannot carry the value away from the end just set.
void AdminExpandableFunnelRow::jumpTo(bool expanded)
{
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_controller->stop();
    m_controller->setValue(expanded ? 1.0 : 0.0);
    apply();
}

double AdminExpandableFunnelRow::turn() const
{
    return m_controller->value();
}

void AdminExpandableFunnelRow::apply()
{
    // The chevron and the fade share one value: at 0.4 the turn and the opacity are both 0.4. The
    // body is hidden only when the row is closing and the value has reached 0, so it stays visible
    // at 0.4 on the way down, and an opening row survives its first pass at 0.
    const double value = m_controller->value();
    static_cast<TurningIcon *>(m_chevron)->setTurn(value);
    m_fade->setOpacity(value);
    if (!m_expanded && value <= 0.0) {
        m_body->hide();
    }
}

// --- AdminCarouselFunnelRow -----------------------------------------------------------

namespace {

QList<QWidget *> carouselChildren(qint64 base, const QList<OnboardingSlideReach> &slideReach, const QList<OnboardingSlideDwell> &dwell)
{
    // The rows get no parent because this runs while the arguments of the base constructor are
    // evaluated, before there is a finished widget to own them. The slides are given the funnel's
    // base rather than the carousel's own count, so their bars compare with the steps above and
    // below.
    QList<QWidget *> children;
    for (const OnboardingSubRow &sub : onboardingCarouselSubRows(slideReach, dwell)) {
        children.append(new AdminFunnelRow(sub.label, sub.count, base, AdminFunnelRow::Options{true, nullptr, sub.note}));
    }
    const QString retired = onboardingCarouselRetiredSummary(slideReach);
    if (!retired.isEmpty()) {
        children.append(new AdminRetiredNote(retired));
    }
    return children;
}

} // namespace

// Adds no behaviour of its own: the slides and the note about viewing times are passed up, and the
// base class adopts and animates them.
AdminCarouselFunnelRow::AdminCarouselFunnelRow(const QString &label, qint64 reached, qint64 base,
    const QList<OnboardingSlideReach> &slideReach, const QList<OnboardingSlideDwell> &dwell, QWidget *parent, TickerProvider *ticker)
    : AdminExpandableFunnelRow(
        label, reached, base, carouselChildren(base, slideReach, dwell), onboardingCarouselNote(dwell), parent, ticker)
{ }

// --- AdminFinisherRow -----------------------------------------------------------------

AdminFinisherRow::AdminFinisherRow(const OnboardingFinisher &finisher, const Clock &clock, QWidget *parent)
    : PressableBase(parent)
    , m_finisher(finisher)
    , m_line(onboardingFinisherLine(finisher, clock))
{
    // m_line was worked out once in the initialiser and the clock is not kept, so the age shown
    // stays as it was when the row was built.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 4, 6, 4);
    row->setSpacing(8);
    // The app's sans face draws its digits tabular, so the ids line up.
    auto *device = new ElidedTextLabel(m_line.device, fontPx(13), toQColor(AppColors::text()), 1, 1.2, this);
    // Both labels let the press through, so a tap on the text reaches the row's own handler.
    device->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(device, 1);
    QLabel *detail = plainTextLabel(m_line.detail, fontPx(12), AppColors::textMuted(), this);
    detail->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(detail);
    setOnTap([this] { copy(); });
}

QString AdminFinisherRow::deviceText() const
{
    return m_line.device;
}

QString AdminFinisherRow::detailText() const
{
    return m_line.detail;
}

void AdminFinisherRow::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        return;
    }
    // The full id from the record is written, not the shortened text the row shows.
    clipboard->setText(m_finisher.deviceId);
    // A clipboard no one owns (no display connection) keeps nothing: say nothing then.
    if (clipboard->text() != m_finisher.deviceId || !isVisible()) {
        return;
    }
    // The snack bar is anchored to this row, which is why a row that is not visible returned
    // above, with the id already written. Nothing waits for the message to end.
    fireAndForget(SnackHost::show(this, SnackSpec{onboardingDeviceCopiedText(m_finisher), SnackDuration::brief}),
        QStringLiteral("[AdminFinisherRow] copied"));
}

void AdminFinisherRow::tapDown()
{
    m_pressed = true;
    // The pressed state is only drawn in paintEvent(), so each change has to ask for a repaint.
    update();
}

void AdminFinisherRow::tapReleased()
{
    m_pressed = false;
    update();
}

void AdminFinisherRow::paintEvent(QPaintEvent *)
{
    if (!m_pressed) {
        return;
    }
    QPainter painter(this);
    QColor ink = toQColor(AppColors::text());
    // 0x1f is 31 of 255, about 12 percent of the text colour. The tint is drawn before the child
    // labels, so they stay readable on top of it.
    ink.setAlpha(0x1f);
    paintFilledBox(painter, QRectF(rect()), ink, 6);
}

// --- AdminFinishedFunnelRow -----------------------------------------------------------

AdminFinishedFunnelRow::AdminFinishedFunnelRow(
    qint64 completed, qint64 base, const QList<OnboardingFinisher> &finishers, AdminOnboardingViewDeps deps, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString label = QStringLiteral("Finished onboarding");
    // With no finishers there is nothing to open, so the plain bar row stands in; m_expandable
    // stays null and m_rows empty.
    if (finishers.isEmpty()) {
        column->addWidget(new AdminFunnelRow(label, completed, base, this));
        return;
    }
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    QList<QWidget *> children;
    // Each row goes into two lists: m_rows keeps the exact type for finisherRows(), while children
    // is handed to the expandable row, which becomes the owner.
    for (const OnboardingFinisher &finisher : finishers) {
        auto *row = new AdminFinisherRow(finisher, clock);
        m_rows.append(row);
        children.append(row);
    }
    // The bar shows the completed count, which is independent of how many finishers are listed
    // under it. A null ticker makes the row use the system's.
    m_expandable = new AdminExpandableFunnelRow(label, completed, base, children, onboardingFinishedNote(), this, deps.ticker);
    column->addWidget(m_expandable);
}

// --- AdminOnboardingSlideLists --------------------------------------------------------

AdminOnboardingSlideLists::AdminOnboardingSlideLists(const QList<OnboardingSlideStall> &slides, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new AdminSectionLabel(QStringLiteral("Stopped mid-carousel at"), this));
    for (const OnboardingSubRow &slide : onboardingStalledSlides(slides)) {
        column->addWidget(valueLine(slide.label, QString::number(slide.count), this));
    }
    // Added in every case, since the note hides itself when no retired slide is to be named.
    column->addWidget(new AdminRetiredNote(onboardingStalledRetiredSummary(slides), this));
}

// --- AdminOnboardingGuestRows ---------------------------------------------------------

AdminOnboardingGuestRows::AdminOnboardingGuestRows(const OnboardingGuestStats &stats, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new AdminSectionLabel(QStringLiteral("Guests"), this));
    for (const OnboardingGuestRow &row : onboardingGuestRows(stats)) {
        column->addWidget(valueLine(row.label, row.value, this));
    }
}

// --- AdminOnboardingCard --------------------------------------------------------------

AdminOnboardingCard::AdminOnboardingCard(
    const OnboardingFunnel &funnel, const QString &windowLabel, AdminOnboardingViewDeps deps, QWidget *parent)
    : AdminCardFrame(parent)
    , m_funnel(funnel)
    , m_header(onboardingFunnelHeader(funnel, windowLabel))
    , m_caption(onboardingFunnelCaption(funnel))
{
    add(adminCardHeader(QStringLiteral("Onboarding funnel"), m_header, this));

    auto *stats = new QWidget(this);
    auto *statRow = new QHBoxLayout(stats);
    statRow->setContentsMargins(0, 0, 0, 0);
    statRow->setSpacing(8);
    // The order here is the order on screen from left to right. Each figure gets the same stretch
    // factor below.
    const QList<QPair<qint64, QString>> figures{{funnel.started, QStringLiteral("started")},
        {funnel.completed, QStringLiteral("completed")}, {funnel.inProgress, QStringLiteral("in progress")},
        {funnel.abandoned, QStringLiteral("abandoned")}};
    for (const auto &[count, label] : figures) {
        statRow->addWidget(new AdminFunnelStat(QString::number(count), label, stats), 1);
    }
    add(stats);
    add(plainTextLabel(m_caption, fontPx(12), AppColors::textMuted(), this, true));
    // The switch stands outside the conditions below, so it can still be turned when the funnel
    // has no steps at all.
    add(new AdminIncludeMyRunsToggle(deps.includeMyRuns ? *deps.includeMyRuns : AppStores::instance().adminIncludeMyRuns(), this));

    // Without steps the finishers' row and the retired note are left out too, even if the
    // completed count is above zero, and their pointers stay null.
    if (!funnel.steps.isEmpty()) {
        add(adminCardDivider(this));
        const qint64 base = onboardingFunnelBase(funnel);
        const QList<OnboardingStepRow> rows = onboardingStepRows(funnel);
        for (const OnboardingStepRow &row : rows) {
            QWidget *view = nullptr;
            switch (row.kind) {
            // A hidden step leaves view null, so it is neither added to the card nor listed in
            // stepRows(). For kinds hidden, plain, carousel the list holds two widgets, the plain
            // row first.
            case OnboardingStepRowKind::hidden:
                break;
            case OnboardingStepRowKind::carousel:
                m_carousel = new AdminCarouselFunnelRow(row.label, row.reached, base, funnel.slideReach, funnel.dwell, this, deps.ticker);
                view = m_carousel;
                break;
            case OnboardingStepRowKind::plain:
                view = new AdminFunnelRow(row.label, row.reached, base, AdminFunnelRow::Options{false, nullptr, row.note}, this);
                break;
            }
            if (view) {
                m_stepRows.append(view);
                add(view);
            }
        }
        m_finished = new AdminFinishedFunnelRow(funnel.completed, base, funnel.finishers, deps, this);
        add(m_finished);
        // The note is made whenever there are steps; with an empty summary it is present but
        // hidden.
        m_retired = new AdminRetiredNote(onboardingRetiredStepsSummary(funnel), this);
        add(m_retired);
    }
    // Each optional block brings its own divider, so a missing one leaves no stray line behind.
    if (!funnel.guestStats.isEmpty()) {
        add(adminCardDivider(this));
        m_guests = new AdminOnboardingGuestRows(funnel.guestStats, this);
        add(m_guests);
    }
    if (!funnel.slides.isEmpty()) {
        add(adminCardDivider(this));
        m_slides = new AdminOnboardingSlideLists(funnel.slides, this);
        add(m_slides);
    }
}
