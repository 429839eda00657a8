/*
 * Lays out and paints a passage as one row per verse, and ties those rows to the narration and to
 * word study. Building a row first requests the verse's alignment, then the row pulls its spans
 * back from the list; an alignment that arrives later refreshes the row in place. Taps and long
 * presses go from the row to the list, which either opens a word, seeks the audio or reports the
 * verse. A change of narrated verse drives two separate things, the tint fade and the follow
 * scroll. Rows and their source hold plain references to the list, so they must be released before
 * its members go.
 */
#include "features/devotional/presentation/widgets/devotional_verse_list.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/devotional/presentation/widgets/devotional_lexicon_header.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/word_study/word_study_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace {

// The margin is counted in the row's height but lies outside the tinted box, which is what
// separates two neighbouring verses.
constexpr double kVerseRowBottomMargin = 6;
constexpr double kVerseRowPadX = 6;
constexpr double kVerseRowPadY = 4;
constexpr double kVerseRowRadius = 10;
// A multiple of the font size: 18 px text gets 27 px per line.
constexpr double kVerseRowLineHeight = 1.5;
constexpr double kVerseRowUnderlineWidth = 1.5;

} // namespace

// The list's rows, one per verse in display order.
class DevotionalVerseList::Source final : public ReaderRowSource
{
public:
    explicit Source(DevotionalVerseList &list)
        : m_list(list)
    { }
    int rowCount() const override { return int(m_list.m_verses.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override;

private:
    DevotionalVerseList &m_list;
};

// One verse: its number and spans in one paragraph on a box that tints while the verse is
// narrated. The whole box takes taps; a studiable word takes its own gesture first.
class DevotionalVerseList::Row final : public ReaderRow
{
public:
    // The key comes from the list's own map, not from the row, so a row built again for the same
    // verse answers to the key the follow scroll looks up.
    Row(DevotionalVerseList &list, int index)
        : m_list(list)
        , m_verse(list.m_verses[index])
        , m_key(list.keyFor(m_verse.number))
    {
        rebuildSpans();
    }

    // Called when the alignment arrives after the row was built. Resetting the width matters:
    // layout() returns its stored height for an unchanged width and would keep the old words.
    void refresh()
    {
        rebuildSpans();
        m_width = -1;
        requestRelayout();
    }

    // Computes the height for a width and, in the same pass, the word rectangles that painting and
    // hit testing use. With 18 px text on two lines of normal height, y ends at 54 and the row is
    // 54 + 8 + 6 = 68 high.
    double layout(double width) override
    {
        if (width == m_width) {
            return m_height;
        }
        m_width = width;
        const QFont base = fontPx(m_list.m_fontSize, m_list.font());
        // The floor of 1 keeps the line width positive when the viewport is narrower than the
        // padding.
        const double textWidth = std::max(1.0, width - 2 * kVerseRowPadX);
        m_layout = std::make_unique<QTextLayout>(m_text, base);
        m_layout->setCacheEnabled(true);
        QTextCharFormat number;
        number.setFont(fontPx(m_list.m_fontSize - 4, QFont::Bold, m_list.font()));
        number.setForeground(toQColor(AppColors::primary()));
        QTextCharFormat plain;
        plain.setForeground(toQColor(AppColors::text()));
        // The two ranges meet without a gap: for verse 16 the number and its space take 0 to 3 and
        // the text takes the rest.
        m_layout->setFormats({QTextLayout::FormatRange{0, int(m_numberLength), number},
            QTextLayout::FormatRange{int(m_numberLength), int(m_text.size() - m_numberLength), plain}});
        const double lineHeight = m_list.m_fontSize * kVerseRowLineHeight;
        double y = 0;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(textWidth);
            line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
            y += std::max(lineHeight, line.height());
        }
        m_layout->endLayout();
        m_words.clear();
        // A word can wrap, so it is cut against every line and gets one rectangle per line it
        // touches. A word at 10 to 15 over a line ending at 12 gives 10 to 12 there and 12 to 15
        // on the next.
        for (const Word &word : std::as_const(m_wordRanges)) {
            Word placed = word;
            for (int i = 0; i < m_layout->lineCount(); ++i) {
                const QTextLine line = m_layout->lineAt(i);
                const int from = std::max(word.start, line.textStart());
                const int to = std::min(word.start + word.length, line.textStart() + line.textLength());
                if (from >= to) {
                    continue;
                }
                const double x1 = line.cursorToX(from);
                const double x2 = line.cursorToX(to);
                // The minimum and the absolute value keep the rectangle valid in right-to-left
                // text, where the end of a word lies left of its start.
                placed.rects.append(QRectF(kVerseRowPadX + std::min(x1, x2), kVerseRowPadY + line.y(), std::abs(x2 - x1), line.height()));
                // Appended in step with the rectangle, because paint() reads both lists with one
                // index.
                placed.baselines.append(kVerseRowPadY + line.y() + line.ascent());
            }
            m_words.append(std::move(placed));
        }
        m_height = std::ceil(y) + 2 * kVerseRowPadY + kVerseRowBottomMargin;
        return m_height;
    }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        // Asked for at each paint rather than stored, so a fade needs only a repaint and no new
        // layout.
        const double tint = m_list.tintOf(m_verse.number);
        if (tint > 0) {
            QPainterPath box;
            box.addRoundedRect(QRectF(0, 0, rect.width(), rect.height() - kVerseRowBottomMargin), kVerseRowRadius, kVerseRowRadius);
            painter.fillPath(box, toQColor(AppColors::primary().withOpacity(kTintOpacity * tint)));
        }
        if (!m_layout) {
            return;
        }
        m_layout->draw(&painter, QPointF(kVerseRowPadX, kVerseRowPadY));
        if (!m_list.underlinesOn()) {
            return;
        }
        QPen pen(toQColor(AppColors::textMuted()), kVerseRowUnderlineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        for (const Word &word : std::as_const(m_words)) {
            for (qsizetype i = 0; i < word.rects.size(); ++i) {
                // Measured from the baseline, so the underline keeps the same distance whatever
                // the height of the line.
                const double y = word.baselines[i] + 2.5;
                painter.drawLine(QPointF(word.rects[i].left(), y), QPointF(word.rects[i].right(), y));
            }
        }
    }

    QList<RowAnchor> anchors() const override { return {RowAnchor{m_key, 0.0}}; }
    // The whole row answers to a tap, since a point outside the words still means the verse.
    bool hasActionAt(QPointF) const override { return true; }
    // With the underlines on, a word opens on a tap, so no long press is offered then.
    bool hasLongPressAt(QPointF point) const override { return !m_list.underlinesOn() && wordAt(point) != nullptr; }

    void tap(QPointF point) override
    {
        if (m_list.underlinesOn()) {
            // Returning after the word keeps one tap from both opening the sheet and moving the
            // narration.
            if (const Word *word = wordAt(point)) {
                run(*word);
                return;
            }
        }
        m_list.tapVerse(m_verse.number);
    }

    void longPress(QPointF point) override
    {
        // Checks the mode again, since the underlines may have been switched after the press
        // began.
        if (const Word *word = wordAt(point); word && !m_list.underlinesOn()) {
            run(*word);
        }
    }

    QString pressIdentity() const override { return QString::number(m_verse.number); }

    QList<RowAccessibleNode> accessibleNodes() const override { return {RowAccessibleNode{m_text, QRectF(0, 0, m_width, m_height)}}; }

    const QList<DevotionalVerseSpan> &spans() const { return m_spans; }
    int verse() const { return m_verse.number; }

    // Key and occurrence together name a word, as the same key can stand more than once in a
    // verse. Before the first layout there are no rectangles and so no result.
    std::optional<QRectF> wordRect(const QString &key, int occurrence) const
    {
        for (const Word &word : m_words) {
            const DevotionalVerseSpan &span = m_spans[word.span];
            if (span.key == key && span.occurrence == occurrence && !word.rects.isEmpty()) {
                return word.rects.first();
            }
        }
        return std::nullopt;
    }

private:
    // Start and length count characters in the row's whole text, verse number included; span is an
    // index into m_spans. Rectangles and baselines are in row coordinates.
    struct Word
    {
        int span = 0;
        int start = 0;
        int length = 0;
        QList<QRectF> rects = {};
        QList<double> baselines = {};
    };

    // Rebuilds the text and notes where each studiable span begins. For verse 3 with spans "In "
    // and "beginning", the number takes 2 characters, so the second word starts at 5 with length
    // 9.
    void rebuildSpans()
    {
        m_spans = m_list.verseSpans(m_verse.number);
        const QString number = QString::number(m_verse.number) + QLatin1Char(' ');
        m_numberLength = number.size();
        m_text = number;
        m_wordRanges.clear();
        for (qsizetype i = 0; i < m_spans.size(); ++i) {
            if (m_spans[i].studiable) {
                m_wordRanges.append(Word{int(i), int(m_text.size()), int(m_spans[i].text.size())});
            }
            m_text += m_spans[i].text;
        }
        // The placed words index into the old spans, so they go now; until the next layout no
        // point hits a word.
        m_words.clear();
    }

    // The pointer leads into m_words and holds only until the next layout or refresh.
    const Word *wordAt(QPointF point) const
    {
        for (const Word &word : m_words) {
            for (const QRectF &rect : word.rects) {
                if (rect.contains(point)) {
                    return &word;
                }
            }
        }
        return nullptr;
    }

    void run(const Word &word)
    {
        const DevotionalVerseSpan &span = m_spans[word.span];
        const DevotionalWordGesture &gesture = m_list.gestureFor(m_verse.number, span.text, span.key, span.occurrence);
        if (gesture.action) {
            gesture.action();
        }
    }

    DevotionalVerseList &m_list;
    BibleVerseData m_verse;
    AnchorKey m_key;
    QList<DevotionalVerseSpan> m_spans;
    QString m_text;
    qsizetype m_numberLength = 0;
    // Words found in the text, independent of the width; m_words holds the same words with their
    // geometry for the current width.
    QList<Word> m_wordRanges;
    QList<Word> m_words;
    std::unique_ptr<QTextLayout> m_layout;
    // Negative means that no layout is valid yet, as no real width equals it.
    double m_width = -1;
    double m_height = 0;
};

// The order counts: an alignment that completes at once is stored before the row's constructor
// reads its spans, so the row starts out with its studiable words.
std::unique_ptr<ReaderRow> DevotionalVerseList::Source::buildRow(int index)
{
    m_list.ensureAlignment(m_list.m_verses[index].number);
    return std::make_unique<Row>(m_list, index);
}

DevotionalVerseList::DevotionalVerseList(QList<BibleVerseData> verses, std::function<void(int verse)> onVerseTap, double fontSize,
    QString translationId, QString bookId, int chapter, QWidget *parent, Deps deps)
    : ReaderScrollView(parent)
    , m_verses(std::move(verses))
    , m_onVerseTap(std::move(onVerseTap))
    , m_fontSize(fontSize)
    , m_translationId(std::move(translationId))
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_deps(std::move(deps))
    , m_source(std::make_unique<Source>(*this))
{
    // The app's stores are fetched only if one of these three is missing, so a list given all of
    // them does not touch the shared instance here.
    AppStores *stores = (!m_deps.cursor || !m_deps.audio || !m_deps.underlines) ? &AppStores::instance() : nullptr;
    if (!m_deps.cursor) {
        m_deps.cursor = &stores->audioCursor();
    }
    if (!m_deps.audio) {
        m_deps.audio = &stores->audio();
    }
    if (!m_deps.underlines) {
        m_deps.underlines = &stores->underlines();
    }
    if (!m_deps.align) {
        m_deps.align = [](QString bookId, int chapter, QString translationId, int verse) {
            return WordStudyService::instance().alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
        };
    }
    if (!m_deps.openLexeme) {
        m_deps.openLexeme
            = [](QWidget *context, QString bookId, int chapter, int verse, QString word, int occurrence, QString translationId) {
                  return showDevotionalLexemeSheet(
                      context, std::move(bookId), chapter, verse, std::move(word), occurrence, std::move(translationId));
              };
    }
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    setTickerProvider(&ticker);
    m_tint = new AnimationController(ticker, std::chrono::milliseconds(kTintMs), this);
    // At rest the animation stands at 1, so a verse tinted without a fade shows at full strength.
    m_tint->setValue(1.0);
    connect(m_tint, &AnimationController::valueChanged, viewport(), qOverload<>(&QWidget::update));
    setLayoutKey(QStringLiteral("devotional-verses|") + QString::number(m_fontSize));
    setSources(nullptr, m_source.get());

    connect(m_deps.cursor, &BibleAudioCursorController::activeVerseChanged, this, [this] {
        const std::optional<int> active = m_deps.cursor->activeVerse();
        // A verse narrated in another book, chapter or translation counts as none here, even if
        // its number occurs in this passage.
        const std::optional<int> tinted = active && isActive(*active) ? active : std::nullopt;
        // From verse 3 to 4, verse 3 becomes the fading one and the animation restarts at 0. When
        // it reaches 0.25, verse 4 paints at 0.25 of the tint and verse 3 at 0.75. With no new
        // verse the old one simply fades out.
        if (tinted != m_tintedVerse) {
            m_fadingVerse = m_tintedVerse;
            m_tintedVerse = tinted;
            m_tint->setValue(0.0);
            m_tint->animateTo(1.0, std::nullopt, Curves::easeOut());
        }
        // Runs even when the tint stays as it is; the follow state decides for itself whether to
        // scroll.
        followActiveVerse(active);
    });
    // The lambda carries the last flag it saw and refreshes only on a flip, so other changes of
    // the store cost nothing here.
    connect(m_deps.underlines, &LexiconUnderlineStore::changed, this, [this, pinned = m_deps.underlines->isPinned()]() mutable {
        if (m_deps.underlines->isPinned() != pinned) {
            pinned = m_deps.underlines->isPinned();
            refreshAllRows();
        }
    });
    // Every user scroll pauses the follow, not only a drag: a wheel or the keyboard is how
    // a desktop reader takes over. A scroll the list makes itself does not.
    connect(this, &ReaderScrollView::scrollStarted, this, [this](ScrollCause cause) {
        if (isUserScrollCause(cause)) {
            noteUserScroll();
        }
    });
    // Narration may already be running when the list is made. That verse is tinted at once, but
    // following waits for the next change of verse.
    if (const std::optional<int> active = m_deps.cursor->activeVerse(); active && isActive(*active)) {
        m_tintedVerse = active;
    }
}

// The base class holds a raw pointer to the source, which is a member here and is destroyed before
// the base.
DevotionalVerseList::~DevotionalVerseList()
{
    // The rows reach back into the list while they are released.
    setSources(nullptr, nullptr);
}

bool DevotionalVerseList::underlinesOn() const
{
    return m_deps.underlines->isPinned();
}

// Empty for a verse outside the passage. Without an alignment the spans are built from the cleaned
// text alone.
QList<DevotionalVerseSpan> DevotionalVerseList::verseSpans(int verse) const
{
    const int index = indexOf(verse);
    if (index < 0) {
        return {};
    }
    return devotionalVerseSpans(WordStudyService::cleanDisplayText(m_verses[index].text), alignmentOf(verse));
}

// Points into the hash, so it must not be kept across the arrival of another alignment.
const VerseAlignmentMap *DevotionalVerseList::alignmentOf(int verse) const
{
    const auto it = m_alignments.constFind(verse);
    return it == m_alignments.constEnd() ? nullptr : &it.value();
}

// The returned reference stays valid while the map grows, because each gesture sits on its own
// heap block. The action captures the word given on the first call; later calls with the same key
// get that same action.
const DevotionalWordGesture &DevotionalVerseList::gestureFor(int verse, const QString &word, const QString &key, int occurrence)
{
    const bool underlines = underlinesOn();
    const QString name = devotionalRecognizerKey(underlines, verse, key, occurrence);
    std::unique_ptr<DevotionalWordGesture> &gesture = m_gestures[name];
    if (!gesture) {
        gesture = std::make_unique<DevotionalWordGesture>();
        gesture->hold = !underlines;
        gesture->action = [this, verse, word, occurrence] {
            fireAndForget(m_deps.openLexeme(this, m_bookId, m_chapter, verse, word, occurrence, m_translationId),
                QStringLiteral("DevotionalVerseList"));
        };
    }
    return *gesture;
}

bool DevotionalVerseList::isActive(int verse) const
{
    return m_deps.cursor->isActiveVerse(m_bookId, m_chapter, m_translationId, verse);
}

std::optional<QRectF> DevotionalVerseList::verseRowRect(int verse) const
{
    const int index = indexOf(verse);
    for (const RowSlot &slot : builtRows()) {
        if (slot.index == index) {
            return QRectF(0, slot.top, viewport()->width(), slot.height);
        }
    }
    return std::nullopt;
}

// The row knows the word only in its own coordinates; adding the slot's top turns that into the
// viewport's.
std::optional<QRectF> DevotionalVerseList::wordRect(int verse, const QString &key, int occurrence) const
{
    const int index = indexOf(verse);
    for (const RowSlot &slot : builtRows()) {
        if (slot.index == index) {
            if (const std::optional<QRectF> rect = static_cast<const Row *>(slot.row)->wordRect(key, occurrence)) {
                return rect->translated(0, slot.top);
            }
        }
    }
    return std::nullopt;
}

void DevotionalVerseList::tapVerse(int verse)
{
    if (seekAudioToVerse(verse)) {
        return;
    }
    if (m_onVerseTap) {
        // Calling a copy keeps the callback alive should it destroy this list.
        const auto onTap = m_onVerseTap;
        onTap(verse);
    }
}

// False both when the loaded audio is no Bible track and when the cursor has no position for this
// verse, and the tap is then reported instead.
bool DevotionalVerseList::seekAudioToVerse(int verse)
{
    if (!m_deps.audio->isBibleTrack()) {
        return false;
    }
    const std::optional<std::chrono::milliseconds> position = m_deps.cursor->positionForVerse(m_bookId, m_chapter, m_translationId, verse);
    if (!position) {
        return false;
    }
    m_deps.audio->seek(*position);
    return true;
}

void DevotionalVerseList::noteUserScroll()
{
    m_follow.noteUserScroll(nowMs());
}

void DevotionalVerseList::followActiveVerse(std::optional<int> verse)
{
    // An empty verse must be refused here, as its value is read straight after.
    if (!m_follow.take(verse, verse && isActive(*verse), nowMs())) {
        return;
    }
    const int target = *verse;
    FrameScheduler::instance().postFrame(this, [this, target] { scrollVerseIntoView(target, 0); });
}

// Reveals a verse in steps. If its offset is known the list animates there; otherwise it jumps to
// an estimate, lets a frame pass so rows near it can be built, and tries again up to the jump
// limit.
void DevotionalVerseList::scrollVerseIntoView(int verse, int attempt)
{
    // A later verse may have been followed between frames; this chain then ends rather than pull
    // the view back.
    if (m_follow.lastFollowed() != verse) {
        return;
    }
    ensureLayout();
    if (const std::optional<double> offset = revealOffset(keyFor(verse), DevotionalVerseFollow::kAlignment)) {
        animateTo(
            *offset, attempt == 0 ? DevotionalVerseFollow::kFirstRevealMs : DevotionalVerseFollow::kLaterRevealMs, Curves::easeOutCubic());
        return;
    }
    const int index = indexOf(verse);
    if (attempt >= DevotionalVerseFollow::kMaxJumps || index < 0) {
        return;
    }
    const std::optional<double> estimate
        = devotionalEstimatedFollowOffset(index, int(m_verses.size()), minScrollExtent(), maxScrollExtent(), viewportHeight(), pixels());
    if (!estimate) {
        return;
    }
    jumpTo(*estimate);
    FrameScheduler::instance().postFrame(this, [this, verse, attempt] { scrollVerseIntoView(verse, attempt + 1); });
}

// The two values always add up to 1 during a change, so one tint grows exactly as the other goes.
double DevotionalVerseList::tintOf(int verse) const
{
    if (m_tintedVerse == verse) {
        return m_tint->value();
    }
    if (m_fadingVerse == verse) {
        return 1.0 - m_tint->value();
    }
    return 0.0;
}

AnchorKey DevotionalVerseList::keyFor(int verse)
{
    auto it = m_keys.find(verse);
    if (it == m_keys.end()) {
        it = m_keys.insert(verse, AnchorKey());
    }
    return it.value();
}

void DevotionalVerseList::ensureAlignment(int verse)
{
    if (m_requested.contains(verse)) {
        return;
    }
    // Marked before the request starts, so a row built again while it is pending, or after it
    // failed, does not send a second one.
    m_requested.insert(verse);
    // Captures nothing on purpose of lifetime: a coroutine keeps its parameters but not the
    // lambda's captures, and this lambda is gone once the function returns. The guarded pointer
    // covers a list destroyed during the wait.
    auto align = [](QPointer<DevotionalVerseList> list, Task<VerseAlignmentMap> task, int verse) -> Task<> {
        VerseAlignmentMap alignment;
        try {
            alignment = co_await std::move(task);
        } catch (const std::exception &error) {
            // The verse stays plain and is not asked for again.
            debugPrint(QStringLiteral("[DevotionalVerseList] alignment failed: ") + QString::fromUtf8(error.what()));
            co_return;
        }
        if (list) {
            list->applyAlignment(verse, std::move(alignment));
        }
    };
    // An alignment known already lands before the row is made, which then reads it.
    m_aligningInBuild = true;
    fireAndForget(align(QPointer<DevotionalVerseList>(this), m_deps.align(m_bookId, m_chapter, m_translationId, verse), verse),
        QStringLiteral("DevotionalVerseList"));
    // From here on an alignment that completes has to find its row and refresh it.
    m_aligningInBuild = false;
}

void DevotionalVerseList::applyAlignment(int verse, VerseAlignmentMap alignment)
{
    m_alignments.insert(verse, std::move(alignment));
    // The row is about to be built and will read the stored map, so there is nothing to refresh
    // and no signal is sent.
    if (m_aligningInBuild) {
        return;
    }
    const int index = indexOf(verse);
    if (ReaderRow *row = builtRow(RowList::centre, index)) {
        static_cast<Row *>(row)->refresh();
    } else {
        rowsChanged(RowList::centre, index);
    }
    Q_EMIT alignmentApplied(verse);
}

void DevotionalVerseList::refreshAllRows()
{
    rowsChanged(RowList::centre, firstHeldRow(RowList::centre));
    // The underlines are drawn from the flag at paint time, so the viewport has to repaint as
    // well.
    viewport()->update();
}

qint64 DevotionalVerseList::nowMs() const
{
    return m_deps.now ? m_deps.now() : QDateTime::currentMSecsSinceEpoch();
}

// A plain search in display order; if a number occurs twice, the first one wins.
int DevotionalVerseList::indexOf(int verse) const
{
    for (qsizetype i = 0; i < m_verses.size(); ++i) {
        if (m_verses[i].number == verse) {
            return int(i);
        }
    }
    return -1;
}
