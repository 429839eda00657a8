/*
 * Shows the variation units of one verse as a tree of widgets and keeps their look in step with
 * one selected node. The panel turns its inputs into a graph, then builds the head, the units and
 * their reading columns from it, passing down a callback that leads back to its own select. The
 * selection lives in the panel as a node id; a tap changes it, the lit ids are worked out again,
 * and flags are pushed into the existing widgets, while the card is replaced. New inputs or a
 * change of brightness replace the whole content, and the graph has to be current before any node
 * is looked up.
 */
#include "features/insights/presentation/widgets/edition_verse_stemma.h"

#include "features/insights/domain/edition_family_orbit.h"
#include "features/insights/domain/edition_verse_map.h"
#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/presentation/widgets/edition_verse_views.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kStemmaDimmedOpacity = 0.4;
constexpr auto kStemmaFade = 160ms;
// Used twice: as the bracket's fixed height and as the gap that the column leaves between pill and
// chips. Both must stay the same number, or the chips would overlap the bracket or drift away from
// it.
constexpr int kStemmaBracketHeight = 16;
constexpr int kStemmaPillRadius = 12;

// The dimming of a pill or chip, eased over 160 ms (at once while animations are off).
AnimationController *fadeController(QWidget *owner, TickerProvider *ticker, bool dimmed)
{
    // The owner is the controller's parent, so the controller is deleted with the widget it fades.
    // Without a ticker of its own the widget runs on the system one.
    auto *fade = new AnimationController(ticker ? *ticker : TickerProvider::system(), kStemmaFade, owner);
    // Sets the starting value directly, so a widget created dimmed appears dimmed instead of
    // fading in. Callers connect to valueChanged only afterwards and hear nothing of this first
    // value.
    fade->setValue(dimmed ? kStemmaDimmedOpacity : 1.0);
    return fade;
}

// Moves an element's flags to `selected` and `dimmed`: the selection shows at once, the
// dimming fades.
void stemmaSetState(QWidget *view, AnimationController &fade, bool &shownSelected, bool &shownDimmed, bool selected, bool dimmed)
{
    // The two flags are compared separately, so a call that changes nothing neither repaints nor
    // restarts a running fade. The references are the widget's own members, which therefore hold
    // the target state while the controller's value is still on its way.
    if (selected != shownSelected) {
        shownSelected = selected;
        setSemanticButtonSelected(view, selected);
        view->update();
    }
    if (dimmed != shownDimmed) {
        shownDimmed = dimmed;
        MotionPolicy::animate(fade, dimmed ? kStemmaDimmedOpacity : 1.0, kStemmaFade);
    }
}

// The chip's size hint and its painting both take their fonts from these two helpers. A font
// changed in only one of those places would leave text clipped or off centre.
QFont witnessSiglumFont()
{
    return fontPx(11, QFont::Bold);
}

QFont witnessDetailFont()
{
    return fontPx(9.5);
}

// The head of the stemma: a dot, the reference and the base text's name.
class StemmaVerseHead : public PressableBase
{
public:
    StemmaVerseHead(
        const QString &reference, const QString &baseLabel, Color color, bool selected, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_reference(reference)
        , m_base(baseLabel + QStringLiteral(" text"))
        , m_color(color)
    {
        setOnTap(std::move(onTap));
        // Reads m_base, which already ends in " text", so the spoken name and the painted line use
        // the same words.
        markAsSemanticButton(this, QStringLiteral("Verse ") + reference + QStringLiteral(", ") + m_base);
        setSemanticButtonSelected(this, selected);
        setFixedHeight(int(std::ceil(QFontMetricsF(fontPx(16, QFont::Bold)).height())) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QFont title = fontPx(16, QFont::Bold);
        const QFontMetricsF metrics(title);
        // Centres the span from ascent to descent, not the baseline itself. With a height of 30,
        // an ascent of 15 and a descent of 4 the baseline is 20.5, so the text runs from 5.5 to
        // 24.5 with equal margins.
        const double baseline = (height() + metrics.ascent() - metrics.descent()) / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color));
        // The dot is 8 px across, and its centre lies half an ascent above the baseline, which
        // keeps it level with the letters whatever the font's metrics are.
        painter.drawEllipse(QRectF(2, baseline - metrics.ascent() / 2 - 4, 8, 8));
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(title);
        painter.drawText(QPointF(16, baseline), m_reference);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.setFont(fontPx(12));
        // The two texts differ in size but share one baseline. The second starts 6 px after the
        // measured end of the reference, so its place has to be measured with the bold title font.
        painter.drawText(QPointF(16 + metrics.horizontalAdvance(m_reference) + 6, baseline), m_base);
    }

private:
    QString m_reference;
    QString m_base;
    Color m_color;
};

// A unit's header: a dot, "Unit n" and its detail on one line.
class StemmaUnitHeader : public PressableBase
{
public:
    StemmaUnitHeader(int index, const QString &detail, Color color, bool selected, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_title(QStringLiteral("Unit %1").arg(index + 1))
        , m_detail(detail.isEmpty() ? QString() : QStringLiteral(" · ") + detail)
        , m_color(color)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, QStringLiteral("Variation unit %1").arg(index + 1));
        setSemanticButtonSelected(this, selected);
        setFixedHeight(int(std::ceil(QFontMetricsF(fontPx(11.5, QFont::Bold)).height())) + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(2, (height() - 8) / 2.0, 8, 8), toQColor(m_color));
        const QFont bold = fontPx(11.5, QFont::Bold);
        const QFont plain = fontPx(11.5);
        const double titleWidth = QFontMetricsF(bold).horizontalAdvance(m_title);
        painter.setFont(bold);
        painter.setPen(toQColor(AppColors::text()));
        // The extra pixel keeps rounding of the measured width from cutting off the title's last
        // letter.
        painter.drawText(QRectF(16, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        painter.setFont(plain);
        painter.setPen(toQColor(AppColors::textSecondary()));
        // The detail gets what the title leaves: at a width of 200 and a title of 40 it starts at
        // 56 and has 144. In a very narrow header the room stops at zero instead of turning
        // negative, and the detail is elided to fit.
        const QRectF room(16 + titleWidth, 0, std::max(0.0, width() - 16 - titleWidth), height());
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(plain).elidedText(m_detail, Qt::ElideRight, room.width()));
    }

private:
    QString m_title;
    QString m_detail;
    Color m_color;
};

} // namespace

StemmaBracketPainter::StemmaBracketPainter(Color color, int count, bool dimmed, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_count(count)
    , m_dimmed(dimmed)
{
    setFixedHeight(kStemmaBracketHeight);
    // The bracket is only decoration, so mouse events pass through it to the column underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void StemmaBracketPainter::setDimmed(bool dimmed)
{
    if (dimmed != m_dimmed) {
        m_dimmed = dimmed;
        update();
    }
}

// The column calls this on each resize, so an unchanged count must not cost a repaint.
void StemmaBracketPainter::setCount(int count)
{
    if (count != m_count) {
        m_count = count;
        update();
    }
}

void StemmaBracketPainter::paintEvent(QPaintEvent *)
{
    // The strokes are worked out from the current size on each paint and nothing is cached, so a
    // resize needs no handling here. An empty list ends the paint before a painter is opened.
    const QList<StemmaStroke> strokes = stemmaBracketStrokes(m_count, width(), height());
    if (strokes.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(toQColor(m_color.withOpacity(m_dimmed ? 0.2 : 0.55)), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (const StemmaStroke &stroke : strokes) {
        painter.drawLine(QPointF(stroke.x1, stroke.y1), QPointF(stroke.x2, stroke.y2));
    }
}

StemmaReadingPill::StemmaReadingPill(const QString &display, const std::optional<QString> &english, bool base, Color color, bool selected,
    bool dimmed, const QString &accessibleName, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_color(color)
    , m_base(base)
    , m_selected(selected)
    , m_dimmed(dimmed)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, accessibleName);
    setSemanticButtonSelected(this, selected);
    // The base's text is white on a dark unit colour and near-black on a light one.
    const Color onBase = color.relativeLuminance() < 0.4 ? Color::argb(0xFFFFFFFF) : Color::argb(0xFF111827);
    // Both colours are fixed here at full strength, and fading derives from them. As they are read
    // from the theme only once, a change of brightness needs new pills, which the panel provides
    // by rebuilding.
    m_textColor = base ? onBase : AppColors::text();
    m_englishColor = base ? onBase.withOpacity(0.82) : AppColors::textSecondary();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 7, 10, 7);
    column->setSpacing(2);
    m_label = new ElidedTextLabel(editionPillLabel(display, 28), fontPx(14.5, QFont::DemiBold), toQColor(m_textColor), 2, 1.25, this);
    m_label->setCentred(true);
    column->addWidget(m_label);
    if (english) {
        m_english
            = new ElidedTextLabel(QStringLiteral("“") + *english + QStringLiteral("”"), fontPx(11), toQColor(m_englishColor), 2, 1.3, this);
        m_english->setCentred(true);
        column->addWidget(m_english);
    }
    m_fade = fadeController(this, ticker, dimmed);
    // Painted faded rather than through an effect, which a grab of the page would misplace.
    connect(m_fade, &AnimationController::valueChanged, this, &StemmaReadingPill::applyOpacity);
    // The controller got its value before the connection was made, so the labels have to be given
    // their starting opacity by hand.
    applyOpacity();
}

void StemmaReadingPill::setState(bool selected, bool dimmed)
{
    stemmaSetState(this, *m_fade, m_selected, m_dimmed, selected, dimmed);
}

double StemmaReadingPill::opacity() const
{
    return m_fade->value();
}

// The labels are child widgets that paint themselves, so the opacity set in the pill's own
// paintEvent does not reach them and their colours have to carry it.
void StemmaReadingPill::applyOpacity()
{
    const double opacity = m_fade->value();
    // Multiplies the stored alpha by the fade, always starting from the full-strength colour so
    // that steps of a fade do not add up. For English text on a filled pill, 0.82 is an alpha of
    // about 209, and at a fade of 0.4 the label gets about 0.33.
    m_label->setColor(toQColor(m_textColor.withOpacity(m_textColor.a / 255.0 * opacity)));
    if (m_english) {
        m_english->setColor(toQColor(m_englishColor.withOpacity(m_englishColor.a / 255.0 * opacity)));
    }
    update();
}

void StemmaReadingPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(m_fade->value());
    const double border = m_selected ? 2.0 : 1.2;
    // A pen is centred on its path, so half its width would fall outside the widget. Insetting by
    // that half, 1 px when selected and 0.6 px otherwise, keeps the whole border visible.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(toQColor(m_color), border));
    painter.setBrush(m_base ? QBrush(toQColor(m_color)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, kStemmaPillRadius, kStemmaPillRadius);
}

StemmaWitnessChip::StemmaWitnessChip(
    const OrbitNode &node, bool selected, bool dimmed, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_id(node.id)
    , m_siglum(node.label)
    , m_detail(node.detail)
    , m_selected(selected)
    , m_dimmed(dimmed)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, QStringLiteral("Witness ") + m_siglum + QStringLiteral(", ") + m_detail);
    setSemanticButtonSelected(this, selected);
    // The hint measures m_siglum and m_detail, so both must be set before this call. The size is
    // fixed from then on, and the column positions chips by the same hint.
    setFixedSize(sizeHint());
    m_fade = fadeController(this, ticker, dimmed);
    // A plain repaint is enough here, unlike in the pill, because the chip draws its own text
    // under the painter's opacity.
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void StemmaWitnessChip::setState(bool selected, bool dimmed)
{
    stemmaSetState(this, *m_fade, m_selected, m_dimmed, selected, dimmed);
}

QSize StemmaWitnessChip::sizeHint() const
{
    const QFontMetricsF siglum(witnessSiglumFont());
    const QFontMetricsF detail(witnessDetailFont());
    // The wider of the two lines decides, plus 6 px on either side: lines of 20.3 and 34.6 give
    // 46.6, rounded up to 47. The 6 px in the height are 3 above the siglum, where painting
    // starts, and 3 below the detail.
    const double width = std::max(siglum.horizontalAdvance(m_siglum), detail.horizontalAdvance(m_detail)) + 12;
    return QSize(int(std::ceil(width)), int(std::ceil(siglum.height() + detail.height() + 6)));
}

void StemmaWitnessChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(m_fade->value());
    if (m_selected) {
        painter.setPen(QPen(toQColor(AppColors::textSecondary()), 1));
        painter.setBrush(toQColor(AppColors::text().withOpacity(0.08)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    const QFontMetricsF siglum(witnessSiglumFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(witnessSiglumFont());
    painter.drawText(QRectF(0, 3, width(), siglum.height()), Qt::AlignHCenter | Qt::AlignTop, m_siglum);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.setFont(witnessDetailFont());
    painter.drawText(QRectF(0, 3 + siglum.height(), width(), height()), Qt::AlignHCenter | Qt::AlignTop, m_detail);
}

// Creates the pill, the chips and the bracket but gives them no geometry, since there is no layout
// object: resizeEvent places them by hand. The spec must hold a graph, and the column keeps a
// share in it for as long as it lives.
StemmaReadingColumn::StemmaReadingColumn(Spec spec, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(120), parent)
    , m_spec(std::move(spec))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const OrbitGraph &graph = *m_spec.graph;
    const OrbitNode *node = graph.byId(m_spec.readingId);
    const auto reading = node ? orbitHostPayloadAs<EditionReadingPayload>(node->payload) : nullptr;
    // An id without a node, or a node with another payload, leaves an empty column: pill and
    // bracket stay null, the chip list stays empty and the height comes out as zero. Code that
    // uses the pill has to check for that.
    if (!reading) {
        return;
    }
    const QString display = editionReadingDisplay(reading->text);
    const QString name = QStringLiteral("Reading ") + display + (reading->isBase ? QStringLiteral(", the base text") : QString())
        + QStringLiteral(", carried by ") + reading->witnesses.join(QStringLiteral(", "));
    const QString id = m_spec.readingId;
    const auto select = m_spec.select;
    m_pill = new StemmaReadingPill(
        display, reading->english, reading->isBase, m_spec.color, m_spec.selected == id, editionStemmaDimmed(m_spec.lit, id), name,
        [select, id] { select(id); }, this, m_spec.ticker);
    for (const QString &siglum : reading->witnesses) {
        const OrbitNode *witness = graph.byId(QStringLiteral("w:") + siglum);
        // A witness without a node of its own gets neither chip nor label. Both lists grow
        // together, so index i means the same witness in each, and the row test sees exactly the
        // chips that will be placed.
        if (!witness) {
            continue;
        }
        const QString witnessId = witness->id;
        m_chips.append(new StemmaWitnessChip(
            *witness, m_spec.selected == witnessId, editionStemmaDimmed(m_spec.lit, witnessId), [select, witnessId] { select(witnessId); },
            this, m_spec.ticker));
        m_labels.append(witness->label);
    }
    m_dimmed = editionStemmaDimmed(m_spec.lit, id);
    // The count is provisional; the first resize with a known width sets the real number of drops.
    m_bracket = new StemmaBracketPainter(m_spec.color, m_chips.isEmpty() ? 0 : 1, m_dimmed, this);
}

// The bracket exists only if the reading was found, so call this only for a column that has a
// pill, as the panel's showSelection does.
void StemmaReadingColumn::setDimmed(bool dimmed)
{
    if (dimmed != m_dimmed) {
        m_dimmed = dimmed;
        m_bracket->setDimmed(dimmed);
    }
}

int StemmaReadingColumn::pillHeight(int width) const
{
    // Takes the larger of the two heights, so a label's answer for this width can never push the
    // pill below its minimum.
    return m_pill ? std::max(m_pill->minimumSizeHint().height(), m_pill->heightForWidth(width)) : 0;
}

// Measuring and placing share this one routine, so the height promised by heightForWidth is the
// height that resizeEvent fills. A change to the arithmetic then holds for both.
int StemmaReadingColumn::placeChips(int width, bool place) const
{
    if (m_chips.isEmpty()) {
        return 0;
    }
    const int top = pillHeight(width) + kStemmaBracketHeight;
    if (editionStemmaRowLayout(m_labels, width)) {
        // Equal cells, a chip centred in each, under the bracket's drops.
        const double cell = double(width) / double(m_chips.size());
        int tallest = 0;
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            StemmaWitnessChip *chip = m_chips.at(i);
            const QSize size = chip->sizeHint();
            if (place) {
                // Centres the chip on the middle of its cell. With a width of 240 and three chips
                // a cell is 80, so the second chip, 40 wide, starts at 80 * 1.5 - 20 = 100.
                chip->setGeometry(int(std::lround(cell * (double(i) + 0.5) - size.width() / 2.0)), top, size.width(), size.height());
            }
            tallest = std::max(tallest, size.height());
        }
        return tallest;
    }
    // A centred wrap, 6 across and 4 down.
    QList<QList<StemmaWitnessChip *>> lines{{}};
    int lineWidth = 0;
    for (StemmaWitnessChip *chip : m_chips) {
        const int w = chip->sizeHint().width();
        // A chip opens a new line only if the current one already holds something, so a chip wider
        // than the column still gets a line and no line stays empty. At a width of 100 with chips
        // of 40, two take 86 and the third would need 132, so it moves down.
        if (!lines.back().isEmpty() && lineWidth + 6 + w > width) {
            lines.append(QList<StemmaWitnessChip *>());
            lineWidth = 0;
        }
        lineWidth += (lines.back().isEmpty() ? 0 : 6) + w;
        lines.back().append(chip);
    }
    int y = 0;
    for (const QList<StemmaWitnessChip *> &line : lines) {
        int total = 0;
        int tallest = 0;
        for (StemmaWitnessChip *chip : line) {
            total += chip->sizeHint().width();
            tallest = std::max(tallest, chip->sizeHint().height());
        }
        total += 6 * int(line.size() - 1);
        // Two chips of 40 with their gap take 86 of 100, so the line starts at 7. A line wider
        // than the column starts at 0 and runs over on the right instead of beginning at a
        // negative x.
        int x = std::max(0, (width - total) / 2);
        for (StemmaWitnessChip *chip : line) {
            const QSize size = chip->sizeHint();
            if (place) {
                chip->setGeometry(x, top + y, size.width(), size.height());
            }
            x += size.width() + 6;
        }
        y += tallest + 4;
    }
    // Removes the gap added after the last line: two lines of 30 leave y at 68, and the height is
    // 64.
    return y - 4;
}

int StemmaReadingColumn::heightForWidth(int width) const
{
    // The bracket's height counts whenever there is a pill, even without chips, which matches
    // where resizeEvent puts it.
    return pillHeight(width) + (m_pill ? kStemmaBracketHeight : 0) + placeChips(width, false);
}

QSize StemmaReadingColumn::minimumSizeHint() const
{
    // A small minimum width lets several columns share a narrow panel; the real height comes from
    // heightForWidth.
    return QSize(40, 0);
}

void StemmaReadingColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_pill) {
        return;
    }
    const int w = width();
    m_pill->setGeometry(0, 0, w, pillHeight(w));
    // The same test that placeChips makes, with the same labels and width, so that bracket and
    // chips agree on the form. An empty list is ruled out first and counts as no row.
    m_row = !m_chips.isEmpty() && editionStemmaRowLayout(m_labels, w);
    // The bracket follows the layout: a drop per cell in a row, one stem over a wrap.
    m_bracket->setCount(m_chips.isEmpty() ? 0 : (*m_row ? int(m_chips.size()) : 1));
    m_bracket->setGeometry(0, pillHeight(w), w, kStemmaBracketHeight);
    placeChips(w, true);
}

EditionVerseStemmaUnit::EditionVerseStemmaUnit(const StemmaReadingColumn::Spec &shared, const OrbitNode &unitNode, QWidget *parent)
    : QWidget(parent)
    , m_id(unitNode.id)
{
    const auto unit = orbitHostPayloadAs<EditionUnitPayload>(unitNode.payload);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const Color color = orbitNodeColor(unitNode);
    const QString id = unitNode.id;
    const auto select = shared.select;
    m_header = new StemmaUnitHeader(
        unit ? unit->index : 0, unitNode.detail, color, shared.selected == id, [select, id] { select(id); }, this);
    column->addWidget(m_header);
    auto *readings = new QHBoxLayout();
    readings->setContentsMargins(0, 0, 0, 0);
    readings->setSpacing(8);
    // A node without a unit payload still gets a header, numbered 1, but no columns.
    for (const QString &readingId : unit ? unit->readingIds : QStringList()) {
        if (!shared.graph->byId(readingId)) {
            continue;
        }
        // Each column gets its own copy of the shared spec; only the reading's id and the unit's
        // colour are filled in here.
        StemmaReadingColumn::Spec spec = shared;
        spec.readingId = readingId;
        spec.color = color;
        auto *reading = new StemmaReadingColumn(spec, this);
        // Equal stretch gives the readings equal shares of the width, and the top alignment keeps
        // the pills level when one column has more lines of witnesses than another.
        readings->addWidget(reading, 1, Qt::AlignTop);
        m_columns.append(reading);
    }
    column->addLayout(readings);
}

EditionVerseStemmaPanel::EditionVerseStemmaPanel(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The widgets are built anew on each call, even if the graph can be kept.
void EditionVerseStemmaPanel::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

void EditionVerseStemmaPanel::select(const QString &id)
{
    // A second tap on the selected node does nothing; it does not toggle. The selection is lifted
    // through clearSelection, which the card also receives as a callback.
    if (m_selected == id) {
        return;
    }
    m_selected = id;
    showSelection();
}

void EditionVerseStemmaPanel::clearSelection()
{
    m_selected.reset();
    showSelection();
}

void EditionVerseStemmaPanel::showSelection()
{
    if (!m_content) {
        rebuild();
        return;
    }
    const OrbitNode *selected = m_selected ? m_graph->byId(*m_selected) : nullptr;
    // An id that the graph does not know counts as no selection. An empty optional equals no id,
    // so the comparisons below then all come out false and nothing is marked as selected.
    const std::optional<QString> current = selected ? m_selected : std::nullopt;
    m_lit = editionStemmaLit(*m_graph, current);
    for (EditionVerseStemmaUnit *unit : m_units) {
        setSemanticButtonSelected(unit->header(), current == unit->id());
        for (StemmaReadingColumn *column : unit->columns()) {
            // An empty column has no pill and also no bracket, so this check guards the setDimmed
            // call as well.
            if (StemmaReadingPill *pill = column->pill()) {
                const QString id = column->readingId();
                pill->setState(current == id, editionStemmaDimmed(m_lit, id));
                column->setDimmed(editionStemmaDimmed(m_lit, id));
            }
            for (StemmaWitnessChip *chip : column->chips()) {
                chip->setState(current == chip->id(), editionStemmaDimmed(m_lit, chip->id()));
            }
        }
    }
    setSemanticButtonSelected(m_head, current == QStringLiteral("v"));
    placeCard();
}

void EditionVerseStemmaPanel::placeCard()
{
    const OrbitNode *selected = m_selected ? m_graph->byId(*m_selected) : nullptr;
    if (m_card) {
        // Later, not now: the tap that asked may be inside the card.
        m_card->hide();
        m_card->deleteLater();
        // The old card lives on until the event loop deletes it, so the pointer is dropped now to
        // keep later code from touching it.
        m_card = nullptr;
    }
    // The box has a top margin of 10; hidden, it takes no room at all while nothing is selected.
    m_cardBox->setVisible(selected != nullptr);
    if (!selected) {
        return;
    }
    const OrbitCardScope scope{*selected, std::nullopt, [this] { clearSelection(); }, [this](const QString &id) { select(id); }};
    m_card = new EditionVerseOrbitCard(scope, m_graph, m_inputs.rtl, m_inputs.english, {m_deps.router}, m_cardBox);
    m_cardBox->layout()->addWidget(m_card);
    // A child added to a parent that is already on screen starts hidden.
    m_card->show();
}

void EditionVerseStemmaPanel::ensureGraph()
{
    const bool dark = AppColors::isDark();
    // Units and English are compared by pointer, not by content: an equal list behind a new
    // pointer builds again, while a list altered in place would go unnoticed. On the first call
    // there is no graph, so it is always built.
    if (m_graph && m_builtUnits == m_inputs.units && m_builtVerse == m_inputs.verse && m_builtDark == dark
        && m_builtEnglish == m_inputs.english) {
        return;
    }
    // Node ids belong to a verse's graph, so a selection must not carry over to another verse. On
    // the first build there is no earlier verse and nothing to clear.
    if (m_builtVerse && *m_builtVerse != m_inputs.verse) {
        m_selected.reset();
    }
    // A null list of units is treated as an empty one.
    m_graph = buildEditionVerseOrbit({m_inputs.reference, m_inputs.units ? *m_inputs.units : QList<VariationUnit>(), m_inputs.verseText,
        m_inputs.baseLabel, m_inputs.baseIsSbl, m_inputs.english, editionMapPalette(dark), AppColors::textSecondary()});
    m_builtUnits = m_inputs.units;
    m_builtVerse = m_inputs.verse;
    m_builtDark = dark;
    m_builtEnglish = m_inputs.english;
    ++m_builds;
}

void EditionVerseStemmaPanel::rebuild()
{
    // Comes first because it may clear the selection and replace the graph, and node pointers
    // taken from the old graph must not be used afterwards. The selection itself is an id, so it
    // survives a rebuild of the same verse.
    ensureGraph();
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        // Deleted later, since the call may come from a widget inside this content. The units, the
        // tinted verse, the card and its box go with it, so their pointers are reset below;
        // otherwise placeCard would reach into the old tree.
        m_content->deleteLater();
    }
    m_units.clear();
    m_tinted = nullptr;
    m_card = nullptr;
    m_cardBox = nullptr;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const OrbitGraph &graph = *m_graph;
    const OrbitNode *selected = m_selected ? graph.byId(*m_selected) : nullptr;
    m_lit = editionStemmaLit(graph, selected ? m_selected : std::nullopt);

    const OrbitNode *root = graph.byId(QStringLiteral("v"));
    m_head = new StemmaVerseHead(
        m_inputs.reference, m_inputs.baseLabel, root ? orbitNodeColor(*root) : AppColors::primary(), m_selected == QStringLiteral("v"),
        [this] { select(QStringLiteral("v")); }, m_content);
    column->addWidget(m_head);
    if (!m_inputs.verseText.isEmpty()) {
        m_tinted = new EditionTintedVerse(m_inputs.verseText, graph, m_inputs.rtl, std::nullopt, m_content);
        column->addWidget(m_tinted);
    }
    // Holds what all columns have in common, including the lit set worked out above, so new
    // widgets start in the right state without a call to showSelection.
    StemmaReadingColumn::Spec shared;
    shared.graph = m_graph;
    shared.selected = selected ? m_selected : std::nullopt;
    shared.lit = m_lit;
    shared.rtl = m_inputs.rtl;
    shared.select = [this](const QString &id) { select(id); };
    shared.ticker = m_deps.ticker;
    for (const OrbitNode &node : graph.nodes()) {
        // The graph mixes several kinds of node; only those with a unit payload become units, in
        // the order in which the graph lists them.
        if (!orbitHostPayloadAs<EditionUnitPayload>(node.payload)) {
            continue;
        }
        column->addSpacing(14);
        auto *unit = new EditionVerseStemmaUnit(shared, node, m_content);
        column->addWidget(unit);
        m_units.append(unit);
    }
    column->addSpacing(10);
    m_hint = QStringLiteral("Filled = the ") + m_inputs.baseLabel + QStringLiteral(" text · tap a reading or a witness");
    column->addWidget(plainTextLabel(m_hint, fontPx(11), AppColors::textMuted(), m_content, true));
    m_cardBox = new QWidget(m_content);
    auto *cardColumn = new QVBoxLayout(m_cardBox);
    cardColumn->setContentsMargins(0, 10, 0, 0);
    column->addWidget(m_cardBox);
    // Needs the graph and the new card box, so it runs after both are in place. It brings back the
    // card of a selection that outlived the rebuild.
    placeCard();
    m_layout->addWidget(m_content);
    m_content->show();
}

void EditionVerseStemmaPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Both events can follow one theme change, and ensureGraph records the new brightness at
        // the start of the rebuild, so a second event finds nothing to do. Palette changes that
        // keep the brightness rebuild nothing.
        if (m_builtDark != AppColors::isDark()) {
            rebuild();
        }
    }
    QWidget::changeEvent(event);
}
