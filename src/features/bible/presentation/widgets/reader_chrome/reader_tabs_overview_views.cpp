/*
 * Paints the parts of an overview of open reader tabs: cards with a text preview, the grid they
 * scroll in, the bar below or above them, and the card that moves between two places. A preview
 * takes its chapter from memory when it can and otherwise awaits it, then signals a change that
 * makes its card repaint from a cached image. The grid takes the cards in, places them by index
 * and deletes those dropped from its list. Taps leave through callbacks given at construction,
 * while the bar's look comes back in through setState. Colours are asked for during painting, so a
 * repaint is enough to pick up new ones on the bar's buttons.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview_views.h"

#include "constants/bible_translations.h"
#include "features/bible/application/reader_chrome/reader_tab_colors.h"
#include "features/bible/application/reader_chrome/reader_tabs_overview_model.h"
#include "features/bible/domain/reader_chrome/reader_tab_label.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTabCardRadius = 16;
constexpr double kTabCardInset = 6;
constexpr double kTabPreviewPad = 12;
constexpr double kTabPreviewNumberPx = 8;
constexpr double kTabPreviewTextPx = 10.5;
constexpr double kTabPreviewLineHeight = 1.45;

// The rounded face of a card: the widget inset by 6 px on each side, less the name row at the
// bottom. Both card kinds use it, so their faces line up in the grid. The height stops at 0 on a
// card too short for its name row.
QRectF tabCardFace(const QWidget *card)
{
    return QRectF(kTabCardInset, kTabCardInset, card->width() - 2 * kTabCardInset,
        std::max(0.0, card->height() - ReaderTabCard::kNameRow - 2 * kTabCardInset));
}

// Shared by both card kinds so their names sit alike. The marker is a 3 by 14 px bar starting 2 px
// into the row, and the text starts at 12 px, which leaves 7 px between them.
void paintTabNameRow(QPainter &painter, const QWidget *card, const QColor &marker, const QString &text, bool bold)
{
    const QRectF row(kTabCardInset, card->height() - ReaderTabCard::kNameRow, card->width() - 2 * kTabCardInset, ReaderTabCard::kNameRow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(marker);
    painter.drawRoundedRect(QRectF(row.left() + 2, row.center().y() - 7, 3, 14), 1.5, 1.5);
    QFont font = card->font();
    font.setPixelSize(13);
    font.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    const QRectF textBox = row.adjusted(12, 0, 0, 0);
    // The text is shortened with the same font it is drawn in; measuring with another weight would
    // cut too early or too late.
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetricsF(font).elidedText(text, Qt::ElideRight, textBox.width()));
}

} // namespace

// The text source is held by reference and must outlive the preview, while the reading preferences
// may be null.
ReaderTabPreview::ReaderTabPreview(BibleTextSource &text, ReadingPreferencesStore *reading, QObject *parent)
    : QObject(parent)
    , m_text(text)
    , m_reading(reading)
{ }

ReaderTabPreview::~ReaderTabPreview() = default;

// An unknown translation counts as left to right.
bool ReaderTabPreview::rightToLeft() const
{
    const BibleTranslation *translation = translationById(m_translationId);
    return translation && translation->rightToLeft;
}

// Points the preview at a passage. The old lines go at once, so a card never shows the text of one
// passage under the name of another while the new chapter loads.
void ReaderTabPreview::setPlace(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    // The same place again keeps the lines, the image and a running load. The generation check
    // lets the first call through even when its arguments equal the fields' initial values.
    if (translationId == m_translationId && bookId == m_bookId && chapter == m_chapter && verse == m_verse && m_generation > 0) {
        return;
    }
    m_translationId = translationId;
    m_bookId = bookId;
    m_chapter = chapter;
    m_verse = verse;
    // Marks this request as the latest. A load still waiting from an earlier call finds a
    // different number when it resumes and drops its result.
    const quint64 generation = ++m_generation;
    m_lines.clear();
    m_image = QImage();
    std::optional<QList<BibleVerseData>> verses;
    try {
        // Tried first so that a chapter already in memory appears without a frame of the fallback
        // label. An exception is logged and leaves the result empty, which leads on to the awaited
        // load.
        verses = m_text.getChapterVersesSync(bookId, chapter, translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ReaderTabPreview] chapter in memory failed: %1").arg(QString::fromUtf8(error.what())));
    }
    if (verses && !verses->isEmpty()) {
        // Headings are taken out before the lines are picked, and the awaited load does the same,
        // so both ways give the same preview. No load follows, even if no lines come out of it.
        setLines(readerTabPreviewLines(BibleHeadingService::instance().withoutHeadings(bookId, chapter, translationId, *verses), verse,
            &WordStudyService::cleanDisplayText));
        return;
    }
    // Repaints with the book and chapter label now, since the load may take a while or fail.
    Q_EMIT changed();
    fireAndForget(load(translationId, bookId, chapter, verse, generation), QStringLiteral("ReaderTabPreview"));
}

// Takes its strings by value because the coroutine outlives setPlace, whose arguments are
// references that may be gone after the first suspension.
Task<> ReaderTabPreview::load(QString translationId, QString bookId, int chapter, int verse, quint64 generation)
{
    // The preview can be destroyed while the chapter is awaited. The guard lives in the coroutine
    // frame, so it can still be asked afterwards.
    const QPointer<ReaderTabPreview> self(this);
    QList<BibleVerseData> verses;
    try {
        verses = co_await m_text.getChapterVerses(bookId, chapter, translationId);
    } catch (const std::exception &error) {
        // A failed load leaves the label on the card. No member is touched on this path, since the
        // preview may no longer exist.
        debugPrint(QStringLiteral("[ReaderTabPreview] chapter load failed: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    // The guard must be tested first: reading m_generation on a destroyed preview would touch
    // freed memory. A chapter without verses keeps the label.
    if (!self || generation != m_generation || verses.isEmpty()) {
        co_return;
    }
    QList<std::pair<int, QString>> lines
        = readerTabPreviewLines(BibleHeadingService::instance().withoutHeadings(bookId, chapter, translationId, verses), verse,
            &WordStudyService::cleanDisplayText);
    if (!lines.isEmpty()) {
        setLines(std::move(lines));
    }
}

// The cached image must be dropped with the old lines, as paint compares size and pixel ratio but
// not the content.
void ReaderTabPreview::setLines(QList<std::pair<int, QString>> lines)
{
    m_lines = std::move(lines);
    m_image = QImage();
    Q_EMIT changed();
}

// Finds the font from the translation and the reader's chosen family; without preferences the
// choice is passed on as an empty string.
QFont ReaderTabPreview::readingFont(double px, int weight) const
{
    const QString chosen = m_reading ? m_reading->fontFamily() : QString();
    const QString fontId = verseFontId(translationById(m_translationId), chosen);
    QFont font = applyReadingFont(fontId, QFont());
    // Qt takes whole pixels here and rejects sizes below 1, hence the rounding and the lower
    // bound.
    font.setPixelSize(std::max(1, int(std::lround(px))));
    // A fractional size replaces the rounded one with points, at 72 points to 96 pixels: 10.5 px
    // becomes 7.875 pt, whereas whole pixels would have made it 11. Qt keeps one of the two units,
    // so the later call wins.
    if (px != std::floor(px)) {
        font.setPointSizeF(px * 0.75);
    }
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Draws the preview once into a transparent image of its own. The fade needs this: it erases
// alpha, and done straight on the card it would erase the card's background too.
QImage ReaderTabPreview::render(const QSize &size, qreal ratio) const
{
    // The image is allocated in device pixels and then told its ratio, so the drawing below works
    // in logical units. A 200 by 150 face at ratio 2 gets 400 by 300 pixels.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(kTabPreviewPad, kTabPreviewPad, size.width() - 2 * kTabPreviewPad, size.height() - 2 * kTabPreviewPad);
    // Without lines, be it before the load, after a failure or for an empty result, the label
    // stands in the middle at 55 % ink and is not faded.
    if (m_lines.isEmpty()) {
        QColor ink = toQColor(AppColors::text());
        ink.setAlphaF(0.55);
        painter.setPen(ink);
        painter.setFont(readingFont(20, QFont::DemiBold));
        painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter | Qt::TextSingleLine, readerTabLabel(m_bookId, m_chapter));
        return image;
    }
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QTextCharFormat number;
    number.setFont(readingFont(kTabPreviewNumberPx, QFont::Bold));
    QTextCharFormat body;
    body.setFont(readingFont(kTabPreviewTextPx, QFont::Normal));
    // All verses run on as one paragraph, each as a small bold number and its text. A range's
    // start is the text length before appending, so the format must be added first. For verse 16
    // with "For God", "16 " covers 0 to 2, the text with its space takes 8 characters from 3, and
    // the next number starts at 11.
    for (const auto &[verse, verseText] : m_lines) {
        const QString n = QString::number(verse) + QLatin1Char(' ');
        formats.append({int(text.size()), int(n.size()), number});
        text += n;
        const QString t = verseText + QLatin1Char(' ');
        formats.append({int(text.size()), int(t.size()), body});
        text += t;
    }
    QTextLayout layout(text, readingFont(kTabPreviewTextPx, QFont::Normal));
    QTextOption option;
    const bool rtl = rightToLeft();
    // Direction and alignment are both set, so a right-to-left translation starts its lines at the
    // right edge.
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rtl ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    const double lineHeight = kTabPreviewTextPx * kTabPreviewLineHeight;
    double y = 0;
    // Goes on while a line can still start inside the box, so the last one may stick out below. In
    // a box 100 px high the seventh line starts at 91.35 and ends at 106.575; the clip below cuts
    // it. Running out of text ends the loop early.
    while (y < box.height()) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(box.width());
        // Centres each line in a slot of fixed height, so the spacing stays even whatever height
        // the font reports.
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    painter.setPen(toQColor(AppColors::text()));
    painter.setClipRect(box);
    layout.draw(&painter, box.topLeft());
    painter.setClipping(false);
    // Fully shown down to 78 % of the height, then fading to nothing at the bottom.
    QLinearGradient fade(0, 0, 0, size.height());
    // Only the alpha of these colours matters, since DestinationIn multiplies what is already
    // drawn by it. On a face 200 px high the text is solid down to 156, half gone at 178 and about
    // 27 % strong at 188, where the text box ends.
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(0.78, Qt::black);
    fade.setColorAt(1.0, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), fade);
    return image;
}

// Draws from the cache and renders anew only after a change of lines, size or pixel ratio, as
// laying out text on each repaint would be costly.
void ReaderTabPreview::paint(QPainter &painter, const QRectF &face)
{
    const QSize size = face.size().toSize();
    if (size.isEmpty()) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Sizes are compared after rounding because a fractional ratio does not divide back evenly:
    // 101 px at 1.25 is stored as 126 pixels, which reads back as 100.8 and rounds to 101.
    if (m_image.isNull() || m_image.deviceIndependentSize().toSize() != size || m_image.devicePixelRatio() != ratio) {
        m_image = render(size, ratio);
    }
    painter.drawImage(face.topLeft(), m_image);
}

ReaderTabCard::ReaderTabCard(
    ReaderTab tab, QString bookName, ReaderTabPreview *preview, std::function<void()> open, std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_bookName(std::move(bookName))
    , m_preview(preview)
    , m_open(std::move(open))
    , m_close(std::move(close))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // The card takes ownership of the preview, which must not be null, and deletes it with itself.
    m_preview->setParent(this);
    connect(m_preview, &ReaderTabPreview::changed, this, qOverload<>(&QWidget::update));
    markAsSemanticButton(this, caption());
}

// Renews the name and the spoken label only. The preview keeps its passage until its own setPlace
// is called.
void ReaderTabCard::setTab(const ReaderTab &tab, const QString &bookName)
{
    m_tab = tab;
    m_bookName = bookName;
    markAsSemanticButton(this, caption());
    update();
}

void ReaderTabCard::setCurrent(bool current)
{
    if (current != m_current) {
        m_current = current;
        setAccessibleDescription(current ? QStringLiteral("selected") : QString());
        update();
    }
}

// Book, chapter and verse, as in "John 3:16"; both painted and used as the accessible name.
QString ReaderTabCard::caption() const
{
    return m_bookName + QLatin1Char(' ') + QString::number(m_tab.chapter) + QLatin1Char(':') + QString::number(m_tab.verse);
}

QRectF ReaderTabCard::faceRect() const
{
    return tabCardFace(this);
}

// A 24 px square set 6 px in from the top and right edges of the face: it starts 30 px left of the
// right edge and ends 6 px short of it.
QRectF ReaderTabCard::closeRect() const
{
    const QRectF face = faceRect();
    return QRectF(face.right() - 30, face.top() + 6, 24, 24);
}

bool ReaderTabCard::event(QEvent *event)
{
    // One widget has two tooltip zones, so the text is chosen just before the base class shows it.
    // Outside the close button it is cleared, or the last "Close" text would appear over the whole
    // card.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (closeRect().contains(help->pos())) {
            setToolTip(QStringLiteral("Close ") + m_bookName + QLatin1Char(' ') + QString::number(m_tab.chapter));
        } else {
            setToolTip(QString());
        }
    }
    return QWidget::event(event);
}

void ReaderTabCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
    }
}

// Acts on release, and the place of the release decides between closing and opening. Letting go
// outside the card cancels the tap.
void ReaderTabCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    m_pressed = false;
    const QPointF at = event->position();
    if (!rect().contains(at.toPoint())) {
        return;
    }
    // The close button answers in a 36 px square, 6 px beyond its circle on each side. The
    // callback is copied to the stack so it stays valid while it runs, even if it leads to the
    // card's removal; nothing of the card is used afterwards.
    const auto action = closeRect().adjusted(-6, -6, 6, 6).contains(at) ? m_close : m_open;
    if (action) {
        action();
    }
}

void ReaderTabCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    CardDecoration decoration = gradientCardDecoration(kTabCardRadius);
    if (m_current) {
        decoration.borderColor = ReaderTabColors::onFill();
        decoration.borderWidth = 2.5;
    }
    paintCardDecoration(painter, face, decoration);
    // Clips the preview to the rounded corners. The clip must be lifted again before the name row,
    // which lies outside the face.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(face, kTabCardRadius, kTabCardRadius);
    painter.setClipPath(clip);
    m_preview->paint(painter, face);
    painter.restore();

    const QRectF close = closeRect();
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawEllipse(close.adjusted(0.5, 0.5, -0.5, -0.5));
    MaterialIcons::paint(painter, close, QStringLiteral("close"), toQColor(AppColors::text()), 14);

    paintTabNameRow(painter, this, toQColor(m_current ? ReaderTabColors::onFill() : ReaderTabColors::sliver()), caption(), m_current);
}

// The card is a placeholder that lets mouse events pass to what lies beneath it.
ReaderNewTabCard::ReaderNewTabCard(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("New tab"));
}

void ReaderNewTabCard::setFilled(bool filled)
{
    if (filled != m_filled) {
        m_filled = filled;
        update();
    }
}

QRectF ReaderNewTabCard::faceRect() const
{
    return tabCardFace(this);
}

void ReaderNewTabCard::paintEvent(QPaintEvent *)
{
    // Until it is filled the card paints nothing yet keeps its cell in the grid, so the space is
    // there before the card appears.
    if (!m_filled) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    paintCardDecoration(painter, face, gradientCardDecoration(kTabCardRadius));
    MaterialIcons::paint(painter, face, QStringLiteral("add"), toQColor(ReaderTabColors::barInk()), 30);
    paintTabNameRow(painter, this, toQColor(ReaderTabColors::sliver()), QStringLiteral("New tab"), false);
}

ReaderTabsOverviewGrid::ReaderTabsOverviewGrid(QWidget *parent)
    : QWidget(parent)
    , m_scroll(plainScrollArea(this))
    , m_content(new QWidget)
{
    m_content->setAttribute(Qt::WA_NoSystemBackground);
    setPlainScrollContent(m_scroll, m_content);
    // The content is sized by layoutCards; a resizable scroll area would stretch it to the
    // viewport instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Replaces the shown cards and takes ownership of them through their parent. Cards in both lists
// are kept with their previews and just move; a null new card removes the placeholder.
void ReaderTabsOverviewGrid::setCards(const QList<ReaderTabCard *> &cards, ReaderNewTabCard *newCard)
{
    for (ReaderTabCard *card : std::as_const(m_cards)) {
        if (!cards.contains(card)) {
            // Hidden at once so no stale card stays in view, but deleted later, because the call
            // may come from that card's own close action while its mouse handler is still running.
            card->hide();
            card->deleteLater();
        }
    }
    if (m_newCard && m_newCard != newCard) {
        m_newCard->hide();
        m_newCard->deleteLater();
    }
    m_cards = cards;
    m_newCard = newCard;
    for (ReaderTabCard *card : std::as_const(m_cards)) {
        // Qt hides a widget when its parent changes, so show has to follow.
        card->setParent(m_content);
        card->show();
    }
    if (m_newCard) {
        m_newCard->setParent(m_content);
        m_newCard->show();
    }
    layoutCards();
}

ReaderTabCard *ReaderTabsOverviewGrid::cardFor(const QString &id) const
{
    for (ReaderTabCard *card : m_cards) {
        if (card->tab().id == id) {
            return card;
        }
    }
    return nullptr;
}

void ReaderTabsOverviewGrid::revealNewCard()
{
    // Relies on the geometry set by layoutCards, which setCards has already run.
    if (m_newCard) {
        m_scroll->ensureWidgetVisible(m_newCard, 0, 0);
    }
}

void ReaderTabsOverviewGrid::resizeEvent(QResizeEvent *)
{
    m_scroll->setGeometry(rect());
    layoutCards();
}

// Fills rows from the left in list order, with the new card last. It must run after any change of
// the cards or the width, since no Qt layout does this. The column count divides below and has to
// be at least 1.
void ReaderTabsOverviewGrid::layoutCards()
{
    const double padding = 16;
    const double usable = std::max(1.0, width() - 2 * padding);
    m_columns = readerTabsOverviewColumns(usable);
    const double columnWidth = (usable - (m_columns - 1) * kGap) / m_columns;
    const double cardHeight = columnWidth / kAspect;
    QList<QWidget *> items;
    for (ReaderTabCard *card : std::as_const(m_cards)) {
        items.append(card);
    }
    if (m_newCard) {
        items.append(m_newCard);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        // With 3 columns, item 5 lands in column 2 of row 1, both counted from 0.
        const int column = int(i % m_columns);
        const int row = int(i / m_columns);
        // Positions are computed in fractions and rounded outwards per card, so rounding errors do
        // not add up along a row.
        items[i]->setGeometry(
            QRectF(padding + column * (columnWidth + kGap), padding + row * (cardHeight + kGap), columnWidth, cardHeight).toAlignedRect());
    }
    // Rounds up to whole rows: 7 items in 3 columns give (7 + 2) / 3 = 3.
    const int rows = items.isEmpty() ? 0 : int((items.size() + m_columns - 1) / m_columns);
    m_content->resize(width(), int(std::ceil(2 * padding + rows * cardHeight + std::max(0, rows - 1) * kGap)));
}

namespace {

// A 48 px round button of the bar: its fill, an outline when given, and its icon; the
// label is its tooltip and its name for assistive technology.
class OverviewBarButton : public PressableBase
{
public:
    // The colours come as functions so that each paint asks for the current ones. All three are
    // called without a check and must be set; a button without an outline returns an empty
    // optional.
    OverviewBarButton(const QString &label, QString icon, std::function<Color()> fill, std::function<Color()> ink,
        std::function<std::optional<Color>()> outline, std::function<void()> action, QWidget *parent)
        : PressableBase(parent)
        , m_icon(std::move(icon))
        , m_fill(std::move(fill))
        , m_ink(std::move(ink))
        , m_outline(std::move(outline))
    {
        setFixedSize(48, 48);
        setToolTip(label);
        markAsSemanticButton(this, label);
        setOnTap(std::move(action));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const std::optional<Color> outline = m_outline();
        painter.setPen(outline ? QPen(toQColor(*outline), 1) : Qt::NoPen);
        painter.setBrush(toQColor(m_fill()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(m_ink()), 22);
    }

private:
    QString m_icon;
    std::function<Color()> m_fill;
    std::function<Color()> m_ink;
    std::function<std::optional<Color>()> m_outline;
};

// One segment of the bar's control: an optional icon and its label, bold and in the text
// colour when selected, on a stadium of the background colour; a segment without action is
// plain text.
constexpr int kOverviewSegmentHeight = 34;
constexpr double kOverviewSegmentPadX = 14;
constexpr double kOverviewSegmentIcon = 17;
constexpr double kOverviewSegmentIconGap = 5;
constexpr int kOverviewSegmentsInset = 4;

class OverviewSegment : public PressableBase
{
public:
    OverviewSegment(QString icon, std::function<void()> action, QWidget *parent)
        : PressableBase(parent)
        , m_icon(std::move(icon))
    {
        setOnTap(std::move(action));
    }

    // Label and state must be stored before the size is fixed, as sizeHint reads the label. The
    // owner has to lay out the row afterwards, because the width may have changed.
    void set(const QString &label, bool selected, bool tappable)
    {
        m_label = label;
        m_selected = selected;
        m_tappable = tappable;
        if (tappable) {
            markAsSemanticButton(this, label);
            setSemanticButtonSelected(this, selected);
        } else {
            unmarkAsSemanticButton(this, label);
        }
        setFixedSize(sizeHint());
        update();
    }

    QString label() const { return m_label; }
    bool tappable() const { return m_tappable; }

    QSize sizeHint() const override
    {
        // Measured in bold even when not selected, so switching segments does not change their
        // widths and shift the row.
        const double text = QFontMetricsF(labelFont(true)).horizontalAdvance(m_label);
        return QSize(int(std::ceil(text + iconPart() + 2 * kOverviewSegmentPadX)), kOverviewSegmentHeight);
    }

protected:
    bool takesTaps() const override { return m_tappable && hasAction(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The stadium marks a choice, so a segment that cannot be tapped goes without it even when
        // selected.
        if (m_tappable && m_selected) {
            painter.setPen(QPen(toQColor(AppColors::border()), 1));
            painter.setBrush(toQColor(AppColors::background()));
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        const QColor ink = toQColor(m_selected ? AppColors::text() : ReaderTabColors::idleInk());
        const QFont f = labelFont(m_selected);
        painter.setFont(f);
        const double textWidth = QFontMetricsF(f).horizontalAdvance(m_label);
        // Centres icon and label by the width of the weight in use. A bold label of 60 px with its
        // icon makes a segment of 60 + 22 + 28 = 110 px; drawn semi-bold at 56 px it starts at 16
        // instead of 14.
        double x = (width() - textWidth - iconPart()) / 2;
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(x, (height() - kOverviewSegmentIcon) / 2, kOverviewSegmentIcon, kOverviewSegmentIcon),
                m_icon, ink, kOverviewSegmentIcon);
            x += iconPart();
        }
        painter.setPen(ink);
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_label);
    }

private:
    // The label at 15 px, bold when selected, else semi-bold.
    QFont labelFont(bool selected) const
    {
        QFont f = font();
        f.setPixelSize(15);
        f.setWeight(selected ? QFont::Bold : QFont::DemiBold);
        return f;
    }
    double iconPart() const { return m_icon.isEmpty() ? 0 : kOverviewSegmentIcon + kOverviewSegmentIconGap; }

    QString m_icon;
    QString m_label;
    bool m_selected = false;
    bool m_tappable = false;
};

} // namespace

ReaderTabsOverviewBar::ReaderTabsOverviewBar(
    std::function<void()> newTab, std::function<void(bool)> show, std::function<void()> done, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_newTab = new OverviewBarButton(
        QStringLiteral("New tab"), QStringLiteral("add"), [] { return AppColors::surface(); }, [] { return ReaderTabColors::barInk(); },
        [] { return std::optional<Color>(AppColors::border()); }, std::move(newTab), this);
    // The stadium the segments sit in.
    m_segments = new OutlinedPanel(AppColors::surface, -1, this);
    m_bookmarks = new OverviewSegment(
        QStringLiteral("bookmark_border"), [show] { show(true); }, m_segments);
    m_count = new OverviewSegment(
        QString(), [show] { show(false); }, m_segments);
    m_done = new OverviewBarButton(
        QStringLiteral("Done"), QStringLiteral("check"), [] { return ReaderTabColors::onFill(); }, [] { return AppColors::background(); },
        [] { return std::optional<Color>(); }, std::move(done), this);
    setFixedHeight(kHeight);
    // Must come last, since it reaches into all the child widgets made above.
    setState(State{});
}

// With no bookmarks the bookmarks segment disappears and the count turns into plain text, as there
// is nothing to switch to.
void ReaderTabsOverviewBar::setState(const State &state)
{
    m_state = state;
    const bool hasBookmarks = state.bookmarkCount > 0;
    // The cast is unchecked and holds because the constructor puts nothing but an OverviewSegment
    // here and in m_count.
    static_cast<OverviewSegment *>(m_bookmarks)->set(QStringLiteral("Bookmarks"), state.bookmarksMode, true);
    m_bookmarks->setVisible(hasBookmarks);
    static_cast<OverviewSegment *>(m_count)->set(readerTabsCount(state.tabCount), !state.bookmarksMode, hasBookmarks);
    m_newTab->setVisible(state.offersNewTab);
    layoutRow();
}

// Null when no new tab is offered. Visibility is asked relative to the bar, so the answer is right
// even before the window is shown.
QWidget *ReaderTabsOverviewBar::newTabButton() const
{
    return m_newTab->isVisibleTo(this) ? m_newTab : nullptr;
}

QWidget *ReaderTabsOverviewBar::bookmarksSegment() const
{
    return m_bookmarks->isVisibleTo(this) ? m_bookmarks : nullptr;
}

QString ReaderTabsOverviewBar::countText() const
{
    return static_cast<OverviewSegment *>(m_count)->label();
}

bool ReaderTabsOverviewBar::countTappable() const
{
    return static_cast<OverviewSegment *>(m_count)->tappable();
}

void ReaderTabsOverviewBar::resizeEvent(QResizeEvent *)
{
    layoutRow();
}

// Places the round buttons at the ends and the segments' panel in the middle. Hidden segments take
// no width.
void ReaderTabsOverviewBar::layoutRow()
{
    const int side = 16;
    const int y = (height() - 48) / 2;
    // The "New tab" place stays 48 px wide when the button is gone.
    m_newTab->move(side, y);
    m_done->move(width() - side - 48, y);
    const int inner = kOverviewSegmentsInset;
    const QList<QWidget *> segments = {m_bookmarks, m_count};
    int total = 2 * inner;
    for (QWidget *segment : segments) {
        if (segment->isVisibleTo(this)) {
            total += segment->width();
        }
    }
    // Keeps the panel 12 px clear of both buttons. A bar 360 px wide leaves 360 - 2 * 76 = 208 px,
    // just enough for segments of 120 and 80 px with their 4 px insets.
    const int room = std::max(0, width() - 2 * (side + 48 + 12));
    const int w = std::min(total, room);
    const int tall = kOverviewSegmentHeight + 2 * kOverviewSegmentsInset;
    m_segments->setGeometry((width() - w) / 2, (height() - tall) / 2, w, tall);
    int x = inner;
    for (QWidget *segment : segments) {
        if (segment->isVisibleTo(this)) {
            segment->move(x, kOverviewSegmentsInset);
            x += segment->width();
        }
    }
}

void ReaderTabsOverviewBar::paintEvent(QPaintEvent *)
{ }

// The controller is held by reference and read during painting, so it must exist for as long as
// this view is painted. Each new value triggers a repaint.
ReaderNewTabFlight::ReaderNewTabFlight(AnimationController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Takes the start and end places in this widget's own coordinates; an empty value ends the flight
// by hiding the view.
void ReaderNewTabFlight::setRects(std::optional<std::pair<QRectF, QRectF>> rects)
{
    m_rects = std::move(rects);
    setVisible(m_rects.has_value());
    update();
}

// Blends the two places by the eased progress: value 0 gives the first, 1 the second, and running
// the controller backwards flies the card back. At an eased 0.5, a left edge going from 16 to 200
// is at 108. Empty without places.
QRectF ReaderNewTabFlight::cardRect() const
{
    if (!m_rects) {
        return {};
    }
    const double t = Curves::easeInOutCubic().transform(std::clamp(m_controller.value(), 0.0, 1.0));
    const QRectF &a = m_rects->first;
    const QRectF &b = m_rects->second;
    return QRectF(a.left() + (b.left() - a.left()) * t, a.top() + (b.top() - a.top()) * t, a.width() + (b.width() - a.width()) * t,
        a.height() + (b.height() - a.height()) * t);
}

void ReaderNewTabFlight::paintEvent(QPaintEvent *)
{
    if (!m_rects) {
        return;
    }
    const double t = Curves::easeInOutCubic().transform(std::clamp(m_controller.value(), 0.0, 1.0));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // Corner and icon follow the same eased progress as the place. A radius of 24 makes a 48 px
    // square a circle, and the end values of 16 and 30 match the filled new-tab card, so one can
    // take over from the other without a jump. Halfway they are 20 and 27.
    paintCardDecoration(painter, card, gradientCardDecoration(24 + (16 - 24) * t));
    MaterialIcons::paint(painter, card, QStringLiteral("add"), toQColor(ReaderTabColors::barInk()), int(std::lround(24 + (30 - 24) * t)));
}
