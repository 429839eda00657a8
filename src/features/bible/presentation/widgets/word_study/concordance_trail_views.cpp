/*
 * Shows a trail of verses in a docked panel, a compact bar or a sheet, all drawn from one shared
 * ConcordanceTrailStore. The panel and the sheet wrap the same ConcordanceTrailList, which they
 * fill with different callbacks, while the bar draws only the current verse and opens the sheet.
 * Taps and steps change the store first and then send the router to the verse; the views redraw
 * when the store signals a change, not from the tap itself. The list's model keeps its own copy of
 * the loaded count, the spinner row and the selection, so that it can announce each difference to
 * the Qt view in order. Verse texts that the trail lacks are read asynchronously as rows are
 * painted. Whatever outlives a wait or a callback is held through a QPointer and checked again
 * before use.
 */
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"

#include "features/bible/domain/word_study/concordance_trail_rules.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/scroll_bar_run.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/recent_values.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Name of the dynamic property that ConcordanceTrailDocked::mark writes and
// ConcordanceTrailDocked::of looks for, so both must use this constant.
const char *const kTrailDockedProperty = "concordanceTrailDocked";

QColor trailColor(Color color, double opacity = 1.0)
{
    // Scales the colour's own alpha instead of replacing it: an opaque colour at 0.4 is drawn at
    // 0.4, one whose alpha is already 128 of 255 at about 0.2.
    return toQColor(color.withOpacity(opacity * color.a / 255.0));
}

std::optional<QString> routeTranslation(const AppRouter &router)
{
    // An absent parameter gives no value, but one that is present and empty gives an empty string.
    // The list treats the two differently: only an absent one lets it fall back to the translation
    // store.
    const QUrlQuery query = router.query();
    if (!query.hasQueryItem(QStringLiteral("translation"))) {
        return std::nullopt;
    }
    return query.queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded);
}

// At most two lines of `text` in `width`, the second cut with an ellipsis.
QStringList twoLines(const QString &text, const QFont &font, double width)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return lines;
    }
    // The width must be set before the line's start and length are read, because setting it is
    // what breaks the text.
    first.setLineWidth(width);
    lines.append(text.mid(first.textStart(), first.textLength()).trimmed());
    // The second line is created only to learn whether any text is left after the first; its own
    // width and length are never used.
    QTextLine second = layout.createLine();
    layout.endLayout();
    if (second.isValid()) {
        // Takes all the remaining text, not just what would fit on the second line, so that
        // elidedText sees the overflow and ends the line with an ellipsis. Text that fits is left
        // whole.
        const QString rest = text.mid(first.textStart() + first.textLength()).trimmed();
        lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
    }
    return lines;
}

// A row of the trail's list: the reference, bold (in the primary colour when selected),
// over at most two lines of the verse, on a primary tint when selected.
class TrailRowDelegate final : public QStyledItemDelegate
{
public:
    explicit TrailRowDelegate(QObject *parent)
        : QStyledItemDelegate(parent)
        , m_referenceFont(fontPx(14))
        , m_verseFont(fontPx(13))
    {
        m_referenceFont.setWeight(QFont::Bold);
        // The heights are measured once here, because every paint needs them and the two fonts do
        // not change afterwards.
        m_referenceHeight = QFontMetricsF(m_referenceFont).height();
        m_verseHeight = QFontMetricsF(m_verseFont).height();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Each row answers the same height. TrailListView computes its scroll range from the same
        // constant, so a height that varied by row would put the range out of step with the rows.
        return QSize(option.rect.width(), ConcordanceTrailRules::kRowExtent);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The spinner row stays blank here, because ConcordanceTrailList puts a real progress
        // widget on it.
        if (index.data(ConcordanceTrailListModel::spinnerRole).toBool()) {
            return;
        }
        painter->save();
        const QRectF box = QRectF(option.rect);
        const bool selected = index.data(ConcordanceTrailListModel::selectedRole).toBool();
        if (selected) {
            painter->fillRect(box, trailColor(AppColors::primary(), 0.12));
        }
        constexpr double padX = 16;
        const double width = box.width() - 2 * padX;
        const RowTexts &texts = textsOf(index.data(ConcordanceTrailListModel::referenceRole).toString(),
            index.data(ConcordanceTrailListModel::textRole).toString(), width);
        // Room for two verse lines is counted even when the text is shorter or not read yet, so
        // the reference does not jump when the text arrives. With a reference 17 px high and verse
        // lines of 16 px, the block is 17 + 2 + 32 = 51 px and is centred in the row.
        const double contentHeight = m_referenceHeight + 2 + 2 * m_verseHeight;
        double y = box.top() + (box.height() - contentHeight) / 2;
        painter->setFont(m_referenceFont);
        painter->setPen(toQColor(selected ? AppColors::primary() : AppColors::text()));
        painter->drawStaticText(QPointF(box.left() + padX, y), texts.reference);
        y += m_referenceHeight + 2;
        painter->setFont(m_verseFont);
        painter->setPen(toQColor(AppColors::textSecondary()));
        for (const QStaticText &line : texts.lines) {
            painter->drawStaticText(QPointF(box.left() + padX, y), line);
            y += m_verseHeight;
        }
        painter->restore();
    }

private:
    struct RowTexts
    {
        QStaticText reference;
        QList<QStaticText> lines;
    };

    // A row's texts, cut and laid out once per text and width: a scroll paints the same
    // rows over and over, and shaping is what a row costs. Only the rows painted last are
    // kept, the oldest going first: emptying the whole cache at once would shape every
    // shown row again in one frame.
    const RowTexts &textsOf(const QString &reference, const QString &text, double width) const
    {
        // Cut texts fit one width only, so a resize drops them all. The width starts at -1, which
        // no laid-out row has, so the first call passes through here too.
        if (width != m_width) {
            m_texts.clear();
            m_width = width;
        }
        // The text is part of the key, so a row painted before its verse was read gets a new entry
        // once the text is there, instead of keeping the empty one.
        QString key = reference + QLatin1Char('\n') + text;
        if (const RowTexts *found = m_texts.find(key)) {
            return *found;
        }
        RowTexts texts;
        texts.reference = staticLine(QFontMetricsF(m_referenceFont).elidedText(reference, Qt::ElideRight, width), m_referenceFont);
        for (const QString &line : twoLines(text, m_verseFont, width)) {
            texts.lines.append(staticLine(line, m_verseFont));
        }
        // The reference points into the cache, where a later call may push the entry out, so paint
        // finishes with it before another row is asked for.
        return m_texts.remember(std::move(key), std::move(texts));
    }

    static QStaticText staticLine(const QString &text, const QFont &font)
    {
        QStaticText line(text);
        // Without this QStaticText guesses the format, and a verse containing something like a tag
        // could be laid out as rich text.
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        // Lays the line out now for this font. The painter must have the same font set when it
        // draws, or the layout is done again.
        line.prepare(QTransform(), font);
        return line;
    }

    QFont m_referenceFont;
    QFont m_verseFont;
    double m_referenceHeight = 0;
    double m_verseHeight = 0;
    // A tall panel shows about a dozen rows; this keeps several screens of them.
    mutable RecentValues<QString, RowTexts> m_texts{96};
    mutable double m_width = -1;
};

// The list view: rows of one fixed height, scrolled by the pixel, with room after the
// last row.
class TrailListView final : public QListView
{
public:
    explicit TrailListView(QWidget *parent)
        : QListView(parent)
    {
        // Lets the view take one row's size for all of them, which holds only because the
        // delegate's sizeHint does not depend on the row.
        setUniformItemSizes(true);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The highlighted row comes from the model's selectedRole, which follows the store. A
        // selection kept by the view as well could point at a different row.
        setSelectionMode(QAbstractItemView::NoSelection);
        setFrameShape(QFrame::NoFrame);
        setMouseTracking(true);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    void updateGeometries() override
    {
        // The base class sets a range of its own, so it has to run first; the range below replaces
        // it to add the space after the last row. If rows were 70 px high and the tail 80 px, 10
        // rows in a 500 px viewport would scroll to 700 + 80 - 500 = 280. The spinner row counts
        // as a row.
        QListView::updateGeometries();
        QScrollBar *bar = verticalScrollBar();
        const int content = model() ? model()->rowCount() * ConcordanceTrailRules::kRowExtent + ConcordanceTrailRules::kTailSpace : 0;
        bar->setRange(0, std::max(0, content - viewport()->height()));
        bar->setPageStep(viewport()->height());
        bar->setSingleStep(ConcordanceTrailRules::kRowExtent / 2);
    }
};

// The trail's back action: an arrow and "Back to …" in the primary colour.
class TrailBackButton final : public PressableBase
{
public:
    TrailBackButton(QString text, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_text(std::move(text))
    {
        markAsSemanticButton(this, m_text);
        setOnTap(std::move(onTap));
    }

    QSize sizeHint() const override
    {
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        // The 36 px beside the text cover the 22 px that paintEvent keeps for the arrow and its
        // gap, with 14 px to spare. The font must match the one in paintEvent, or the label may be
        // elided at its preferred width.
        return QSize(int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_text))) + 20 + 16, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        const QColor ink = toQColor(AppColors::primary());
        MaterialIcons::paint(painter, QRectF(0, (height() - 16) / 2.0, 16, 16), QStringLiteral("arrow_back"), ink, 16);
        painter.setPen(ink);
        painter.drawText(QRectF(22, 0, width() - 22, height()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width() - 22));
    }

private:
    QString m_text;
};

// The bar's middle: the list icon and the two lines, one button that opens the list.
class TrailBarMiddle final : public PressableBase
{
public:
    explicit TrailBarMiddle(QWidget *parent)
        : PressableBase(parent)
    {
        // Only the icon is painted by this class. The two text lines are a child widget that
        // ConcordanceTrailBar lays over it, so the spoken label has to be given here.
        markAsSemanticButton(this, QStringLiteral("Show the list of verses"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(
            painter, QRectF(4, (height() - 20) / 2.0, 20, 20), QStringLiteral("list"), toQColor(AppColors::textSecondary()), 20);
    }
};

} // namespace

// ---- Navigation ------------------------------------------------------------------------

AppRouter *ConcordanceTrailViewDeps::routerFor(const QWidget *view) const
{
    // A router given in the deps wins; otherwise the one that serves the view is looked up. The
    // result can be null, and callers check it before navigating.
    return router ? router : routerOf(view);
}

void goToTrailVerse(AppRouter &router, const ConcordanceTrailVerse &verse)
{
    // The translation is taken from the route being left, so moving from verse to verse keeps the
    // one named there. The added query asks the target page to flash the verse.
    router.go(ConcordanceTrailRules::verseLocation(verse, routeTranslation(router)) + verseLandingFlashQuery());
}

void openTrailOrigin(AppRouter &router, const QString &route)
{
    const ConcordanceTrailRules::OriginNavigation navigation = ConcordanceTrailRules::originNavigation(route);
    switch (navigation.kind) {
    case ConcordanceTrailRules::OriginNavigation::Kind::replace:
        router.go(navigation.location);
        break;
    case ConcordanceTrailRules::OriginNavigation::Kind::push:
        router.push(navigation.location);
        break;
    case ConcordanceTrailRules::OriginNavigation::Kind::none:
        // The route itself is left out of the message, and the reader stays where they are.
        debugPrint(QStringLiteral("[ConcordanceTrail] an origin that is no app route was not opened"));
        break;
    }
}

Task<> stepConcordanceTrail(QPointer<QWidget> view, ConcordanceTrailViewDeps deps, int offset)
{
    // The parameters are taken by value because the coroutine outlives the call that started it.
    // The store is watched through a QPointer, since it may be destroyed while the step waits for
    // more verses.
    QPointer<ConcordanceTrailStore> store(deps.store);
    if (!store) {
        co_return;
    }
    auto stepping = store->step(offset);
    const std::optional<ConcordanceTrailVerse> verse = co_await stepping;
    // No verse means that the step led nowhere, so nothing is navigated or prefetched. The view
    // and the store are checked again because either may have gone during the wait.
    if (!verse || !view || !store) {
        co_return;
    }
    if (AppRouter *router = deps.routerFor(view)) {
        goToTrailVerse(*router, *verse);
    }
    // Navigating runs other code, so the store is checked once more. The prefetch also happens
    // when no router was found, because the store has moved to the new verse either way.
    if (store) {
        store->prefetchAround(store->index());
    }
}

// ---- Small views -----------------------------------------------------------------------

TrailIconButton::TrailIconButton(const QString &icon, const QString &tooltip, double size, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_size(size)
{
    setToolTip(tooltip);
    markAsSemanticButton(this, tooltip);
    // The size depends on m_size, which the initializer list has already set. Because it is fixed,
    // a button keeps its place in the row when it is disabled.
    setFixedSize(sizeHint());
}

void TrailIconButton::setAction(std::function<void()> action)
{
    // Read before the move, because a moved-from std::function is left in an unspecified state. An
    // empty action disables the button, and paintEvent then draws it muted.
    const bool enabled = bool(action);
    setOnTap(std::move(action));
    setEnabled(enabled);
    update();
}

QSize TrailIconButton::sizeHint() const
{
    // Adds 8 px of tap area on each side of the icon: a 22 px icon gives a 38 px square.
    const int side = int(std::ceil(m_size + 16));
    return QSize(side, side);
}

void TrailIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = hasAction() ? toQColor(AppColors::text()) : trailColor(AppColors::textMuted(), 0.4);
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, color, m_size);
}

TrailTitleLines::TrailTitleLines(double titlePx, double linePx, QWidget *parent)
    : QWidget(parent)
    , m_titlePx(titlePx)
    , m_linePx(linePx)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Lets a press pass through to the widget below. In the bar that is the middle button, which
    // would otherwise miss taps on its own text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TrailTitleLines::setLines(const QString &title, const QString &line)
{
    // The views call this on every store change, so equal lines return early and cause no repaint.
    // The size hint depends on the fonts alone, so new lines need a repaint but no new layout.
    if (title == m_title && line == m_line) {
        return;
    }
    m_title = title;
    m_line = line;
    setAccessibleName(title + QStringLiteral(", ") + line);
    update();
}

QSize TrailTitleLines::sizeHint() const
{
    QFont title = fontPx(m_titlePx);
    title.setWeight(QFont::Bold);
    // The height is the title, a 2 px gap and the line, the same sum that paintEvent stacks. The
    // width is only a preference, since both texts are elided to the width they get.
    return QSize(200, int(std::ceil(QFontMetricsF(title).height() + 2 + QFontMetricsF(fontPx(m_linePx)).height())));
}

QSize TrailTitleLines::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

void TrailTitleLines::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont title = fontPx(m_titlePx);
    title.setWeight(QFont::Bold);
    const QFontMetricsF titleMetrics(title);
    const QFont line = fontPx(m_linePx);
    const QFontMetricsF lineMetrics(line);
    const double top = (height() - sizeHint().height()) / 2.0;
    painter.setFont(title);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(0, top, width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, width()));
    painter.setFont(line);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(0, top + titleMetrics.height() + 2, width(), lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lineMetrics.elidedText(m_line, Qt::ElideRight, width()));
}

// ---- Model -----------------------------------------------------------------------------

ConcordanceTrailListModel::ConcordanceTrailListModel(ConcordanceTrailStore &store, BibleTextSource &text, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_text(text)
{
    // The copies are taken before connecting, so the first change is compared with the state the
    // rows were built from. rowCount answers from them and not from the store, because a Qt view
    // needs the count to change only between the begin and end calls.
    m_generation = store.generation();
    const ConcordanceTrailRules::Progress progress = ConcordanceTrailRules::Progress::of(store);
    m_loaded = progress.loaded;
    m_spinner = store.trail() && !progress.exhausted;
    m_selected = progress.index;
    connect(&m_store, &ConcordanceTrailStore::changed, this, &ConcordanceTrailListModel::storeChanged);
}

void ConcordanceTrailListModel::setTranslation(const QString &translationId)
{
    if (translationId == m_translation) {
        return;
    }
    // Cached texts belong to the old translation, which is not part of their key. Clearing
    // m_reading lets the same verses be asked for again, and the raised generation makes readText
    // drop answers still on their way.
    m_translation = translationId;
    m_texts.clear();
    m_reading.clear();
    ++m_textGeneration;
    // With no rows there is no valid index to name in the signal.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {textRole});
    }
}

int ConcordanceTrailListModel::rowCount(const QModelIndex &parent) const
{
    // With 20 verses loaded and more to come there are 21 rows, the spinner being row 20. A valid
    // parent has no children, as the list is flat.
    return parent.isValid() ? 0 : m_loaded + (m_spinner ? 1 : 0);
}

bool ConcordanceTrailListModel::isVerseRow(int row) const
{
    return row >= 0 && row < m_loaded;
}

void ConcordanceTrailListModel::storeChanged()
{
    // The differences are announced in a fixed order: a reset if the trail is another one, then
    // new verses, then the spinner row, then the selection. Each step relies on the row numbers
    // that the step before it left.
    const ConcordanceTrailRules::Progress progress = ConcordanceTrailRules::Progress::of(m_store);
    const bool spinner = m_store.trail() && !progress.exhausted;
    // A shorter list within the same generation is treated as a reset too, because the steps below
    // can only add verses.
    if (m_store.generation() != m_generation || progress.loaded < m_loaded) {
        // Another trail (or none): its rows from the start.
        beginResetModel();
        m_generation = m_store.generation();
        m_loaded = progress.loaded;
        m_spinner = spinner;
        m_selected = progress.index;
        endResetModel();
        return;
    }
    if (progress.loaded > m_loaded) {
        // A page: its verses before the spinner row.
        beginInsertRows(QModelIndex(), m_loaded, progress.loaded - 1);
        m_loaded = progress.loaded;
        endInsertRows();
    }
    // The spinner sits right after the last verse, at row m_loaded. If a last page takes the trail
    // from 20 to 40 verses, rows 20 to 39 are inserted, the spinner moves to row 40 and is then
    // removed there.
    if (spinner != m_spinner) {
        if (spinner) {
            beginInsertRows(QModelIndex(), m_loaded, m_loaded);
            m_spinner = true;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), m_loaded, m_loaded);
            m_spinner = false;
            endRemoveRows();
        }
    }
    // Comes after the insertions, so a selection inside the new page names a row that already
    // exists. Both the old and the new row are repainted, and an index that is no verse row is
    // skipped.
    if (progress.index != m_selected) {
        const int before = m_selected;
        m_selected = progress.index;
        if (isVerseRow(before)) {
            Q_EMIT dataChanged(index(before), index(before), {selectedRole});
        }
        if (isVerseRow(m_selected)) {
            Q_EMIT dataChanged(index(m_selected), index(m_selected), {selectedRole});
        }
    }
}

QVariant ConcordanceTrailListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount()) {
        return {};
    }
    // Answered for every valid row, so the delegate can ask it first. All other roles are empty on
    // the spinner row, which has no verse behind it.
    if (role == spinnerRole) {
        return !isVerseRow(row);
    }
    if (!isVerseRow(row)) {
        return {};
    }
    const ConcordanceTrailVerse &verse = m_store.verses().at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case referenceRole:
        return verse.reference();
    case textRole:
        return textFor(row);
    case selectedRole:
        return row == m_selected;
    default:
        return {};
    }
}

QString ConcordanceTrailListModel::textFor(int row) const
{
    const ConcordanceTrailVerse &verse = m_store.verses().at(row);
    // A text that came with the trail is used as it is, whatever translation is set. Only verses
    // without one go through the cache and the reader.
    if (!verse.text.trimmed().isEmpty()) {
        return verse.text;
    }
    if (m_translation.isEmpty()) {
        return {};
    }
    // The separators keep verses apart: chapter 1 verse 12 ends in "1|12" and chapter 11 verse 2
    // in "11|2", which would be the same without them.
    const QString key = verse.bookId + QLatin1Char('|') + QString::number(verse.chapter) + QLatin1Char('|') + QString::number(verse.verse);
    const auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd()) {
        return found.value();
    }
    // Painting asks for the text again and again while a read is running, and the set holds it to
    // one read per verse. The key goes in before the read starts, because a read that finishes at
    // once removes it again.
    if (!m_reading.contains(key)) {
        // Read when the row is first painted: a trail of thousands reads only what is shown.
        m_reading.insert(key);
        // data() is const, but the read it starts stores a text and emits a signal, so the
        // constness is cast away here.
        auto *self = const_cast<ConcordanceTrailListModel *>(this);
        fireAndForget(self->readText(key, verse, m_translation, m_textGeneration), QStringLiteral("ConcordanceTrail"));
        // A chapter already in memory answers at once.
        return m_texts.value(key);
    }
    return {};
}

Task<> ConcordanceTrailListModel::readText(QString key, ConcordanceTrailVerse verse, QString translation, int generation)
{
    // The model may be destroyed during the wait, so after it only this pointer and the
    // coroutine's own copies are used.
    QPointer<ConcordanceTrailListModel> self(this);
    QString text;
    try {
        auto reading = m_text.getVerse(verse.bookId, verse.chapter, verse.verse, translation);
        text = co_await reading;
    } catch (const std::exception &error) {
        // A failed read leaves the text empty. It is stored below like any other result, so the
        // verse is not asked for again until the translation changes.
        debugPrint(QStringLiteral("[ConcordanceTrail] %1 not read: %2").arg(verse.reference(), QString::fromUtf8(error.what())));
    }
    // An answer for an earlier translation is dropped without touching m_reading, where the same
    // key may now stand for a newer read.
    if (!self || self->m_textGeneration != generation) {
        co_return;
    }
    self->m_texts.insert(key, text);
    self->m_reading.remove(key);
    // The text is kept by verse and not by row, and rows may have changed during the wait, so all
    // rows are told to ask again.
    if (self->rowCount() > 0) {
        Q_EMIT self->dataChanged(self->index(0), self->index(self->rowCount() - 1), {textRole});
    }
}

// ---- List ------------------------------------------------------------------------------

ConcordanceTrailList::ConcordanceTrailList(ConcordanceTrailViewDeps deps, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_actions(std::move(actions))
    , m_model(new ConcordanceTrailListModel(*m_deps.store, m_deps.text ? *m_deps.text : BibleTextSource::app(), this))
    , m_run(new ScrollBarRun(m_deps.ticker, this))
{
    // The store must not be null, as the model was built on it by reference. The text source and
    // the translation store may be null: the app's own source is used, or no translation is set.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 12, 8, 8);
    headerRow->setSpacing(2);
    m_header = new TrailTitleLines(17, 12.5, this);
    headerRow->addWidget(m_header, 1);
    // Without a step action the arrows are not built at all. The sheet uses this, and refresh
    // checks m_previous for null before it touches either arrow.
    if (m_actions.onStep) {
        m_previous = new TrailIconButton(QStringLiteral("chevron_left"), QStringLiteral("Previous verse"), 22, this);
        m_next = new TrailIconButton(QStringLiteral("chevron_right"), QStringLiteral("Next verse"), 22, this);
        headerRow->addWidget(m_previous);
        headerRow->addWidget(m_next);
    }
    m_close = new TrailIconButton(QStringLiteral("close"), QStringLiteral("Close the list"), 20, this);
    m_close->setAction([this] {
        if (m_actions.onClose) {
            // The action is copied before it runs, because it may destroy this list, and with it
            // m_actions, while the function is still executing. The back, step and select actions
            // are called in the same way.
            const std::function<void()> close = m_actions.onClose;
            close();
        }
    });
    headerRow->addWidget(m_close);
    column->addLayout(headerRow);

    m_backRow = new QWidget(this);
    auto *backLayout = new QHBoxLayout(m_backRow);
    backLayout->setContentsMargins(14, 0, 16, 6);
    backLayout->addStretch(1);
    column->addWidget(m_backRow);

    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    fillBackground(divider, AppColors::border());
    column->addWidget(divider);

    auto *list = new TrailListView(this);
    list->setItemDelegate(new TrailRowDelegate(list));
    list->setModel(m_model);
    m_list = list;
    column->addWidget(m_list, 1);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { tapRow(index.row()); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &ConcordanceTrailList::scrolled);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { refresh(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { refresh(); });
    // A reset makes the view drop its index widgets, so refresh has to give the spinner row a new
    // one. The view was connected earlier, by setModel, and has already dropped them by then.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
    // The model connected to the same signal in its own constructor. Qt calls slots in the order
    // of connection, so the model's rows are up to date when refresh runs.
    connect(m_deps.store, &ConcordanceTrailStore::changed, this, &ConcordanceTrailList::refresh);
    // A translation fixed by the actions never changes, so the translation store is followed only
    // when there is none.
    if (!m_actions.translation && m_deps.translations) {
        connect(m_deps.translations, &TranslationStore::changed, this, &ConcordanceTrailList::refresh);
    }
    refresh();
}

ConcordanceTrailList::~ConcordanceTrailList() = default;

void ConcordanceTrailList::refresh()
{
    const ConcordanceTrailStore &store = *m_deps.store;
    // A translation in the actions comes first, then the translation store, then none. This runs
    // even without a trail, so the model is ready when one arrives.
    m_model->setTranslation(m_actions.translation ? *m_actions.translation
            : m_deps.translations                 ? m_deps.translations->translationId()
                                                  : QString());
    const std::optional<ConcordanceTrail> &trail = store.trail();
    // Not before it has a host: shown on its own it would be a window.
    if (!isWindow()) {
        setVisible(trail.has_value());
    }
    if (!trail) {
        return;
    }
    const ConcordanceTrailRules::Progress progress = ConcordanceTrailRules::Progress::of(store);
    m_header->setLines(
        ConcordanceTrailRules::titleLine(*trail), ConcordanceTrailRules::listHeaderLine(*trail, progress, bool(m_actions.onStep)));
    if (m_previous) {
        QPointer<ConcordanceTrailList> self(this);
        const auto step = [self](int offset) {
            if (self && self->m_actions.onStep) {
                const std::function<void(int)> run = self->m_actions.onStep;
                run(offset);
            }
        };
        // At either end of the trail the button gets an empty function, which disables it.
        m_previous->setAction(
            ConcordanceTrailRules::previousEnabled(progress) ? std::function<void()>([step] { step(-1); }) : std::function<void()>());
        m_next->setAction(
            ConcordanceTrailRules::nextEnabled(progress) ? std::function<void()>([step] { step(+1); }) : std::function<void()>());
    }
    rebuildBack();
    // The spinner row shows a spinner of its own.
    const int spinnerRow = progress.exhausted ? -1 : progress.loaded;
    // The spinner is row 20 when 20 verses are loaded, and -1 stands for no spinner.
    if (spinnerRow >= 0) {
        const QModelIndex index = m_model->index(spinnerRow);
        // Only a missing widget is made, so a refresh does not restart a running spinner. The
        // holder needs no parent here, because setIndexWidget takes ownership of it.
        if (!m_list->indexWidget(index)) {
            auto *holder = new QWidget;
            auto *layout = new QHBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new CircularProgress(20, 2, holder, m_deps.ticker), 0, Qt::AlignCenter);
            m_list->setIndexWidget(index, holder);
        }
    }
    // Scrolls only when the selected verse has changed, so a newly loaded page does not pull the
    // reader back from where they scrolled. Before the first show nothing is requested, as
    // showEvent does the first reveal itself.
    if (m_shownOnce && m_lastRevealed != progress.index) {
        m_reveal.request();
    }
}

void ConcordanceTrailList::rebuildBack()
{
    const std::optional<ConcordanceTrail> &trail = m_deps.store->trail();
    // A back button needs both a route and a label; if either is missing the text is empty and the
    // row is hidden.
    const QString text = trail && trail->returnRoute && trail->returnLabel ? QStringLiteral("Back to ") + *trail->returnLabel : QString();
    if (text == m_backText) {
        return;
    }
    m_backText = text;
    delete m_back;
    m_back = nullptr;
    m_backRow->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        return;
    }
    // Copied into the tap handler, because the trail in the store may be replaced or cleared
    // before the tap.
    const QString route = *trail->returnRoute;
    m_back = new TrailBackButton(
        text,
        [this, route] {
            if (m_actions.onBack) {
                const std::function<void(const QString &)> back = m_actions.onBack;
                back(route);
            }
        },
        m_backRow);
    // Goes in front of the stretch added in the constructor, which keeps the button at the left
    // edge.
    static_cast<QHBoxLayout *>(m_backRow->layout())->insertWidget(0, m_back);
}

void ConcordanceTrailList::tapRow(int row)
{
    ConcordanceTrailStore &store = *m_deps.store;
    // The spinner row is one past the last verse, so a tap on it ends here.
    if (row < 0 || row >= store.verses().size()) {
        return;
    }
    // Copied before select changes the store, so onSelect gets the tapped verse whatever that
    // change leads to.
    const ConcordanceTrailVerse verse = store.verses().at(row);
    store.select(row);
    if (m_actions.onSelect) {
        const std::function<void(const ConcordanceTrailVerse &)> select = m_actions.onSelect;
        select(verse);
    }
}

void ConcordanceTrailList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) {
        return;
    }
    m_shownOnce = true;
    // Waits for a frame, so that the layout has given the viewport its height and the scroll bar
    // its range; reveal computes its target from both.
    FrameScheduler::instance().postFrame(this, [this] { reveal(true); });
}

void ConcordanceTrailList::reveal(bool jump)
{
    if (!m_deps.store->trail()) {
        return;
    }
    const int selected = m_deps.store->index();
    // Recorded even when no scrolling turns out to be needed, otherwise each later refresh would
    // ask for the same reveal again.
    m_lastRevealed = selected;
    QScrollBar *bar = m_list->verticalScrollBar();
    const std::optional<double> target
        = ConcordanceTrailRules::revealOffset(selected, bar->value(), m_list->viewport()->height(), bar->maximum(), jump);
    if (!target) {
        return;
    }
    if (jump) {
        // A scroll still running would overwrite the position set on the next line.
        m_run->stop();
        bar->setValue(int(std::lround(*target)));
        return;
    }
    m_run->run(bar, int(std::lround(*target)), std::chrono::milliseconds(ConcordanceTrailRules::kRevealMs), Curves::easeOutCubic());
}

void ConcordanceTrailList::scrolled(int value)
{
    // A list that lost rows (another trail) pulls its offset back to its new end without
    // anyone scrolling there.
    const int maximum = m_list->verticalScrollBar()->maximum();
    // If the offset is 900 and a new trail lowers the maximum to 300, the bar is clamped to 300.
    // That is the maximum and less than 900, so it is not taken for a reader reaching the end, and
    // no page is loaded.
    const bool pulledBack = value == maximum && m_lastOffset > value;
    m_lastOffset = value;
    if (pulledBack) {
        return;
    }
    ConcordanceTrailStore &store = *m_deps.store;
    // Prefetching around the last loaded verse brings the next page before the reader gets there.
    // The check for an empty list keeps the index from becoming -1.
    if (ConcordanceTrailRules::nearEnd(value, maximum) && !store.verses().isEmpty()) {
        store.prefetchAround(int(store.verses().size()) - 1);
    }
}

// ---- Bar -------------------------------------------------------------------------------

namespace {

constexpr int kTrailBarMarginX = 12;
constexpr int kTrailBarMarginY = 8;

CardDecoration trailBarDecoration()
{
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.radius = 14;
    decoration.shadows = {BoxShadowSpec{Color::argb(0x33000000), QPointF(0, 2), 6, 0}};
    return decoration;
}

} // namespace

ConcordanceTrailBar::ConcordanceTrailBar(ConcordanceTrailViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    auto *row = new QHBoxLayout(this);
    // The card is painted inside the plain margins, so the extra 4 px keep the buttons off its
    // edge, and its shadow falls in the margin.
    row->setContentsMargins(kTrailBarMarginX + 4, kTrailBarMarginY + 4, kTrailBarMarginX + 4, kTrailBarMarginY + 4);
    row->setSpacing(2);
    m_previous = new TrailIconButton(QStringLiteral("chevron_left"), QStringLiteral("Previous verse"), 24, this);
    m_middle = new TrailBarMiddle(this);
    auto *middle = new QHBoxLayout(m_middle);
    // The left margin of 30 px clears the icon, which TrailBarMiddle paints from 4 to 24 px.
    middle->setContentsMargins(30, 4, 4, 4);
    m_lines = new TrailTitleLines(14.5, 12, m_middle);
    middle->addWidget(m_lines);
    m_next = new TrailIconButton(QStringLiteral("chevron_right"), QStringLiteral("Next verse"), 24, this);
    m_close = new TrailIconButton(QStringLiteral("close"), QStringLiteral("Close the list"), 18, this);
    row->addWidget(m_previous);
    row->addWidget(m_middle, 1);
    row->addWidget(m_next);
    row->addWidget(m_close);

    QPointer<ConcordanceTrailBar> self(this);
    m_close->setAction([self] {
        if (self) {
            // The bar does not hide itself here; refresh does that when the store reports that the
            // trail is gone.
            self->m_deps.store->clear();
        }
    });
    m_middle->setOnTap([self] {
        if (self) {
            fireAndForget(showConcordanceTrailSheet(self, self->m_deps), QStringLiteral("ConcordanceTrail"));
        }
    });
    connect(m_deps.store, &ConcordanceTrailStore::changed, this, &ConcordanceTrailBar::refresh);
    hide();
    refresh();
}

void ConcordanceTrailBar::refresh()
{
    const ConcordanceTrailStore &store = *m_deps.store;
    const std::optional<ConcordanceTrailVerse> current = store.currentVerse();
    // The bar gives way when a column above it is marked as showing the docked list. The check on
    // the current verse also guards the dereference below.
    m_shows = store.trail() && !store.verses().isEmpty() && current && !ConcordanceTrailDocked::of(this);
    setVisible(m_shows);
    if (!m_shows) {
        return;
    }
    const ConcordanceTrailRules::Progress progress = ConcordanceTrailRules::Progress::of(store);
    m_lines->setLines(ConcordanceTrailRules::titleLine(*store.trail()),
        current->reference() + QStringLiteral(" · ") + ConcordanceTrailRules::barPosition(*store.trail(), progress));
    QPointer<ConcordanceTrailBar> self(this);
    const auto step = [self](int offset) {
        if (self) {
            // The deps are passed by value, so the step can go on even if the bar is destroyed
            // while it waits.
            fireAndForget(stepConcordanceTrail(QPointer<QWidget>(self.data()), self->m_deps, offset), QStringLiteral("ConcordanceTrail"));
        }
    };
    m_previous->setAction(
        ConcordanceTrailRules::previousEnabled(progress) ? std::function<void()>([step] { step(-1); }) : std::function<void()>());
    m_next->setAction(ConcordanceTrailRules::nextEnabled(progress) ? std::function<void()>([step] { step(+1); }) : std::function<void()>());
}

void ConcordanceTrailBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardDecoration(
        painter, QRectF(rect()).adjusted(kTrailBarMarginX, kTrailBarMarginY, -kTrailBarMarginX, -kTrailBarMarginY), trailBarDecoration());
}

// ---- Panel -----------------------------------------------------------------------------

namespace {

constexpr int kTrailPanelMargin = 12;

CardDecoration trailPanelDecoration()
{
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = 16;
    decoration.shadows = {BoxShadowSpec{Color::argb(0x24000000), QPointF(0, 4), 12, 0}};
    return decoration;
}

} // namespace

ConcordanceTrailPanel::ConcordanceTrailPanel(ConcordanceTrailViewDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    // The extra pixel leaves the border free. paintEvent insets the card by 12.5 px, the middle of
    // the strip between 12 and 13 px, and the list starts at 13.
    column->setContentsMargins(kTrailPanelMargin + 1, kTrailPanelMargin + 1, kTrailPanelMargin + 1, kTrailPanelMargin + 1);
    QPointer<ConcordanceTrailPanel> self(this);
    // No translation is fixed here, so the panel's list follows the translation store. The
    // handlers hold the panel through a QPointer and keep their own copy of the deps.
    ConcordanceTrailList::Actions actions;
    actions.onSelect = [self, deps](const ConcordanceTrailVerse &verse) {
        if (AppRouter *router = self ? deps.routerFor(self) : nullptr) {
            goToTrailVerse(*router, verse);
        }
    };
    actions.onBack = [self, deps](const QString &route) {
        if (AppRouter *router = self ? deps.routerFor(self) : nullptr) {
            openTrailOrigin(*router, route);
        }
    };
    actions.onClose = [store = QPointer<ConcordanceTrailStore>(deps.store)] {
        if (store) {
            store->clear();
        }
    };
    actions.onStep = [self, deps](int offset) {
        if (self) {
            fireAndForget(stepConcordanceTrail(QPointer<QWidget>(self.data()), deps, offset), QStringLiteral("ConcordanceTrail"));
        }
    };
    m_list = new ConcordanceTrailList(deps, std::move(actions), this);
    column->addWidget(m_list);
}

void ConcordanceTrailPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardDecoration(painter,
        QRectF(rect()).adjusted(kTrailPanelMargin + 0.5, kTrailPanelMargin + 0.5, -kTrailPanelMargin - 0.5, -kTrailPanelMargin - 0.5),
        trailPanelDecoration());
}

// ---- Sheet -----------------------------------------------------------------------------

Task<> showConcordanceTrailSheet(QWidget *opener, ConcordanceTrailViewDeps deps)
{
    if (!opener || !deps.store) {
        co_return;
    }
    QPointer<QWidget> openedFrom(opener);
    AppRouter *router = deps.routerFor(opener);
    QPointer<AppRouter> leadsTo(router);
    // The step action is left empty, so the sheet's list has no arrows.
    ConcordanceTrailList::Actions actions;
    // Read once on opening. A translation named by the route holds as long as the sheet is open;
    // without one the list follows the translation store.
    actions.translation = router ? routeTranslation(*router) : std::nullopt;
    // The handlers are built before the list exists, so they share this holder, which is filled
    // once the list has been made. It reads as null again when the list is destroyed.
    auto content = std::make_shared<QPointer<QWidget>>();
    actions.onSelect = [content, openedFrom, leadsTo](const ConcordanceTrailVerse &verse) {
        // The sheet is closed before navigating. The opener and the router are checked only after
        // that, because closing runs other code.
        if (*content) {
            closePopup(*content);
        }
        if (openedFrom && leadsTo) {
            goToTrailVerse(*leadsTo, verse);
        }
    };
    actions.onBack = [content, openedFrom, leadsTo](const QString &route) {
        if (*content) {
            closePopup(*content);
        }
        if (openedFrom && leadsTo) {
            openTrailOrigin(*leadsTo, route);
        }
    };
    actions.onClose = [content, store = QPointer<ConcordanceTrailStore>(deps.store)] {
        // The trail is cleared first and the sheet closed after it, so the bar behind the sheet
        // can already have hidden itself.
        if (store) {
            store->clear();
        }
        if (*content) {
            closePopup(*content);
        }
    };
    auto *list = new ConcordanceTrailList(deps, std::move(actions));
    *content = list;
    PopupRoute::Options options = SheetHost::defaultOptions();
    options.barrierLabel = QStringLiteral("Close the list");
    SheetShape shape;
    shape.heightFraction = ConcordanceTrailRules::kSheetInitialExtent;
    shape.minHeightFraction = ConcordanceTrailRules::kSheetMinExtent;
    shape.maxHeightFraction = ConcordanceTrailRules::kSheetMaxExtent;
    SheetRoute *route = SheetHost::open(opener, list, options, shape);
    // If no sheet was opened there is nothing to wait for.
    if (!route) {
        co_return;
    }
    // Keeps the task running until the sheet closes, so a caller can wait for that; the popup's
    // result is not used.
    auto waiting = awaitPopup<bool>(route);
    co_await waiting;
}

// ---- Docked marker ---------------------------------------------------------------------

bool ConcordanceTrailDocked::of(const QWidget *context)
{
    // The search starts at the widget itself and goes up through its parents, so one mark on a
    // column covers everything inside it. A property that was never set reads as false, and a null
    // context gives false.
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (widget->property(kTrailDockedProperty).toBool()) {
            return true;
        }
    }
    return false;
}

void ConcordanceTrailDocked::mark(QWidget *column, bool docked)
{
    // Only the property is set and no view is told. The bar reads it the next time its refresh
    // runs.
    column->setProperty(kTrailDockedProperty, docked);
}
