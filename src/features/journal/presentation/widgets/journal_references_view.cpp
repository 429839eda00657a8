/*
 * Shows the passages, citations, words and topics of a journal entry, as a timeline of expandable
 * tiles or as a section per list. JournalReferencesView holds the inputs and the selection state;
 * a tap changes that state, then rebuild() discards the widgets and makes new ones from it.
 * Passage tiles are carried over while the references stay the same, because each holds its own
 * expanded state. Taps on mode pills and picks on tiles are queued, so the pressed widget has
 * finished its handler before the rebuild. Opening a passage or an analysis goes out through the
 * launchers.
 */
#include "features/journal/presentation/widgets/journal_references_view.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/rich_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/wrap_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRefsPillMs = 160;
constexpr int kRefsChevronMs = 180;
constexpr double kRefsDotSize = 28;
constexpr int kRefsDetailLines = 4;

QLabel *refsText(const QString &text, const QFont &font, Color color, QWidget *parent, bool wrap = true)
{
    // A wrapped label works its height out once per width: the tab's layout asks for it
    // at every pass, and a tab holds a paragraph per reference.
    QLabel *label = wrap ? new WrapLabel(parent) : new QLabel(parent);
    // Plain text format is set so that text with angle brackets shows as written and is not read
    // as markup. `wrap` false gives an ordinary one-line label, used for the toolbar's count.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // Left even for a right-to-left word, as the rest of the row reads.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// Builds a toolbar button as an outlined pill or as bare text, both in the primary colour. A
// radius of 16 on the minimum height of 32 gives fully round ends. The handler may be empty, in
// which case a click does nothing.
QToolButton *refsCapsule(const QString &text, bool outlined, std::function<void()> onClick, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setFont(fontPx(13, QFont::DemiBold));
    button->setMinimumHeight(32);
    button->setCursor(Qt::PointingHandCursor);
    const QString primary = toQColor(AppColors::primary()).name();
    button->setStyleSheet(outlined
            ? QStringLiteral("QToolButton { color: %1; border: 1px solid %1; border-radius: 16px; padding: 0 14px; "
                             "background: transparent; }")
                  .arg(primary)
            : QStringLiteral("QToolButton { color: %1; border: none; padding: 0 8px; background: transparent; }").arg(primary));
    QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] {
        if (onClick) {
            onClick();
        }
    });
    return button;
}

QString refsEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// ---- _ModePill ----

_ModePill::_ModePill(JournalRefsPill pill, bool selected, std::function<void(JournalRefsMode)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_pill(std::move(pill))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_highlight(std::make_unique<AnimationController>(TickerProvider::system(), std::chrono::milliseconds(kRefsPillMs)))
{
    setObjectName(QStringLiteral("JournalRefsModePill"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    m_highlight->setValue(selected ? 1 : 0);
    connect(m_highlight.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

_ModePill::~_ModePill() = default;

// The value runs between 0 and 1 and paintEvent() blends from it, so a change of selection is an
// animation of m_highlight alone.
void _ModePill::setSelected(bool selected)
{
    if (m_selected == selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_highlight, selected ? 1 : 0, std::chrono::milliseconds(kRefsPillMs), Curves::easeInOut());
}

QSize _ModePill::sizeHint() const
{
    return {120, 36};
}

void _ModePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One value drives fill, border and text: at t = 0.5 the fill has alpha 0.06 and the border
    // and text are halfway to the primary colour.
    const double t = m_highlight->value();
    const QColor primary = toQColor(AppColors::primary());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = primary;
    fill.setAlphaF(0.12 * t);
    const QColor border = lerpQColor(toQColor(AppColors::border()), primary, t);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const QColor textColor = lerpQColor(toQColor(AppColors::textSecondary()), primary, t);
    const QFont labelFont = fontPx(13, QFont::DemiBold);
    // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
    const QFont countFont = fontPx(12, QFont::DemiBold);
    const QString count = QString::number(m_pill.count);
    const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
    const QRectF inner = box.adjusted(14, 0, -14, 0);
    // The count keeps its full width and the label gives way. A 120 px pill has an inner width of
    // 91; with a count 16 wide and the gap of 6, the label gets 69 and is elided beyond that. The
    // floor of 0 covers a pill too narrow for any label.
    const double labelRoom = std::max(0.0, inner.width() - countWidth - 6);
    const QString label = QFontMetricsF(labelFont).elidedText(m_pill.label, Qt::ElideRight, labelRoom);
    // Measured after eliding, so that the count follows the text as drawn.
    const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(label);
    painter.setFont(labelFont);
    painter.setPen(textColor);
    painter.drawText(QRectF(inner.left(), inner.top(), labelWidth, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    QColor faint = textColor;
    faint.setAlphaF(0.7);
    painter.setFont(countFont);
    painter.setPen(faint);
    painter.drawText(
        QRectF(inner.left() + labelWidth + 6, inner.top(), countWidth + 1, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, count);
}

// Acts on release, and only inside the pill, so a press can be taken back by moving off. The event
// stays accepted after the return and does not go on to the parent.
void _ModePill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap(m_pill.mode);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- JournalRefsModePills ----

JournalRefsModePills::JournalRefsModePills(JournalRefsMode mode, qsizetype references, qsizetype citations, qsizetype words,
    qsizetype topics, std::function<void(JournalRefsMode)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalRefsModePills"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const QList<JournalRefsPill> pills = journalRefsPills(references, citations, words, topics);
    for (qsizetype i = 0; i < pills.size(); ++i) {
        auto *pill = new _ModePill(pills[i], pills[i].mode == mode, onSelect, this);
        m_pills.append(pill);
        // Two pills per row: index 3 goes to row 1, column 1. Each pill gets its own copy of
        // `onSelect`.
        grid->addWidget(pill, int(i / 2), int(i % 2));
    }
}

// ---- JournalRefToolbar ----

JournalRefToolbar::JournalRefToolbar(Inputs inputs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalRefToolbar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(8);
    // The pills can take two rows, so the capsules beside them line up with the top; beside the
    // single-line count they are centred.
    const Qt::Alignment align = (!inputs.selecting && inputs.pills) ? Qt::AlignTop : Qt::AlignVCenter;
    if (!inputs.selecting && inputs.pills) {
        m_pills = inputs.pills;
        m_pills->setParent(this);
        row->addWidget(m_pills, 1, align);
    } else {
        // The toolbar takes over `inputs.pills` in either case: shown ones become its child, and
        // ones not needed while selecting are deleted here, as nothing else would do it.
        if (inputs.pills) {
            inputs.pills->deleteLater();
        }
        m_count = refsText(journalRefsCountText(inputs.selecting, inputs.picked, inputs.references), fontPx(12, QFont::DemiBold),
            AppColors::textMuted(), this, false);
        row->addWidget(m_count, 1, align);
    }
    if (inputs.selecting) {
        m_selectAll = refsCapsule(journalRefsSelectAllText(inputs.allSelected), false, inputs.onSelectAllOrClear, this);
        m_selectAll->setObjectName(QStringLiteral("JournalRefsSelectAll"));
        row->addWidget(m_selectAll, 0, align);
    }
    if (inputs.canSelect) {
        m_select = refsCapsule(journalRefsSelectText(inputs.selecting), true, inputs.onToggleSelecting, this);
        m_select->setObjectName(QStringLiteral("JournalRefsSelect"));
        row->addWidget(m_select, 0, align);
    }
}

// ---- JournalAnalyzeAllCta ----

JournalAnalyzeAllCta::JournalAnalyzeAllCta(const QString &title, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("JournalAnalyzeAllCta"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new JournalCitedIcon(QStringLiteral("auto_awesome"), toQColor(AppColors::accent()), 22, this));
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(refsText(title, fontPx(14, QFont::Bold), AppColors::text(), this));
    column->addWidget(refsText(kJournalAnalyzeAllSubtitle, fontPx(12), AppColors::textSecondary(), this));
    row->addLayout(column, 1);
    row->addWidget(new JournalCitedIcon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20, this));
}

void JournalAnalyzeAllCta::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

void JournalAnalyzeAllCta::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
}

void JournalAnalyzeAllCta::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- JournalRefActionChip ----

JournalRefActionChip::JournalRefActionChip(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("JournalRefActionChip"));
    setCursor(Qt::PointingHandCursor);
    // The width is fixed once from the label's text, so the flowing row can only wrap chips, not
    // squeeze them.
    setFixedSize(sizeHint());
}

void JournalRefActionChip::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

QSize JournalRefActionChip::sizeHint() const
{
    const double text = QFontMetricsF(fontPx(12, QFont::DemiBold)).horizontalAdvance(m_label);
    // Left padding 12, icon 16, gap 6, text, right padding 14; paintEvent() starts the text at 34,
    // which is 12 + 16 + 6. A text 80.3 wide gives 128.3, rounded up to 129 so the last letter
    // keeps its room.
    return {int(std::ceil(12 + 16 + 6 + text + 14)), 32};
}

void JournalRefActionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), box.height() / 2);
    const QColor ink = toQColor(AppColors::textSecondary());
    MaterialIcons::paint(painter, QRectF(12, 0, 16, height()), m_icon, toQColor(AppColors::primary()), 16);
    painter.setFont(fontPx(12, QFont::DemiBold));
    painter.setPen(ink);
    painter.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

void JournalRefActionChip::mouseReleaseEvent(QMouseEvent *event)
{
    // Returning leaves the event accepted, so a tap on a chip does not reach the tile beneath and
    // collapse it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- JournalRefEmpty ----

JournalRefEmpty::JournalRefEmpty(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalRefEmpty"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 48, 24, 48);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(
        new JournalCitedIcon(QStringLiteral("menu_book_outlined"), toQColor(AppColors::textMuted()), 40, this), 0, Qt::AlignHCenter);
    QLabel *text = refsText(kJournalRefsEmptyText, fontPx(14), AppColors::textSecondary(), this);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(text);
    column->addStretch(1);
}

// ---- JournalReferenceTile ----

JournalReferenceTile::JournalReferenceTile(
    JournalReference reference, bool selecting, bool picked, bool isLast, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_reference(std::move(reference))
    , m_selecting(selecting)
    , m_picked(picked)
    , m_isLast(isLast)
    , m_actions(std::move(actions))
    , m_turn(std::make_unique<AnimationController>(TickerProvider::system(), std::chrono::milliseconds(kRefsChevronMs)))
{
    setObjectName(QStringLiteral("JournalReferenceTile"));
    setCursor(Qt::PointingHandCursor);
    // The chevron is painted by the tile, so each step of the turn repaints the whole tile.
    // qOverload picks QWidget's update without arguments, as distinct from this class's own
    // update(selecting, picked, isLast).
    connect(m_turn.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    auto *row = new QHBoxLayout(this);
    // Left 52 clears the painted dot, which ends at 12 + 28 = 40, by 12 more; right 40 leaves room
    // for the 22 px mark that paintEvent() starts 34 from the edge.
    row->setContentsMargins(kRefsDotSize + 24, 8, 40, 14);
    row->setSpacing(0);
    m_body = new QWidget(this);
    row->addWidget(m_body, 1);
    layoutBody();
}

JournalReferenceTile::~JournalReferenceTile() = default;

QList<JournalRefActionChip *> JournalReferenceTile::chips() const
{
    return m_chipsRow ? m_chipsRow->findChildren<JournalRefActionChip *>() : QList<JournalRefActionChip *>();
}

int JournalReferenceTile::detailLineLimit() const
{
    return m_expanded ? 0 : kRefsDetailLines;
}

// Lets the view carry a tile over a rebuild with new selection marks and position. The old
// m_selecting is compared before it is overwritten, because only the start of selecting collapses
// an open tile; while selecting goes on, a tap cannot open one.
void JournalReferenceTile::update(bool selecting, bool picked, bool isLast)
{
    const bool startsSelecting = selecting && !m_selecting;
    const bool changed = selecting != m_selecting || picked != m_picked || isLast != m_isLast;
    m_selecting = selecting;
    m_picked = picked;
    m_isLast = isLast;
    if (startsSelecting && m_expanded) {
        m_expanded = false;
        MotionPolicy::animate(*m_turn, 0, std::chrono::milliseconds(kRefsChevronMs), Curves::easeInOut());
    }
    // A collapse implies a change of `selecting`, so it reaches layoutBody() too. The repaint
    // below is needed because the dot, line, tint and mark are painted and are not child widgets.
    if (changed) {
        layoutBody();
    }
    QWidget::update();
}

void JournalReferenceTile::layoutBody()
{
    // A widget takes no second layout, so the old one goes first. Deleting it leaves the children,
    // which are then hidden at once and deleted later by the event loop.
    delete m_body->layout();
    for (QWidget *child : m_body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    m_detail = nullptr;
    m_chipsRow = nullptr;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    const Color surface = AppColors::surface();
    const Color kind = journalRefKindColor(m_reference.kind);
    QString html;
    if (const std::optional<QString> label = journalRefKindLabel(m_reference.kind)) {
        html += QStringLiteral("<span style=\"color:%1\">%2 </span>").arg(toQColor(AppColors::textMuted()).name(), refsEscaped(*label));
    }
    // Both values are filled in by one arg() call, so a percent sign and digit inside the
    // reference's text are not taken for a placeholder. The text is escaped because the label
    // reads HTML.
    html += QStringLiteral("<b style=\"color:%1\">%2</b>")
                .arg(toQColor(readableHueOn(kind, surface)).name(), refsEscaped(m_reference.shortLabel()));
    if (const QString moment = m_reference.timestampLabel(); !moment.isEmpty()) {
        html += QStringLiteral("<span style=\"color:%1\">&nbsp;&nbsp;·&nbsp;&nbsp;%2</span>")
                    .arg(toQColor(AppColors::textMuted()).name(), refsEscaped(moment));
    }
    auto *headline = new RichTextLabel(html, m_body);
    headline->setObjectName(QStringLiteral("JournalReferenceHeadline"));
    headline->setFont(fontPx(14));
    // Lets presses on the headline go to the tile, which toggles on release; the detail below does
    // the same.
    headline->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(headline);

    const QString detail = m_reference.detail();
    if (!detail.isEmpty()) {
        const QFont detailFont = fontPx(13);
        QString shown = detail;
        if (!m_expanded) {
            // Cut after four lines of the body's width, with an ellipsis.
            const QFontMetricsF metrics(detailFont);
            const double width = std::max(120, m_body->width() > 0 ? m_body->width() : this->width() - int(kRefsDotSize) - 64);
            const double room = width * kRefsDetailLines;
            // A single-line length stands in for the wrapped one: at a width of 300 the room is
            // 1200, and text over 1104 is elided to that. The 8 percent held back covers lines
            // that break before the edge at a word boundary.
            if (metrics.horizontalAdvance(detail) > room * 0.92) {
                shown = metrics.elidedText(detail, Qt::ElideRight, room * 0.92);
            }
        }
        m_detail = refsText(shown, detailFont, AppColors::textSecondary(), m_body);
        m_detail->setObjectName(QStringLiteral("JournalReferenceDetail"));
        m_detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_detail);
    }
    // Chips appear only on an open tile outside selecting. Listen and Reference Weight depend on a
    // handler that _passageTile() sets when they apply; the other three are added unconditionally.
    if (m_expanded && !m_selecting) {
        auto *chips = new WrapRow(8, 8, m_body);
        m_chipsRow = chips;
        if (m_actions.onListen) {
            chips->add(new JournalRefActionChip(QStringLiteral("play_arrow"), QStringLiteral("Listen from here"), m_actions.onListen));
        }
        chips->add(new JournalRefActionChip(QStringLiteral("visibility"), QStringLiteral("Preview"), m_actions.onPreview));
        if (m_actions.onReferenceWeight) {
            chips->add(
                new JournalRefActionChip(QStringLiteral("balance"), QStringLiteral("Reference Weight"), m_actions.onReferenceWeight));
        }
        chips->add(new JournalRefActionChip(QStringLiteral("layers"), QStringLiteral("Interpretive Analysis"), m_actions.onInterpretive));
        chips->add(new JournalRefActionChip(QStringLiteral("menu_book"), QStringLiteral("Open in Bible"), m_actions.onOpenInBible));
        column->addWidget(chips);
    }
    fitChips();
}

// Sets the row's minimum height to what its chips need when wrapped at the tile's width: a tile
// 400 wide leaves 400 - 52 - 40 = 308. Runs after each body build and each resize, since either
// can change the number of chip rows.
void JournalReferenceTile::fitChips()
{
    if (!m_chipsRow) {
        return;
    }
    const QMargins margins = layout()->contentsMargins();
    const int bodyWidth = std::max(1, width() - margins.left() - margins.right());
    const int needed = m_chipsRow->heightForWidth(bodyWidth);
    if (needed > 0 && m_chipsRow->minimumHeight() != needed) {
        m_chipsRow->setMinimumHeight(needed);
    }
}

void JournalReferenceTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitChips();
}

// While selecting, a tap only reports the pick; the view updates its state and pushes the mark
// back through update(). Otherwise the tile flips m_expanded itself and the view is not told.
void JournalReferenceTile::_onTap()
{
    if (m_selecting) {
        if (m_actions.onTogglePick) {
            m_actions.onTogglePick();
        }
        return;
    }
    m_expanded = !m_expanded;
    MotionPolicy::animate(*m_turn, m_expanded ? 1 : 0, std::chrono::milliseconds(kRefsChevronMs), Curves::easeInOut());
    layoutBody();
}

void JournalReferenceTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picked) {
        QColor tint = toQColor(AppColors::accent());
        tint.setAlphaF(0.07);
        painter.fillRect(rect(), tint);
    }
    const Color surface = AppColors::surface();
    const QColor dotColor = toQColor(readableHueOn(journalRefKindColor(m_reference.kind), surface, 3));
    const QRectF dot(12, 4, kRefsDotSize, kRefsDotSize);
    // The line runs from 3 px under the dot to the tile's bottom edge, where the next tile begins,
    // since the column has no spacing; the last tile has no neighbour to lead to.
    if (!m_isLast) {
        painter.setPen(QPen(toQColor(AppColors::border()), 1.5));
        painter.drawLine(QPointF(dot.center().x(), dot.bottom() + 3), QPointF(dot.center().x(), height()));
    }
    painter.setPen(QPen(dotColor, 1.5));
    painter.setBrush(toQColor(surface));
    painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    MaterialIcons::paint(painter, dot, journalRefKindIcon(m_reference.kind), dotColor, 15);

    const QRectF mark(width() - 34, 7, 22, 22);
    if (m_selecting) {
        painter.setPen(QPen(m_picked ? toQColor(AppColors::accent()) : toQColor(AppColors::borderLight()), 1.5));
        painter.setBrush(m_picked ? toQColor(AppColors::accent()) : toQColor(surface));
        painter.drawRoundedRect(mark.adjusted(1, 1, -1, -1), 5, 5);
        if (m_picked) {
            MaterialIcons::paint(painter, mark, QStringLiteral("check"), toQColor(AppColors::background()), 16);
        }
    } else {
        // Turns about the mark's centre: the origin is moved there, rotated and moved back, taking
        // the chevron from pointing right at 0 to pointing down at 1.
        painter.save();
        painter.translate(mark.center());
        painter.rotate(90 * m_turn->value());
        painter.translate(-mark.center());
        MaterialIcons::paint(painter, mark, QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20);
        painter.restore();
    }
}

void JournalReferenceTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        _onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- JournalReferencesView ----

JournalReferencesView::JournalReferencesView(Inputs inputs, JournalRefLaunchers launchers, JournalCitedDeps sectionDeps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_launchers(launchers.withDefaults())
    , m_sectionDeps(std::move(sectionDeps))
{
    setObjectName(QStringLiteral("JournalReferencesView"));
    // Done before rebuild(), which hands m_sectionDeps to the sections; a push given by the caller
    // wins over the launchers' own.
    if (!m_sectionDeps.push) {
        m_sectionDeps.push = m_launchers.push;
    }
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    rebuild();
}

void JournalReferencesView::setInputs(Inputs inputs)
{
    // The flag makes rebuild() drop the tiles even for equal references, because their chips were
    // chosen from the old `entry` and `main`. m_state is not touched here, so the mode and picks
    // carry over.
    m_inputs = std::move(inputs);
    m_inputsChanged = true;
    rebuild();
}

void JournalReferencesView::_toggleSelecting()
{
    m_state._toggleSelecting();
    rebuild();
}

void JournalReferencesView::_togglePick(const JournalReference &reference)
{
    m_state._togglePick(reference);
    rebuild();
}

void JournalReferencesView::_selectAllOrClear()
{
    m_state._selectAllOrClear(m_inputs.references);
    rebuild();
}

void JournalReferencesView::_setMode(JournalRefsMode mode)
{
    m_state._setMode(mode);
    rebuild();
}

JournalReferenceTile *JournalReferencesView::_passageTile(qsizetype index)
{
    // The handlers capture this copy; a reference into m_inputs would dangle once setInputs()
    // replaces the list.
    const JournalReference reference = m_inputs.references[index];
    JournalReferenceTile::Actions actions;
    // Queued: the tile's own press is still running when it asks.
    actions.onTogglePick = [this, reference] {
        QMetaObject::invokeMethod(
            this, [this, reference] { _togglePick(reference); }, Qt::QueuedConnection);
    };
    actions.onPreview = [this, reference] { m_launchers.preview(this, reference); };
    actions.onInterpretive = [this, reference] { m_launchers.interpretive(this, reference); };
    actions.onOpenInBible = [this, reference] { m_launchers.openInBible(this, reference); };
    // Both optional actions are decided here, once per tile. Their handlers read `main` and
    // `entry` from m_inputs at the tap, so they depend on setInputs() replacing the tiles whenever
    // these change.
    if (_canWeigh(reference, m_inputs.main)) {
        actions.onReferenceWeight = [this, reference] { m_launchers.referenceWeight(this, *m_inputs.main, reference); };
    }
    if (_canListen(reference, m_inputs.entry.has_value())) {
        actions.onListen = [this, reference] {
            fireAndForget(_listenFrom(this, m_launchers, *m_inputs.entry, reference), QStringLiteral("JournalReferences"));
        };
    }
    const bool isLast = index == m_inputs.references.size() - 1;
    return new JournalReferenceTile(reference, m_state._selecting, m_state._isPicked(reference), isLast, std::move(actions));
}

// Saves what must survive (tiles and scroll position), removes the old widgets, then builds one of
// four layouts: the empty notice, the three other lists alone, one list under the toolbar, or the
// timeline. The first three return early.
void JournalReferencesView::rebuild()
{
    const QList<JournalReference> &refs = m_inputs.references;
    const bool others = _hasOtherLists(m_inputs.citations.size(), m_inputs.words.size(), m_inputs.topics.size());

    // Tiles outlive a rebuild that keeps the passages mode and the same references, so an
    // expanded tile stays open and collapses only as selecting starts.
    const bool keepTiles
        = !m_inputsChanged && m_state._mode == JournalRefsMode::passages && m_tiles.size() == refs.size() && m_content && [&] {
              // Compared position by position, so a reordered list also gets new tiles.
              for (qsizetype i = 0; i < refs.size(); ++i) {
                  if (!(m_tiles[i]->reference() == refs[i])) {
                      return false;
                  }
              }
              return true;
          }();
    QList<JournalReferenceTile *> kept;
    if (keepTiles) {
        kept = m_tiles;
        for (JournalReferenceTile *tile : kept) {
            // Detached before the old scroll area is deleted, which would take its descendants
            // with it.
            tile->setParent(nullptr);
        }
    }

    // Read before the old scroll area goes; it is put back at the end of a passages build.
    const int scrollValue = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    // A layout item does not own its widget, so the two are released separately. Widgets are
    // hidden now and deleted later, which lets a handler still running on one of them return
    // first.
    while (QLayoutItem *item = m_root->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The bar floats over the view outside m_root, so the loop above does not find it.
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
    }
    m_content = nullptr;
    m_scroll = nullptr;
    m_toolbar = nullptr;
    m_cta = nullptr;
    m_bar = nullptr;
    m_modeSection = nullptr;
    m_tiles.clear();

    if (refs.isEmpty() && !others) {
        qDeleteAll(kept);
        m_root->addWidget(new JournalRefEmpty(this));
        return;
    }

    m_scroll = plainScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("JournalReferencesScroll"));
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto *list = new QVBoxLayout(m_content);
    list->setContentsMargins(16, 12, 16, 16);
    list->setSpacing(8);
    list->setAlignment(Qt::AlignTop);
    m_scroll->setWidget(m_content);
    m_root->addWidget(m_scroll);

    // With no passages there is nothing to pick and no timeline to show, so the other lists are
    // stacked without a toolbar.
    if (refs.isEmpty()) {
        qDeleteAll(kept);
        list->addWidget(new JournalCitationsSection(m_inputs.citations, true, m_sectionDeps));
        list->addWidget(new JournalWordsSection(m_inputs.words, true, m_sectionDeps));
        list->addWidget(new JournalTopicsSection(m_inputs.topics, true, m_sectionDeps));
        return;
    }

    JournalRefToolbar::Inputs bar;
    bar.selecting = m_state._selecting;
    bar.picked = m_state._pickedCount();
    bar.references = refs.size();
    bar.canSelect = journalRefsCanSelect(refs.size(), m_state._mode);
    bar.allSelected = m_state._allSelected(refs);
    bar.onToggleSelecting = [this] { _toggleSelecting(); };
    bar.onSelectAllOrClear = [this] { _selectAllOrClear(); };
    // Made only when there is a list to switch to; parentless until the toolbar takes them.
    if (others) {
        bar.pills = new JournalRefsModePills(m_state._mode, refs.size(), m_inputs.citations.size(), m_inputs.words.size(),
            m_inputs.topics.size(), [this](JournalRefsMode mode) {
                // The pill's own press is still running: rebuild once it has returned.
                QMetaObject::invokeMethod(
                    this, [this, mode] { _setMode(mode); }, Qt::QueuedConnection);
            });
    }
    m_toolbar = new JournalRefToolbar(std::move(bar));
    list->addWidget(m_toolbar);

    switch (m_state._mode) {
    case JournalRefsMode::theologians:
        m_modeSection = new JournalCitationsSection(m_inputs.citations, false, m_sectionDeps);
        break;
    case JournalRefsMode::words:
        m_modeSection = new JournalWordsSection(m_inputs.words, false, m_sectionDeps);
        break;
    case JournalRefsMode::topics:
        m_modeSection = new JournalTopicsSection(m_inputs.topics, false, m_sectionDeps);
        break;
    case JournalRefsMode::passages:
        break;
    }
    // Still null only in passages mode, which goes on to the tiles.
    if (m_modeSection) {
        qDeleteAll(kept);
        list->addWidget(m_modeSection);
        return;
    }

    if (!m_state._selecting && _canMulti(refs)) {
        // Dereferenced without a check, so journalAnalyzeAllTitle() must give a title for every
        // count _canMulti() accepts.
        const QString title = *journalAnalyzeAllTitle(refs.size());
        // Up to the limit a tap analyzes the whole list; with one reference more the tap starts
        // selecting instead, so the user chooses which to send.
        const bool pickFirst = refs.size() > kJournalRefsMaxPicks;
        m_cta = new JournalAnalyzeAllCta(title, [this, pickFirst] {
            if (pickFirst) {
                QMetaObject::invokeMethod(
                    this, [this] { _toggleSelecting(); }, Qt::QueuedConnection);
            } else {
                m_launchers.analyze(this, m_inputs.references);
            }
        });
        list->addWidget(m_cta);
    }
    // The tiles sit flush, so their dots and lines read as one timeline.
    auto *timeline = new QWidget;
    auto *tilesColumn = new QVBoxLayout(timeline);
    tilesColumn->setContentsMargins(0, 0, 0, 0);
    tilesColumn->setSpacing(0);
    list->addWidget(timeline);
    for (qsizetype i = 0; i < refs.size(); ++i) {
        JournalReferenceTile *tile = nullptr;
        if (keepTiles) {
            tile = kept[i];
            tile->update(m_state._selecting, m_state._isPicked(refs[i]), i == refs.size() - 1);
        } else {
            tile = _passageTile(i);
        }
        m_tiles.append(tile);
        tilesColumn->addWidget(tile);
    }
    if (keepTiles) {
        // Changing a widget's parent hides it in Qt, so kept tiles need an explicit show().
        for (JournalReferenceTile *tile : m_tiles) {
            tile->show();
        }
    }
    // Cleared only here. The early returns above leave it set, which costs nothing: they also
    // leave m_tiles empty, so the next passages build makes new tiles anyway.
    m_inputsChanged = false;
    // The scroll bar's range is not known until the new content is laid out, so the old position
    // is set from the event loop. The QPointer covers a second rebuild that replaces the area
    // first.
    QMetaObject::invokeMethod(
        m_scroll,
        [scroll = QPointer<QScrollArea>(m_scroll), scrollValue] {
            if (scroll) {
                scroll->verticalScrollBar()->setValue(scrollValue);
            }
        },
        Qt::QueuedConnection);

    if (m_state._selecting) {
        ReferenceSelectionBar::Options options;
        options.selectedCount = m_state._pickedCount();
        options.hint = journalRefsBarHint(m_state._pickedCount());
        options.actionLabel = QStringLiteral("Analyze together");
        options.onCancel = [this] {
            QMetaObject::invokeMethod(
                this, [this] { _toggleSelecting(); }, Qt::QueuedConnection);
        };
        // Analyzing together takes two picks or more, so with fewer no handler is given; the
        // picked references are collected at the tap.
        if (m_state._pickedCount() >= 2) {
            options.onAction = [this] { m_launchers.analyze(this, m_state._selectedRefs(m_inputs.references)); };
        }
        options.topBorderWidth = 1;
        options.bottomSafeArea = true;
        options.bottomPadding = 16;
        options.highlight = false;
        m_bar = new ReferenceSelectionBar(std::move(options), this);
        m_bar->setObjectName(QStringLiteral("JournalRefsSelectionBar"));
        m_bar->show();
        placeBar();
    }
}

// Runs after the bar is made and on each resize, as no layout places it. With a view 600 high and
// a bar of 72, the bar starts at 528 and the content's bottom margin becomes 16 + 72 = 88. The
// margin needs no reset when the bar goes, because rebuild() makes new content with 16.
void JournalReferencesView::placeBar()
{
    if (!m_bar) {
        return;
    }
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, this->height() - height, width(), height);
    m_bar->raise();
    if (m_content) {
        // Room below the last row, so the bar covers nothing.
        QMargins margins = m_content->layout()->contentsMargins();
        margins.setBottom(16 + height);
        m_content->layout()->setContentsMargins(margins);
    }
}

void JournalReferencesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}
