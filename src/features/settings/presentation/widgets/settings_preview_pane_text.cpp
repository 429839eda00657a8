// The sample's text: the spans of a verse, the flowing paragraph, the verse rows and the
// drop-cap opening with its pieces.
#include "features/settings/presentation/widgets/settings_preview_pane.h"

#include "shared/state/app_colors.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/widgets/drop_cap_text_split.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

QColor previewColourOf(PreviewColour colour)
{
    // The switch has no default label, so a compiler can warn when a new colour is added; the text
    // case breaks out to share the final return. Colours are read from the current theme at each
    // call, so what a laid-out block stores is the theme of its layout.
    switch (colour) {
    case PreviewColour::red:
        return QColor::fromRgba(kPreviewRedLetter);
    case PreviewColour::primary:
        return toQColor(AppColors::primary());
    case PreviewColour::heading:
        return lerpQColor(toQColor(AppColors::textSecondary()), toQColor(AppColors::text()), SettingsPreviewPlan::kHeadingBlend);
    case PreviewColour::text:
        break;
    }
    return toQColor(AppColors::text());
}

double previewPixelRatio()
{
    // The application's ratio is the highest of its screens, so inline pictures hold enough pixels
    // for the sharpest one. Without an application object the ratio is 1.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The spans' shared look: the reading font at the size and weight, line height 1.55.
struct PreviewSpanStyle
{
    QFont font;
    double size = 17;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The size is kept beside the font because the fixed line height is computed from it, not from the
// font's metrics.
PreviewSpanStyle previewBaseTextStyle(const SettingsPreviewPlan &plan)
{
    return {applyReadingFont(plan.fontFamily, fontPx(plan.fontSize), plan.fontWeight), plan.fontSize,
        plan.justify ? Qt::AlignJustify : Qt::AlignLeft};
}

QFont previewVerseNumberFont(const SettingsPreviewPlan &plan, bool large)
{
    // The family is not taken from the plan: verse numbers stay bold in the interface font
    // whatever reading family and weight are chosen.
    return fontPx(large ? plan.largeNumberSize() : plan.smallNumberSize(), QFont::Bold);
}

// The small number raised to the line's top, 2 px before and 4 after.
QImage previewRaisedNumber(const SettingsPreviewPlan &plan, const QString &number)
{
    const QFont font = previewVerseNumberFont(plan, false);
    const QFontMetricsF metrics(font);
    const QSizeF size(SettingsPreviewPlan::kSmallNumberBefore + metrics.horizontalAdvance(number) + SettingsPreviewPlan::kSmallNumberAfter,
        metrics.height());
    const double ratio = previewPixelRatio();
    // The pixel size is the logical size times the ratio: 12 by 15 at ratio 2 gives 24 by 30
    // pixels. The floor of one pixel matters because a painter cannot open on an empty image.
    QImage image((size * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so the painter below works in logical pixels and the offsets need no
    // scaling.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(previewColourOf(PreviewColour::primary));
    painter.drawText(QPointF(SettingsPreviewPlan::kSmallNumberBefore, metrics.ascent()), number);
    return image;
}

QImage previewPlateMarkImage(const SettingsPreviewPlan &plan, QSizeF *size)
{
    // A chip size that comes back invalid is replaced by a square of the font size, 17 by 17 at
    // size 17. The caller gets the size through the pointer because the image's own size is in
    // device pixels.
    const QSizeF chip = ViewFactory<PlateMarkChipView>::make(plan.fontSize);
    *size = chip.isValid() ? chip : QSizeF(plan.fontSize, plan.fontSize);
    const double ratio = previewPixelRatio();
    QImage image((*size * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ViewFactory<PlateMarkGlyphView>::make(&painter, QRectF(QPointF(0, 0), *size), false);
    return image;
}

// Rich text of runs in a style: the text runs in their colours, the pilcrow bold at the
// font size, small verse numbers and the picture mark inline.
std::unique_ptr<QTextDocument> previewRichText(
    const SettingsPreviewPlan &plan, const QList<PreviewRun> &runs, const PreviewSpanStyle &style, double width)
{
    // Builds one block of text in run order, then fixes its width so that its height can be read.
    // Each document is used for a single layout and is replaced, not edited, when the plan or
    // width changes.
    auto doc = std::make_unique<QTextDocument>();
    // A document has a margin of its own by default; at zero the text starts exactly at its box's
    // corner and lines up with the plain lines.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(style.font);
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc.get());
    QTextBlockFormat block;
    block.setAlignment(style.alignment);
    // A fixed height keeps the line pitch even when a line holds a picture or bold text. With a
    // factor of 1.55, size 17 gives lines of 26.35 px.
    block.setLineHeight(style.size * SettingsPreviewPlan::kLineHeight, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(block);
    int images = 0;
    for (const PreviewRun &run : runs) {
        QTextCharFormat format;
        format.setFont(style.font);
        format.setForeground(previewColourOf(run.colour));
        switch (run.kind) {
        case PreviewRun::Kind::text:
            cursor.insertText(run.text, format);
            break;
        case PreviewRun::Kind::pilcrow:
            format.setFontWeight(QFont::Bold);
            cursor.insertText(run.text, format);
            break;
        case PreviewRun::Kind::verseNumber: {
            const QImage image = previewRaisedNumber(plan, run.text);
            // One counter serves numbers and marks, so names are unique within the document: a
            // number followed by a mark gives preview-number-1 and preview-mark-2. A repeated name
            // would make two pictures share one resource.
            const QString name = QStringLiteral("preview-number-%1").arg(++images);
            doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat picture;
            picture.setName(name);
            // Divided back to logical pixels; otherwise the number would be drawn twice as large
            // at ratio 2.
            picture.setWidth(image.width() / image.devicePixelRatio());
            picture.setHeight(image.height() / image.devicePixelRatio());
            picture.setVerticalAlignment(QTextCharFormat::AlignTop);
            // The tooltip carries the number as text, since a picture has none; blockTexts() reads
            // it back.
            picture.setToolTip(run.text);
            cursor.insertImage(picture);
            break;
        }
        case PreviewRun::Kind::plateMark: {
            QSizeF size;
            const QImage image = previewPlateMarkImage(plan, &size);
            const QString name = QStringLiteral("preview-mark-%1").arg(++images);
            doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat picture;
            picture.setName(name);
            picture.setWidth(size.width());
            picture.setHeight(size.height());
            picture.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            // This exact string is how blockTexts() and glyphCount() tell a mark from a verse
            // number, so it must change in all three places together.
            picture.setToolTip(QStringLiteral("plate-mark"));
            cursor.insertImage(picture);
            break;
        }
        }
    }
    // A negative text width means no wrapping at all in a text document, so a column squeezed to
    // nothing is held at 1.
    doc->setTextWidth(std::max(1.0, width));
    return doc;
}

QFont previewChapterHeadingFont(const SettingsPreviewPlan &plan)
{
    QFont font = applyReadingFont(plan.fontFamily, fontPx(plan.headingSize()));
    // The heading is bold whatever weight the reader chose for the text.
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, SettingsPreviewPlan::kHeadingSpacing);
    return font;
}

} // namespace

// One drawn piece of the sample, of one of two kinds: with a document it is wrapped rich text and
// the line fields are unused; with a null document it is a single line in one font and colour.
struct SettingsPreviewBody::Block
{
    // In the widget's coordinates; for a document the top left corner is where its own origin is
    // moved when painting.
    QRectF box;
    std::unique_ptr<QTextDocument> doc;
    // A line of plain text (the chapter heading, a large verse number, the numeral).
    QString line;
    QFont lineFont;
    QColor lineColour;
};

SettingsPreviewBody::SettingsPreviewBody(SettingsPreviewPlan plan, QWidget *parent)
    : QWidget(parent)
    , m_plan(std::move(plan))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Defined here, where Block is complete, because destroying the vector of unique pointers needs
// the full type.
SettingsPreviewBody::~SettingsPreviewBody() = default;

void SettingsPreviewBody::setPlan(SettingsPreviewPlan plan)
{
    // Everything cached depends on the plan but is keyed by width alone, so all of it must go. A
    // width of -1 matches no real width and forces the next layout, while updateGeometry() makes
    // the parent layout ask for the new height.
    m_plan = std::move(plan);
    m_blocks.clear();
    m_numeral = {};
    m_laidWidth = -1;
    m_heights.clear();
    updateGeometry();
    update();
}

double SettingsPreviewBody::layoutFor(double width) const
{
    // Only one layout is held at a time. Asking for another width replaces the blocks, so code
    // that reads them has to call this first with the width it means.
    if (width == m_laidWidth) {
        return m_height;
    }
    m_laidWidth = width;
    m_blocks.clear();
    m_numeral = {};
    const PreviewSpanStyle base = previewBaseTextStyle(m_plan);
    // The running top of the next block. The two adders below leave it alone; addRows and the
    // branches move it on.
    double y = 0;
    const auto addLine = [&](QRectF box, QString text, QFont font, QColor colour) {
        auto block = std::make_unique<Block>();
        block->box = box;
        block->line = std::move(text);
        block->lineFont = std::move(font);
        block->lineColour = std::move(colour);
        m_blocks.push_back(std::move(block));
    };
    const auto addDoc = [&](double x, double top, double w, const QList<PreviewRun> &runs, const PreviewSpanStyle &style) {
        auto block = std::make_unique<Block>();
        block->doc = previewRichText(m_plan, runs, style, w);
        block->box = QRectF(x, top, w, block->doc->size().height());
        // Read before the block is moved into the list, after which the local pointer is null.
        const double bottom = block->box.bottom();
        m_blocks.push_back(std::move(block));
        return bottom;
    };
    const auto addRows = [&](const QList<PreviewVerseRow> &rows) {
        for (const PreviewVerseRow &row : rows) {
            double x = 0;
            double rowHeight = 0;
            if (row.number) {
                const QFont font = previewVerseNumberFont(m_plan, true);
                const QString text = QString::number(*row.number);
                const double w = QFontMetricsF(font).horizontalAdvance(text);
                // The number's box is as tall as its font size, not its line height.
                rowHeight = m_plan.largeNumberSize();
                addLine(QRectF(0, y, w, rowHeight), text, font, previewColourOf(PreviewColour::primary));
                x = w + SettingsPreviewPlan::kRowNumberGap;
            }
            // The text wraps in what the number leaves over: at width 300, with a number and gap
            // of 30 together, it starts at 30 and is 270 wide. A row without a number gets the
            // full width.
            const double bottom = addDoc(x, y, std::max(1.0, width - x), row.runs, base);
            // The taller of number and text decides where the row ends: from 100, a number 30 tall
            // and text ending at 126 give 130, plus the gap below.
            y = std::max(y + rowHeight, bottom) + SettingsPreviewPlan::kRowBelow;
        }
    };

    if (m_plan.body == SettingsPreviewPlan::Body::dropCap) {
        PreviewSpanStyle cap = base;
        const double numeralHeight = DropCapGeometry::numeralHeightFor(m_plan.fontSize, SettingsPreviewPlan::kLineHeight);
        // The numeral takes the reading family only.
        QFont numeralFont = applyReadingFont(m_plan.fontFamily, QFont());
        numeralFont.setWeight(QFont::Weight(DropCapGeometry::kWeight));
        // The numeral's width is measured on a copy at 100 px and converted to the numeral's
        // height, because that height is known before the real font is given its size.
        QFont probe = numeralFont;
        setFontPx(probe, 100);
        const QString numeral = QString::number(kPreviewChapter);
        const double numeralWidth = dropCapNumeralWidth(QFontMetricsF(probe).horizontalAdvance(numeral), 100, numeralHeight);
        setFontPx(numeralFont, numeralHeight);
        m_numeral = QRectF(0, 0, numeralWidth, numeralHeight);
        addLine(m_numeral, numeral, numeralFont, previewColourOf(m_plan.capColour));
        const double column = dropCapTextColumnWidth(width, numeralWidth);
        // The text is cut where its third line would begin in the narrow column. The head stands
        // beside the numeral and the tail runs on below at full width.
        const DropCapTextSplit split = dropCapTextSplit(m_plan.dropCapText, dropCapThirdLineIndex(m_plan.dropCapText, cap.font, column));
        const double headBottom = addDoc(numeralWidth + DropCapGeometry::kGap, 0, column, m_plan.flowChunk(split.head), cap);
        // The tail must clear both neighbours: with a numeral 54 tall and a head ending at 27, it
        // starts at 54.
        y = std::max(numeralHeight, headBottom);
        // A passage too short to reach past the numeral has no tail, and then no empty block is
        // added.
        if (!split.tail.isEmpty()) {
            y = addDoc(0, y, width, m_plan.flowChunk(split.tail), cap);
        }
        if (!m_plan.rows.isEmpty()) {
            y += SettingsPreviewPlan::kDropCapRowsGap;
            addRows(m_plan.rows);
        }
    } else {
        const QFont font = previewChapterHeadingFont(m_plan);
        const double lineHeight = QFontMetricsF(font).height();
        addLine(QRectF(0, 0, width, lineHeight), m_plan.chapterHeading, font, previewColourOf(PreviewColour::heading));
        y = lineHeight + SettingsPreviewPlan::kHeadingGap;
        if (m_plan.body == SettingsPreviewPlan::Body::verseRows) {
            addRows(m_plan.rows);
        } else {
            y = addDoc(0, y, width, m_plan.paragraph, base);
        }
    }
    // Rounded up because the height is later cut to an integer: 210.3 becomes 211, so the last
    // line is not clipped.
    m_height = std::ceil(y);
    m_heights.insert(width, m_height);
    return m_height;
}

double SettingsPreviewBody::heightFor(double width) const
{
    // The layouts ask for a few widths in turn as the pane settles; each is laid out once.
    if (const auto known = m_heights.constFind(width); known != m_heights.constEnd()) {
        // Returned without touching the blocks, which may belong to another width; fine for a
        // height, not for drawing.
        return *known;
    }
    return layoutFor(width);
}

int SettingsPreviewBody::heightForWidth(int width) const
{
    return int(heightFor(width));
}

QSize SettingsPreviewBody::sizeHint() const
{
    // Before the first layout a width of 320 is assumed; afterwards the hint follows the last
    // width laid out.
    return {320, int(heightFor(m_laidWidth > 0 ? m_laidWidth : 320))};
}

void SettingsPreviewBody::resizeEvent(QResizeEvent *)
{
    layoutFor(width());
}

int SettingsPreviewBody::blockCount() const
{
    // Keeps the last layout when there is one, so after heightForWidth(200) has laid the text out
    // the answer describes width 200, not the widget's own. The other inspection methods do the
    // same.
    layoutFor(m_laidWidth > 0 ? m_laidWidth : width());
    return int(m_blocks.size());
}

QStringList SettingsPreviewBody::blockTexts() const
{
    layoutFor(m_laidWidth > 0 ? m_laidWidth : width());
    QStringList texts;
    for (const auto &block : m_blocks) {
        if (!block->doc) {
            texts.append(block->line);
            continue;
        }
        // Inline pictures read as what they show: the number, or "◆" for the mark.
        QString text;
        for (QTextBlock b = block->doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                if (format.isImageFormat()) {
                    const QString tip = format.toImageFormat().toolTip();
                    // A verse number gets a caret in front, so verse 2 reads "^2" and cannot be
                    // taken for a digit in the text.
                    text += tip == QLatin1String("plate-mark") ? QStringLiteral("◆") : QLatin1Char('^') + tip;
                } else {
                    text += fragment.text();
                }
            }
        }
        texts.append(text);
    }
    return texts;
}

QColor SettingsPreviewBody::colourAt(int block, int position) const
{
    layoutFor(m_laidWidth > 0 ? m_laidWidth : width());
    if (block < 0 || block >= int(m_blocks.size())) {
        return {};
    }
    const Block &b = *m_blocks[block];
    if (!b.doc) {
        return b.lineColour;
    }
    QTextCursor cursor(b.doc.get());
    // A cursor reports the format of the character before it, hence the step of one. The count
    // includes the closing paragraph mark, so for five letters it is 6 and the furthest position
    // is 5; a larger request gives the last letter's colour.
    cursor.setPosition(std::min(position + 1, b.doc->characterCount() - 1));
    return cursor.charFormat().foreground().color();
}

int SettingsPreviewBody::glyphCount(int block) const
{
    layoutFor(m_laidWidth > 0 ? m_laidWidth : width());
    // Plain lines hold no pictures and count as zero, as does an index out of range.
    if (block < 0 || block >= int(m_blocks.size()) || !m_blocks[block]->doc) {
        return 0;
    }
    int count = 0;
    for (QTextBlock b = m_blocks[block]->doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().toolTip() == QLatin1String("plate-mark")) {
                // Two marks side by side still count as two: their picture names differ, so their
                // formats do and they stay separate fragments.
                ++count;
            }
        }
    }
    return count;
}

void SettingsPreviewBody::paintEvent(QPaintEvent *)
{
    // A height query may have left the blocks laid out for another width, so they are brought back
    // to the real one before drawing.
    layoutFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &block : m_blocks) {
        if (block->doc) {
            painter.save();
            // The document draws from its own origin. The save and restore around it keep one
            // block's shift from adding to the next.
            painter.translate(block->box.topLeft());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, previewColourOf(PreviewColour::text));
            block->doc->documentLayout()->draw(&painter, context);
            painter.restore();
            continue;
        }
        painter.setFont(block->lineFont);
        painter.setPen(block->lineColour);
        const QFontMetricsF metrics(block->lineFont);
        // The numeral is recognised by its box. For plans without a drop cap that rectangle is
        // empty, so the heading takes the ordinary path.
        if (block->box == m_numeral) {
            // The numeral fills its two lines: its ink from the box's top.
            const double natural = metrics.ascent() + metrics.descent();
            // The baseline splits the box in the font's own proportion of ascent to descent:
            // ascent 80 and descent 20 in a box 54 tall put it 43.2 below the top.
            painter.drawText(
                QPointF(block->box.left(), block->box.top() + (natural > 0 ? block->box.height() * metrics.ascent() / natural : 0)),
                block->line);
            continue;
        }
        // The line never wraps; one wider than its box, such as a long heading in a narrow pane,
        // ends in an ellipsis.
        painter.drawText(block->box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            metrics.elidedText(block->line, Qt::ElideRight, block->box.width()));
    }
}
