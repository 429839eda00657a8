/*
 * Supplies the parts the AI panels are built from: the ringed button, footer, header, loading row,
 * verse chip, a paragraph of styled runs, and the slot that swaps a panel's face. The button and
 * the chip paint themselves on a pressable base and pass taps to a callback. Panels call the
 * slot's show with a key and a builder, and the builder runs only when a new face is due. The
 * paragraph keeps its last text layout, which measuring and painting share.
 */
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"

#include "features/auth/application/auth_store.h"
#include "models/detected_verse.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sign_in_notice.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The button's face: a sparkle and the label on a transparent, outlined stadium.
class InsightButtonFace : public PaintedPressable
{
public:
    // The compact face is fixed in both directions, while the full one may stretch to the width of
    // its row.
    InsightButtonFace(const QString &label, bool compact, QWidget *parent)
        : PaintedPressable(parent)
        , m_label(label)
        , m_compact(compact)
    {
        setSizePolicy(compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
        markAsSemanticButton(this, label);
    }

    // A compact label 40 wide asks for 40 + 14 + 8 + 2 * 12 = 86 by 32: text, icon, gap and
    // padding on both sides. paintEvent uses the same icon size and gap, so a change here must be
    // made there too.
    QSize sizeHint() const override
    {
        const double text = QFontMetricsF(font()).horizontalAdvance(m_label);
        return QSize(int(std::ceil(text + iconSize() + 8 + 2 * pad())), m_compact ? 32 : 42);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The fill appears only during a press; the outline is not drawn here but comes from the
        // ring around the face.
        if (pressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        const QColor primary = toQColor(AppColors::primary());
        const double text = QFontMetricsF(font()).horizontalAdvance(m_label);
        // Centres icon, gap and text as one group. At width 300 with a label of 100 and an icon of
        // 18, left is (300 - 126) / 2 = 87 and the text starts at 113.
        const double left = (width() - (iconSize() + 8 + text)) / 2;
        MaterialIcons::paint(painter, QRectF(left, 0, iconSize(), height()), QStringLiteral("auto_awesome"), primary, iconSize());
        painter.setFont(font());
        painter.setPen(primary);
        // The extra pixel leaves room for a text width that is not a whole number.
        painter.drawText(QRectF(left + iconSize() + 8, 0, text + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    // Hides QWidget::font() on purpose of measure: sizeHint and paintEvent both read this font, so
    // the measured and the drawn text agree.
    QFont font() const { return fontPx(m_compact ? 12.5 : 14, QFont::DemiBold); }
    double iconSize() const { return m_compact ? 14 : 18; }
    double pad() const { return m_compact ? 12 : 18; }

    QString m_label;
    bool m_compact;
};

// A verse as a small tappable chip in the primary colour.
class VerseChip : public PaintedPressable
{
public:
    // The chip keeps its own copy of the verse, so a later tap does not depend on the list it was
    // built from.
    VerseChip(const DetectedVerse &verse, QWidget *parent)
        : PaintedPressable(parent)
        , m_verse(verse)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, verse.label);
        setOnTap([this] { LexemeInsightViews::openVerseActions(this, m_verse); });
    }

    // The text width is rounded up and gets 10 pixels on either side.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(m_verse.label))) + 20, 26); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in from the edge, the 1 pixel pen falls within the widget and is not cut
        // off at the border.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const Color primary = AppColors::primary();
        painter.setPen(QPen(toQColor(primary.withOpacity(0.45)), 1));
        painter.setBrush(toQColor(primary.withOpacity(pressed() ? 0.2 : 0.08)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(chipFont());
        painter.setPen(toQColor(primary));
        painter.drawText(box, Qt::AlignCenter, m_verse.label);
    }

private:
    static QFont chipFont() { return fontPx(12, QFont::DemiBold); }

    DetectedVerse m_verse;
};

} // namespace

// The face takes the tap and the ring is wrapped around it; m_pressable and m_ring are plain
// pointers to these two for callers.
LexemeInsightButton::LexemeInsightButton(const QString &label, std::function<void()> onPress, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *face = new InsightButtonFace(label, compact, nullptr);
    face->setOnTap(std::move(onPress));
    m_pressable = face;
    AnimatedGradientBorder::Options ring;
    // The radius is half of the face's height, 32 / 2 = 16 or 42 / 2 = 21, which makes the ring
    // follow the rounded ends. Change it together with the heights in sizeHint.
    ring.radius = compact ? 16 : 21;
    ring.width = compact ? 1 : 1.5;
    ring.glow = compact ? 1 : 3;
    ring.colors = rainbowRingColors();
    ring.period = std::chrono::milliseconds(3600);
    m_ring = new AnimatedGradientBorder(face, ring, this);
    row->addWidget(m_ring, compact ? 0 : 1);
    setSizePolicy(compact ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

LexemeInsightFooter::LexemeInsightFooter(const std::optional<QString> &error, bool needsSignIn, const QString &invitation,
    const QString &buttonLabel, std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Both conditions are needed: needsSignIn without an error still gives the invitation and the
    // button. In this branch m_text and m_button stay null and onPress is dropped.
    if (error && needsSignIn) {
        m_signIn = new SignInNotice(*error, LexemeInsightViews::kErrorRed, this);
        column->addWidget(m_signIn);
        return;
    }
    m_text = LexemeInsightViews::plainLabel(
        error ? *error : invitation, fontPx(13), error ? LexemeInsightViews::kErrorRed : AppColors::textMuted(), this);
    column->addWidget(m_text);
    m_button = new LexemeInsightButton(error ? QStringLiteral("Retry") : buttonLabel, std::move(onPress), false, this);
    column->addWidget(m_button);
}

LexemeInsightHeader::LexemeInsightHeader(const QString &title, bool busy, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *sparkle = new QLabel(this);
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 16).pixmap(16, 16));
    row->addWidget(sparkle);
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    auto *label = LexemeInsightViews::plainLabel(title, font, AppColors::textSecondary(), this);
    // plainLabel turns wrapping on; the title has to stay on one line beside the spinner.
    label->setWordWrap(false);
    row->addWidget(label);
    m_spinner = new CircularProgress(14, 2, this);
    row->addWidget(m_spinner);
    row->addStretch(1);
    // Comes last because setBusy needs the spinner to exist.
    setBusy(busy);
}

void LexemeInsightHeader::setBusy(bool busy)
{
    m_spinner->setVisible(busy);
}

// Asks for the spinner's own hidden flag, so a busy header says so even before its window is
// shown.
bool LexemeInsightHeader::busy() const
{
    return !m_spinner->isHidden();
}

LexemeInsightLoadingRow::LexemeInsightLoadingRow(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);
    row->addWidget(new CircularProgress(16, 2, this));
    // The stretch gives the text the width left by the spinner, so it wraps only when that runs
    // out.
    row->addWidget(LexemeInsightViews::plainLabel(text, fontPx(13), AppColors::textMuted(), this), 1);
}

// The layout for one width, kept until another width is asked for or the runs change. The height
// is the unrounded sum of the line heights.
struct LexemeInsightParagraph::Laid
{
    int width = -1;
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

LexemeInsightParagraph::LexemeInsightParagraph(QList<Run> runs, QWidget *parent)
    : HeightForWidthWidget(360, parent)
    , m_runs(std::move(runs))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Makes the parent layout ask heightForWidth, so the paragraph grows taller as it gets
    // narrower.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Defined here because the header only declares Laid, and its unique_ptr needs the full type.
LexemeInsightParagraph::~LexemeInsightParagraph() = default;

void LexemeInsightParagraph::setRuns(QList<Run> runs)
{
    // Unequal sizes skip the loop, so the indexes stay within both lists. Font and colour are
    // compared too, since the kept layout carries them in its formats.
    bool same = runs.size() == m_runs.size();
    for (int i = 0; same && i < runs.size(); ++i) {
        same = runs.at(i).text == m_runs.at(i).text && runs.at(i).font == m_runs.at(i).font && runs.at(i).color == m_runs.at(i).color;
    }
    if (same) {
        return;
    }
    m_runs = std::move(runs);
    // Dropped before updateGeometry, so the next measurement uses the new runs. update() is needed
    // as well, because the new text may take the same size and cause no resize.
    m_laid.reset();
    updateGeometry();
    update();
}

QString LexemeInsightParagraph::text() const
{
    QString text;
    for (const Run &run : m_runs) {
        text += run.text;
    }
    return text;
}

// The returned reference holds until a call with a different width or a change of runs replaces
// the layout.
const LexemeInsightParagraph::Laid &LexemeInsightParagraph::layoutFor(int width) const
{
    if (m_laid && m_laid->width == width) {
        return *m_laid;
    }
    auto laid = std::make_unique<Laid>();
    laid->width = width;
    laid->layout = std::make_unique<QTextLayout>(text(), m_runs.isEmpty() ? fontPx(14) : m_runs.first().font);
    QTextOption option;
    // Breaks inside a word when it is wider than the line, so a long word does not run out of the
    // paragraph.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid->layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const Run &run : m_runs) {
        QTextCharFormat format;
        format.setFont(run.font);
        format.setForeground(toQColor(run.color));
        // Ranges count into the joined text, so they must follow text() exactly: runs of 2 and 3
        // characters give {0, 2} and {2, 3}. A separator added there would shift the later
        // formats.
        formats.append({start, int(run.text.size()), format});
        start += int(run.text.size());
    }
    laid->layout->setFormats(formats);
    laid->layout->beginLayout();
    for (QTextLine line = laid->layout->createLine(); line.isValid(); line = laid->layout->createLine()) {
        // The width has to be set first: it decides what fits on the line, and with it the line's
        // height. Widths of 0 or less are raised to 1.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, laid->height));
        laid->height += line.height();
    }
    laid->layout->endLayout();
    m_laid = std::move(laid);
    return *m_laid;
}

int LexemeInsightParagraph::heightForWidth(int width) const
{
    // Rounded up, so the last line is not cut off.
    return int(std::ceil(layoutFor(width).height));
}

QSize LexemeInsightParagraph::minimumSizeHint() const
{
    // Lets a parent layout shrink the paragraph freely instead of holding it to a minimum width.
    return QSize(0, 0);
}

void LexemeInsightParagraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Usually reuses the layout made by heightForWidth for the same width.
    layoutFor(width()).layout->draw(&painter, QPointF(0, 0));
}

// The panel must not have a layout yet, because a widget takes just one.
QVBoxLayout *LexemeInsightFaceSlot::bareColumn(QWidget *panel)
{
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

void LexemeInsightFaceSlot::onSessionStart(QWidget *panel, std::function<void()> fn)
{
    onSessionStarted(AppStores::instance().auth(), panel, std::move(fn));
}

// The first call builds a face whatever the key. Later a face with the same key stays as it is, so
// the key has to cover everything that should cause a rebuild.
bool LexemeInsightFaceSlot::show(const QString &key, const std::function<QWidget *()> &make)
{
    if (m_current && key == m_key) {
        return false;
    }
    if (m_current) {
        // The old face is hidden at once, so it takes no room beside the new one. It is deleted
        // later because the tap that led to the swap may come from a button inside it, whose
        // handler is still running.
        m_current->hide();
        m_current->deleteLater();
    }
    m_key = key;
    m_current = make();
    m_column->addWidget(m_current);
    return true;
}

namespace LexemeInsightViews {

QLabel *plainLabel(const QString &text, const QFont &font, const Color &color, QWidget *parent)
{
    // Kept heights per width: the page lays its footers out again whenever a card above changes.
    auto *label = new WrapLabel(parent);
    // AI texts come from the network: never read as markup.
    label->setTextFormat(Qt::PlainText);
    // The text is set after the format; under QLabel's default format it would first be tested for
    // markup.
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QWidget *verseChip(const DetectedVerse &verse, QWidget *parent)
{
    return new VerseChip(verse, parent);
}

// Returns without waiting for the sheet; the callbacks handed over are empty, so nothing is
// reported back here.
void openVerseActions(QWidget *context, const DetectedVerse &verse)
{
    fireAndForget(ViewFactory<VerseActionsSheetView>::make(context, verse, std::function<void()>(), nullptr, std::function<void()>()),
        QStringLiteral("[LexemeInsight] verse actions"));
}

} // namespace LexemeInsightViews
