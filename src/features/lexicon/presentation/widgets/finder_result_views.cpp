/*
 * Builds the word finder's views: ranked hits for an English word, matches for an original word,
 * the words of one verse, and the steps that pick a reference. The two lists turn lemmas into
 * FinderResultRow widgets, which paint their own texts from a cached layout: layoutFor() measures
 * what decides the height, and placedFor() adds the rest when the row is painted. Taps leave
 * through the callbacks handed in. Most views are filled once in their constructor, while
 * FinderReferenceStepsView replaces its content at each new step.
 */
#include "features/lexicon/presentation/widgets/finder_result_views.h"

#include "features/lexicon/application/source_text/corpus_gloss.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "features/lexicon/domain/lexicon_finder_texts.h"
#include "features/lexicon/presentation/widgets/finder_step_chips.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel *finderLabel(const QString &text, const QFont &font, Color color, bool wrap = false)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    // Without this QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    setTextColor(label, color);
    return label;
}

QFrame *finderDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    fillBackground(line, AppColors::border());
    return line;
}

// A scrolling column on the page's own background.
QVBoxLayout *finderScrollColumn(QScrollArea *area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(0);
    area->setWidget(content);
    // After setWidget, which turns the fill on.
    content->setAutoFillBackground(false);
    return column;
}

// A rounded card: outlined in the border colour, or tinted and outlined in primary.
class FinderNoticeCard : public QWidget
{
public:
    FinderNoticeCard(bool primary, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_primary(primary)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
    }

    // The cast holds because the constructor installs a QVBoxLayout as the card's layout.
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor edge = toQColor(m_primary ? AppColors::primary() : AppColors::border());
        QColor fill = m_primary ? toQColor(AppColors::primary()) : QColor(Qt::transparent);
        // Only the fill is made faint; the outline has its own colour and keeps its full strength.
        fill.setAlphaF(m_primary ? 0.08 : 0);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_primary;
};

// The rows of one list of lemmas, a thin divider before all but the first.
void addFinderRows(QVBoxLayout *column, QList<FinderResultRow *> &rows, const QList<FinderResultRow::Inputs> &inputs)
{
    for (const FinderResultRow::Inputs &input : inputs) {
        auto *row = new FinderResultRow(input);
        // Compares addresses, not contents, so `input` must stay a reference into the list. The
        // test looks at this list and not at `rows`, which may already hold the rows of an earlier
        // section; each section therefore starts without a divider.
        row->setDividerAbove(&input != &inputs.first());
        rows.append(row);
        column->addWidget(row);
    }
}

FinderResultRow::Inputs finderRowInputs(const FinderLemma &lemma, const LexemeIndex &index, const LexemeCopy &copy,
    const FinderOpen &onOpen, std::optional<int> count, std::optional<QString> word)
{
    // Copied for the tap handler, which runs long after the caller's lemma may be gone.
    const QString id = lemma.id;
    return {lemma, FinderResultRow::labelFor(id, copy), FinderResultRow::usageFor(id, copy, index), count, std::move(word), [onOpen, id] {
                if (onOpen) {
                    onOpen(id);
                }
            }};
}

// The centred icon and lines of a view without results.
QWidget *finderEmptyView(const QString &icon, const QString &line, const std::optional<QString> &hint, QStringList *shown = nullptr)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *mark = new QLabel;
    mark->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 40).pixmap(40, 40));
    mark->setAlignment(Qt::AlignHCenter);
    column->addWidget(mark);
    QLabel *text = finderLabel(line, fontPx(15, QFont::DemiBold), AppColors::text(), true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // Lets a caller keep the lines it shows; the English view passes nothing here.
    if (shown) {
        shown->append(line);
        if (hint) {
            shown->append(*hint);
        }
    }
    if (hint) {
        QLabel *under = finderLabel(*hint, fontPx(13), AppColors::textMuted(), true);
        under->setAlignment(Qt::AlignHCenter);
        column->addWidget(under);
    }
    return box;
}

} // namespace

namespace {

constexpr double kFinderRowPadX = 4;
constexpr double kFinderRowPadY = 12;
constexpr double kFinderRowColumnGap = 12;
constexpr double kFinderRowTitleGap = 8;
constexpr double kFinderRowIdentityGap = 3;
constexpr double kFinderRowOriginalGap = 2;
constexpr int kFinderRowRenderedLines = 2;

// Made once: a search lays out forty rows at every width it is given.
struct FinderRowFonts
{
    QFont title = fontPx(15, QFont::Bold);
    QFont subtitle = fontPx(13);
    QFont say = fontPx(12);
    QFont usage = fontPx(13);
    QFont original = fontPx(18, QFont::DemiBold);
    QFont id = fontPx(12);
    QFont rendered = fontPx(12, QFont::DemiBold);
};

// Built at the first call rather than before main(), when the application object that fonts rely
// on does not exist yet.
const FinderRowFonts &finderRowFonts()
{
    static const FinderRowFonts fonts;
    return fonts;
}

// The title's width on the first line when a subtitle shares it: a third of the line and
// the subtitle two thirds; a text shorter than its share leaves the rest to the other,
// and only what then still does not fit is cut.
double finderTitleWidth(double line, double title, double subtitle)
{
    // On a line of 300 the shares are 100 and 200. A title of 150 with a subtitle of 120 keeps its
    // 150, as 180 are free. A title of 250 with a subtitle of 260 gets 100, so both are cut to
    // their shares. A title of 60 with a subtitle of 280 keeps 60 and leaves 240 to the subtitle.
    const double titleThird = line / 3;
    const double subtitleThirds = line - titleThird;
    if (title > titleThird) {
        return std::min(title, line - std::min(subtitle, subtitleThirds));
    }
    if (subtitle > subtitleThirds) {
        return std::max(title, line - subtitle);
    }
    // Both fit their shares. The title still gets its full third, so subtitles start at the same
    // place in rows whose lines are equally wide.
    return titleThird;
}

} // namespace

// The texts of one row. Each is shaped once, when first measured or drawn, and only
// broken into lines again when its width changes; a row measured at many widths (a
// layout pass, a window being resized) shapes nothing twice, and the texts that do not
// decide the row's height (the first line, "say …") are shaped only when it is painted.
struct FinderResultRow::Layout
{
    // One text with its shaped layout, broken for the last width asked for. draw() and lines() use
    // whatever the last layOut() left behind, so layOut() has to run before them.
    class Text
    {
    public:
        // `maxLines` 1: one line, cut with an ellipsis; 0: as many lines as it takes.
        Text(const QString &text, const QFont &font, Qt::Alignment alignment, int maxLines, Qt::LayoutDirection direction = Qt::LeftToRight)
            : m_text(text)
            , m_font(font)
            , m_metrics(font)
            , m_maxLines(maxLines)
            , m_full(text, font)
        {
            m_option.setAlignment(alignment);
            m_option.setTextDirection(direction);
            // A word longer than the line may be broken inside, so wrapped text does not run past
            // the column.
            m_option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
            m_full.setTextOption(m_option);
            m_full.setCacheEnabled(true);
        }

        // The whole text on one line.
        double naturalWidth()
        {
            // Measured once, with wrapping off, on a line far longer than a text here needs.
            if (!m_natural) {
                QTextOption oneLine = m_option;
                oneLine.setWrapMode(QTextOption::NoWrap);
                m_full.setTextOption(oneLine);
                breakLines(m_full, 1e6);
                // Rounded up, so a column made exactly this wide does not cut its own text over a
                // fraction of a pixel.
                m_natural = m_full.lineCount() > 0 ? std::ceil(m_full.lineAt(0).naturalTextWidth()) : 0.0;
                m_full.setTextOption(m_option);
                // The measuring has replaced the line breaks in m_full. Forgetting the width makes
                // the next layOut() break them again, even at the width it had before.
                m_width = -1;
            }
            return *m_natural;
        }

        // Its height at `width`.
        double layOut(double width)
        {
            width = std::max(0.0, width);
            if (width == m_width) {
                return m_height;
            }
            m_width = width;
            // The cut made for the old width goes first, as the full text may fit the new one.
            m_cut.reset();
            const int lines = breakLines(m_full, width);
            // With wrapping off a long text stays one line and runs over the width. The half pixel
            // of slack keeps rounding from cutting a text that fits: 80.3 px in a width of 80
            // stays whole.
            if (m_maxLines == 1 && lines > 0 && m_full.lineAt(0).naturalTextWidth() > width + 0.5) {
                cutTo(m_metrics.elidedText(m_text, Qt::ElideRight, width));
            } else if (m_maxLines > 1 && lines > m_maxLines) {
                // The separators between the joined lines force the new layout to break where
                // wrap() did. A limit of 0 never gets here, so such a text is shown whole.
                cutTo(ElidedTextLabel::wrap(m_text, m_font, int(width), m_maxLines).lines.join(QChar::LineSeparator));
            }
            if (m_maxLines == 1) {
                // Taken from the font, not from the line, so taller glyphs of a fallback font do
                // not change the height of a one-line text.
                m_height = m_metrics.height();
            } else {
                const QTextLayout &shown = this->shown();
                m_height = shown.lineCount() > 0 ? shown.lineAt(shown.lineCount() - 1).rect().bottom() : 0.0;
            }
            return m_height;
        }

        double ascent() const { return m_metrics.ascent(); }
        double descent() const { return m_metrics.height() - m_metrics.ascent(); }

        // At the last width laid out, from `topLeft`; a single line stands on the font's
        // baseline even where a fallback font's glyphs reach higher.
        void draw(QPainter &painter, QPointF topLeft) const
        {
            const QTextLayout &shown = this->shown();
            if (m_maxLines == 1 && shown.lineCount() > 0) {
                // If the font's ascent is 14 and a fallback font makes the line's 17, the text is
                // drawn 3 px higher and its baseline stays at 14.
                topLeft.ry() += m_metrics.ascent() - shown.lineAt(0).ascent();
            }
            shown.draw(&painter, topLeft);
        }

        QStringList lines() const
        {
            const QTextLayout &shown = this->shown();
            QStringList lines;
            for (int i = 0; i < shown.lineCount(); ++i) {
                const QTextLine line = shown.lineAt(i);
                // Reads back what is on screen, with any ellipsis; the separators added for a cut
                // text and the spaces left at a line break are taken out.
                QString part = shown.text().mid(line.textStart(), line.textLength());
                part.remove(QChar::LineSeparator);
                lines.append(part.trimmed());
            }
            return lines;
        }

    private:
        static int breakLines(QTextLayout &layout, double width)
        {
            double y = 0;
            int count = 0;
            // beginLayout() discards the earlier lines, and lines may only be created before
            // endLayout(). Each line gets its position here because QTextLayout does not stack
            // them itself.
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += line.height();
                ++count;
            }
            layout.endLayout();
            return count;
        }

        void cutTo(const QString &text)
        {
            // Breaks at m_width, which layOut() must have set before it calls this.
            m_cut = std::make_unique<QTextLayout>(text, m_font);
            m_cut->setTextOption(m_option);
            m_cut->setCacheEnabled(true);
            breakLines(*m_cut, m_width);
        }

        const QTextLayout &shown() const { return m_cut ? *m_cut : m_full; }

        QString m_text;
        QFont m_font;
        QFontMetricsF m_metrics;
        int m_maxLines;
        QTextOption m_option;
        QTextLayout m_full;
        std::unique_ptr<QTextLayout> m_cut;
        std::optional<double> m_natural;
        double m_width = -1;
        double m_height = 0;
    };

    // A text to draw, its top left corner and its colour. The pointer aims into one of the
    // optionals of the same Layout, so that text must not be made again while the entry exists.
    // The colour is a function asked at each paint, so a change of colours needs no new layout.
    struct Shown
    {
        Text *text;
        QPointF at;
        Color (*color)();
    };

    // The original column and the usage, which decide the height.
    std::optional<Text> original;
    // QTextLayout cannot be copied, so each text is constructed in place, with emplace().
    std::optional<Text> id;
    std::optional<Text> rendered;
    std::optional<Text> usage;
    double originalWidth = 0;
    double originalHeight = 0;
    // The first line and "say …", made at the first paint.
    std::optional<Text> title;
    std::optional<Text> subtitle;
    std::optional<Text> say;

    // The width the values below belong to. -1 matches no widget's width and so marks them as out
    // of date.
    int width = -1;
    double identityWidth = 0;
    double firstLine = 0;
    double baseline = 0;
    int height = 0;
    // Where each text is drawn at `width`, in the order of shownTexts(); empty until the
    // row is painted or its lines are asked for at that width.
    std::vector<Shown> placed;
};

// The texts are made from m_lemma, because inputs.lemma has already been moved from; m_lemma must
// therefore be initialised before them. An empty usage counts as none, which spares the later code
// a check for a blank line.
FinderResultRow::FinderResultRow(Inputs inputs, QWidget *parent)
    : HeightForWidthOf<PaintedPressable>(HeightForWidthSizes::current(360).withMinimum(0), parent)
    , m_lemma(std::move(inputs.lemma))
    , m_title(LexiconFinderTexts::rowTitle(m_lemma, inputs.label))
    , m_subtitle(LexiconFinderTexts::rowSubtitle(m_lemma, inputs.label))
    , m_say(LexiconFinderTexts::sayLine(m_lemma))
    , m_usage(inputs.usage && !inputs.usage->isEmpty() ? inputs.usage : std::nullopt)
    , m_idLine(LexiconFinderTexts::idLine(m_lemma))
    , m_rendered(LexiconFinderTexts::renderedLine(inputs.count, inputs.word))
{
    setObjectName(QStringLiteral("finder-result-row"));
    setOnTap(std::move(inputs.onTap));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The row paints its texts instead of holding labels, so the joined texts go in here as the
    // description of the whole row. They must all be set by now.
    markAsSemanticButton(this, shownTexts().join(QStringLiteral(", ")));
}

// Defined here because Layout is complete only in this file, and deleting it through its owning
// pointer needs the full type.
FinderResultRow::~FinderResultRow() = default;

Qt::LayoutDirection FinderResultRow::originalDirection() const
{
    // Decided by the lemma's id, not by the characters of its text.
    return LexiconFinderTexts::isRightToLeft(m_lemma.id) ? Qt::RightToLeft : Qt::LeftToRight;
}

// The full texts in the order in which placedFor() places them, with absent ones skipped;
// drawnLines() gives them as cut and wrapped at the current width.
QStringList FinderResultRow::shownTexts() const
{
    QStringList texts{m_title};
    if (!m_subtitle.isEmpty()) {
        texts.append(m_subtitle);
    }
    if (m_say) {
        texts.append(*m_say);
    }
    if (m_usage) {
        texts.append(*m_usage);
    }
    if (!m_lemma.lemma.isEmpty()) {
        texts.append(m_lemma.lemma);
    }
    texts.append(m_idLine);
    if (m_rendered) {
        texts.append(*m_rendered);
    }
    return texts;
}

QStringList FinderResultRow::drawnLines() const
{
    QStringList lines;
    for (const Layout::Shown &shown : placedFor(width()).placed) {
        lines.append(shown.text->lines());
    }
    return lines;
}

QRectF FinderResultRow::originalRect() const
{
    const Layout &layout = layoutFor(width());
    return QRectF(width() - kFinderRowPadX - layout.originalWidth, contentTop(), layout.originalWidth, layout.originalHeight);
}

void FinderResultRow::setDividerAbove(bool divider)
{
    if (divider == m_divider) {
        return;
    }
    m_divider = divider;
    if (m_layout) {
        // Laid out again at the next ask: every height and place moves by the line.
        m_layout->width = -1;
    }
    // The divider adds one pixel to the height, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

double FinderResultRow::contentTop() const
{
    // The divider takes its pixel from above the padding: content starts at 13 with it and at 12
    // without.
    return (m_divider ? 1 : 0) + kFinderRowPadY;
}

// Works in two stages. The first call shapes the texts that decide the height and measures the
// original column, which does not depend on the row's width. After that a new width only wraps the
// usage again and adds up the heights. The cache is filled from const methods, so heightForWidth()
// can use it.
const FinderResultRow::Layout &FinderResultRow::layoutFor(int width) const
{
    const FinderRowFonts &fonts = finderRowFonts();
    if (!m_layout) {
        m_layout = std::make_unique<Layout>();
        Layout &layout = *m_layout;
        // The original column is as wide as its widest line, up to its cap, at any width.
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
        double widest = 0;
        if (!m_lemma.lemma.isEmpty()) {
            // For a right-to-left text Qt would mirror a plain right alignment to the left;
            // AlignAbsolute keeps it at the physical right edge.
            layout.original.emplace(m_lemma.lemma, fonts.original, right, 1, originalDirection());
            widest = layout.original->naturalWidth();
        }
        layout.id.emplace(m_idLine, fonts.id, right, 1);
        widest = std::max(widest, layout.id->naturalWidth());
        if (m_rendered) {
            layout.rendered.emplace(*m_rendered, fonts.rendered, right, kFinderRowRenderedLines);
            widest = std::max(widest, layout.rendered->naturalWidth());
        }
        // Beyond kOriginalWidth the texts are cut to fit: the lemma and the id line with an
        // ellipsis on one line, the rendered line after kFinderRowRenderedLines lines.
        layout.originalWidth = std::min<double>(widest, kOriginalWidth);
        double column = 0;
        for (Layout::Text *text :
            {layout.original ? &*layout.original : nullptr, &*layout.id, layout.rendered ? &*layout.rendered : nullptr}) {
            if (text) {
                // The gap goes only between texts that are present: without a lemma, an id line of
                // 15 and a rendered line of 15 make 15 + 2 + 15 = 32.
                column += (column > 0 ? kFinderRowOriginalGap : 0) + text->layOut(layout.originalWidth);
            }
        }
        layout.originalHeight = column;
        if (m_usage) {
            layout.usage.emplace(*m_usage, fonts.usage, Qt::AlignLeft, 0);
        }
        const QFontMetricsF title(fonts.title);
        const QFontMetricsF subtitle(fonts.subtitle);
        // Title and subtitle differ in size but share a baseline, so the line takes the larger
        // ascent and the larger descent. Ascents of 14 and 15 with descents of 4 and 3 make a line
        // of 15 + 4 = 19.
        layout.baseline = title.ascent();
        double below = title.height() - title.ascent();
        if (!m_subtitle.isEmpty()) {
            layout.baseline = std::max(layout.baseline, subtitle.ascent());
            below = std::max(below, subtitle.height() - subtitle.ascent());
        }
        layout.firstLine = layout.baseline + below;
    }
    Layout &layout = *m_layout;
    if (layout.width == width) {
        return layout;
    }
    layout.width = width;
    // The places belong to the old width. The shaped texts stay, and placedFor() sets them out
    // again when asked.
    layout.placed.clear();
    // A row of 360 with an original column of 90 leaves 360 - 8 - 12 - 90 = 250. In a very narrow
    // row the result is held at 0.
    layout.identityWidth = std::max(0.0, width - 2 * kFinderRowPadX - kFinderRowColumnGap - layout.originalWidth);
    double identity = layout.firstLine;
    if (m_say) {
        // The font's height is enough, as this text takes one line. It agrees with what layOut()
        // returns in placedFor(), so the text can stay unshaped until it is drawn.
        identity += kFinderRowIdentityGap + QFontMetricsF(fonts.say).height();
    }
    if (layout.usage) {
        identity += kFinderRowIdentityGap + layout.usage->layOut(layout.identityWidth);
    }
    // The taller of the two columns counts. With no divider, an identity of 40.5 beside an
    // original column of 38 gives 12 + 12 + 40.5 = 64.5, rounded up to 65 so nothing is clipped.
    layout.height = int(std::ceil(contentTop() + kFinderRowPadY + std::max(identity, layout.originalHeight)));
    return layout;
}

const FinderResultRow::Layout &FinderResultRow::placedFor(int width) const
{
    // Must come first: it creates m_layout and empties `placed` when the width has changed. Places
    // found after it are therefore valid for this width.
    layoutFor(width);
    Layout &layout = *m_layout;
    if (!layout.placed.empty()) {
        return layout;
    }
    const FinderRowFonts &fonts = finderRowFonts();
    const double top = contentTop();
    // The title stands for all three texts, which are made together at the first paint and then
    // kept for every width.
    if (!layout.title) {
        layout.title.emplace(m_title, fonts.title, Qt::AlignLeft, 1);
        if (!m_subtitle.isEmpty()) {
            layout.subtitle.emplace(m_subtitle, fonts.subtitle, Qt::AlignLeft, 1);
        }
        if (m_say) {
            layout.say.emplace(*m_say, fonts.say, Qt::AlignLeft, 1);
        }
    }
    double titleWidth = layout.identityWidth;
    double subtitleLeft = 0;
    if (layout.subtitle) {
        // The gap is taken off before the line is shared out, so title, gap and subtitle together
        // fill the identity column exactly.
        const double line = std::max(0.0, layout.identityWidth - kFinderRowTitleGap);
        titleWidth = finderTitleWidth(line, layout.title->naturalWidth(), layout.subtitle->naturalWidth());
        subtitleLeft = titleWidth + kFinderRowTitleGap;
    }
    layout.title->layOut(titleWidth);
    // Each text is lowered by the difference between the shared baseline and its own ascent: with
    // a baseline of 15 and an ascent of 14, the title starts 1 px down.
    layout.placed.push_back({&*layout.title, QPointF(kFinderRowPadX, top + layout.baseline - layout.title->ascent()), &AppColors::text});
    if (layout.subtitle) {
        layout.subtitle->layOut(layout.identityWidth - subtitleLeft);
        layout.placed.push_back({&*layout.subtitle,
            QPointF(kFinderRowPadX + subtitleLeft, top + layout.baseline - layout.subtitle->ascent()), &AppColors::textSecondary});
    }
    double y = top + layout.firstLine;
    if (layout.say) {
        y += kFinderRowIdentityGap;
        const double height = layout.say->layOut(layout.identityWidth);
        layout.placed.push_back({&*layout.say, QPointF(kFinderRowPadX, y), &AppColors::textMuted});
        y += height;
    }
    if (layout.usage) {
        y += kFinderRowIdentityGap;
        // Needs no layOut() here, as layoutFor() has already wrapped it at this identity width.
        layout.placed.push_back({&*layout.usage, QPointF(kFinderRowPadX, y), &AppColors::textSecondary});
    }
    // The original column, at the right edge whatever the script.
    const double left = width - kFinderRowPadX - layout.originalWidth;
    y = top;
    const struct
    {
        Layout::Text *text;
        Color (*color)();
    } column[] = {
        {layout.original ? &*layout.original : nullptr, &AppColors::text},
        {&*layout.id, &AppColors::textMuted},
        {layout.rendered ? &*layout.rendered : nullptr, &AppColors::primary},
    };
    for (const auto &piece : column) {
        if (piece.text) {
            layout.placed.push_back({piece.text, QPointF(left, y), piece.color});
            // The width is the one layoutFor() used, so this only returns the stored height and
            // breaks no lines again.
            y += piece.text->layOut(layout.originalWidth) + kFinderRowOriginalGap;
        }
    }
    return layout;
}

int FinderResultRow::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

void FinderResultRow::resizeEvent(QResizeEvent *event)
{
    // The layout read the height for the previous width; a new width asks again.
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
    PaintedPressable::resizeEvent(event);
}

void FinderResultRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_divider) {
        painter.fillRect(QRect(0, 0, width(), 1), toQColor(AppColors::border()));
    }
    if (pressed()) {
        QColor tint = toQColor(AppColors::primary());
        tint.setAlphaF(0.08);
        // Starts below the divider, so the line keeps its colour while the row is pressed.
        painter.fillRect(rect().adjusted(0, m_divider ? 1 : 0, 0, 0), tint);
    }
    for (const Layout::Shown &shown : placedFor(width()).placed) {
        painter.setPen(toQColor(shown.color()));
        shown.text->draw(painter, shown.at);
    }
}

std::optional<QString> FinderResultRow::labelFor(const QString &strongId, const LexemeCopy &copy)
{
    const LexemeCopyEntry *entry = copy.forStrong(strongId);
    return entry ? std::optional<QString>(entry->label) : std::nullopt;
}

std::optional<QString> FinderResultRow::usageFor(const QString &strongId, const LexemeCopy &copy, const LexemeIndex &index)
{
    // An entry in the copy decides alone, even if its usage is empty; the index is asked only when
    // there is no entry. The row's constructor then drops an empty usage.
    if (const LexemeCopyEntry *entry = copy.forStrong(strongId)) {
        return entry->usage;
    }
    return LexemeUsageLine::forStrong(strongId, index);
}

FinderEnglishView::FinderEnglishView(
    const FinderEnglishResult &result, const LexemeIndex &index, const LexemeCopy &copy, FinderOpen onOpen, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-english-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    const QString &word = result.query;
    if (result.isEmpty()) {
        column->addWidget(finderEmptyView(
            QStringLiteral("search_off"), LexiconFinderTexts::englishEmptyText(word), LexiconFinderTexts::englishEmptyHint(word)));
        column->addStretch(1);
        return;
    }
    column->addWidget(finderLabel(LexiconFinderTexts::headline(word, result.principalCount(), int(result.rare.size())),
        fontPx(17, QFont::Bold), AppColors::text(), true));
    column->addSpacing(4);
    column->addWidget(finderLabel(LexiconFinderTexts::rankedLine(), fontPx(13), AppColors::textMuted(), true));
    const struct
    {
        QString title;
        std::optional<QString> note;
        // A reference into `result`, which lives until the constructor ends, so the hits are not
        // copied. The order of the entries below is the order on the page.
        const QList<FinderEnglishHit> &hits;
    } sections[] = {
        {LexiconFinderTexts::greekHeading(), std::nullopt, result.greek},
        {LexiconFinderTexts::hebrewHeading(), std::nullopt, result.hebrew},
        {LexiconFinderTexts::rareHeading(), LexiconFinderTexts::rareNote(word), result.rare},
    };
    for (const auto &section : sections) {
        if (section.hits.isEmpty()) {
            continue;
        }
        column->addSpacing(20);
        const QString heading = section.title.toUpper();
        m_headings.append(heading);
        column->addWidget(finderLabel(heading, fontPx(12, QFont::DemiBold), AppColors::textMuted()));
        if (section.note) {
            column->addSpacing(4);
            column->addWidget(finderLabel(*section.note, fontPx(13), AppColors::textMuted(), true));
        }
        // A fresh list for each section, so the first row under a heading has no divider, while
        // m_rows gathers the rows of all sections.
        QList<FinderResultRow::Inputs> inputs;
        for (const FinderEnglishHit &hit : section.hits) {
            inputs.append(finderRowInputs(hit.lemma, index, copy, onOpen, hit.count, word));
        }
        addFinderRows(column, m_rows, inputs);
    }
    column->addStretch(1);
}

FinderOriginalView::FinderOriginalView(Inputs inputs, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-original-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    // Stand in for an index or a copy that was not given. They are static so that the references
    // below bind to objects that exist, without building empty ones for each view.
    static const LexemeIndex noIndex;
    static const LexemeCopy noCopy;
    const LexemeIndex &index = inputs.index ? *inputs.index : noIndex;
    const LexemeCopy &copy = inputs.copy ? *inputs.copy : noCopy;
    // An empty query shows the reassuring card, and a query without hits shows either the card
    // that leads to the English search or a plain line. The rows are added after this choice, so
    // hits that come with an empty query appear below the card.
    if (inputs.query.isEmpty()) {
        m_reassurance = true;
        auto *card = new FinderNoticeCard(false);
        card->column()->addWidget(finderLabel(LexiconFinderTexts::reassuranceHeading(), fontPx(15, QFont::Bold), AppColors::text(), true));
        card->column()->addWidget(finderLabel(LexiconFinderTexts::reassuranceText(), fontPx(13), AppColors::textSecondary(), true));
        column->addWidget(card);
        column->addSpacing(12);
    } else if (inputs.hits.isEmpty()) {
        if (inputs.onSwitchToEnglish) {
            auto *card = new FinderNoticeCard(true);
            card->setObjectName(QStringLiteral("finder-wrong-tab"));
            card->column()->addWidget(finderLabel(LexiconFinderTexts::wrongTabHeading(), fontPx(15, QFont::Bold), AppColors::text(), true));
            card->column()->addWidget(
                finderLabel(LexiconFinderTexts::wrongTabText(inputs.query), fontPx(13), AppColors::textSecondary(), true));
            auto *button = new QPushButton(LexiconFinderTexts::wrongTabButton(inputs.query));
            button->setCursor(Qt::PointingHandCursor);
            button->setFont(fontPx(13, QFont::DemiBold));
            // Captures its own copy of the callback, because `inputs` ends with the constructor.
            connect(button, &QPushButton::clicked, this, [onSwitch = inputs.onSwitchToEnglish] { onSwitch(); });
            m_english = button;
            card->column()->addSpacing(4);
            card->column()->addWidget(button, 0, Qt::AlignLeft);
            column->addWidget(card);
        } else {
            m_nothing = LexiconFinderTexts::nothingMatches(inputs.query);
            QLabel *line = finderLabel(m_nothing, fontPx(14), AppColors::textMuted(), true);
            line->setAlignment(Qt::AlignHCenter);
            column->addSpacing(32);
            column->addWidget(line);
        }
    }
    QList<FinderResultRow::Inputs> rows;
    for (const FinderLemma &lemma : inputs.hits) {
        rows.append(finderRowInputs(lemma, index, copy, inputs.onOpen, std::nullopt, std::nullopt));
    }
    addFinderRows(column, m_rows, rows);
    column->addStretch(1);
}

// Significance is asked first, so a word that is not significant is plain whatever its gloss says.
FinderVerseWordTile::Kind FinderVerseWordTile::kindOf(const FinderVerseWord &word)
{
    if (!word.isSignificant()) {
        return Kind::plain;
    }
    return CorpusGloss::isUntranslated(word.token.gloss) ? Kind::untranslated : Kind::glossed;
}

FinderVerseWordTile::FinderVerseWordTile(const FinderVerseWord &word, FinderOpen onOpen, QWidget *parent)
    : PaintedPressable(parent)
    , m_word(word)
    , m_kind(kindOf(word))
{
    setObjectName(QStringLiteral("finder-verse-word"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(2);
    const bool muted = m_kind != Kind::glossed;
    m_form = finderLabel(word.token.displayForm(), fontPx(24, QFont::Medium), muted ? AppColors::textMuted() : AppColors::text());
    m_form->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_form);
    // Leaves before the tap handler, the tooltip and the gloss are set, so a plain word shows only
    // its form.
    if (m_kind == Kind::plain) {
        return;
    }
    const QString id = word.token.strong;
    setOnTap([onOpen, id] {
        if (onOpen) {
            onOpen(id);
        }
    });
    if (m_kind == Kind::untranslated) {
        setToolTip(LexiconFinderTexts::untranslatedTooltip());
        return;
    }
    const QString plain = CorpusGloss::plain(word.token.gloss);
    // With nothing left of the gloss the tooltip falls back to the word's own text, and no gloss
    // line is added below.
    setToolTip(plain.isEmpty() ? word.token.text : plain);
    if (!plain.isEmpty()) {
        m_gloss = new CorpusGlossText(word.token.gloss, fontPx(12), AppColors::textMuted(), QString(), this);
        m_gloss->setAlignment(Qt::AlignHCenter);
        // A gloss runs left to right under a Hebrew word too.
        m_gloss->setLayoutDirection(Qt::LeftToRight);
        column->addWidget(m_gloss);
    }
}

void FinderVerseWordTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (pressed() && m_kind != Kind::plain) {
        QColor tint = toQColor(AppColors::primary());
        tint.setAlphaF(0.08);
        painter.fillRect(rect(), tint);
    }
    if (m_kind == Kind::glossed) {
        // The highlight the tap line speaks of, under the word itself.
        const QRect form = m_form->geometry();
        // The label can be wider than its word, for example above a long gloss, so the line is
        // measured from the text and centred. A label at x 6 and 60 wide has its centre at 35; a
        // word of 40 then gets a line from 15. The minimum keeps the line within a label narrower
        // than its text.
        const int textWidth = std::min(form.width(), m_form->fontMetrics().horizontalAdvance(m_form->text()));
        const int left = form.center().x() - textWidth / 2;
        painter.fillRect(QRect(left, form.bottom() - 1, textWidth, 2), toQColor(AppColors::primary()));
    }
}

FinderVerseView::FinderVerseView(Inputs inputs, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-verse-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    if (!inputs.result) {
        const auto [line, hint] = LexiconFinderTexts::verseEmptyTexts(inputs.query, inputs.searched);
        // The view keeps the lines it shows in m_empty, which stays empty when there is a verse.
        column->addWidget(finderEmptyView(QStringLiteral("menu_book"), line, hint, &m_empty));
        column->addStretch(1);
        return;
    }
    const FinderVerseResult &verse = *inputs.result;
    column->addWidget(finderLabel(LexiconFinderTexts::verseReference(inputs.bookName, verse.chapter, verse.verse), fontPx(20, QFont::Bold),
        AppColors::primary(), true));
    column->addSpacing(4);
    column->addWidget(finderLabel(LexiconFinderTexts::verseTapLine(), fontPx(13), AppColors::textMuted(), true));
    column->addSpacing(16);
    auto *flow = new WrapRow(6, 10);
    m_flow = flow;
    // One word with a right-to-left id turns the whole flow, so the verse reads from the right
    // edge and its words stay in order.
    const bool rightToLeft = std::any_of(verse.words.begin(), verse.words.end(),
        [](const FinderVerseWord &word) { return LexiconFinderTexts::isRightToLeft(word.token.strong); });
    flow->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (const FinderVerseWord &word : verse.words) {
        auto *tile = new FinderVerseWordTile(word, inputs.onOpen);
        m_words.append(tile);
        flow->add(tile);
    }
    column->addWidget(flow);
    if (!verse.text.isEmpty()) {
        column->addSpacing(16);
        column->addWidget(finderDivider());
        column->addSpacing(12);
        column->addWidget(finderLabel(verse.text, fontPx(15), AppColors::textSecondary(), true));
    }
    column->addStretch(1);
}

FinderReferenceStepsView::FinderReferenceStepsView(FinderReferenceStep step, Pick onPick, QWidget *parent, WordFinderVerseGrid::Load load)
    : QScrollArea(parent)
    , m_step(std::move(step))
    , m_onPick(std::move(onPick))
    , m_load(std::move(load))
{
    setObjectName(QStringLiteral("finder-reference-steps"));
    m_column = finderScrollColumn(this);
    m_column->setSpacing(12);
    rebuild();
}

void FinderReferenceStepsView::setStep(FinderReferenceStep step)
{
    // An equal step leaves the widgets alone, so a repeated call does not rebuild the page under
    // the reader.
    if (step == m_step) {
        return;
    }
    m_step = std::move(step);
    rebuild();
}

void FinderReferenceStepsView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The shell's padding depends on the window the view is in, so it is read when the view is
    // shown. Until then the margins from finderScrollColumn() hold, which are the same four
    // numbers passed here.
    const QMarginsF padding = shellContentPadding(this, 16, 12, 16, 24);
    m_column->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
}

void FinderReferenceStepsView::rebuild()
{
    // A verse grid of the same book and chapter stays, with the load it runs.
    WordFinderVerseGrid *keptGrid = nullptr;
    if (m_grid) {
        // Taken out before the loop below, which would otherwise hide the grid and mark it for
        // deletion with the rest.
        m_column->removeWidget(m_grid);
        keptGrid = m_grid;
        m_grid = nullptr;
    }
    // Whatever handed in the pick may be among the widgets replaced: let them go later.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        // takeAt() gives up the layout item but not its widget: the item is deleted here at once,
        // the widget by deleteLater(). Spacings and the stretch have no widget and go with their
        // item.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old widgets are on their way out. Clearing the pointers leaves null for a part that the
    // new step does not show.
    m_heading = nullptr;
    m_picker = nullptr;
    m_or = nullptr;
    m_others = nullptr;

    m_heading = finderLabel(LexiconFinderTexts::stepHeading(m_step), fontPx(17, QFont::Bold), AppColors::primary(), true);
    m_column->addWidget(m_heading);
    // The handlers hold a copy of the callback instead of reaching through the view, so they stay
    // usable while a pick leads to setStep() and replaces the chips it came from.
    const Pick pick = m_onPick;
    // `open` is true only for a verse, the last step; a book or a chapter just passes on its text.
    auto write = [pick](const QString &text, bool open = false) {
        if (pick) {
            pick(text, open);
        }
    };
    if (const auto *books = std::get_if<FinderPickBook>(&m_step)) {
        QStringList names;
        for (const CanonBook &book : books->books) {
            names.append(book.name);
        }
        // A chip reports its position, so `names` must keep the order of the books. The handler
        // holds its own copy of the list, as the next setStep() overwrites m_step.
        m_picker = new FinderStepChips(
            names, [write, list = books->books](int i) { write(LexiconFinderTexts::pickBook(list.at(i))); }, false);
        m_column->addWidget(m_picker);
    } else if (const auto *chapter = std::get_if<FinderPickChapter>(&m_step)) {
        QStringList numbers;
        // Chapters count from 1 and chips from 0, hence the i + 1 in the handler: the first chip
        // picks chapter 1.
        for (int i = 1; i <= chapter->book.chapterCount; ++i) {
            numbers.append(QString::number(i));
        }
        m_picker = new FinderStepChips(
            numbers, [write, book = chapter->book](int i) { write(LexiconFinderTexts::pickChapter(book, i + 1)); }, true);
        m_column->addWidget(m_picker);
    } else {
        // Relies on a verse being the only kind of step left; std::get() throws for any other.
        const auto &verse = std::get<FinderPickVerse>(m_step);
        auto onVerse = [write, book = verse.book, chapter = verse.chapter](
                           int number) { write(LexiconFinderTexts::pickVerse(book, chapter, number), true); };
        if (keptGrid) {
            keptGrid->setInputs(verse.book, verse.chapter, onVerse);
            m_grid = keptGrid;
            // Marks the grid as used, so the clean-up below does not delete it.
            keptGrid = nullptr;
        } else {
            m_grid = new WordFinderVerseGrid(verse.book, verse.chapter, onVerse, nullptr, m_load);
        }
        m_column->addWidget(m_grid);
    }
    // Still set only when the new step is not a verse step, so the old grid has no place on the
    // page.
    if (keptGrid) {
        keptGrid->hide();
        keptGrid->deleteLater();
    }
    const QList<CanonBook> &others = othersOf(m_step);
    if (!others.isEmpty()) {
        m_column->addSpacing(8);
        m_or = finderLabel(LexiconFinderTexts::orLabel(), fontPx(13, QFont::DemiBold), AppColors::textMuted());
        m_column->addWidget(m_or);
        QStringList names;
        for (const CanonBook &book : others) {
            names.append(book.name);
        }
        // The list is captured by value, so the handler does not depend on m_step, from which
        // these books were read.
        m_others = new FinderStepChips(
            names, [write, others](int i) { write(LexiconFinderTexts::pickBook(others.at(i))); }, false);
        m_column->addWidget(m_others);
    }
    // Keeps the content at the top of a tall view. It is a layout item like the others, so the
    // loop above removes it at the next rebuild and stretches do not pile up.
    m_column->addStretch(1);
}
