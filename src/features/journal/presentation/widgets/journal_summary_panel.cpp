/*
 * Shows a journal entry's note either as a read-only scroll or as an inline editor, and swaps one
 * for the other by rebuilding the panel's body. In reading mode the content string becomes a list
 * of items and anchors, and a row source turns these into text rows and embed cards when the
 * scroll asks for them. Rows are laid out before they are painted, and they share one set of fonts
 * that is refilled when the reading preferences change. Anchor keys are kept per item, so the rows
 * and the page aids over the scroll refer to the same places. Taps on cards go back to the view,
 * which opens a sheet.
 */
#include "features/journal/presentation/widgets/journal_summary_panel.h"

#include "features/journal/application/journal_entry_page_rules.h"
#include "features/journal/application/journal_note_source.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "features/study/application/inline_note_source.h"
#include "features/study/application/note_image_moderation.h"
#include "services/bible/translation_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kReadInsetLeft = 20;
constexpr double kReadInsetRight = 20;
constexpr double kReadListTop = 8;
constexpr double kReadListBottom = 84;
constexpr double kReadBulletGap = 10;
constexpr double kReadBulletDot = 6;
constexpr double kReadCardPad = 12;
constexpr double kReadCardRule = 3;
constexpr double kReadImageMaxHeight = 320;

double readLineStep(const QFont &font, double lineHeight)
{
    return fontPxOf(font) * lineHeight;
}

// Lays `text` out in `font` at `width` with `lineHeight`, returning the height.
double readLayoutText(QTextLayout &layout, double width, double lineHeight)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double step = readLineStep(layout.font(), lineHeight);
    // Centres the font's own height in the line step. With a step of 30 and a font height of 24,
    // each line is moved down 3 px; a step smaller than the font gives a negative shift and the
    // lines move up.
    const double shift = (step - QFontMetricsF(layout.font()).height()) / 2;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The floor of 20 keeps the line width positive when the row is narrower than its insets,
        // as it can be before the widget has a real size.
        line.setLineWidth(std::max(20.0, width));
        line.setPosition(QPointF(0, y + shift));
        y += step;
    }
    layout.endLayout();
    // The height is the line count times the step, so three lines at 30 return 90 whatever the
    // glyphs' own height is.
    return y;
}

// A heading, paragraph or bullet: plain text runs in the reader's font, painted.
class JournalReadTextRow final : public ReaderRow
{
public:
    JournalReadTextRow(
        NoteReaderItem item, JournalReadTextRole role, std::shared_ptr<const JournalReadFonts> fonts, double gapAfter, AnchorKey key)
        : m_item(std::move(item))
        , m_role(role)
        , m_fonts(std::move(fonts))
        , m_gapAfter(gapAfter)
        , m_key(std::move(key))
    { }

    // Builds the text layout afresh for the given width and stores what paint() and
    // accessibleNodes() use later, so it has to run before paint(), which dereferences m_layout.
    // The returned height includes the gap below the text.
    double layout(double width) override
    {
        const JournalReadTextStyle style = journalReadTextStyle(m_role);
        // Any role other than title and heading falls through to the body font.
        const QFont &font = m_role == JournalReadTextRole::title ? m_fonts->title
            : m_role == JournalReadTextRole::heading             ? m_fonts->heading
                                                                 : m_fonts->body;
        m_layout = std::make_unique<QTextLayout>(journalReadPlainText(m_item), font);
        QList<QTextLayout::FormatRange> formats;
        int at = 0;
        // Each range starts where the previous span ended, so the formats fit only while
        // journalReadPlainText() yields the span texts joined in this order with nothing between
        // them. Spans of 5 and 3 characters get ranges starting at 0 and 5.
        for (const NoteReaderSpan &span : m_item.spans) {
            QTextLayout::FormatRange range;
            range.start = at;
            range.length = int(span.text.size());
            // Advanced before the skip below, because an unformatted span still takes up
            // characters that later ranges must count.
            at += range.length;
            // Inline bold, italic and underline apply to body text only; a title or heading keeps
            // one even style.
            if (!(span.bold || span.italic || span.underline) || m_role != JournalReadTextRole::body)
                continue;
            if (span.bold) {
                // Bold text also takes the main text colour. A format's own foreground wins over
                // the painter's pen, so it stands out where the role paints in the secondary
                // colour.
                range.format.setFontWeight(700);
                range.format.setForeground(toQColor(AppColors::text()));
            }
            range.format.setFontItalic(span.italic);
            range.format.setFontUnderline(span.underline);
            formats.append(range);
        }
        m_layout->setFormats(formats);
        // A bullet's text is indented by dot plus gap, 6 + 10 = 16 px, and wraps in a column that
        // much narrower, so continuation lines align with the first one.
        m_bulletLeft = m_item.kind == NoteReaderLineKind::bullet ? kReadBulletDot + kReadBulletGap : 0;
        m_textHeight = readLayoutText(*m_layout, width - kReadInsetLeft - kReadInsetRight - m_bulletLeft, style.lineHeight);
        m_firstLine = readLineStep(font, style.lineHeight);
        return m_textHeight + m_gapAfter;
    }

    void paint(QPainter &painter, const QRectF &) override
    {
        const JournalReadTextStyle style = journalReadTextStyle(m_role);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_item.kind == NoteReaderLineKind::bullet && m_role == JournalReadTextRole::body) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            // The dot is centred on the first line rather than on the whole paragraph: with a
            // first line of 30 px it spans y 12 to 18.
            painter.drawEllipse(QRectF(kReadInsetLeft, m_firstLine / 2 - kReadBulletDot / 2, kReadBulletDot, kReadBulletDot));
        }
        painter.setPen(toQColor(style.mainTextColour ? AppColors::text() : AppColors::textSecondary()));
        m_layout->draw(&painter, QPointF(kReadInsetLeft + m_bulletLeft, 0));
        painter.restore();
    }

    QList<RowAnchor> anchors() const override
    {
        // The row offers its key, at its top edge, when the key is mounted or the row source
        // marked the row as anchored. Other rows return nothing.
        if (m_key.isMounted() || m_anchored)
            return {RowAnchor{m_key, 0.0}};
        return {};
    }
    // Called by the row source straight after construction, for items that the view lists among
    // its anchors.
    void setAnchored(bool anchored) { m_anchored = anchored; }

    QList<RowAccessibleNode> accessibleNodes() const override
    {
        return {RowAccessibleNode{journalReadPlainText(m_item), QRectF(kReadInsetLeft, 0, 400, m_textHeight)}};
    }

private:
    NoteReaderItem m_item;
    JournalReadTextRole m_role;
    std::shared_ptr<const JournalReadFonts> m_fonts;
    double m_gapAfter;
    AnchorKey m_key;
    bool m_anchored = false;
    std::unique_ptr<QTextLayout> m_layout;
    double m_bulletLeft = 0;
    double m_textHeight = 0;
    double m_firstLine = 0;
};

// Multiplies the reader's chosen size by the role's scale, so all roles grow together. A role
// without a weight of its own keeps the weight already in `base`, which is how the reader's weight
// reaches the text.
QFont readScaled(const QFont &base, double readingSize, const JournalReadTextStyle &style)
{
    QFont font = fontPx(readingSize * style.scale, base);
    if (style.weight)
        font.setWeight(readingFontWeight(*style.weight));
    return font;
}

} // namespace

// Embed card ------------------------------------------------------------------------------

JournalReadEmbedCard::JournalReadEmbedCard(
    NoteBlock block, std::shared_ptr<const JournalReadFonts> fonts, double gapAfter, std::function<void()> onTap, AnchorKey key)
    : m_block(std::move(block))
    , m_fonts(std::move(fonts))
    , m_gapAfter(gapAfter)
    , m_onTap(std::move(onTap))
    , m_key(std::move(key))
{
    // The picture is decoded once here, so layout() and paint() never touch the disk. A refused
    // path, a missing file or a failed read all leave m_image null, and the card then uses the
    // fallback box.
    if (m_block.source == NoteEmbedSource::image) {
        const QString path = journalReadImagePath(m_block);
        // The path arrives with notes synced from other devices: only a file of this
        // device's note images is read.
        if (!path.isEmpty() && isReadableNoteImagePath(path, AppPaths::documents())) {
            QImageReader reader(path);
            // Applies the orientation stored in the file during the read, so the size that
            // layout() fits is that of the upright picture.
            reader.setAutoTransform(true);
            m_image = reader.read();
        }
    }
}

QString JournalReadEmbedCard::_imageFallbackText() const
{
    return journalReadImageFallbackLabel(m_block);
}

// Works out the card's height and keeps it apart from the gap below, since painting, hit testing
// and the accessible rect cover the card alone. The width is stored because paint() is not given
// it.
double JournalReadEmbedCard::layout(double width)
{
    m_width = width;
    const double inner = width - kReadInsetLeft - kReadInsetRight;
    if (m_block.source == NoteEmbedSource::image) {
        if (!m_image.isNull()) {
            // Fits the picture in the inner width by 320 and keeps its proportions. At a row width
            // of 400 the inner width is 360: a 1200 x 800 picture becomes 360 x 240, a 600 x 1200
            // one 160 x 320. Small pictures are enlarged to the same bounds.
            const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(inner, kReadImageMaxHeight), Qt::KeepAspectRatio);
            m_imageRect = QRectF(kReadInsetLeft, 0, fitted.width(), fitted.height());
            m_cardHeight = fitted.height();
        } else {
            m_cardHeight = 56;
        }
        return m_cardHeight + m_gapAfter;
    }
    const QFontMetricsF label(fontPx(12.5, QFont::Bold));
    // The height adds up as padding, label, then 6 px and the wrapped snapshot if there is one,
    // then padding. A 15 px label with a 40 px snapshot gives 12 + 15 + 6 + 40 + 12 = 85.
    double height = kReadCardPad + label.height();
    const QString snapshot = m_block.snapshot.trimmed();
    if (!snapshot.isEmpty()) {
        const QFontMetricsF caption(m_fonts->caption);
        // The wrap width takes off the accent rule and the padding on both sides, 27 px in all. It
        // must equal textWidth in paint(), or the snapshot would break into a different number of
        // lines than the height allows for.
        const QRectF bound = caption.boundingRect(QRectF(0, 0, inner - 2 * kReadCardPad - kReadCardRule, 1e6), Qt::TextWordWrap, snapshot);
        height += 6 + bound.height();
    }
    m_cardHeight = height + kReadCardPad;
    return m_cardHeight + m_gapAfter;
}

void JournalReadEmbedCard::paint(QPainter &painter, const QRectF &)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(kReadInsetLeft, 0, m_width - kReadInsetLeft - kReadInsetRight, m_cardHeight);
    if (m_block.source == NoteEmbedSource::image) {
        if (!m_image.isNull()) {
            QPainterPath clip;
            clip.addRoundedRect(m_imageRect, 12, 12);
            // The clip rounds the picture's corners; the restore() below lifts it again, so it
            // does not affect what is painted next.
            painter.setClipPath(clip);
            painter.drawImage(m_imageRect, m_image);
        } else {
            paintOutlinedBox(painter, card.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
            const QRectF icon(card.left() + 14, card.center().y() - 11, 22, 22);
            MaterialIcons::paint(painter, icon, QStringLiteral("image"), toQColor(AppColors::textMuted()), 22);
            painter.setFont(m_fonts->caption);
            painter.setPen(toQColor(AppColors::textSecondary()));
            // Leaves 10 px between icon and text and another 10 px before the card's right edge,
            // which together are the 20 taken off the width. Longer text is elided to fit.
            const QRectF text(icon.right() + 10, card.top(), card.right() - icon.right() - 20, card.height());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(m_fonts->caption).elidedText(_imageFallbackText(), Qt::ElideRight, text.width()));
        }
        painter.restore();
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(card, 10, 10);
    painter.setBrush(toQColor(AppColors::accent()));
    painter.drawRoundedRect(QRectF(card.left(), card.top(), kReadCardRule, card.height()), 1.5, 1.5);
    const double left = card.left() + kReadCardRule + kReadCardPad;
    // Comes to the inner width less 27 px, the same as the wrap width measured in layout().
    const double textWidth = card.right() - kReadCardPad - left;
    QFont labelFont = fontPx(12.5, QFont::Bold);
    // Letter spacing changes widths only, so the label's height still matches the one layout()
    // measured without it. The metrics below are taken after it is set, so that the elision counts
    // the spacing.
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::accent()));
    painter.drawText(QRectF(left, kReadCardPad, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        labelMetrics.elidedText(m_block.label, Qt::ElideRight, textWidth));
    const QString snapshot = m_block.snapshot.trimmed();
    if (!snapshot.isEmpty()) {
        painter.setFont(m_fonts->caption);
        painter.setPen(toQColor(AppColors::textSecondary()));
        // Starts 6 px under the label, as in layout(). The rect is as tall as the whole card, more
        // than the room left, so its bottom edge does not cut the last line.
        painter.drawText(QRectF(left, kReadCardPad + labelMetrics.height() + 6, textWidth, card.height()), Qt::TextWordWrap, snapshot);
    }
    painter.restore();
}

// Only a Bible embed offers an anchor, at the card's top; pictures and other embeds are not places
// to jump to.
QList<RowAnchor> JournalReadEmbedCard::anchors() const
{
    if (m_block.source == NoteEmbedSource::bible)
        return {RowAnchor{m_key, 0.0}};
    return {};
}

// The gap under the card belongs to the row but not to the tap area: with a card height of 85 and
// a gap of 12, a tap at y 90 does nothing. An empty callback means the card has no action
// anywhere.
bool JournalReadEmbedCard::hasActionAt(QPointF point) const
{
    return m_onTap && point.y() < m_cardHeight;
}

// Tests the point again, so a caller need not have asked hasActionAt() first.
void JournalReadEmbedCard::tap(QPointF point)
{
    if (hasActionAt(point))
        m_onTap();
}

QList<RowAccessibleNode> JournalReadEmbedCard::accessibleNodes() const
{
    // An image card without its picture is read out with the same fallback text that it paints;
    // every other card is read by its label.
    const QString text = m_block.source == NoteEmbedSource::image && m_image.isNull() ? _imageFallbackText() : m_block.label;
    return {RowAccessibleNode{text, QRectF(kReadInsetLeft, 0, m_width - kReadInsetLeft - kReadInsetRight, m_cardHeight)}};
}

// Read view -------------------------------------------------------------------------------

class JournalSummaryReadView::Rows final : public ReaderRowSource
{
public:
    explicit Rows(JournalSummaryReadView &view)
        : m_view(view)
    { }

    // Two spacer rows frame the items, so three items make five rows: row 0 is the top space, rows
    // 1 to 3 are items 0 to 2, and row 4 is the bottom space. No items means no rows at all, not
    // two empty spaces.
    int rowCount() const override { return m_view.m_items.isEmpty() ? 0 : int(m_view.m_items.size()) + 2; }

    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        const int count = int(m_view.m_items.size());
        if (index == 0)
            return std::make_unique<ReaderSpaceRow>(kReadListTop);
        if (index > count)
            return std::make_unique<ReaderSpaceRow>(kReadListBottom);
        const int at = index - 1;
        const NoteReaderItem &item = m_view.m_items.at(at);
        // Anchors store item positions, not row positions, so the test uses `at`, which already
        // leaves out the top spacer.
        const bool anchored
            = std::any_of(m_view.m_anchors.begin(), m_view.m_anchors.end(), [at](const JournalReadAnchor &a) { return a.itemIndex == at; });
        // An anchored item gets the key kept by the view, the same one rebuild() hands to the page
        // aids; other items get a fresh key that nothing else holds.
        const AnchorKey key = anchored ? m_view._keyFor(at) : AnchorKey();
        if (item.block) {
            std::function<void()> onTap;
            // The callback guards the view with a QPointer and holds its own copy of the block, so
            // it depends neither on the view's lifetime nor on the item list, which setContent()
            // replaces.
            QPointer<JournalSummaryReadView> view(&m_view);
            const NoteBlock block = *item.block;
            switch (journalReadEmbedAction(block)) {
            case JournalEmbedAction::scripturePreview:
                onTap = [view, block] {
                    if (view)
                        view->_preview(block);
                };
                break;
            case JournalEmbedAction::analysisMap:
                onTap = [view, block] {
                    if (view)
                        view->_openAnalysis(block);
                };
                break;
            // Leaves onTap empty, which the card reads as having no action.
            case JournalEmbedAction::none:
                break;
            }
            return std::make_unique<JournalReadEmbedCard>(block, m_view.m_fonts, journalReadGapAfter(item), std::move(onTap), key);
        }
        auto row = std::make_unique<JournalReadTextRow>(
            item, journalReadItemRole(m_view.m_items, at), m_view.m_fonts, journalReadGapAfter(item), key);
        row->setAnchored(anchored);
        return row;
    }

private:
    JournalSummaryReadView &m_view;
};

JournalSummaryReadView::JournalSummaryReadView(std::optional<QString> content, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_deps(deps)
    , m_fonts(std::make_shared<JournalReadFonts>())
    , m_rows(std::make_unique<Rows>(*this))
    , m_scroll(new ReaderScrollView(this))
    , m_empty(new QLabel(QString::fromUtf8(kJournalReadEmptyText), this))
{
    setObjectName(QStringLiteral("journalSummaryReadView"));
    // Keeps rows built far outside the visible part, so rowAt() and the anchors can reach rows
    // that are scrolled out of view.
    m_scroll->setCacheExtent(100'000);
    // The source is handed over as the second list, the one rowAt() looks up as the centre. The
    // view keeps ownership through m_rows.
    m_scroll->setSources(nullptr, m_rows.get());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    setTextColor(m_empty, AppColors::textMuted());
    // Without a preferences store the view keeps the defaults chosen in restyle() and has nothing
    // to follow.
    if (m_deps.reading)
        connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] { restyle(); });
    // Fills the fonts before rebuild() gives the scroll any items, since a row's layout reads
    // them.
    restyle();
    rebuild();
}

JournalSummaryReadView::~JournalSummaryReadView()
{
    // The members, m_rows among them, are destroyed before QWidget deletes the child scroll view.
    // Letting go of the source here keeps the scroll from holding a pointer to a dead object.
    m_scroll->setSources(nullptr, nullptr);
}

void JournalSummaryReadView::setContent(std::optional<QString> content)
{
    if (content == m_content)
        return;
    m_content = std::move(content);
    // Keys are filed by item position, and a position can mean another item in the new text. They
    // must go before rebuild(), which asks for keys again.
    m_keys.clear();
    rebuild();
}

// Creates the key the first time an index is asked for and returns the stored one afterwards, so
// it does not matter whether the page aids or a row asks first.
AnchorKey JournalSummaryReadView::_keyFor(int index)
{
    auto it = m_keys.find(index);
    if (it == m_keys.end())
        it = m_keys.insert(index, AnchorKey());
    return it.value();
}

// Takes an item index; the 1 added steps over the top spacer row.
ReaderRow *JournalSummaryReadView::rowAt(int index) const
{
    return m_scroll->builtRow(RowList::centre, index + 1);
}

// Writes the new fonts into the shared struct, so rows that already hold the pointer see them too,
// then resets the rows because their measured heights belong to the old fonts.
void JournalSummaryReadView::restyle()
{
    const double size = m_deps.reading ? m_deps.reading->fontSize() : 17;
    QFont base;
    std::optional<int> weight;
    if (m_deps.reading) {
        base = applyReadingFont(m_deps.reading->fontFamily(), base);
        weight = m_deps.reading->fontWeight();
    }
    // Body and caption carry the reader's weight. Heading and title start from the unweighted
    // base, so the reader's weight setting does not reach them.
    const QFont body = weight ? applyReadingFont(m_deps.reading->fontFamily(), base, weight) : base;
    m_fonts->body = readScaled(body, size, journalReadTextStyle(JournalReadTextRole::body));
    m_fonts->heading = readScaled(base, size, journalReadTextStyle(JournalReadTextRole::heading));
    m_fonts->title = readScaled(base, size, journalReadTextStyle(JournalReadTextRole::title));
    m_fonts->caption = readScaled(body, size, journalReadTextStyle(JournalReadTextRole::caption));
    // The key names everything the preferences can change in a row's height. Family Serif at size
    // 18 with no weight gives "Serif/18/0".
    m_scroll->setLayoutKey(QStringLiteral("%1/%2/%3").arg(body.family()).arg(size).arg(weight.value_or(0)));
    m_scroll->resetRows();
}

// Derives everything from m_content in order: items, then the anchors that point into them, then
// the rows, then the page aids. Empty content shows the label in place of the scroll and gets no
// aids.
void JournalSummaryReadView::rebuild()
{
    m_items = buildNoteReaderItems(m_content);
    m_anchors = journalReadAnchors(m_items);
    m_scroll->setVisible(!m_items.isEmpty());
    m_empty->setVisible(m_items.isEmpty());
    m_scroll->resetRows();
    if (m_aids)
        m_aids->deleteLater();
    // Cleared at once, because the old widget lives until the event loop deletes it and a resize
    // in the meantime must not reach it.
    m_aids = nullptr;
    if (m_items.isEmpty())
        return;
    std::vector<PageAidAnchor> anchors;
    for (const JournalReadAnchor &anchor : m_anchors)
        anchors.push_back(PageAidAnchor{_keyFor(anchor.itemIndex), anchor.label, anchor.isHeading, false});
    m_aids = ViewFactory<LetterPageAidsView>::make(m_scroll, std::move(anchors), this, nullptr);
    if (m_aids) {
        // No resize event is due at this point, so the overlay is sized by hand. It also needs
        // show(), as a child added to a visible parent stays hidden, and raise() to lie above the
        // scroll.
        m_aids->setGeometry(rect());
        m_aids->show();
        m_aids->raise();
    }
}

void JournalSummaryReadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The children are placed by hand because they overlap: the scroll and the aids both fill the
    // view, and no layout manages them.
    m_scroll->setGeometry(rect());
    m_empty->setGeometry(rect().adjusted(24, 0, -24, 0));
    if (m_aids)
        m_aids->setGeometry(rect());
}

void JournalSummaryReadView::_preview(const NoteBlock &block)
{
    // The leading :: picks the free function; without it the name would find this member instead.
    // A reference that gives no passage opens nothing.
    const std::optional<LetterScriptureRef> passage = ::_preview(block.ref);
    if (!passage)
        return;
    // Without a translation store the preview falls back to "kjv".
    const QString translation = m_deps.translations ? m_deps.translations->translationId() : QStringLiteral("kjv");
    fireAndForget(
        ViewFactory<LetterScripturePreviewSheetView>::make(this, *passage, translation), QStringLiteral("JournalSummaryReadView"));
}

void JournalSummaryReadView::_openAnalysis(const NoteBlock &block)
{
    fireAndForget(ViewFactory<StoredAnalysisMapSheetView>::make(this, block), QStringLiteral("JournalSummaryReadView"));
}

// Panel -----------------------------------------------------------------------------------

JournalSummaryPanel::JournalSummaryPanel(JournalStore &store, JournalEntry entry, bool hasAudio, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_entry(std::move(entry))
    , m_hasAudio(hasAudio)
    , m_deps(deps)
    , m_editing(journalSummaryStartsEditing(m_entry))
{
    setObjectName(QStringLiteral("journalSummaryPanel"));
    // The outer column holds the body that build() makes; changing mode replaces that body and
    // leaves the column in place.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    build();
}

JournalSummaryPanel::~JournalSummaryPanel() = default;

std::optional<QString> JournalSummaryPanel::_youtubeUrl() const
{
    return journalEntryVideoLink(m_entry);
}

// Updates the existing widgets in place instead of rebuilding, so an open editor is not replaced
// while someone is typing. The null checks cover the mode and the entry, since each widget exists
// only in some of them.
void JournalSummaryPanel::setEntry(JournalEntry entry)
{
    m_entry = std::move(entry);
    if (m_playBar)
        m_playBar->setEntry(m_entry);
    if (m_readView)
        m_readView->setContent(m_entry.content);
}

void JournalSummaryPanel::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    // The entry as the store holds it now: the editor saved before it reported.
    if (const std::optional<JournalEntry> saved = m_store.byId(m_entry.id))
        m_entry = *saved;
    build();
}

QWidget *JournalSummaryPanel::_readHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    auto *icon = new QLabel(header);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("notes"), toQColor(AppColors::textSecondary()), 20).pixmap(20, 20));
    auto *title = new QLabel(QStringLiteral("Notes"), header);
    title->setFont(fontPx(15, QFont::Bold));
    auto *edit = new QLabel(QStringLiteral("Edit"), header);
    edit->setFont(fontPx(13, QFont::DemiBold));
    setTextColor(edit, AppColors::textMuted());
    QPointer<JournalSummaryPanel> self(this);
    // Starts off because this header is built in reading mode only. Turning it on rebuilds the
    // body without the header, so there is no off case to handle.
    m_switch = new SettingsSwitch(
        false,
        [self](bool on) {
            if (self && on)
                self->setEditing(true);
        },
        header);
    m_switch->setAccessibleName(QStringLiteral("Edit"));
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(edit);
    row->addWidget(m_switch);
    return header;
}

void JournalSummaryPanel::build()
{
    if (m_body) {
        // The old body is still in the outer column until it is deleted, and a hidden widget takes
        // no room there. Deletion is deferred because the call can come from the switch inside
        // that body, whose callback is still running.
        m_body->hide();
        m_body->deleteLater();
    }
    // These all point to widgets inside the old body, so they are cleared before the new one is
    // filled; those the current mode does not create stay null.
    m_readView = nullptr;
    m_playBar = nullptr;
    m_linkBar = nullptr;
    m_switch = nullptr;
    m_editor = nullptr;
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setSpacing(0);
    auto *top = new QWidget(m_body);
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setSpacing(0);
    const int gap = m_editing ? 10 : 6;
    if (m_editing) {
        column->setContentsMargins(16, 4, 16, 12);
        topColumn->setContentsMargins(0, 0, 0, 0);
    } else {
        // In reading mode the side margins go on the top part only, so the read view spans the
        // full width and applies its own 20 px insets. While editing, the whole body is inset.
        column->setContentsMargins(0, 0, 0, 0);
        topColumn->setContentsMargins(16, 4, 16, 0);
    }
    if (const std::optional<QString> link = _youtubeUrl()) {
        m_linkBar = new JournalYoutubeLinkBar(*link, top);
        topColumn->addWidget(m_linkBar);
        topColumn->addSpacing(gap);
    }
    if (m_hasAudio) {
        m_playBar = new JournalAudioPlayBar(m_entry, m_deps.audio, top);
        topColumn->addWidget(m_playBar);
        topColumn->addSpacing(gap);
    }
    if (!m_editing)
        topColumn->addWidget(_readHeader());
    column->addWidget(top);
    if (m_editing) {
        // The editor works on the store through the entry's id rather than on m_entry, which is
        // why setEditing() fetches the entry again afterwards.
        auto source = std::make_shared<JournalNoteSource>(m_store, m_entry.id);
        QPointer<JournalSummaryPanel> self(this);
        // The editor reports true when the user wants to read; a report of false needs no change
        // here.
        m_editor = ViewFactory<InlineNoteEditorView>::make(source, std::function<void(bool)>([self](bool reading) {
            if (!self || !reading)
                return;
            // Not inside the editor's own call: it goes with the switch.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->setEditing(false);
                },
                Qt::QueuedConnection);
        }),
            m_body);
        // The factory's result may be null, and the body then holds only the top part.
        if (m_editor) {
            m_editor->setObjectName(QStringLiteral("journal-note-") + m_entry.id);
            column->addWidget(m_editor, 1);
        }
    } else {
        m_readView = new JournalSummaryReadView(m_entry.content, {.reading = m_deps.reading, .translations = m_deps.translations}, m_body);
        column->addWidget(m_readView, 1);
    }
    m_column->addWidget(m_body, 1);
    m_body->show();
}
