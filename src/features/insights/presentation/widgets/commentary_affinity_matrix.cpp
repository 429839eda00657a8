/*
 * Builds a column of an axis, tappable bands and explanatory sentences from one affinity result.
 * The whole content sits in a single child widget that is thrown away and built again when the
 * toggle flips between the collapsed and the full list. Each band combines a name, a painted strip
 * and a count inside a pressable row, and a tap pushes the commentator's page on the router. What
 * to show, such as cells, axis texts and sentences, comes from AffinityMatrixPlan, while the code
 * here turns it into widgets and pixels.
 */
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"

#include "features/insights/domain/affinity_matrix_plan.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kAffinityAxisPx = 9.5;
constexpr double kAffinityNamePx = 11;
constexpr double kAffinityCountPx = 10;
constexpr double kAffinitySentencePx = 10.5;
constexpr int kAffinityNameWidth = 104;
constexpr int kAffinityCountWidth = 30;

// The axis over the strips: first unit, the count of units, last unit.
class AffinityAxis : public QWidget
{
public:
    AffinityAxis(AffinityMatrixPlan::Axis axis, QWidget *parent)
        : QWidget(parent)
        , m_axis(std::move(axis))
    {
        // The height is fixed once, from the same font the painting uses, and rounded up so the
        // text isn't clipped.
        setFixedHeight(int(std::ceil(QFontMetricsF(axisFont()).height())));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(axisFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        // All three texts share this one area and differ only in alignment, so the middle one is
        // centred over the inset area and not over the whole widget.
        const QRectF area = QRectF(rect()).adjusted(AffinityMatrixPlan::kAxisLeftInset, 0, -AffinityMatrixPlan::kAxisRightInset, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_axis.first);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, m_axis.middle);
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, m_axis.last);
    }

private:
    QFont axisFont() const { return fontPx(kAffinityAxisPx, font()); }

    AffinityMatrixPlan::Axis m_axis;
};

} // namespace

_StripPainter::_StripPainter(AffinityRow row, bool byChapter, QColor color, QColor emptyColor)
    : m_row(std::move(row))
    , m_byChapter(byChapter)
    , m_color(color)
    , m_emptyColor(emptyColor)
{ }

void _StripPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const AffinityStripCell &cell : AffinityMatrixPlan::stripCells(m_row, m_byChapter, size)) {
        // A covered cell has its alpha replaced by the cell's own opacity, whatever alpha m_color
        // came with. An uncovered cell keeps the alpha already in m_emptyColor.
        QColor fill = cell.covered ? m_color : m_emptyColor;
        if (cell.covered) {
            fill.setAlphaF(float(cell.opacity));
        }
        if (cell.radius <= 0.5) {
            // Half-pixel corners on cells a few pixels wide are below what antialiasing
            // shows; a plain fill draws the same pixels in a fraction of the time.
            painter.fillRect(cell.rect, fill);
        } else {
            painter.setBrush(fill);
            painter.drawRoundedRect(cell.rect, cell.radius, cell.radius);
        }
    }
}

bool _StripPainter::shouldRepaint(const _StripPainter &previous) const
{
    return m_row != previous.m_row || m_byChapter != previous.m_byChapter || m_color != previous.m_color;
}

AffinityRowStrip::AffinityRowStrip(const AffinityRow &row, bool byChapter, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
    , m_byChapter(byChapter)
{
    setFixedHeight(int(AffinityMatrixPlan::kStripHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Lets presses fall through to the row around the strip, so a tap on the cells opens the page
    // like a tap on the name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AffinityRowStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colours are looked up on each paint and not stored, so a repaint picks up the current
    // ones.
    _StripPainter(m_row, m_byChapter, toQColor(AppColors::primary()), toQColor(AppColors::border().withOpacity(0.3)))
        .paint(painter, QSizeF(size()));
}

CommentaryAffinityMatrix::CommentaryAffinityMatrix(
    CommentaryAffinity affinity, CommentatorDirectory directory, QString bookId, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_affinity(std::move(affinity))
    , m_directory(std::move(directory))
    , m_bookId(std::move(bookId))
    , m_router(router)
{
    // The outer layout has to exist before rebuild() runs, because that adds the content through
    // layout().
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Replaces the content widget and everything in it. The lists and the toggle pointer are reset
// first, as they point at children of the old content, which is deleted with it. Runs from the
// constructor and again on each tap of the toggle.
void CommentaryAffinityMatrix::rebuild()
{
    if (m_content) {
        // Later: the toggle's own tap may still be running.
        m_content->hide();
        m_content->deleteLater();
    }
    m_bands.clear();
    m_names.clear();
    m_strips.clear();
    m_toggle = nullptr;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const AffinityMatrixPlan::Axis axis = AffinityMatrixPlan::axis(m_affinity);
    m_axis = QStringList{axis.first, axis.middle, axis.last};
    column->addWidget(new AffinityAxis(axis, m_content));
    column->addSpacing(6);

    const qsizetype total = m_affinity.rows.size();
    // The collapsed limit is only an upper bound: with a limit of 8, eleven rows show 8 and six
    // rows show all 6.
    const qsizetype shown = m_showAll ? total : std::min<qsizetype>(total, AffinityMatrixPlan::kCollapsedRows);
    for (qsizetype i = 0; i < shown; ++i) {
        column->addWidget(band(m_affinity.rows.at(i)));
        column->addSpacing(4);
    }
    // An empty text means that no toggle is needed; m_toggle then stays null, so callers of
    // toggle() must allow for that.
    const QString toggleText = AffinityMatrixPlan::toggleText(total, AffinityMatrixPlan::kCollapsedRows, m_showAll);
    if (!toggleText.isEmpty()) {
        m_toggle = new InsightsTextButton(
            toggleText, m_showAll ? AppColors::textMuted() : AppColors::primary(),
            [this] {
                m_showAll = !m_showAll;
                rebuild();
            },
            m_content);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }

    column->addSpacing(4);
    m_sentences.clear();
    const auto nameOf = [this](const QString &id) { return m_directory.nameOf(id); };
    for (const AffinityMatrixPlan::Sentence &sentence : AffinityMatrixPlan::sentences(m_affinity, nameOf)) {
        // Kept as plain text beside the label, whose own text is HTML, so that sentenceTexts()
        // needn't strip markup.
        m_sentences.append(sentence.label + QLatin1Char(' ') + sentence.text);
        auto *label = new QLabel(m_content);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setFont(fontPx(kAffinitySentencePx, font()));
        const QString labelColour = cssColor(sentence.primaryLabel ? AppColors::primary() : AppColors::textSecondary());
        // Label and sentence are escaped because the QLabel reads rich text, and a name with "&"
        // or "<" would otherwise be taken as markup. Passing all four values to one arg() call
        // fills the places in a single pass, so a "%1" inside a sentence isn't replaced by a later
        // value.
        label->setText(
            QStringLiteral("<div style=\"line-height:135%\"><span style=\"color:%1; font-weight:700\">%2</span> "
                           "<span style=\"color:%3\">%4</span></div>")
                .arg(labelColour, sentence.label.toHtmlEscaped(), cssColor(AppColors::textMuted()), sentence.text.toHtmlEscaped()));
        column->addSpacing(3);
        column->addWidget(label);
    }
}

// Builds one row and records its parts. m_bands, m_names and m_strips are appended to together, so
// the same index means the same commentator in all three.
QWidget *CommentaryAffinityMatrix::band(const AffinityRow &row)
{
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    const QString name = m_directory.nameOf(row.authorId);
    const QFont nameFont = fontPx(kAffinityNamePx, QFont::DemiBold, font());
    // The name is shortened with the very font it is shown in, to the width fixed below. Fixed
    // widths for name and count leave each strip the same span, so a unit stands at the same x in
    // every band.
    QLabel *nameLabel = plainTextLabel(
        QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, kAffinityNameWidth), nameFont, AppColors::text(), content);
    nameLabel->setFixedWidth(kAffinityNameWidth);
    // The label may hold a shortened text, so the full name travels with it as a property for
    // bandNames() to read.
    nameLabel->setProperty("affinityName", name);
    line->addWidget(nameLabel);
    auto *strip = new AffinityRowStrip(row, m_affinity.byChapter, content);
    line->addWidget(strip, 1);
    QLabel *count = plainTextLabel(QString::number(row.coveredCount), fontPx(kAffinityCountPx, font()), AppColors::textMuted(), content);
    count->setFixedWidth(kAffinityCountWidth);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(count);

    PressableRow::Options options;
    options.insets = QMargins(4, 3, 4, 3);
    options.borderRadius = 8;
    options.semanticLabel = AffinityMatrixPlan::bandLabel(name, row.coveredCount, int(m_affinity.units.size()));
    // The tap handler captures its own copy of the id and so doesn't depend on the row reference
    // passed in.
    const QString id = row.authorId;
    auto *pressable = new PressableRow(
        content, [this, id] { open(id); }, options, m_content);
    m_bands.append(pressable);
    m_names.append(nameLabel);
    m_strips.append(strip);
    return pressable;
}

void CommentaryAffinityMatrix::open(const QString &authorId)
{
    // m_router is a QPointer, so it is null both when no router was given and when the given one
    // has been destroyed. In either case the router around this widget is looked up at tap time,
    // and without one the tap does nothing.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->push(commentatorPagePath(authorId, m_bookId));
    }
}

QStringList CommentaryAffinityMatrix::bandNames() const
{
    QStringList names;
    for (const QLabel *label : m_names) {
        names << label->property("affinityName").toString();
    }
    return names;
}

QList<AffinityRowStrip *> CommentaryAffinityMatrix::strips() const
{
    return m_strips;
}

QStringList CommentaryAffinityMatrix::axisTexts() const
{
    return m_axis;
}

QStringList CommentaryAffinityMatrix::sentenceTexts() const
{
    return m_sentences;
}
