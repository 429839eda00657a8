/*
 * Draws the small controls from which the add-reference layouts and the type dialog are put
 * together. None of them decides anything about the link: values come in through constructors and
 * setters, and taps go out through the callbacks given at construction. Setters store the value
 * and ask for a repaint, and paintEvent then draws the surface, icons and painted labels from the
 * stored fields and the current AppColors. Where a control has its own sizeHint, it adds up the
 * same offsets that paintEvent draws at, so the two have to be changed together.
 */
#include "features/study/presentation/screens/add_reference_views.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/round_icon_button.h"

#include "features/study/application/study_card_text.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// The diameter. The pill and row button offsets are computed from it, so their labels move along
// when it changes.
constexpr double kAddReferenceDot = 10.0;
const Color kUnrelatedHintColor = Color{0xF5, 0x9E, 0x0B, 0xFF};

Color addReferenceTypeColor(ReferenceType type)
{
    return referenceTypeDisplayColor(type);
}

// Leaves the painter with no pen and with the dot's colour as its brush. Callers set their own pen
// afterwards, or the text that follows would not show.
void paintAddReferenceDot(QPainter &painter, QPointF centre, Color color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(centre, kAddReferenceDot / 2, kAddReferenceDot / 2);
}

} // namespace

// The capitals are applied when the text is drawn, so the label's own string keeps its case. The
// spacing is 1.2 pixels between letters, not a percentage.
QFont addReferenceEyebrowFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

// --- dot -------------------------------------------------------------------------------

ReferenceTypeDot::ReferenceTypeDot(Color color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(int(kAddReferenceDot), int(kAddReferenceDot));
}

void ReferenceTypeDot::setColor(Color color)
{
    m_color = color;
    update();
}

void ReferenceTypeDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget is 10 by 10, so the centre is (5, 5) and the radius of 5 fills it exactly.
    paintAddReferenceDot(painter, QRectF(rect()).center(), m_color);
}

// --- hint ------------------------------------------------------------------------------

ReferenceTypeHintBox::ReferenceTypeHintBox(QWidget *parent)
    : QWidget(parent)
    , m_text(pickerLabel(QString(), 13, QFont::Normal, AppColors::text(), this))
{
    setObjectName(QStringLiteral("ReferenceTypeHint"));
    // Lets a long hint run over several lines, with the box growing in height instead of width.
    m_text->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    // The left margin clears the painted icon, which spans 14 to 32, and leaves 8 before the text.
    row->setContentsMargins(40, 10, 12, 10);
    row->addWidget(m_text, 1);
}

void ReferenceTypeHintBox::setHint(const TypeHint &hint)
{
    m_tone = hint.tone;
    m_text->setText(hint.text);
    // A new text can wrap to another number of lines, so the parent layout has to ask for the
    // height again. The repaint after it is for the icon and border, which this widget paints
    // itself and which follow the tone.
    updateGeometry();
    update();
}

QString ReferenceTypeHintBox::text() const
{
    return m_text->text();
}

// The switch has no default, so a compiler can warn when a tone is added without an icon. The
// return below it covers a value outside the enumerators.
QString ReferenceTypeHintBox::iconName() const
{
    switch (m_tone) {
    case TypeHintTone::suggestion:
        return QStringLiteral("auto_awesome");
    case TypeHintTone::unrelated:
        return QStringLiteral("link_off");
    case TypeHintTone::error:
        return QStringLiteral("error_outline");
    }
    return QString();
}

// Colours both the icon and the border, the latter at 35 % opacity. The unrelated tone uses a
// fixed colour and does not follow AppColors.
Color ReferenceTypeHintBox::toneColor() const
{
    switch (m_tone) {
    case TypeHintTone::suggestion:
        return AppColors::primary();
    case TypeHintTone::unrelated:
        return kUnrelatedHintColor;
    case TypeHintTone::error:
        return AppColors::textMuted();
    }
    return AppColors::primary();
}

void ReferenceTypeHintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 wide outline on pixel centres, so it fills whole pixels
    // and stays inside the widget. The other 1 wide outlines below are inset the same way.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(toneColor().withOpacity(0.35)), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, 10, 10);
    // The icon is placed from the top, not centred, so it stays beside the first line when the
    // hint wraps.
    MaterialIcons::paint(painter, QRectF(14, 11, 18, 18), iconName(), toQColor(toneColor()), 18);
}

// --- suggest ---------------------------------------------------------------------------

SuggestReferenceTypeButton::SuggestReferenceTypeButton(std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_spinner(new CircularProgress(12, 2, this, ticker))
{
    setObjectName(QStringLiteral("SuggestReferenceType"));
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Qt shows a child together with its parent unless it was hidden explicitly, so without this
    // the spinner would appear before any request runs.
    m_spinner->hide();
    markAsSemanticButton(this, QStringLiteral("Suggest"));
    setOnTap(std::move(onTap));
}

// 12 + 16 + 6 gives 34, where paintEvent starts the text, and 14 stays free after it. Fractions
// round up: a text 50.3 wide gives 98.3, so 99. The busy state plays no part, so the button keeps
// its width while the spinner runs.
QSize SuggestReferenceTypeButton::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    return QSize(int(std::ceil(12 + 16 + 6 + metrics.horizontalAdvance(QStringLiteral("Suggest")) + 14)), 28);
}

// The spinner takes the place of the painted icon, so both have to change together: the child is
// shown or hidden here, and paintEvent leaves the icon out while busy. Setting the same state
// again does nothing.
void SuggestReferenceTypeButton::setBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    m_spinner->setVisible(busy);
    refreshCursor();
    update();
}

void SuggestReferenceTypeButton::resizeEvent(QResizeEvent *)
{
    // A 16 by 16 square over the icon's slot; at the fixed height of 28 its top is (28 - 16) / 2 =
    // 6.
    m_spinner->setGeometry(QRect(11, (height() - 16) / 2, 16, 16));
}

void SuggestReferenceTypeButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SuggestReferenceTypeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor primary = toQColor(AppColors::primary());
    QColor fill = primary;
    // Hovering does not highlight the button while it is busy. The hover flag is still kept, so
    // the stronger fill comes back after the work if the pointer has not left.
    fill.setAlphaF(m_hovered && !m_busy ? 0.18F : 0.1F);
    painter.setBrush(fill);
    QColor edge = primary;
    edge.setAlphaF(0.5F);
    painter.setPen(QPen(edge, 1));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    if (!m_busy) {
        MaterialIcons::paint(painter, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("auto_awesome"), primary, 16);
    }
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(primary);
    painter.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Suggest"));
}

// --- row button ------------------------------------------------------------------------

AddReferenceRowButton::AddReferenceRowButton(
    QString leadingIcon, QString label, QString trailingIcon, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_leadingIcon(std::move(leadingIcon))
    , m_label(std::move(label))
    , m_trailingIcon(std::move(trailingIcon))
{
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_label);
    setOnTap(std::move(onTap));
}

void AddReferenceRowButton::setLabel(const QString &label)
{
    m_label = label;
    // The constructor names the button for assistive tools once, so a later label has to be passed
    // on here, or they would keep announcing the old one.
    setAccessibleName(label);
    update();
}

// A flat button has no box at rest, just a light tint under the pointer, and its content starts at
// 4 instead of 14. It suits a row that already sits inside a box.
void AddReferenceRowButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

// A dot takes the place of the leading icon; passing nothing brings the icon back.
void AddReferenceRowButton::setDot(std::optional<Color> dot)
{
    m_dot = dot;
    update();
}

void AddReferenceRowButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void AddReferenceRowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_flat) {
        painter.setPen(QPen(toQColor(m_hovered ? AppColors::primary() : AppColors::border()), 1));
        painter.setBrush(toQColor(m_hovered ? AppColors::surfaceLight() : AppColors::surface()));
        painter.drawRoundedRect(box, 12, 12);
    } else if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
        painter.drawRoundedRect(box, 8, 8);
    }
    // The running left edge of the content. In a boxed button a dot spans 14 to 24 and puts the
    // text at 34; an icon spans 14 to 34 and puts it at 44; with neither, the text starts at 14.
    double x = m_flat ? 4 : 14;
    if (m_dot) {
        paintAddReferenceDot(painter, QPointF(x + kAddReferenceDot / 2, height() / 2.0), *m_dot);
        x += kAddReferenceDot + 10;
    } else if (!m_leadingIcon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, (height() - 20) / 2.0, 20, 20), m_leadingIcon, toQColor(AppColors::primary()), 20);
        x += 30;
    }
    // Room for the trailing icon is set aside even when there is none, so labels are cut at the
    // same place in both cases.
    const double right = width() - 14 - 20;
    if (!m_trailingIcon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(right, (height() - 20) / 2.0, 20, 20), m_trailingIcon, toQColor(AppColors::textMuted()), 20);
    }
    const QFont font = fontPx(14, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    // At 300 wide with a leading icon, right is 266 and the text runs from 44 to 258, so 214 is
    // left before the label is elided. The lower limit of 0 keeps a very narrow button from
    // producing a negative width.
    const QRectF text(x, 0, std::max(0.0, right - 8 - x), height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, text.width()));
}

// --- banner ----------------------------------------------------------------------------

SelectedPassageBanner::SelectedPassageBanner(const QString &targetLabel, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
    , m_text(QStringLiteral("Selected: ") + targetLabel)
    , m_onClear(std::move(onClear))
{
    setObjectName(QStringLiteral("SelectedPassageBanner"));
    setFixedHeight(44);
    auto *row = new QHBoxLayout(this);
    // The left margin clears the painted link icon, which spans 12 to 30.
    row->setContentsMargins(40, 0, 6, 0);
    row->addWidget(pickerLabel(m_text, 14, QFont::DemiBold, AppColors::text(), this), 1);
    row->addWidget(new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Clear"), 18, AppColors::textMuted(), [this] { clear(); }, this));
}

// The close button calls this instead of the callback itself, so a banner made with an empty
// callback ignores the press rather than throwing.
void SelectedPassageBanner::clear()
{
    if (m_onClear) {
        m_onClear();
    }
}

void SelectedPassageBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    QColor fill = primary;
    fill.setAlphaF(0.1F);
    QColor edge = primary;
    edge.setAlphaF(0.4F);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    MaterialIcons::paint(painter, QRectF(12, (height() - 18) / 2.0, 18, 18), QStringLiteral("link"), primary, 18);
}

// --- topics ----------------------------------------------------------------------------

TargetTopicChip::TargetTopicChip(const Topic &topic, QWidget *parent)
    : QWidget(parent)
    , m_name(topic.name)
    , m_color(parseTopicColor(topic.color))
{
    // Drops any transparency of the topic's colour, so the outline is solid; paintEvent sets the
    // fill's own opacity on a copy.
    m_color.setAlpha(255);
    setAccessibleName(m_name);
}

// The painted text area is the width less 25: 0.5 and 12 on each side. The 28 added here therefore
// leaves 3 to spare: a name 60 wide gives a chip of 88 and a text area of 63.
QSize TargetTopicChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    // A little over the text, so the painted label never has to be cut.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_name) + 28)), 30);
}

void TargetTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_color;
    fill.setAlphaF(0.15F);
    painter.setBrush(fill);
    painter.setPen(QPen(m_color, 1));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QFont font = fontPx(13, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    const QRectF text = pill.adjusted(12, 0, -12, 0);
    painter.drawText(text, Qt::AlignCenter, QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, text.width()));
}

TargetTopicsBox::TargetTopicsBox(std::function<void()> onAddTopics, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TargetTopicsBox"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 4);
    // The gap between the chips and the add row. The divider is painted in its middle, so a new
    // spacing needs a matching offset in paintEvent.
    column->setSpacing(14);
    m_chips = new QVBoxLayout;
    m_chips->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_chips);
    m_add = new AddReferenceRowButton(
        QStringLiteral("add_circle_outline"), QStringLiteral("Add topics"), QString(), std::move(onAddTopics), this);
    m_add->setObjectName(QStringLiteral("AddTopicsRow"));
    m_add->setFlat(true);
    // Replaces the height of 48 that the row button's constructor set.
    m_add->setFixedHeight(40);
    column->addWidget(m_add);
    // Starts the box with its placeholder line, so it is never blank before the first topics
    // arrive.
    setTopics({});
}

void TargetTopicsBox::setTopics(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics) {
        names.append(topic.name);
    }
    // The same names in the same order keep the chips in place, so repeated rebuilds of the screen
    // do not recreate them. A, B followed by B, A counts as a change. An empty list goes on and
    // makes the placeholder anew.
    if (!names.isEmpty() && names == m_chipNames && m_chips->count() > 0) {
        return;
    }
    // The old row or placeholder has to go before the new one is added, since both use the same
    // layout.
    clearLayoutLater(m_chips);
    m_chipNames = names;
    if (topics.isEmpty()) {
        m_chips->addWidget(pickerLabel(QStringLiteral("No topics on this passage"), 13, QFont::Normal, AppColors::textMuted(), this));
    } else {
        auto *row = new WrapRow(8, 8, this);
        for (const Topic &topic : topics) {
            row->add(new TargetTopicChip(topic));
        }
        m_chips->addWidget(row);
    }
    updateGeometry();
}

QStringList TargetTopicsBox::chipNames() const
{
    return m_chipNames;
}

void TargetTopicsBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), 12);
    // The divider above "Add topics".
    const int y = m_add->geometry().top() - 7;
    painter.fillRect(QRectF(12, y, width() - 24, 1), toQColor(AppColors::border()));
}

// --- hover card ------------------------------------------------------------------------

AddReferenceHoverCard::AddReferenceHoverCard(
    QWidget *child, std::function<void()> onTap, double radius, bool emphasis, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent, true)
    , m_radius(radius)
    , m_emphasis(emphasis)
    , m_hover(new AnimationController(ticker ? *ticker : TickerProvider::system(), 130ms, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the child a child widget of the card, so the card owns it from here on.
    layout->addWidget(child);
    // Taps anywhere on the card are the card's.
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each step of the animation repaints the card, since its colours are computed from the hover
    // value while painting. qOverload picks the update() without arguments among its overloads.
    connect(m_hover, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap(std::move(onTap));
}

AddReferenceHoverCard::~AddReferenceHoverCard() = default;

double AddReferenceHoverCard::hoverValue() const
{
    return m_hover->value();
}

// Blends by the hover value: 0 gives the resting surface, 1 the lighter one, and 0.5 the colour
// halfway between them.
Color AddReferenceHoverCard::backgroundColor() const
{
    return lerpColor(AppColors::surface(), AppColors::surfaceLight(), hoverValue());
}

// Emphasis changes just the resting colour; at a hover value of 1 both kinds of card have the same
// full primary border.
Color AddReferenceHoverCard::borderColor() const
{
    const Color rest = m_emphasis ? AppColors::primary().withOpacity(0.55) : AppColors::border();
    return lerpColor(rest, AppColors::primary(), hoverValue());
}

void AddReferenceHoverCard::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    // Sets a goal rather than a value: the pointer entering aims at 1 and leaving aims at 0, also
    // when the other run has not finished.
    MotionPolicy::animate(*m_hover, hovered ? 1.0 : 0.0, 130ms, Curves::easeOut());
}

void AddReferenceHoverCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(borderColor()), 1));
    painter.setBrush(toQColor(backgroundColor()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// --- eyebrow and actions ---------------------------------------------------------------

AddReferenceEyebrow::AddReferenceEyebrow(const QString &label, const QString &secondary, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setFixedHeight(28);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QLabel *name = pickerLabel(label, 11, QFont::Bold, AppColors::textMuted(), this);
    // pickerLabel sets a plain bold font, so the eyebrow's spaced capitals have to be applied
    // after it.
    name->setFont(addReferenceEyebrowFont());
    row->addWidget(name);
    if (!secondary.isEmpty()) {
        row->addWidget(pickerLabel(secondary, 12, QFont::Normal, AppColors::textMuted(), this));
    }
    // Pushes the trailing widget to the right edge; without one, the labels simply stay on the
    // left.
    row->addStretch(1);
    if (trailing) {
        // The eyebrow becomes the parent and so the owner of the widget passed in. Null is allowed
        // and leaves the end of the row empty.
        trailing->setParent(this);
        row->addWidget(trailing);
    }
}

AddReferenceLinkAction::AddReferenceLinkAction(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
{
    setFixedHeight(26);
    markAsSemanticButton(this, m_label);
    setOnTap(std::move(onTap));
}

// The first three numbers add up to 28, the x at which paintEvent draws the label: 8 of margin, 15
// of icon and 5 of gap.
QSize AddReferenceLinkAction::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12.5, QFont::Bold));
    return QSize(int(std::ceil(8 + 15 + 5 + metrics.horizontalAdvance(m_label) + 8)), 26);
}

void AddReferenceLinkAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    // The hover state is asked of the widget at paint time, so no flag is kept for it.
    if (underMouse()) {
        QColor tint = primary;
        tint.setAlphaF(0.08F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    MaterialIcons::paint(painter, QRectF(8, (height() - 15) / 2.0, 15, 15), m_icon, primary, 15);
    painter.setFont(fontPx(12.5, QFont::Bold));
    painter.setPen(primary);
    painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

AddReferenceLinkConnector::AddReferenceLinkConnector(int boxTop, QWidget *parent)
    : QWidget(parent)
    , m_boxTop(boxTop)
{
    setFixedWidth(56);
}

void AddReferenceLinkConnector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The middle of a box 176 high whose top edge is at boxTop: a boxTop of 36 puts the line at
    // 124. If the boxes beside the connector change height, this has to change too, or the arrow
    // sits off centre.
    const double y = m_boxTop + 176 / 2.0;
    painter.fillRect(QRectF(0, y - 0.5, width(), 1), toQColor(AppColors::border()));
    const QPointF centre(width() / 2.0, y);
    painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.55)), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // Drawn after the line and filled, so the line does not show through behind the arrow. In the
    // width of 56 the radius of 16 leaves 12 of line on each side.
    painter.drawEllipse(centre, 16, 16);
    MaterialIcons::paint(
        painter, QRectF(centre.x() - 9, centre.y() - 9, 18, 18), QStringLiteral("arrow_forward"), toQColor(AppColors::primary()), 18);
}

// --- type pills ------------------------------------------------------------------------

AddReferenceTypePill::AddReferenceTypePill(ReferenceType type, bool current, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_type(type)
    , m_current(current)
{
    setFixedHeight(34);
    markAsSemanticButton(this, referenceTypeLabel(type));
    setOnTap(std::move(onTap));
}

// The check adds 22, its own 16 and a gap of 6, to the current pill. A label 60 wide gives 104, or
// 126 when current; the check then starts at 96, 6 after the label's end at 90.
QSize AddReferenceTypePill::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    const double check = m_current ? 6 + 16 : 0;
    return QSize(int(std::ceil(12 + kAddReferenceDot + 8 + metrics.horizontalAdvance(referenceTypeLabel(m_type)) + check + 14)), 34);
}

void AddReferenceTypePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color color = addReferenceTypeColor(m_type);
    const double pen = m_current ? 1.5 : 1.0;
    const QRectF pill = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(toQColor(m_current ? color : AppColors::border()), pen));
    painter.setBrush(toQColor(m_current ? color.withOpacity(0.18) : AppColors::background()));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    paintAddReferenceDot(painter, QPointF(12 + kAddReferenceDot / 2, height() / 2.0), color);
    painter.setFont(fontPx(13, QFont::DemiBold));
    // Needed after the dot, which left the painter without a pen.
    painter.setPen(toQColor(AppColors::text()));
    const double x = 12 + kAddReferenceDot + 8;
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, referenceTypeLabel(m_type));
    if (m_current) {
        MaterialIcons::paint(
            painter, QRectF(width() - 14 - 16, (height() - 16) / 2.0, 16, 16), QStringLiteral("check"), toQColor(color), 16);
    }
}

// Lays the types out as wrapping pills under a heading, in the order given. At most the pills of
// the current type are marked; when several groups get the same current type, a group that does
// not contain it shows no check.
AddReferenceTypeGroup::AddReferenceTypeGroup(const QString &name, const QList<ReferenceType> &types, ReferenceType current,
    std::function<void(ReferenceType)> onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new AddReferenceEyebrow(name, QString(), nullptr, this));
    auto *pills = new WrapRow(8, 8, this);
    for (ReferenceType type : types) {
        // Each pill keeps its own copy of the callback and its type, so it does not depend on the
        // constructor's arguments. An empty callback makes a tap do nothing.
        auto *pill = new AddReferenceTypePill(type, type == current, [onPick, type] {
            if (onPick) {
                onPick(type);
            }
        });
        pills->add(pill);
        m_pills.append(pill);
    }
    column->addWidget(pills);
}
