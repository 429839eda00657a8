/*
 * Turns the text typed in the assistant into titled boxes of library matches and opens the one
 * tapped. setText normalises the text and starts a debounce; when it fires, run numbers a search,
 * and runSearch stores the answer and calls rebuild. From there shownBoxes decides which boxes
 * exist, the lazy list makes them as needed, and each row paints itself. Heights are worked out by
 * static functions before any widget is made, so their arithmetic has to agree with the layouts
 * and painting code. Visibility rests on three pieces of shared state: the enabled flag, the query
 * and the results.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"

#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "models/letters/tradition_color.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/debounced_call.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionMatchIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Side of the square picture. The row's constructor, its text offset, its height and its vertical
// centring all use it.
constexpr int kSuggestionLeading = 44;
// Used both as the box layout's spacing and in AiChatSuggestionBox::heightFor, which keeps the
// computed height equal to the laid-out one.
constexpr int kSuggestionRowGap = 6;
constexpr double kSuggestionRowRadius = 10;
constexpr double kSuggestionCapShare = 0.55;
constexpr double kSuggestionCapFloor = 140;

// The base for both measuring and painting the excerpt; the bold variant is copied from it, so
// size and slant stay the same across runs.
QFont suggestionSnippetFont()
{
    QFont font = fontPx(11.5);
    font.setItalic(true);
    return font;
}

// Rows repeat the same few glyphs: each drawn once per colour and size.
QPixmap suggestionGlyph(const QString &name, Color color, int size)
{
    // Entries are kept for the life of the process. The colour is part of the key, so a change of
    // palette draws a new pixmap instead of returning one in the old colour.
    static QHash<QString, QPixmap> drawn;
    const QString key = name + QLatin1Char('/') + cssColor(color) + QLatin1Char('/') + QString::number(size);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd()) {
        return *found;
    }
    const QPixmap pixmap = MaterialIcons::icon(name, toQColor(color), size).pixmap(size, size);
    drawn.insert(key, pixmap);
    return pixmap;
}

// Makes the picture as a child of the row, or returns null for kinds without one. heightFor
// repeats this test of kinds because it has no widget to ask, so a new kind with a picture must be
// added in both places.
QWidget *suggestionLeading(const AssistantSearchItem &item, QWidget *parent)
{
    if (item.kind == AssistantResultKind::hymn) {
        return new HymnLeadingThumb(item.subtitle.value_or(QString()), item.traditions, kSuggestionLeading, parent);
    }
    if (item.kind == AssistantResultKind::letter) {
        // value(0) yields a default value when the list is empty, where indexing would be out of
        // range.
        const Color color = traditionColor(item.traditions.value(0));
        return new LetterAuthorAvatar(item.portrait, color, kSuggestionLeading, false, nullptr, item.subtitle, parent);
    }
    return nullptr;
}

constexpr double kSuggestionPadX = 12;
constexpr double kSuggestionPadY = 10;
// Space above the subtitle and above the excerpt, added only when that line has text. heightFor
// and paintEvent must add it in the same cases.
constexpr double kSuggestionLineGap = 2;

QFont suggestionTitleFont()
{
    return fontPx(14, QFont::DemiBold);
}

QFont suggestionSubtitleFont()
{
    return fontPx(12);
}

// Treats a missing text and an empty one alike, so neither takes up a line. Callers dereference
// the optional only after this returns true.
bool suggestionHasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

CardDecoration suggestionDecoration()
{
    return stainedGlassSurfaceDecoration(kSuggestionRowRadius);
}

// Plain runs between the matches, bold ones on them, elided where the width ends.
void paintSuggestionSnippet(QPainter &painter, const QRectF &box, const QString &text, const QList<std::pair<qsizetype, qsizetype>> &bold)
{
    const QFont plain = suggestionSnippetFont();
    QFont strong = plain;
    strong.setBold(true);
    QList<std::pair<QString, bool>> runs;
    qsizetype at = 0;
    // The ranges must be ascending and must not overlap, as the regular expression's matches are.
    // For "grace and peace" with the range [10, 15), this gives the plain run "grace and " and
    // then the bold run "peace".
    for (const auto &[start, end] : bold) {
        if (start > at) {
            runs.append({text.mid(at, start - at), false});
        }
        runs.append({text.mid(start, end - start), true});
        at = end;
    }
    if (at < text.size()) {
        runs.append({text.mid(at), false});
    }
    // One baseline, taken from the plain font, serves every run, so bold words sit level with
    // their neighbours.
    const QFontMetricsF metrics(plain);
    const double baseline = box.top() + metrics.ascent();
    double x = box.left();
    for (const auto &[run, isBold] : runs) {
        const QFont &font = isBold ? strong : plain;
        const QFontMetricsF runMetrics(font);
        painter.setFont(font);
        painter.setPen(toQColor(isBold ? AppColors::text() : AppColors::textMuted()));
        const double advance = runMetrics.horizontalAdvance(run);
        // Each run is measured in its own font, because bold text is usually wider. The first run
        // that does not fit is elided and ends the line; later runs would start beyond the edge.
        if (x + advance <= box.right()) {
            painter.drawText(QPointF(x, baseline), run);
            x += advance;
            continue;
        }
        // In a very narrow row the box's width can be negative, so the room left is held at zero.
        painter.drawText(QPointF(x, baseline), runMetrics.elidedText(run, Qt::ElideRight, std::max(0.0, box.right() - x)));
        break;
    }
}

// The search used when the options bring none. The query is taken by value so that the coroutine
// owns it while it is suspended.
Task<AssistantSearchResults> suggestionsAppSearch(QString query)
{
    AssistantSearchDeps deps;
    deps.study = &AppStores::instance().study();
    deps.letterLinks = &AppStores::instance().personalLetterRefs();
    auto searching = assistantSearch(std::move(deps), std::move(query));
    co_return co_await searching;
}

// The first search should not wait for the catalogues: both load once, ahead of it.
Task<> suggestionsPrewarm()
{
    // Each catalogue has its own try block: if the hymns fail, that is logged and the letters are
    // still loaded.
    try {
        auto hymns = HymnDataService::instance().loadCatalog();
        co_await hymns;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatSuggestions] hymn catalogue not ready: ") + errorMessage(error));
    }
    try {
        auto letters = LetterDataService::instance().loadCatalogFull();
        co_await letters;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatSuggestions] letter catalogue not ready: ") + errorMessage(error));
    }
}

} // namespace

// Matches are found once here rather than at every paint, since the item does not change
// afterwards. The offsets are positions in the snippet, which is the same string paintEvent passes
// on with them.
AiChatSuggestionRow::AiChatSuggestionRow(AssistantSearchItem item, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The title is painted rather than held by a label, so assistive technology needs it given
    // explicitly.
    setAccessibleName(m_item.title);
    m_leading = suggestionLeading(m_item, this);
    if (m_leading) {
        m_leading->setFixedSize(kSuggestionLeading, kSuggestionLeading);
    }
    if (suggestionHasText(m_item.snippet) && suggestionHasText(m_item.highlight)) {
        QRegularExpressionMatchIterator matches = keywordWordRegExp(*m_item.highlight).globalMatch(*m_item.snippet);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // A pattern can match without consuming characters; such a match would only add an
            // empty bold run.
            if (match.capturedLength() > 0) {
                m_bold.append({match.capturedStart(), match.capturedEnd()});
            }
        }
    }
}

// 12 px without a picture; with one, 12 + 44 + 12 = 68 px.
double AiChatSuggestionRow::textLeft() const
{
    return kSuggestionPadX + (m_leading ? kSuggestionLeading + 12 : 0);
}

// The taller of the text block and the picture, plus 10 px above and below. With a 30 px text
// block, a hymn row takes max(30, 44) + 20 = 64 px and a topic row 30 + 20 = 50 px. The lines
// counted here must be the ones paintEvent draws.
int AiChatSuggestionRow::heightFor(const AssistantSearchItem &item)
{
    double text = QFontMetricsF(suggestionTitleFont()).height();
    if (suggestionHasText(item.subtitle)) {
        text += kSuggestionLineGap + QFontMetricsF(suggestionSubtitleFont()).height();
    }
    if (suggestionHasText(item.snippet)) {
        text += kSuggestionLineGap + QFontMetricsF(suggestionSnippetFont()).height();
    }
    const bool picture = item.kind == AssistantResultKind::hymn || item.kind == AssistantResultKind::letter;
    const double inner = std::max(text, picture ? double(kSuggestionLeading) : 0.0);
    // Font heights can be fractional; rounding up keeps the last line from losing part of a pixel.
    return int(std::ceil(inner + 2 * kSuggestionPadY));
}

QSize AiChatSuggestionRow::sizeHint() const
{
    return QSize(360, heightFor(m_item));
}

// The picture is in no layout, so it has to be placed again whenever the row's height changes.
void AiChatSuggestionRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_leading) {
        m_leading->move(int(kSuggestionPadX), (height() - kSuggestionLeading) / 2);
    }
}

void AiChatSuggestionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintCardDecoration(painter, QRectF(rect()), suggestionDecoration());

    const double chevron = 18;
    const double left = textLeft();
    // Leaves 10 px at the edge, 18 for the chevron and 6 before it. In a row 360 px wide the text
    // ends at 326, which gives 258 px beside a picture and 314 without one.
    const double right = width() - 10 - chevron - 6;
    const QFontMetricsF titleMetrics(suggestionTitleFont());
    const QFontMetricsF subtitleMetrics(suggestionSubtitleFont());
    const QFontMetricsF snippetMetrics(suggestionSnippetFont());
    // The block is measured before anything is drawn so that it can be centred, which matters when
    // the picture is taller than the text.
    double block = titleMetrics.height();
    if (suggestionHasText(m_item.subtitle)) {
        block += kSuggestionLineGap + subtitleMetrics.height();
    }
    if (suggestionHasText(m_item.snippet)) {
        block += kSuggestionLineGap + snippetMetrics.height();
    }
    double y = (height() - block) / 2;
    painter.setFont(suggestionTitleFont());
    painter.setPen(toQColor(AppColors::text()));
    // drawText with a point places the baseline there, so the ascent is added to the top of the
    // line.
    painter.drawText(QPointF(left, y + titleMetrics.ascent()), titleMetrics.elidedText(m_item.title, Qt::ElideRight, right - left));
    y += titleMetrics.height();
    if (suggestionHasText(m_item.subtitle)) {
        y += kSuggestionLineGap;
        painter.setFont(suggestionSubtitleFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(
            QPointF(left, y + subtitleMetrics.ascent()), subtitleMetrics.elidedText(*m_item.subtitle, Qt::ElideRight, right - left));
        y += subtitleMetrics.height();
    }
    if (suggestionHasText(m_item.snippet)) {
        y += kSuggestionLineGap;
        paintSuggestionSnippet(painter, QRectF(left, y, right - left, snippetMetrics.height()), *m_item.snippet, m_bold);
    }
    MaterialIcons::paint(painter, QRectF(width() - 10 - chevron, (height() - chevron) / 2, chevron, chevron),
        QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), chevron);
}

AiChatSuggestionBox::AiChatSuggestionBox(const QString &title, const QString &icon, const QList<AssistantSearchItem> &items,
    std::function<void(const AssistantSearchItem &)> select, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_items(items)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSuggestionRowGap);
    // Without items neither header nor rows are made, in step with heightFor, which returns 0.
    if (items.isEmpty()) {
        hide();
        return;
    }
    auto *header = new QHBoxLayout;
    header->setContentsMargins(2, 4, 0, 0);
    header->setSpacing(6);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(suggestionGlyph(icon, AppColors::textMuted(), 14));
    header->addWidget(glyph);
    QFont headerFont = fontPx(11, QFont::Bold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    auto *label = new QLabel(title.toUpper(), this);
    // Keeps the label from interpreting the title as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(headerFont);
    setTextColor(label, AppColors::textMuted());
    header->addWidget(label, 1);
    column->addLayout(header);
    for (const AssistantSearchItem &item : items) {
        // The handler holds its own copies of the item and the callback, because the constructor's
        // references need not outlive it. Without a callback a tap does nothing.
        auto *card = new InteractiveCard(
            new AiChatSuggestionRow(item),
            [select, item] {
                if (select) {
                    select(item);
                }
            },
            kSuggestionRowRadius, this);
        card->setAccessibleName(item.title);
        m_rows.append(card);
        column->addWidget(card);
    }
}

// Must follow the margins and spacing set in the constructor. With a 14 px header font and two
// rows of 64 px: 4 + 14 + 2 × (6 + 64) = 158.
int AiChatSuggestionBox::heightFor(const QList<AssistantSearchItem> &items)
{
    if (items.isEmpty()) {
        return 0;
    }
    // The header line with its 4 px above, then the rows, all 6 px apart.
    int height = 4 + QFontMetrics(fontPx(11, QFont::Bold)).height();
    for (const AssistantSearchItem &item : items) {
        height += kSuggestionRowGap + AiChatSuggestionRow::heightFor(item);
    }
    return height;
}

AiChatSuggestions::AiChatSuggestions(AiChatSuggestionsOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_list(new LazyRowList(this))
{
    Scheduler &scheduler = m_options.scheduler ? *m_options.scheduler : Scheduler::system();
    m_debounce = std::make_unique<DebouncedCall>(scheduler, kDebounce, [this] { run(); });
    // Filled in here so that runSearch can call the search without testing for an empty function.
    if (!m_options.search) {
        m_options.search = suggestionsAppSearch;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_list);
    // Only the boxes within reach of the view are made: a full answer is 48 cards.
    m_list->setContentMargins(QMargins(12, 8, 12, 8));
    m_list->setAlwaysScrolls(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fillBackground(this, AppColors::scaffold());
    // The viewport and the list's inner widget stay unfilled so that the scaffold colour painted
    // by this view shows through.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->widget()->setAutoFillBackground(false);
    hide();
    // The services keep the catalogues for the run: warming them once is enough.
    static bool prewarmed = false;
    // A supplied loader runs for every view and leaves the flag alone. For the default one the
    // flag is set before loading starts, so a second view made meanwhile does not load again.
    if (m_options.prewarm) {
        fireAndForget(m_options.prewarm(), QStringLiteral("AiChatSuggestions"));
    } else if (!prewarmed) {
        prewarmed = true;
        fireAndForget(suggestionsPrewarm(), QStringLiteral("AiChatSuggestions"));
    }
}

// Defined here because the header only declares DebouncedCall, and destroying the unique_ptr needs
// the complete type.
AiChatSuggestions::~AiChatSuggestions() = default;

void AiChatSuggestions::setText(const QString &text)
{
    const QString query = text.trimmed().toLower();
    // Changes in case or outer spaces alone start nothing: " Grace " and "grace" are the same
    // query.
    if (query == m_query) {
        return;
    }
    // Set before any rebuild, because hasContent reads it. While a new non-empty query waits for
    // its answer, the earlier boxes stay up.
    m_query = query;
    m_debounce->cancel();
    if (!query.isEmpty()) {
        m_debounce->trigger();
    } else if (!m_results.isEmpty()) {
        m_results = AssistantSearchResults::empty();
        rebuild();
    } else {
        rebuild();
    }
}

void AiChatSuggestions::setSearchEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        setVisible(hasContent());
    }
}

void AiChatSuggestions::setFill(bool fill)
{
    if (fill != m_fill) {
        m_fill = fill;
        applyHeight();
    }
}

void AiChatSuggestions::setKeyboardInset(double inset)
{
    // While the list fills, the inset has no effect on its height, but it is kept for when the cap
    // applies again.
    if (inset != m_keyboardInset) {
        m_keyboardInset = inset;
        applyHeight();
    }
}

bool AiChatSuggestions::hasContent() const
{
    return m_enabled && !m_query.isEmpty() && !m_results.isEmpty();
}

// For a window 800 px high the share is 440. A keyboard of 200 leaves 240; one of 400 would leave
// 40, so the floor of 140 applies.
double AiChatSuggestions::heightCap(double windowHeight, double keyboard)
{
    const double most = kSuggestionCapShare * windowHeight;
    // A window under about 255 px would put the floor above the share: the share wins.
    return std::min(std::max(most - keyboard, kSuggestionCapFloor), most);
}

void AiChatSuggestions::run()
{
    // Each search gets its own number. If search 4 is still running when 5 starts, the answer to 4
    // no longer matches m_sequence and is dropped.
    const int sequence = ++m_sequence;
    fireAndForget(runSearch(this, sequence, m_query), QStringLiteral("AiChatSuggestions"));
}

// Static and holding a QPointer because the view can be destroyed while the search is awaited;
// after that, the pointer is tested before any member is touched.
Task<> AiChatSuggestions::runSearch(QPointer<AiChatSuggestions> self, int sequence, QString query)
{
    auto searching = self->m_options.search(query);
    AssistantSearchResults results;
    try {
        results = co_await searching;
    } catch (const std::exception &error) {
        // The boxes keep what they showed.
        debugPrint(QStringLiteral("[AiChatSuggestions] search failed: ") + errorMessage(error));
        co_return;
    }
    if (!self || self->m_sequence != sequence) {
        co_return;
    }
    self->m_results = std::move(results);
    self->rebuild();
}

QList<AiChatSuggestions::Box> AiChatSuggestions::shownBoxes() const
{
    QList<Box> shown;
    if (!hasContent()) {
        return shown;
    }
    // The single optional verse is wrapped in a list so that it goes through the same loop as the
    // other kinds.
    QList<AssistantSearchItem> verse;
    if (m_results.verse) {
        verse.append(*m_results.verse);
    }
    const std::pair<const char *, const char *> titles[]
        = {{"Bible", "menu_book"}, {"Cross-references", "hub"}, {"Commentaries", "auto_stories"}, {"Hymns", "music_note"},
            {"Letters", "mail"}, {"Study notes", "sticky_note_2"}, {"Creeds", "account_balance"}, {"Topics", "label"}};
    // Paired by index with the titles above, so a new kind needs an entry at the same place in
    // both arrays and a higher loop bound. With a verse and two hymns, only indexes 0 and 3 give
    // boxes: "Bible" and "Hymns".
    const QList<AssistantSearchItem> *lists[] = {&verse, &m_results.crossRefs, &m_results.commentaries, &m_results.hymns,
        &m_results.letters, &m_results.notes, &m_results.confessions, &m_results.topics};
    for (int i = 0; i < 8; ++i) {
        if (!lists[i]->isEmpty()) {
            shown.append(Box{QString::fromLatin1(titles[i].first), QString::fromLatin1(titles[i].second), *lists[i]});
        }
    }
    return shown;
}

// Read from the results rather than from widgets, so boxes the list has not made yet are included.
QStringList AiChatSuggestions::boxTitles() const
{
    QStringList titles;
    for (const Box &box : shownBoxes()) {
        titles.append(box.title);
    }
    return titles;
}

QList<AiChatSuggestionBox *> AiChatSuggestions::boxes() const
{
    QList<AiChatSuggestionBox *> made;
    for (int i = 0; i < m_list->rowCount(); ++i) {
        // Rows that have no box yet give a null cast and are skipped.
        if (auto *box = qobject_cast<AiChatSuggestionBox *>(m_list->rowAt(i))) {
            made.append(box);
        }
    }
    return made;
}

void AiChatSuggestions::rebuild()
{
    const QList<Box> shown = shownBoxes();
    constexpr int kBoxGap = 10;
    // The list's top and bottom margins, 8 px each. Boxes of 158, 88 and 88 px with two gaps of 10
    // then give 16 + 334 + 20 = 370.
    m_contentHeight = 16;
    for (const Box &box : shown) {
        m_contentHeight += AiChatSuggestionBox::heightFor(box.items);
    }
    m_contentHeight += kBoxGap * std::max<int>(0, int(shown.size()) - 1);
    // Handlers in the cards call back through this guarded pointer, so a tap does nothing once the
    // view is gone.
    const QPointer<AiChatSuggestions> self(this);
    const auto select = [self](const AssistantSearchItem &item) {
        if (self) {
            self->select(item);
        }
    };
    m_list->setRows(
        int(shown.size()),
        [shown, select](int index) -> QWidget * {
            const Box &box = shown.at(index);
            return new AiChatSuggestionBox(box.title, box.icon, box.items, select);
        },
        300, kBoxGap);
    applyHeight();
    setVisible(hasContent());
    updateGeometry();
}

void AiChatSuggestions::applyHeight()
{
    if (m_fill) {
        // Lifts a cap left from the other mode, which would otherwise still limit the height.
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        const double windowHeight = window() ? window()->height() : height();
        setMaximumHeight(int(heightCap(windowHeight, m_keyboardInset)));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    updateGeometry();
}

QSize AiChatSuggestions::sizeHint() const
{
    // Shrink-wrapped: as tall as the boxes, within the cap.
    return QSize(360, std::min(m_contentHeight, maximumHeight()));
}

void AiChatSuggestions::select(const AssistantSearchItem &item)
{
    // Taken before the host closes, which may take this view with it.
    const QPointer<AppRouter> router(m_options.router ? m_options.router : static_cast<AppRouter *>(routerOf(this)));
    if (m_options.onClose) {
        m_options.onClose();
    } else if (Navigator *navigator = Navigator::rootOf(this); navigator && navigator->canPop()) {
        navigator->maybePop();
    }
    // The host has already been asked to close by now, so without a router the tap only closes it.
    if (!router) {
        return;
    }
    if (item.push) {
        router->push(item.route);
    } else {
        router->go(withVerseLandingFlash(item.route));
    }
}
