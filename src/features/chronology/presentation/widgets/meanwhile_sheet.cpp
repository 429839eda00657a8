/*
 * Shows, for one pericope, the matches that the chronology and harmony indexes give, in a sheet
 * under a fixed header with the timeline switch. MeanwhileSheet::present() sizes and opens it; the
 * constructor computes the items once and picks one of three bodies: the before-record groups, the
 * plain list or a single note. A tapped row leads to openRow(), which closes the sheet and then
 * calls the opener's callback. Rows measure and paint themselves with the same column and font
 * helpers, and the sheet adds header and content heights so that it can fit its content.
 * MeanwhileButton is a separate animated pill that only reports taps.
 */
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/application/meanwhile_texts.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMiddleGap = 11.0;
constexpr double kDateGap = 10.0;
constexpr double kSecondLineGap = 2.0;
constexpr double kGapLineGap = 3.0;
constexpr int kListInsetX = 14;
constexpr int kListTop = 2;

// The four font helpers are shared by measuring and painting. A size changed in only one of the
// two places would clip or misplace text.
QFont meanwhileFirstLineFont()
{
    return fontPx(13.5, QFont::ExtraBold);
}
QFont meanwhileSecondLineFont()
{
    return fontPx(12.5);
}
QFont meanwhileDateFont()
{
    return fontPx(11, QFont::Bold);
}
QFont meanwhileGapFont()
{
    return fontPx(10, QFont::DemiBold);
}

// A 1 px line in `borderLight` between two items of a list.
class MeanwhileDivider final : public QWidget
{
public:
    explicit MeanwhileDivider(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::borderLight()));
    }
};

// A column of items that is as tall as its items for a width, so the sheet can take its
// content's height.
class MeanwhileColumn final : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    // A column without a layout reports 0. Otherwise the layout wraps its rows and labels at this
    // width and adds its own margins.
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : 0; }
};

QScrollArea *meanwhileScroll(QWidget *column)
{
    auto *scroll = plainScrollArea(nullptr);
    scroll->setWidget(column);
    // setWidget() switches the widget's background filling on, so it is turned off afterwards; in
    // the other order the column would paint over the sheet's colour. The scroll area also takes
    // ownership of the column.
    column->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// A source left null falls back to the application's shared instance, and the same holds for the
// two accessors below. A source that is set is only borrowed, so it has to outlive its users.
const ChronologyIndex &MeanwhileSources::chronologyIndex() const
{
    return chronology ? *chronology : ChronologyIndex::instance();
}

const HarmonyIndex &MeanwhileSources::harmonyIndex() const
{
    return harmony ? *harmony : HarmonyIndex::instance();
}

ReadingPreferencesStore &MeanwhileSources::readingStore() const
{
    return reading ? *reading : AppStores::instance().reading();
}

Color bookShade(int canonIndex)
{
    return MeanwhileTexts::bookShade(canonIndex);
}

// ---- MeanwhileGroupHeading ---------------------------------------------------------------

MeanwhileGroupHeading::MeanwhileGroupHeading(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    // The label is also the heading's store for its text: text() reads it back from there.
    m_label = plainTextLabel(text, font, AppColors::textMuted(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 18, 4, 8);
    column->addWidget(m_label);
}

QString MeanwhileGroupHeading::text() const
{
    return m_label->text();
}

// ---- MeanwhileRow ------------------------------------------------------------------------

MeanwhileRow::MeanwhileRow(const MeanwhileMatch &match, std::function<void()> onTap, QWidget *parent)
    : HeightForWidthOf<PaintedPressable>(HeightForWidthSizes::preferred(360), parent)
    , m_match(match)
{
    setOnTap(std::move(onTap));
    // The height is fixed at what heightForWidth() answers for the current width, so spare space
    // in the column goes to its stretch and not into the rows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The accessible name is put together from m_match, which the initialiser list has already
    // filled. It holds the first line and the date, not the second line or the gap.
    markAsSemanticButton(this, firstLine() + QStringLiteral(", ") + m_match.pericope.dateLabel());
}

QString MeanwhileRow::gapLabel(int apart)
{
    return MeanwhileTexts::gapLabel(apart);
}

// A match with bookChapters stands for a whole book, so this line is the book's name and
// secondLine() describes the chapters. Any other match shows chapter and verses here and its title
// below.
QString MeanwhileRow::firstLine() const
{
    if (m_match.bookChapters) {
        return m_match.pericope.bookName();
    }
    return m_match.pericope.chapterLabel() + QStringLiteral(" · ") + m_match.pericope.verseLabel();
}

QString MeanwhileRow::secondLine() const
{
    if (m_match.bookChapters) {
        return MeanwhileTexts::wholeBook(*m_match.bookChapters);
    }
    return m_match.pericope.title;
}

// An apart of 0 means no distance in time, and such a row stands out by its date colour. It also
// gets no gap label, in columns(), heightForWidth() and paintEvent() alike.
Color MeanwhileRow::dateColour() const
{
    return m_match.apart == 0 ? AppColors::primary() : AppColors::textSecondary();
}

Color MeanwhileRow::shade() const
{
    return bookShade(m_match.canonIndex);
}

// Splits the width between the text and the right-hand column. The date column takes the wider of
// date and gap label, and the text gets the rest. Both heightForWidth() and paintEvent() depend on
// this split, so that lines wrap at the width they were measured for.
MeanwhileRow::Columns MeanwhileRow::columns(double width) const
{
    const double date = QFontMetricsF(meanwhileDateFont()).horizontalAdvance(m_match.pericope.dateLabel());
    const double gap = m_match.apart == 0 ? 0.0 : QFontMetricsF(meanwhileGapFont()).horizontalAdvance(gapLabel(m_match.apart));
    const double dateWidth = std::ceil(std::max(date, gap));
    // On a very narrow row the fixed parts can exceed the width, and the text column then stops at
    // 0 instead of turning negative.
    const double middle = std::max(0.0, width - 2 * kInsetX - kBarWidth - kMiddleGap - kDateGap - dateWidth);
    return Columns{middle, dateWidth};
}

double MeanwhileRow::secondLineHeight(double width) const
{
    const QFontMetricsF metrics(meanwhileSecondLineFont());
    const double line = metrics.height() * 1.35;
    // The box is practically endless in height, so the wrapped text reports its full extent; the
    // limit to two lines comes afterwards.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), Qt::TextWordWrap, secondLine());
    // Taking off 0.01 keeps a rounding excess from counting as a line: a ratio of 1.005 gives
    // ceil(0.995) = 1, not 2. A ratio of 3 is cut to 2, and an empty text still reserves 1. With a
    // font height of 16, two lines return 2 * 21.6 = 43.2.
    const int lines = std::clamp(int(std::ceil(box.height() / metrics.height() - 0.01)), 1, 2);
    return lines * line;
}

int MeanwhileRow::heightForWidth(int width) const
{
    const Columns c = columns(width);
    const double middle = QFontMetricsF(meanwhileFirstLineFont()).height() + kSecondLineGap + secondLineHeight(c.middleWidth);
    double dateColumn = QFontMetricsF(meanwhileDateFont()).height();
    if (m_match.apart != 0) {
        dateColumn += kGapLineGap + QFontMetricsF(meanwhileGapFont()).height();
    }
    // The tallest of text, date column and shade bar decides. The 2 is the offset at which
    // paintEvent() starts the bar below the top inset.
    const double content = std::max({middle, dateColumn, 2 + kBarHeight});
    return int(std::ceil(content + 2 * kInsetY));
}

void MeanwhileRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed()) {
        painter.fillRect(rect(), toQColor(AppColors::text().withOpacity(0.06)));
    }
    const Columns c = columns(width());
    const double top = kInsetY;
    double x = kInsetX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(shade()));
    painter.drawRoundedRect(QRectF(x, top + 2, kBarWidth, kBarHeight), 2, 2);
    x += kBarWidth + kMiddleGap;

    const QFont first = meanwhileFirstLineFont();
    const QFontMetricsF firstMetrics(first);
    painter.setFont(first);
    painter.setPen(toQColor(AppColors::text()));
    // drawText() with a point takes the baseline, hence the added ascent here and in the other
    // texts of the row.
    painter.drawText(QPointF(x, top + firstMetrics.ascent()), firstMetrics.elidedText(firstLine(), Qt::ElideRight, c.middleWidth));

    const QFont second = meanwhileSecondLineFont();
    const QFontMetricsF secondMetrics(second);
    const double lineHeight = secondMetrics.height() * 1.35;
    double y = top + firstMetrics.height() + kSecondLineGap;
    painter.setFont(second);
    painter.setPen(toQColor(AppColors::textSecondary()));
    // At most two lines, the second ending in an ellipsis when the title runs on.
    QString rest = secondLine();
    for (int line = 0; line < 2 && !rest.isEmpty(); ++line) {
        QString shown = rest;
        if (secondMetrics.horizontalAdvance(rest) > c.middleWidth) {
            if (line == 1) {
                shown = secondMetrics.elidedText(rest, Qt::ElideRight, c.middleWidth);
            } else {
                // Looks for the longest start of the text that fits, stepping back from space to
                // space. For "aaa bbb ccc" the cut goes from 11 to 7, and if "aaa bbb" fits, "ccc"
                // is left for the second line. Searching from cut - 1 makes sure that each step
                // shortens the text.
                int cut = int(rest.size());
                while (cut > 0 && secondMetrics.horizontalAdvance(rest.left(cut)) > c.middleWidth) {
                    const int space = int(rest.lastIndexOf(QLatin1Char(' '), cut - 1));
                    // With no space left to break at, a word that is too long is shortened one
                    // character at a time.
                    cut = space > 0 ? space : cut - 1;
                }
                // At least one character is taken even when nothing fits, so the first line always
                // uses up some of the text.
                shown = rest.left(std::max(cut, 1));
            }
        }
        // Centres the glyphs in the taller line box: with a height of 16 the box is 21.6, and the
        // text starts 2.8 below its top.
        painter.drawText(QPointF(x, y + (lineHeight - secondMetrics.height()) / 2 + secondMetrics.ascent()), shown);
        // Trimming drops the space at the break, which would otherwise indent the second line.
        rest = rest.mid(shown.size()).trimmed();
        y += lineHeight;
    }

    const double right = width() - kInsetX;
    const QFont date = meanwhileDateFont();
    const QFontMetricsF dateMetrics(date);
    painter.setFont(date);
    painter.setPen(toQColor(dateColour()));
    const QString dateLabel = m_match.pericope.dateLabel();
    // Date and gap label each subtract their own advance from the right edge, so both are
    // right-aligned whatever their widths.
    painter.drawText(QPointF(right - dateMetrics.horizontalAdvance(dateLabel), top + dateMetrics.ascent()), dateLabel);
    if (m_match.apart != 0) {
        const QFont gap = meanwhileGapFont();
        const QFontMetricsF gapMetrics(gap);
        const QString label = gapLabel(m_match.apart);
        painter.setFont(gap);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(
            QPointF(right - gapMetrics.horizontalAdvance(label), top + dateMetrics.height() + kGapLineGap + gapMetrics.ascent()), label);
    }
}

// ---- MeanwhileTimelineToggle -------------------------------------------------------------

MeanwhileTimelineToggle::MeanwhileTimelineToggle(ReadingPreferencesStore &reading, QWidget *parent)
    : QWidget(parent)
    , m_reading(reading)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 9, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(MeanwhileTexts::toggleTitle(), fontPx(14.5, QFont::DemiBold), AppColors::text(), this));
    texts->addWidget(plainTextLabel(MeanwhileTexts::toggleDetail(), fontPx(12), AppColors::textMuted(), this, true));
    row->addLayout(texts, 1);
    // The switch's callback holds the store through a QPointer, so a tap after the store is gone
    // does nothing.
    QPointer<ReadingPreferencesStore> store(&reading);
    m_switch = new SettingsSwitch(
        reading.chronologyRail(),
        [store](bool on) {
            if (store) {
                store->setChronologyRail(on);
            }
        },
        this);
    m_switch->setAccessibleName(MeanwhileTexts::toggleTitle());
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    // The store's word is the switch's: a change anywhere shows here.
    connect(&reading, &ReadingPreferencesStore::changed, this, [this] { m_switch->setValue(m_reading.chronologyRail()); });
}

void MeanwhileTimelineToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), toQColor(AppColors::borderLight()));
}

// ---- MeanwhileBeforeRecord ---------------------------------------------------------------

MeanwhileBeforeRecord::MeanwhileBeforeRecord(const Pericope &pericope, std::function<void(const Pericope &)> open, double bottomInset,
    const MeanwhileSources &sources, QWidget *parent)
    : QWidget(parent)
{
    const ChronologyIndex &index = sources.chronologyIndex();
    const QList<MeanwhileMatch> all = index.beforeRecordWith(pericope);
    QList<MeanwhileMatch> same;
    QList<MeanwhileMatch> others;
    for (const MeanwhileMatch &match : all) {
        // The first group needs amStart on both sides as well as an apart of 0. A match that has
        // an apart of 0 but lacks amStart goes to the other group.
        const bool counted = pericope.amStart && match.pericope.amStart && match.apart == 0;
        (counted ? same : others).append(match);
    }

    // Created without a parent. It gets one when meanwhileScroll() hands it to the scroll area at
    // the end of the constructor.
    m_column = new MeanwhileColumn;
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(kListInsetX, kListTop, kListInsetX, int(bottomInset));
    column->setSpacing(0);
    auto *explanation
        = plainTextLabel(MeanwhileTexts::beforeRecordExplanation(pericope), fontPx(13.5), AppColors::textMuted(), m_column, true);
    explanation->setContentsMargins(4, 10, 4, 2);
    column->addWidget(explanation);

    // Adds a heading and its rows, with dividers only between rows, so none sits directly under
    // the heading.
    auto addGroup = [&](const QString &heading, const QList<MeanwhileMatch> &matches) {
        column->addWidget(new MeanwhileGroupHeading(heading, m_column));
        for (qsizetype i = 0; i < matches.size(); ++i) {
            if (i > 0) {
                column->addWidget(new MeanwhileDivider(m_column));
            }
            // The row's callback outlives the local match lists, so it carries its own copies of
            // the pericope and of the open function.
            const Pericope target = matches[i].pericope;
            column->addWidget(new MeanwhileRow(
                matches[i], [open, target] { open(target); }, m_column));
        }
    };
    // The groups run in a fixed order: same years, the first dated pericope, then the remaining
    // matches. A group with nothing to show leaves out its heading too.
    if (!same.isEmpty()) {
        addGroup(MeanwhileTexts::sameYearsByCount(), same);
    }
    if (const std::optional<Pericope> first = index.firstDated()) {
        const qsizetype at = index.books().indexOf(first->book);
        // The single row is built by hand: an apart of 0 hides the gap label, and without
        // bookChapters it shows chapter and verses. indexOf() gives -1 for a book that is not in
        // the list, which is raised to 0 so that the shade gets a valid lower bound.
        addGroup(MeanwhileTexts::recordBegins(), {MeanwhileMatch{0, std::nullopt, int(std::max<qsizetype>(at, 0)), *first}});
    }
    if (!others.isEmpty()) {
        addGroup(MeanwhileTexts::alsoBeforeRecord(), others);
    }
    // Takes up spare height when the groups are shorter than the view, which keeps the rows
    // together at the top.
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(meanwhileScroll(m_column));
}

// ---- MeanwhileButton ---------------------------------------------------------------------

MeanwhileButton::MeanwhileButton(std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_press(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kPressMs), this))
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, MeanwhileTexts::buttonAccessibleName());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Colours and scale are computed from the controller's value while painting, so each animation
    // step has to request a repaint.
    connect(m_press, &AnimationController::valueChanged, this, [this] { update(); });
}

MeanwhileButton::~MeanwhileButton() = default;

namespace {

QFont meanwhileButtonFont()
{
    QFont font = fontPx(10.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

constexpr double kChevron = 14.0;

} // namespace

double MeanwhileButton::pressProgress() const
{
    return m_press->value();
}

Color MeanwhileButton::fill() const
{
    // Moves from 0.16 at rest to 0.34 when fully pressed; halfway through the press it is 0.25.
    // borderColour() and scale() follow the same progress in the same way.
    return AppColors::primary().withOpacity(0.16 + (0.34 - 0.16) * pressProgress());
}

Color MeanwhileButton::borderColour() const
{
    return AppColors::primary().withOpacity(0.45 + (0.9 - 0.45) * pressProgress());
}

double MeanwhileButton::scale() const
{
    return 1.0 - (1.0 - kPressedScale) * pressProgress();
}

QSize MeanwhileButton::sizeHint() const
{
    const QFontMetricsF metrics(meanwhileButtonFont());
    // Left inset, label, a gap of 1, chevron box, right inset: a label 60 wide gives 10 + 60 + 1 +
    // 14 + 7 = 92. paintEvent() repeats the 10 and the 1 as literals, so they have to change
    // together.
    const double width = 10 + metrics.horizontalAdvance(MeanwhileTexts::buttonLabel()) + 1 + kChevron + 7;
    const double height = 4 + std::max(metrics.height(), kChevron) + 4;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void MeanwhileButton::setPressed(bool pressed)
{
    // A repeated state returns early, so it does not start the running animation again.
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    MotionPolicy::animate(*m_press, pressed ? 1.0 : 0.0, std::chrono::milliseconds(kPressMs), Curves::easeOut());
    update();
}

void MeanwhileButton::tapDown()
{
    setPressed(true);
}

void MeanwhileButton::tapReleased()
{
    setPressed(false);
}

void MeanwhileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double s = scale();
    // Moving the centre to the origin before scaling, and back afterwards, makes the pill shrink
    // around its middle. The label and chevron are drawn under the same transform and shrink with
    // it.
    painter.translate(box.center());
    painter.scale(s, s);
    painter.translate(-box.center());
    painter.setPen(QPen(toQColor(borderColour()), 1));
    painter.setBrush(toQColor(fill()));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const QFont font = meanwhileButtonFont();
    const QFontMetricsF metrics(font);
    const QColor primary = toQColor(AppColors::primary());
    painter.setFont(font);
    painter.setPen(primary);
    const double textWidth = metrics.horizontalAdvance(MeanwhileTexts::buttonLabel());
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(10, baseline), MeanwhileTexts::buttonLabel());
    // The chevron: a right-pointing stroke in a 14 px box.
    const QRectF chevron(10 + textWidth + 1, (height() - kChevron) / 2, kChevron, kChevron);
    QPainterPath path;
    // Within the 14 px box the stroke runs from (5.5, 3.5) to the tip at (9.5, 7) and back to
    // (5.5, 10.5).
    path.moveTo(chevron.left() + 5.5, chevron.top() + 3.5);
    path.lineTo(chevron.left() + 9.5, chevron.center().y());
    path.lineTo(chevron.left() + 5.5, chevron.bottom() - 3.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(primary, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// ---- MeanwhileSheet ----------------------------------------------------------------------

MeanwhileSheet::MeanwhileSheet(const Pericope &pericope, MeanwhileOpen onOpen, MeanwhileSources sources, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_pericope(pericope)
    , m_onOpen(std::move(onOpen))
    , m_sources(sources)
    , m_items(meanwhileEntries(pericope, sources.chronologyIndex(), sources.harmonyIndex()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QWidget(this);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(18, 0, 18, 10);
    header->setSpacing(0);
    header->addWidget(plainTextLabel(MeanwhileTexts::title(), fontPx(20, QFont::ExtraBold), AppColors::text(), m_header));
    header->addSpacing(3);
    // subtitle() counts the rows in m_items, so the items have to be computed before the header is
    // built, as the initialiser list does.
    m_subtitle = plainTextLabel(subtitle(), fontPx(12.5), AppColors::textSecondary(), m_header, true);
    header->addWidget(m_subtitle);
    header->addSpacing(10);
    m_toggle = new MeanwhileTimelineToggle(sources.readingStore(), m_header);
    header->addWidget(m_toggle);
    layout->addWidget(m_header);

    const double bottomInset = kBodyBottom;
    // Prehistory is tested first, so such a pericope gets the before-record body even when m_items
    // has entries. Each branch sets both m_body, which is laid out, and m_content, which
    // heightForWidth() measures.
    if (m_pericope.isPrehistory()) {
        auto *before = new MeanwhileBeforeRecord(
            m_pericope, [this](const Pericope &target) { openRow(target); }, bottomInset, m_sources);
        m_content = before->column();
        m_body = new ScrollMoreHint(before, kFadeExtent);
    } else if (!m_items.isEmpty()) {
        m_body = new ScrollMoreHint(buildList(bottomInset), kFadeExtent);
    } else {
        auto *nothing = plainTextLabel(MeanwhileTexts::nothingDated(), fontPx(13.5), AppColors::textMuted(), this, true);
        nothing->setContentsMargins(18, 10, 18, int(bottomInset));
        m_body = nothing;
        m_content = nothing;
    }
    // The plain note is not a ScrollMoreHint, so the cast yields null and no fade colour is set
    // for it.
    if (auto *hint = qobject_cast<ScrollMoreHint *>(m_body)) {
        hint->setFadeColour(toQColor(AppColors::background()));
    }
    layout->addWidget(m_body, 1);
}

QWidget *MeanwhileSheet::buildList(double bottomInset)
{
    m_content = new MeanwhileColumn;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(kListInsetX, kListTop, kListInsetX, int(bottomInset));
    column->setSpacing(0);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // Unlike the groups of MeanwhileBeforeRecord, this list puts a divider between any two
        // neighbours, headings included.
        if (i > 0) {
            column->addWidget(new MeanwhileDivider(m_content));
        }
        const MeanwhileItem &item = m_items[i];
        if (item.heading) {
            column->addWidget(new MeanwhileGroupHeading(*item.heading, m_content));
        } else {
            // An item without a heading must hold a row, since it is dereferenced here unchecked.
            // The pericope is copied for the callback.
            const Pericope target = item.row->pericope;
            column->addWidget(new MeanwhileRow(
                *item.row, [this, target] { openRow(target); }, m_content));
        }
    }
    column->addStretch(1);
    return meanwhileScroll(m_content);
}

QString MeanwhileSheet::subtitle() const
{
    return MeanwhileTexts::subtitle(m_pericope, meanwhileRowCount(m_items));
}

QList<MeanwhileRow *> MeanwhileSheet::rows() const
{
    // The search covers all descendants, so it finds the rows of the plain list and of the
    // before-record body alike.
    return findChildren<MeanwhileRow *>();
}

void MeanwhileSheet::openRow(const Pericope &pericope)
{
    // The sheet goes first: the reader's move then happens on the page beneath it.
    const MeanwhileOpen onOpen = m_onOpen;
    if (Navigator *navigator = popupNavigator(this)) {
        navigator->pop();
    }
    if (onOpen) {
        onOpen(pericope);
    }
}

// The sheet's natural height, with nothing scrolled. It asks the content inside the scroll area,
// since the scroll area's own size hint does not follow the full length of the list.
int MeanwhileSheet::heightForWidth(int width) const
{
    const int header = m_header->layout()->totalHeightForWidth(width);
    const int body = m_content ? (m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height()) : 0;
    return header + body;
}

void MeanwhileSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // QRect::bottom() is top + height - 1, so the line lies on the header's last pixel row: a
    // header 100 high at the top gets it at y = 99.
    painter.fillRect(QRect(0, m_header->geometry().bottom(), width(), 1), toQColor(AppColors::border()));
}

double MeanwhileSheet::maxHeightFor(double windowHeight, double ceiling)
{
    // The sheet takes the room below the ceiling less a gap, held between two shares of the
    // window. A ceiling near the window's bottom leaves little or even negative room, and the
    // lower share then applies.
    return std::clamp(windowHeight - ceiling - kCeilingGap, kMinHeightShare * windowHeight, kMaxHeightShare * windowHeight);
}

// Returns null and builds no sheet when the context has no navigator.
SheetRoute *MeanwhileSheet::present(
    QWidget *context, MeanwhileOpen onOpen, const Pericope &pericope, double ceiling, MeanwhileSources sources)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        return nullptr;
    }
    // At least 1, because the height is the divisor of the fraction below.
    const double windowHeight = std::max(1, navigator->height());
    SheetShape shape;
    shape.maxHeightFraction = maxHeightFor(windowHeight, ceiling) / windowHeight;
    shape.fill = AppColors::background();
    return SheetHost::open(context, new MeanwhileSheet(pericope, std::move(onOpen), sources), SheetHost::defaultOptions(), shape);
}

Task<> MeanwhileSheet::open(
    QWidget *context, MeanwhileOpen onOpen, const Pericope &pericope, double ceiling, MeanwhileSources sources)
{
    // Suspends until the popup is done and discards its result; the chosen pericope arrives
    // through onOpen instead.
    co_await awaitPopup<bool>(present(context, std::move(onOpen), pericope, ceiling, sources));
}
