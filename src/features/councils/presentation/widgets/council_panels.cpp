/*
 * Builds the text, chip and card widgets of the council views and the panels made from them.
 * Colours mostly come from AppColors as a widget is built, while text goes through councilSerif or
 * councilNoteStyle into councilText. The panels deriving from CouncilPanel have their content made
 * first, without a parent, and the base constructor then puts it into the card under a label. The
 * reception note and the topic chips lay themselves out without a card. Chips only draw
 * themselves; taps on topic chips are caught by an event filter in the owning widget, which turns
 * a chip's index into a route.
 */
#include "features/councils/presentation/widgets/council_panels.h"

#include "features/councils/application/council_index.h"
#include "features/councils/application/council_texts.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr double kCouncilChipRadius = 6;
constexpr int kCouncilChipPadX = 8;
constexpr int kCouncilChipPadY = 3;
constexpr int kCouncilChipGap = 6;
constexpr int kCouncilLabelGap = 9;
constexpr double kCouncilReceptionRadius = 12;

QColor councilSlot(Color color)
{
    return toQColor(color);
}

// Scales the alpha the colour already has instead of replacing it: an opaque colour at 0.13 ends
// at 0.13, one at half alpha ends at 0.065. The colour is taken by value, so the caller's copy
// stays as it was.
QColor councilAtOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The small italic note face of the panels (not serif).
ConfessionTextStyle councilNoteStyle()
{
    QFont font = fontPx(12.5);
    font.setItalic(true);
    // Without a height here, councilText falls back to the font's own line spacing.
    return {font, councilSlot(AppColors::textMuted()), std::nullopt};
}

// Constructing the layout with `owner` installs it there, so this may be called only once per
// widget. Margins start at zero in place of the style's defaults; callers that need some set them
// afterwards.
QVBoxLayout *councilColumn(QWidget *owner, int spacing)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

WrapRow *councilChipRow(const QList<CouncilChip *> &chips, QWidget *parent)
{
    auto *row = new WrapRow(kCouncilChipGap, kCouncilChipGap, parent);
    for (CouncilChip *chip : chips) {
        row->add(chip);
    }
    return row;
}

// A 2 px rule in `color` along the left of its content.
class CouncilPullQuote : public QWidget
{
public:
    CouncilPullQuote(QWidget *content, QColor rule, QWidget *parent)
        : QWidget(parent)
        , m_rule(rule)
    {
        auto *row = new QHBoxLayout(this);
        // The 14 px on the left hold the content clear of the 2 px rule painted in that margin,
        // leaving 12 px between them.
        row->setContentsMargins(14, 2, 0, 2);
        row->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, 2, height()), m_rule);
    }

private:
    QColor m_rule;
};

// A block under a 1 px rule in the border colour.
class CouncilRuledBlock : public QWidget
{
public:
    CouncilRuledBlock(QWidget *content, QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        // The rule takes the topmost pixel of this margin, so 10 px remain between it and the
        // content.
        column->setContentsMargins(0, 11, 0, 0);
        column->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The border colour is looked up at every paint, whereas the pull quote keeps the colour
        // it was built with.
        painter.fillRect(QRect(0, 0, width(), 1), councilSlot(AppColors::border()));
    }
};

// Searches the whole tree below `owner`, because the chips sit several levels down, inside the
// card, its body and the wrapping row.
QList<CouncilChip *> councilChipsIn(const QWidget *owner)
{
    return owner->findChildren<CouncilChip *>();
}

} // namespace

ConfessionTextStyle councilSerif(double size, const CouncilSerifOptions &options)
{
    QFont font;
    font.setFamilies({QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    setFontPx(font, size);
    font.setWeight(options.fontWeight);
    if (options.fontStyle) {
        font.setStyle(*options.fontStyle);
    }
    return {font, options.color.value_or(councilSlot(AppColors::text())), options.height};
}

QWidget *councilText(const QString &text, const ConfessionTextStyle &style, QWidget *parent)
{
    const double size = fontPxOf(style.font);
    // The label takes its line height as a multiple of the pixel size. A style without one gets
    // the font's natural ratio: a 12.5 px font with 15 px line spacing gives 1.2.
    const double lineHeight = style.height ? *style.height : QFontMetricsF(style.font).lineSpacing() / size;
    // The huge line count stands in for "no limit", so long council texts wrap in full.
    auto *label = new ElidedTextLabel(text, style.font, style.color, INT_MAX / 2, lineHeight, parent);
    label->setObjectName(QStringLiteral("CouncilText"));
    return label;
}

CouncilPanelLabel::CouncilPanelLabel(const QString &label, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_color(color.value_or(councilSlot(AppColors::textMuted())))
{
    QFont font = fontPx(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    // The text is upper-cased before it is stored, so shownText() returns the capitals and not the
    // label that was passed in.
    m_label = plainTextLabel(label.toUpper(), font, fromQColor(m_color), this);
    auto *column = councilColumn(this, 0);
    column->addWidget(m_label);
}

QString CouncilPanelLabel::shownText() const
{
    return m_label->text();
}

CouncilPanel::CouncilPanel(const QString &label, QWidget *child, QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *outer = councilColumn(this, 0);
    // The gap below belongs to the panel widget itself, so the card ends 12 px above the panel's
    // bottom edge and stacked panels need no extra spacing.
    outer->setContentsMargins(0, 0, 0, kMarginBelow);
    auto *card = new DecoratedBox(gradientCardDecoration(16), this);
    card->setObjectName(QStringLiteral("CouncilPanelCard"));
    auto *column = councilColumn(card, kCouncilLabelGap);
    column->setContentsMargins(padding);
    m_label = new CouncilPanelLabel(label, std::nullopt, card);
    column->addWidget(m_label);
    // A null child is allowed and leaves a card with only its label. Otherwise the card becomes
    // the child's parent and so deletes it, which is why the body builders can return widgets
    // without a parent.
    if (child) {
        child->setParent(card);
        column->addWidget(child);
    }
    outer->addWidget(card);
}

CouncilChip::CouncilChip(const QString &label, std::optional<QColor> color, bool filled, bool strike, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(color)
    , m_filled(filled)
    , m_strike(strike)
{
    // Keeps a layout from stretching or squeezing the chip away from sizeHint(), which is measured
    // to fit the label.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CouncilChip::Look CouncilChip::look() const
{
    // One base colour drives the whole look. Without an explicit colour the border comes from the
    // border slot, but a fill is still derived from the secondary text colour.
    const QColor base = m_color.value_or(councilSlot(AppColors::textSecondary()));
    Look look;
    look.text = base;
    look.border = m_color ? councilAtOpacity(base, 0.45) : councilSlot(AppColors::border());
    if (m_filled) {
        look.fill = councilAtOpacity(base, 0.13);
    }
    return look;
}

// Both sizeHint() and paintEvent() take their font from here, so the measured label and the drawn
// one agree; a change to the font belongs here and not in either of them.
QFont CouncilChip::labelFont(bool strike)
{
    QFont font = fontPx(10.5, QFont::DemiBold);
    font.setStrikeOut(strike);
    return font;
}

QSize CouncilChip::sizeHint() const
{
    const QFontMetrics metrics(labelFont(m_strike));
    // The padding counts on both sides: a label 40 px wide and 13 px high gives a chip of 56 by
    // 19.
    return {metrics.horizontalAdvance(m_label) + 2 * kCouncilChipPadX, metrics.height() + 2 * kCouncilChipPadY};
}

void CouncilChip::paintEvent(QPaintEvent *)
{
    const Look colours = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset makes the border cover whole
    // pixels and stay inside the widget. A chip 56 px wide has its outline from 0.5 to 55.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colours.border, 1));
    painter.setBrush(colours.fill ? QBrush(*colours.fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, kCouncilChipRadius, kCouncilChipRadius);
    painter.setFont(labelFont(m_strike));
    // The pen still holds the border colour from the box and has to be switched before the label
    // is drawn.
    painter.setPen(colours.text);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// The text is created while the base class's arguments are evaluated, before the panel can act as
// a parent, so CouncilPanel adopts it.
CouncilQuestionPanel::CouncilQuestionPanel(const Council &council, QWidget *parent)
    : CouncilPanel(QStringLiteral("The question"), councilText(council.question, councilSerif(17, {.fontStyle = QFont::StyleItalic})),
        kPadding, parent)
{ }

namespace {

// The returned body has no parent, so the caller must hand it to a panel. The ruling text is also
// made without one and gets `body` when the column takes it in.
QWidget *councilRulingBody(const Council &council)
{
    auto *body = new QWidget;
    auto *column = councilColumn(body, 12);
    const QColor accent = councilSlot(AppColors::accent());
    column->addWidget(new CouncilPullQuote(councilText(council.rulingPull, councilSerif(17.5, {.color = accent})), accent, body));
    column->addWidget(
        councilText(council.ruling, councilSerif(14.5, {.color = councilSlot(AppColors::textSecondary()), .fontWeight = QFont::Normal})));
    return body;
}

QWidget *councilCondemnedBody(const Council &council)
{
    auto *body = new QWidget;
    auto *column = councilColumn(body, 8);
    QList<CouncilChip *> chips;
    for (const QString &name : council.condemned) {
        chips.append(new CouncilChip(name));
    }
    column->addWidget(councilChipRow(chips, body));
    // An empty gloss adds no widget at all, so the column leaves no gap for it. The chip row above
    // is added even when there are no entries.
    if (!council.condemnedGloss.isEmpty()) {
        column->addWidget(councilText(council.condemnedGloss, councilNoteStyle(), body));
    }
    return body;
}

// The split is added in every case, while the language block and the communion chips appear only
// when the record has them.
QWidget *councilAftermathBody(const CouncilAftermath &after)
{
    auto *body = new QWidget;
    auto *column = councilColumn(body, 10);
    const ConfessionTextStyle prose = councilSerif(14.5, {.color = councilSlot(AppColors::textSecondary()), .fontWeight = QFont::Normal});
    column->addWidget(councilText(after.split, prose, body));
    if (!after.language.isEmpty()) {
        // One paragraph of two runs: the bold lead in the default colour, then the text.
        const ConfessionTextStyle lead = councilSerif(14.5, {.fontWeight = QFont::Bold});
        auto *paragraph = new QLabel;
        paragraph->setObjectName(QStringLiteral("CouncilLanguageLine"));
        paragraph->setTextFormat(Qt::RichText);
        paragraph->setWordWrap(true);
        paragraph->setFont(prose.font);
        // Both texts are escaped so that a "<" or "&" in the record shows as typed instead of
        // being read as markup. The four values go in through a single arg() call, which replaces
        // them in one pass; with chained calls, a "%1" inside the text could be taken for a place
        // marker. HexArgb keeps the colour's alpha in the name.
        paragraph->setText(QStringLiteral("<span style=\"color:%1;font-weight:700\">%2</span><span style=\"color:%3\">%4</span>")
                               .arg(lead.color.name(QColor::HexArgb), CouncilAftermathPanel::kLanguageLead.toHtmlEscaped(),
                                   prose.color.name(QColor::HexArgb), after.language.toHtmlEscaped()));
        // Gives assistive technology the plain sentence, without the spans and escapes of the rich
        // text.
        paragraph->setAccessibleName(CouncilAftermathPanel::kLanguageLead + after.language);
        column->addWidget(new CouncilRuledBlock(paragraph, body));
    }
    if (!after.communions.isEmpty()) {
        QList<CouncilChip *> chips;
        for (const CouncilCommunion &communion : after.communions) {
            const QColor tone = councilSlot(communion.received ? AppColors::primary() : AppColors::warning());
            chips.append(new CouncilChip(communion.name, tone, false, !communion.received));
        }
        column->addWidget(councilChipRow(chips, body));
    }
    return body;
}

} // namespace

CouncilRulingPanel::CouncilRulingPanel(const Council &council, QWidget *parent)
    : CouncilPanel(QStringLiteral("The ruling"), councilRulingBody(council), kPadding, parent)
{ }

CouncilCondemnedPanel::CouncilCondemnedPanel(const Council &council, QWidget *parent)
    : CouncilPanel(QStringLiteral("Condemned"), councilCondemnedBody(council), kPadding, parent)
{ }

// The chips are made by a free function before the panel exists, so the panel holds no list and
// looks them up in its widget tree on each call.
QList<CouncilChip *> CouncilCondemnedPanel::chips() const
{
    return councilChipsIn(this);
}

CouncilAftermathPanel::CouncilAftermathPanel(const CouncilAftermath &after, QWidget *parent)
    : CouncilPanel(QStringLiteral("After the council"), councilAftermathBody(after), kPadding, parent)
{ }

QList<CouncilChip *> CouncilAftermathPanel::chips() const
{
    return councilChipsIn(this);
}

_CanonRow::_CanonRow(const CouncilCanon &canon, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const ConfessionTextStyle numberStyle = councilSerif(15, {.color = councilSlot(AppColors::accent()), .fontWeight = QFont::Bold});
    QLabel *number = plainTextLabel(QString::number(canon.number), numberStyle.font, fromQColor(numberStyle.color), this);
    number->setObjectName(QStringLiteral("CouncilCanonNumber"));
    // The fixed width lines up the text of successive rows, whether the number has one digit or
    // two.
    number->setFixedWidth(kNumberWidth);
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(number, 0, Qt::AlignTop);
    auto *text = new QWidget(this);
    auto *column = councilColumn(text, 3);
    column->addWidget(councilText(canon.epitome, councilSerif(14.5, {.fontWeight = QFont::Normal}), text));
    column->addWidget(councilText(canon.why, councilNoteStyle(), text));
    // Only the text column stretches, so it takes all the width left beside the number.
    row->addWidget(text, 1);
}

// Highlighted canons do not count here: a council with a count of 0 and no supplied note shows
// nothing, even if highlights are listed. A supplied note alone is enough to show the card.
bool CouncilCanonsPanel::shows(const Council &council)
{
    return council.canons != 0 || council.canonsSuppliedNote.has_value();
}

QString CouncilCanonsPanel::countLine(const Council &council)
{
    if (council.canons == 0) {
        return council.canonsNote;
    }
    return QString::number(council.canons) + QStringLiteral(" canons · ") + council.canonsNote;
}

CouncilCanonsPanel::CouncilCanonsPanel(const Council &council, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = councilColumn(this, 0);
    if (!shows(council)) {
        // The widget stays in its parent's layout but takes no height, and m_panel keeps its null
        // default, so callers of panel() must check it.
        setFixedHeight(0);
        return;
    }
    auto *body = new QWidget;
    auto *column = councilColumn(body, 8);
    QFont lineFont = fontPx(13);
    column->addWidget(councilText(countLine(council), {lineFont, councilSlot(AppColors::textSecondary()), std::nullopt}, body));
    if (council.canonsSuppliedNote) {
        column->addWidget(councilText(*council.canonsSuppliedNote, councilNoteStyle(), body));
    }
    for (const CouncilCanon &canon : council.canonHighlights) {
        // Extra space on top of the column's own spacing sets each highlighted canon apart from
        // what precedes it.
        column->addSpacing(4);
        column->addWidget(new _CanonRow(canon, body));
    }
    m_panel = new CouncilPanel(QStringLiteral("Canons"), body, CouncilPanel::kPadding, this);
    outer->addWidget(m_panel);
}

CouncilReceptionNote::CouncilReceptionNote(const Council &council, QWidget *parent)
    : QWidget(parent)
    , m_stance(council.receptionStance)
    , m_tone(councilSlot(council.receptionStance == CouncilReceptionStance::rejected ? AppColors::warning() : AppColors::accent()))
{
    auto *outer = councilColumn(this, 9);
    // The margins mirror what paintEvent() draws. On the left, 3 px are added for the rule, making
    // 17; at the bottom, 14 px of padding and the 12 px outer margin make 26, so the text ends 14
    // px above the edge of the box.
    outer->setContentsMargins(CouncilPanel::kPadding.left() + 3, CouncilPanel::kPadding.top(), CouncilPanel::kPadding.right(),
        CouncilPanel::kPadding.bottom() + CouncilPanel::kMarginBelow);
    outer->addWidget(new CouncilPanelLabel(kLabel, councilSlot(AppColors::textSecondary()), this));
    // The chip takes its colour from the stance, separately from m_tone, which colours only the
    // box and its rule.
    m_chip = new CouncilChip(councilStanceLabel(m_stance), councilSlot(councilStanceColor(m_stance)), true, false, this);
    outer->addWidget(m_chip, 0, Qt::AlignLeft);
    outer->addWidget(councilText(council.reception, councilSerif(14.5, {.fontWeight = QFont::Normal}), this));
}

QColor CouncilReceptionNote::tint() const
{
    return councilAtOpacity(m_tone, m_stance == CouncilReceptionStance::rejected ? 0.09 : 0.07);
}

void CouncilReceptionNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box stops above the margin it keeps below, like a panel's card.
    const QRectF box(0, 0, width(), height() - CouncilPanel::kMarginBelow);
    const double r = kCouncilReceptionRadius;
    QPainterPath shape;
    // Runs clockwise from the top left, with square corners on the left where the rule sits.
    // arcTo() counts angles anticlockwise from three o'clock, so 90 with a sweep of -90 turns from
    // the top edge into the right one. Each line stops `r` short of its corner, exactly where the
    // arc begins.
    shape.moveTo(box.topLeft());
    shape.lineTo(box.right() - r, box.top());
    shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    shape.lineTo(box.right(), box.bottom() - r);
    shape.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    shape.lineTo(box.bottomLeft());
    shape.closeSubpath();
    painter.fillPath(shape, tint());
    // Drawn after the tint so that the rule lies on top of it in the full tone.
    painter.fillRect(QRectF(box.left(), box.top(), 3, box.height()), m_tone);
}

CouncilTopicChips::CouncilTopicChips(const QStringList &topicIds, std::function<void(const QString &location)> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_topicIds(topicIds)
    , m_onOpen(std::move(onOpen))
{
    auto *column = councilColumn(this, kCouncilLabelGap);
    if (topicIds.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    column->addWidget(new CouncilPanelLabel(QStringLiteral("Related topics"), std::nullopt, this));
    // m_chips grows in step with m_topicIds, so a chip's position is also the position of its id.
    // A repeated id gets a chip of its own.
    for (const QString &id : topicIds) {
        auto *chip = new CouncilChip(councilTopicLabel(id), councilSlot(AppColors::textSecondary()));
        chip->setCursor(Qt::PointingHandCursor);
        // CouncilChip does not handle the mouse itself, so this widget watches each chip and
        // receives its events in eventFilter().
        chip->installEventFilter(this);
        m_chips.append(chip);
    }
    column->addWidget(councilChipRow(m_chips, this));
    for (int i = 0; i < m_chips.size(); ++i) {
        CouncilChip *chip = m_chips[i];
        // Stores the position that eventFilter() reads back to learn which chip was tapped; it
        // must match the order of m_topicIds.
        chip->setProperty("councilTopicIndex", i);
    }
}

bool CouncilTopicChips::eventFilter(QObject *watched, QEvent *event)
{
    // A release inside the chip that was pressed is a tap.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *chip = qobject_cast<CouncilChip *>(watched);
        auto *release = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the widget that took the press, even if the pointer has since
        // left it. The rectangle test therefore drops a press that was dragged off the chip, and
        // other buttons go on to the base class.
        if (chip && release->button() == Qt::LeftButton && chip->rect().contains(release->position().toPoint())) {
            const int index = chip->property("councilTopicIndex").toInt();
            runGuarded([this, index] { tap(index); }, QStringLiteral("CouncilTopicChips"));
            // Consumes the release, so neither the chip nor a widget behind it receives it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CouncilTopicChips::tap(int index)
{
    // An index outside the list is ignored: with three ids, -1 and 3 both do nothing.
    if (index >= 0 && index < m_topicIds.size()) {
        open(m_topicIds[index]);
    }
}

void CouncilTopicChips::open(const QString &topicId)
{
    const QString location = QStringLiteral("/topics/") + topicId;
    // A supplied callback takes the place of the router entirely. Without one, the location is
    // pushed on the router found from this widget, and if there is none the tap has no effect.
    if (m_onOpen) {
        m_onOpen(location);
        return;
    }
    if (AppRouter *router = routerOf(this)) {
        router->push(location);
    }
}
