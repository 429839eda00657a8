/*
 * Builds the cards and headers of the reading plans out of text labels, painted buttons, bars and
 * chips. The two cards derive from CardShell and stack their children through its add(), which
 * also takes ownership of children created without a parent; the headers lay out a column of their
 * own. The language is looked up from the parent once, at construction, so a widget keeps its
 * wording for life. The painted widgets read the app colours at each paint unless a colour was
 * handed to them.
 */
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"

#include "features/devotional/domain/devotional_step_views_rules.h"
#include "l10n/devotional_strings.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The text is centred inside the label because the card's column stretches the label to full
// width, where centring the widget would have no effect. The callers here pass a null parent and
// let CardShell::add() adopt the label.
QLabel *planCardText(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, font, color, parent, true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The returned list follows the order of `citations`, so a chip's position is its citation's
// index. The chips belong to the wrap row, not to the list.
QList<DevotionalPlanChip *> addPlanChips(QVBoxLayout *column, const QStringList &citations, std::optional<int> todayIndex, QWidget *parent)
{
    QList<DevotionalPlanChip *> chips;
    // With no citations nothing enters the column, not even the gap, so the header ends right
    // under its text.
    if (citations.isEmpty()) {
        return chips;
    }
    column->addSpacing(8);
    auto *wrap = new WrapRow(6, 6, parent);
    for (int i = 0; i < citations.size(); ++i) {
        // An unset index marks no chip, and neither does one outside the list. With five citations
        // and index 2, only the third chip is today's.
        auto *chip = new DevotionalPlanChip(citations.at(i), todayIndex && *todayIndex == i, wrap);
        wrap->add(chip);
        chips.append(chip);
    }
    column->addWidget(wrap);
    return chips;
}

} // namespace

// The returned widget has no parent yet, so the caller must put it into one that will own it, as
// CardShell::add() does. `child` is taken over by the new row and goes with it.
QWidget *centredInPlanCard(QWidget *child)
{
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    // This stretch and the equal one after the child split the spare width in half, which leaves
    // the child at its own width in the middle.
    row->addStretch(1);
    child->setParent(centred);
    row->addWidget(child);
    row->addStretch(1);
    return centred;
}

// The box and its column must be ready when this constructor ends, since the derived cards call
// add() from theirs.
CardShell::CardShell(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 12);
    auto *box = new DecoratedBox(stainedGlassPanelDecoration(AppColors::surface(), 16, AppColors::borderLight()), this);
    m_box = box;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    // No spacing of its own: the distances between children come only from the `gap` given to
    // add().
    column->setSpacing(0);
    outer->addWidget(box);
}

void CardShell::add(QWidget *child, int gap)
{
    // The cast holds because the constructor gives the box a QVBoxLayout. Giving the box another
    // kind of layout would break it.
    auto *column = static_cast<QVBoxLayout *>(m_box->layout());
    // The gap goes above the child, so the first child of a card is normally added without one.
    if (gap > 0) {
        column->addSpacing(gap);
    }
    child->setParent(m_box);
    column->addWidget(child);
}

// Uses the default Look: theme colours, radius 12, font size 15 and 14 of padding above and below.
PrimaryButton::PrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PrimaryButton(label, std::move(onTap), Look{}, parent)
{ }

PrimaryButton::PrimaryButton(const QString &label, std::function<void()> onTap, Look look, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_look(look)
{
    setOnTap(std::move(onTap));
    // Takes whatever width the column offers, while the height stays at the one sizeHint()
    // reports.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
}

// Leaves 24 at each side of the label and the look's padding above and below it. A text height of
// 18 with the default padding of 14 gives 18 + 28 = 46. Rounding up keeps a fractional text size
// from losing its last pixel.
QSize PrimaryButton::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(m_look.fontSize, QFont::Weight(m_look.weight)));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 48)), int(std::ceil(metrics.height() + 2 * m_look.verticalPadding)));
}

void PrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = hasAction();
    // The look's own fill counts only while there is an action; a disabled button shows the
    // surface colour whatever was given. The ink below follows the same rule.
    const Color fill = enabled ? m_look.fill.value_or(AppColors::primary()) : AppColors::surface();
    painter.setPen(Qt::NoPen);
    // A press darkens the fill by mixing in 12 percent black, so it works for a custom fill as
    // well as for the primary colour.
    painter.setBrush(toQColor(pressed() ? lerpColor(fill, Color::rgb(0x000000), 0.12) : fill));
    painter.drawRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
    painter.setFont(fontPx(m_look.fontSize, QFont::Weight(m_look.weight)));
    painter.setPen(toQColor(enabled ? m_look.ink.value_or(AppColors::background()) : AppColors::textMuted()));
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, m_label);
}

// Keyboard focus follows the action too: without one the button drops out of the tab order. The
// repaint is needed because paintEvent() picks its colours from hasAction().
void PrimaryButton::actionChanged()
{
    // Given or taken an action: the fill and label change colour.
    setFocusPolicy(hasAction() ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

DevotionalTextButton::DevotionalTextButton(
    const QString &label, std::function<void()> onTap, std::optional<Color> color, double fontSize, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_color(color)
    , m_fontSize(fontSize)
{
    setOnTap(std::move(onTap));
    setFocusPolicy(Qt::StrongFocus);
    // Fixed both ways, so a stretching column cannot widen the button or its hover area. To sit in
    // the middle of a card it goes through centredInPlanCard().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
}

// The height never falls below 32, to keep small text easy to hit: a text height of 17 gives 29
// and is raised to 32, while 24 gives 36. The width adds 8 at each side.
QSize DevotionalTextButton::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(m_fontSize, QFont::DemiBold));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 16)), int(std::ceil(std::max(32.0, metrics.height() + 12))));
}

void DevotionalTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color color = m_color.value_or(AppColors::textMuted());
    // The wash behind the label is the label's own colour, at 7 percent under the mouse and 14
    // while pressed. At rest nothing is drawn but the text.
    if (pressed() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color.withOpacity(pressed() ? 0.14 : 0.07)));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    painter.setFont(fontPx(m_fontSize, QFont::DemiBold));
    painter.setPen(toQColor(color));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// A fraction outside 0 to 1 is pulled to the nearer end, so 1.2 shows a full bar. There is no
// setter: a new value needs a new bar.
DevotionalLinearBar::DevotionalLinearBar(double fraction, int height, double radius, QWidget *parent, std::optional<Color> track)
    : QWidget(parent)
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
    , m_radius(radius)
    , m_track(track)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalLinearBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both fills are plain rectangles cut by this one rounded shape. The filled part therefore
    // follows the track's corners at the ends but stops with a straight edge inside it.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    painter.fillRect(rect(), toQColor(m_track.value_or(AppColors::borderLight())));
    if (m_fraction > 0) {
        // At a fraction of 0.5 a bar 300 wide is filled up to 150.
        painter.fillRect(QRectF(0, 0, width() * m_fraction, height()), toQColor(AppColors::primary()));
    }
}

DevotionalPlanChip::DevotionalPlanChip(const QString &text, bool today, QWidget *parent)
    : PaintedTextWidget(text, parent)
    , m_today(today)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The text is painted rather than held in a child label, so it is given to assistive
    // technology here.
    setAccessibleName(text);
}

QSize DevotionalPlanChip::sizeHint() const
{
    // Must use the same size and weight as paintEvent(). Today's chip is set in a heavier weight,
    // and measuring it in the normal one could leave too little room for its text.
    const QFontMetricsF metrics(fontPx(12, m_today ? QFont::DemiBold : QFont::Normal));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text) + 20)), int(std::ceil(metrics.height() + 10)));
}

void DevotionalPlanChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    QRectF box(rect());
    if (m_today) {
        painter.setPen(QPen(toQColor(primary.withOpacity(0.55)), 1));
        // A one-pixel pen is centred on the outline, so without this inset half of the border
        // would fall outside the widget and be cut off.
        box.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(toQColor(primary.withOpacity(m_today ? 0.22 : 0.1)));
    // Half the height gives a full pill, up to a radius of 20: a chip 28 high gets 14, one 50 high
    // gets 20.
    const double radius = std::min(20.0, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(fontPx(12, m_today ? QFont::DemiBold : QFont::Normal));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

// Each child is created without a parent and adopted by add(), so the order of the calls is the
// order on the card.
DevotionalReadingStartCard::DevotionalReadingStartCard(std::function<void()> onChoose, QWidget *parent)
    : CardShell(parent)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    add(centredInPlanCard(new MaterialGlyph(QStringLiteral("auto_stories_outlined"), AppColors::primary(), 40)));
    add(planCardText(
            spanish ? QStringLiteral("Lee un libro de la Biblia de principio a fin") : QStringLiteral("Read through a book of the Bible"),
            fontPx(18, QFont::Bold), AppColors::text(), nullptr),
        12);
    add(planCardText(spanish
                ? QStringLiteral("Un capítulo al día, a tu ritmo. El plan te espera: si faltas un día, retomas donde lo dejaste.")
                : QStringLiteral("One chapter a day, at your own pace. The plan waits for you — miss a day and you simply pick "
                                 "up where you left off."),
            fontPx(14), AppColors::textSecondary(), nullptr),
        8);
    m_choose = new PrimaryButton(spanish ? QStringLiteral("Elegir un libro") : QStringLiteral("Choose a book"), std::move(onChoose));
    add(m_choose, 18);
}

// Without a next book the card says the canon is complete and has no continue button; `onContinue`
// is then dropped unused. Book names go into the texts exactly as given.
DevotionalReadingFinishedCard::DevotionalReadingFinishedCard(const QString &book, std::optional<QString> nextBook,
    std::function<void()> onContinue, std::function<void()> onChooseAnother, QWidget *parent)
    : CardShell(parent)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    QLabel *party = planCardText(QStringLiteral("🎉"), fontPx(40), AppColors::text(), nullptr);
    add(party);
    m_title = planCardText(
        spanish ? QStringLiteral("¡Terminaste ") + book + QLatin1Char('!') : QStringLiteral("You finished ") + book + QLatin1Char('!'),
        fontPx(18, QFont::Bold), AppColors::text(), nullptr);
    add(m_title, 12);
    QString message;
    if (!nextBook) {
        message = spanish ? QStringLiteral("Con esto se completa el canon. Elige otro libro para leerlo de nuevo.")
                          : QStringLiteral("That completes the canon. Choose another book to read again.");
    } else {
        message = spanish ? QStringLiteral("Sigue adelante con ") + *nextBook + QLatin1Char('.')
                          : QStringLiteral("Keep the momentum going with ") + *nextBook + QStringLiteral(" next.");
    }
    m_message = planCardText(message, fontPx(14), AppColors::textSecondary(), nullptr);
    add(m_message, 8);
    // The wide gap belongs to whichever action comes first. With a next book the continue button
    // takes the 18 and the text button follows with 0; without one the text button takes the 18
    // itself.
    int gap = 18;
    if (nextBook) {
        // The parentheses make the book name follow either language's wording; without them it
        // would be joined to the English one only.
        m_continue = new PrimaryButton(
            (spanish ? QStringLiteral("Continuar con ") : QStringLiteral("Continue to ")) + *nextBook, std::move(onContinue));
        add(m_continue, gap);
        gap = 0;
    }
    m_chooseAnother = new DevotionalTextButton(
        spanish ? QStringLiteral("Elegir otro libro") : QStringLiteral("Choose another book"), std::move(onChooseAnother));
    add(centredInPlanCard(m_chooseAnother), gap);
}

QString DevotionalReadingFinishedCard::titleText() const
{
    return m_title->text();
}

QString DevotionalReadingFinishedCard::messageText() const
{
    return m_message->text();
}

// Line and bar are worked out once from the chapter given here. There is no setter for them, so
// another chapter needs a new header.
DevotionalReadingHeader::DevotionalReadingHeader(
    const QString &book, int chapter, int chapterCount, std::function<void()> onSwitch, QWidget *parent)
    : QWidget(parent)
{
    const StudyLanguage language = DevotionalStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_line = plainTextLabel(
        devotionalReadingLine(book, chapter, chapterCount, language), fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this, true);
    // The stretch gives the line all the spare width and keeps the switch button at the far end.
    row->addWidget(m_line, 1);
    m_switch = new DevotionalTextButton(language == StudyLanguage::es ? QStringLiteral("Cambiar") : QStringLiteral("Switch"),
        std::move(onSwitch), AppColors::primary(), 13, this);
    row->addWidget(m_switch);
    column->addLayout(row);
    column->addSpacing(6);
    m_bar = new DevotionalLinearBar(devotionalReadingFraction(chapter, chapterCount), 5, 3, this);
    column->addWidget(m_bar);
}

QString DevotionalReadingHeader::lineText() const
{
    return m_line->text();
}

DevotionalWeeklyPlanHeader::DevotionalWeeklyPlanHeader(const QString &title, int week, QStringList citations, std::optional<int> todayIndex,
    std::optional<QString> trackLabel, QWidget *parent)
    : QWidget(parent)
{
    const StudyLanguage language = DevotionalStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    m_title = plainTextLabel(
        devotionalWeeklyTitle(title, week, trackLabel, language), fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this, true);
    column->addWidget(m_title);
    // The rest-day label is created only for such a day; otherwise `m_restDay` stays null and the
    // chips follow the title directly.
    if (devotionalWeeklyRestDay(citations, todayIndex)) {
        column->addSpacing(4);
        m_restDay = plainTextLabel(language == StudyLanguage::es
                ? QStringLiteral("Día de descanso: ponte al día con la semana o medita en el versículo de hoy.")
                : QStringLiteral("A rest day — catch up on the week or dwell on today's verse."),
            fontPx(12), AppColors::textMuted(), this, true);
        column->addWidget(m_restDay);
    }
    m_chips = addPlanChips(column, citations, todayIndex, this);
}

QString DevotionalWeeklyPlanHeader::titleText() const
{
    return m_title->text();
}

QString DevotionalWeeklyPlanHeader::restDayText() const
{
    // The label may not exist, so an empty string stands for "no rest-day line".
    return m_restDay ? m_restDay->text() : QString();
}

DevotionalRovoderHeader::DevotionalRovoderHeader(int day, QStringList citations, QWidget *parent)
    : QWidget(parent)
{
    const StudyLanguage language = DevotionalStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    m_title = plainTextLabel(devotionalRovoderTitle(day, language), fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this, true);
    column->addWidget(m_title);
    // No index is passed, so none of the day's readings is marked: all of them are today's.
    m_chips = addPlanChips(column, citations, std::nullopt, this);
}

QString DevotionalRovoderHeader::titleText() const
{
    return m_title->text();
}
