// Switching translation under the reader's hand: the picker from the header's pill, and
// keeping the reading spot. On the build that sees another translation (or another
// parallel text) the spot at the viewport top is captured as a verse and a share of it;
// the list is veiled while the new text lays out, and brought back to that spot with
// immediate jumps, one per frame, before it shows again.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/reading_surface/reading_spot.h"
#include "features/bible/presentation/bible_translation_picker.h"
#include "features/bible/presentation/screens/parallel/bible_screen_parallel.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QGraphicsOpacityEffect>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

// State that outlives a single build while a reading spot is carried over to a new text.
// anchorAcrossTranslationSwitch() captures the spot, restoreSpotOnceMounted() starts the restore,
// restoreReadingSpot() repeats once per frame, and finishSpotRestore() ends it or keeps the spot
// for a second text still loading.
struct BibleScreenState::TranslationSwitchHold
{
    // A move of the route to the chapter the spot lies in, kept until the route itself names
    // another place than the old one.
    struct MovedAnchor
    {
        QString fromBook;
        int fromChapter = 0;
        int toChapter = 0;
        QString toBook;
    };

    // Empty when there is nothing to restore; spotVeiled() and the restore steps depend on it.
    std::optional<ReadingSpot> spot;
    // The parallel text seen by the last build, against which the next build detects a change.
    std::optional<QString> parallelId;
    // Where the list stood when a restore finished early, used once by releaseSpotIfScrolledOn().
    std::optional<double> settledPixels;
    // Keeps later builds from starting a second restore for the same switch.
    bool restoreScheduled = false;
    // Lets the list show again while the spot is still held.
    bool unveiled = false;
    // Raised with each restore, so that callbacks of an earlier one find a different number and
    // stop.
    quint64 generation = 0;
    std::optional<MovedAnchor> movedAnchor;
};

namespace {

// Attempts 0 to 7 do the work; the call with 8 just finishes.
constexpr int kMaxRestoreAttempts = 8;
// Distances in pixels below this count as no movement.
constexpr double kSettled = 0.5;

} // namespace

// Creates the hold on first use. Callers that only want to look test m_switchHold themselves, as
// spotVeiled() does.
BibleScreenState::TranslationSwitchHold &BibleScreenState::switchHold()
{
    if (!m_switchHold) {
        m_switchHold = std::make_shared<TranslationSwitchHold>();
    }
    return *m_switchHold;
}

bool BibleScreenState::spotVeiled() const
{
    return m_switchHold && m_switchHold->spot && !m_switchHold->unveiled;
}

// Brings the effect in line with spotVeiled() and does nothing when they already agree, so it can
// be called repeatedly. Passing a null effect makes Qt delete the old one.
void BibleScreenState::applySpotVeil()
{
    if (!m_list) {
        return;
    }
    // Laid out but unseen, so that the restore can measure it.
    const bool veiled = spotVeiled();
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_list->graphicsEffect());
    if (veiled && !effect) {
        effect = new QGraphicsOpacityEffect(m_list);
        effect->setOpacity(0.0);
        m_list->setGraphicsEffect(effect);
    } else if (!veiled && effect) {
        m_list->setGraphicsEffect(nullptr);
    }
}

void BibleScreenState::openTranslationPicker(QWidget *pill)
{
    if (!m_loadedTranslationId) {
        return;
    }
    TranslationPickerDeps deps;
    deps.store = m_deps.translations;
    deps.text = m_deps.text;
    deps.router = m_deps.router;
    deps.telemetry = m_deps.telemetry;
    fireAndForget(::openTranslationPicker(pill, deps, *m_loadedTranslationId), QStringLiteral("BibleScreen"));
}

// Takes the place a build wants to show and returns the one it should show, which differs when the
// spot lies in another chapter. Along the way it notices changes of text and captures the spot,
// which has to happen while the old rows can still be measured.
BibleScreenState::Place BibleScreenState::anchorAcrossTranslationSwitch(const Place &place)
{
    TranslationSwitchHold &hold = switchHold();
    const std::optional<QString> routeBook = m_lastQuery ? m_lastQuery->book : std::nullopt;
    Place answer = place;

    if (hold.movedAnchor) {
        if (routeBook == hold.movedAnchor->fromBook && place.chapter == hold.movedAnchor->fromChapter) {
            // The route has not caught up with the move yet.
            answer = Place{place.translationId, hold.movedAnchor->toBook, hold.movedAnchor->toChapter, std::nullopt};
        } else {
            hold.movedAnchor.reset();
        }
    }
    // Compared with the redirected answer, so a route that lags behind a move does not look like a
    // new location.
    const bool sameLocation = !routeBook || m_locationKey == readerLocationKey(answer.bookId, answer.chapter, answer.verse);
    const std::optional<QString> parallelId = parallelTranslationId(answer.translationId);
    const bool translationChanged = m_loadedTranslationId != answer.translationId;
    const bool change = translationChanged || parallelId != hold.parallelId;
    hold.parallelId = parallelId;

    // Travelling to another location ends the hold: the old spot has no meaning there.
    if (!sameLocation) {
        hold.spot.reset();
    } else if (m_loadedTranslationId && change) {
        // Must run before the check below, so that a spot the reader has scrolled away from is
        // replaced by a fresh one.
        releaseSpotIfScrolledOn();
        // A spot still held survives a second switch. Measuring again in the middle of a restore
        // would record a position the reader never chose.
        if (!hold.spot) {
            hold.spot = captureReadingSpot(!translationChanged);
        }
        // The new text needs its own restore, so both flags start over.
        hold.restoreScheduled = false;
        hold.unveiled = false;
    }
    applySpotVeil();

    if (!hold.spot || (hold.spot->bookId == answer.bookId && hold.spot->chapter == answer.chapter)) {
        return answer;
    }
    // The spot lies in a neighbouring chapter of the continuous window.
    if (routeBook) {
        // For example, with the route at chapter 5 and the spot in chapter 6, the move is noted as
        // 5 to 6 and this build already shows 6. The route follows after the frame.
        hold.movedAnchor = TranslationSwitchHold::MovedAnchor{*routeBook, place.chapter, hold.spot->chapter, hold.spot->bookId};
        scheduleAfterFrame([this] { rewriteRouteToMovedAnchor(); });
    }
    // Records the new location at once, so the next build sees it as unchanged and does not drop
    // the spot.
    m_locationKey = readerLocationKey(hold.spot->bookId, hold.spot->chapter, std::nullopt);
    return Place{answer.translationId, hold.spot->bookId, hold.spot->chapter, std::nullopt};
}

// Rewrites the route's query to the chapter now shown, and gives up if the route has meanwhile
// gone elsewhere.
void BibleScreenState::rewriteRouteToMovedAnchor()
{
    if (!mounted() || !m_switchHold || !m_switchHold->movedAnchor) {
        return;
    }
    const TranslationSwitchHold::MovedAnchor moved = *m_switchHold->movedAnchor;
    const QString location = m_deps.router->location();
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    QUrlQuery query(mark < 0 ? QString() : location.mid(mark + 1));
    bool isNumber = false;
    int chapter = query.queryItemValue(QStringLiteral("chapter")).toInt(&isNumber);
    // A missing or unreadable chapter counts as 1.
    if (!isNumber) {
        chapter = 1;
    }
    if (query.queryItemValue(QStringLiteral("book")) != moved.fromBook || chapter != moved.fromChapter) {
        return;
    }
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    QList<QPair<QString, QString>> kept;
    for (auto item : items) {
        // These entries are dropped, in line with the place and location key of the move, which
        // carry no verse. Other entries pass through unchanged.
        if (item.first == QLatin1String("verse") || item.first == QLatin1String("drawer") || item.first == QLatin1String("tab")) {
            continue;
        }
        if (item.first == QLatin1String("book")) {
            item.second = moved.toBook;
        } else if (item.first == QLatin1String("chapter")) {
            item.second = QString::number(moved.toChapter);
        }
        kept.append(item);
    }
    QUrlQuery rewritten;
    rewritten.setQueryItems(kept);
    const QString path = mark < 0 ? location : location.left(mark);
    m_deps.router->go(path + QLatin1Char('?') + rewritten.toString(QUrl::FullyEncoded));
}

// Lists the mounted verses of one chapter with their tops and heights, in verse order. Verses that
// are not mounted are left out, so the list can have gaps or be empty.
QList<VerseTop> BibleScreenState::spotVerseTops(const QString &bookId, int chapter, bool) const
{
    // A verse's box and its first word share their top while word anchors are not kept.
    QList<VerseTop> tops;
    if (!m_list) {
        return tops;
    }
    QHash<int, RowSlot> rowSlots;
    for (const RowSlot &slot : m_list->builtRows()) {
        if (slot.list == RowList::centre) {
            rowSlots.insert(slot.index, slot);
        }
    }
    const auto add = [&](const AnchorKey &key, int verse) {
        if (!key.isMounted() || key.view() != m_list) {
            return;
        }
        const std::optional<double> top = m_list->anchorOffset(key);
        if (!top) {
            return;
        }
        double height = 0.0;
        // The height runs from the verse's top to the bottom of its row. With pixels 1000, a slot
        // at 50 that is 200 high and an anchor at 1100, it is 1000 + 50 + 200 - 1100 = 150.
        // Without a slot it stays 0.
        const auto slot = rowSlots.constFind(key.row());
        if (slot != rowSlots.constEnd()) {
            // A built row's top is where it stands in the viewport; the anchor's is in the list.
            height = m_list->pixels() + slot->top + slot->height - *top;
        }
        tops.append(VerseTop{height, *top, verse});
    };
    // The keys count chapters along the window's line of chapters.
    const int line = lineOf(bookId, chapter).value_or(chapter);
    const bool requested = bookId == m_requestedBookId && m_requestedChapter == chapter;
    for (auto key = m_verseAnchorKeys.constBegin(); key != m_verseAnchorKeys.constEnd(); ++key) {
        // The route's verse is skipped here because it is added below; otherwise it could appear
        // twice.
        if (key.key().first == line && !(requested && m_routeVerse && key.key().second == *m_routeVerse)) {
            add(*key, key.key().second);
        }
    }
    // The route's verse carries the jump's key instead of its own.
    if (m_routeVerse && requested) {
        add(m_targetVerseKey, *m_routeVerse);
    }
    std::sort(tops.begin(), tops.end(), [](const VerseTop &a, const VerseTop &b) { return a.verse < b.verse; });
    return tops;
}

// Records the verse at the viewport top and how far into it the reader is, as a spot that does not
// depend on the old text's pixel heights. It returns nothing without a list, a book, a chapter or
// a usable verse.
std::optional<ReadingSpot> BibleScreenState::captureReadingSpot(bool sameTranslation)
{
    const std::optional<QString> book = displayBookId();
    if (!book || !m_requestedChapter || !m_list) {
        return std::nullopt;
    }
    const int topChapter = *m_requestedChapter;
    // In continuous reading the chapter on view may be a neighbour of the requested one, and the
    // spot belongs to the one on view.
    const int shownChapter = continuousDisplayChapter().value_or(*m_requestedChapter);
    const QList<VerseTop> tops = spotVerseTops(*book, shownChapter, sameTranslation);
    const double pixels = m_list->pixels();
    const std::optional<SpotCapture> capture = captureSpotIn(tops, pixels, sameTranslation, topChapter == *m_requestedChapter);
    if (!capture) {
        return std::nullopt;
    }
    ReadingSpot spot;
    spot.bookId = *book;
    spot.chapter = shownChapter;
    spot.verse = capture->verse;
    spot.into = capture->into;
    spot.span = capture->span;
    if (capture->aboveFirst) {
        // The requested chapter starts at 0.
        spot.pastTop = std::max(0.0, pixels);
    }
    return spot;
}

// Captures a spot and computes its restore offset against the same layout, without moving the list
// or touching the hold.
std::optional<double> BibleScreenState::spotRestoreOffsetNow(bool sameTranslation)
{
    const std::optional<ReadingSpot> spot = captureReadingSpot(sameTranslation);
    if (!spot || !m_list) {
        return std::nullopt;
    }
    const QList<VerseTop> tops = spotVerseTops(spot->bookId, spot->chapter, !spot->span);
    const std::optional<SpotRestoreTarget> target = spotRestoreTarget(*spot, tops, m_list->minScrollExtent(), m_list->maxScrollExtent());
    return target ? std::optional<double>(target->offset) : std::nullopt;
}

void BibleScreenState::restoreSpotOnceMounted(const QString &bookId, int chapter, bool jumpPending)
{
    TranslationSwitchHold &hold = switchHold();
    // With no spot, or with a restore already under way, only the veil needs to be brought up to
    // date.
    if (!hold.spot || hold.restoreScheduled) {
        applySpotVeil();
        return;
    }
    if (hold.spot->bookId == bookId && hold.spot->chapter == chapter && !jumpPending) {
        // The spot now decides the position, so a saved offset must not compete with it.
        dropSavedOffset();
        hold.restoreScheduled = true;
        const quint64 generation = ++hold.generation;
        scheduleAfterFrame([this, generation] { restoreReadingSpot(generation, 0); });
    } else {
        // A pending jump or a different chapter takes precedence; dropping the spot also lets the
        // veil go below.
        hold.spot.reset();
    }
    applySpotVeil();
}

// One step of the restore: measure, jump if needed, and look again on the next frame, since a jump
// can build rows that change the measurements.
void BibleScreenState::restoreReadingSpot(quint64 generation, int attempt)
{
    if (!mounted() || !m_switchHold || !m_switchHold->spot || m_switchHold->generation != generation) {
        return;
    }
    TranslationSwitchHold &hold = *m_switchHold;
    // Finishing here also lifts the veil, so a spot that never settles cannot leave the list
    // invisible.
    if (attempt >= kMaxRestoreAttempts) {
        finishSpotRestore();
        return;
    }
    if (m_list) {
        // Offsets and extents are read right after this, so the layout has to be current.
        m_list->ensureLayout();
        const ReadingSpot spot = *hold.spot;
        const QList<VerseTop> tops = spotVerseTops(spot.bookId, spot.chapter, !spot.span);
        const std::optional<SpotRestoreTarget> target = spotRestoreTarget(spot, tops, m_list->minScrollExtent(), m_list->maxScrollExtent());
        // The spot cannot be placed from the mounted verses yet. Jumping to an estimate brings
        // rows near it into being, which the next attempt can measure.
        if (!target) {
            const std::optional<double> estimate
                = estimatedAudioFollowOffset(lineOf(spot.bookId, spot.chapter).value_or(spot.chapter), spot.verse);
            if (estimate) {
                const double clamped
                    = std::clamp(*estimate, m_list->minScrollExtent(), std::max(m_list->minScrollExtent(), m_list->maxScrollExtent()));
                // The list already stands at the estimate, so another jump would build nothing
                // new.
                if (std::abs(clamped - m_list->pixels()) < 8.0) {
                    finishSpotRestore();
                    return;
                }
                m_list->jumpTo(clamped);
            }
        } else {
            // Continuous reading may still bring text below.
            const bool moreComing = target->beyondEnd && moreChaptersComing();
            if (std::abs(target->offset - m_list->pixels()) >= kSettled) {
                m_list->jumpTo(target->offset);
                // The list is shown as soon as it stands at the target, but the next frame still
                // checks that the position held.
                if (!moreComing && !hold.unveiled) {
                    hold.unveiled = true;
                    updateState();
                }
            } else if (!moreComing) {
                // Within half a pixel, such as 840.3 against 840, the spot counts as reached.
                // While more text is coming the loop goes on instead.
                finishSpotRestore();
                return;
            }
        }
    }
    scheduleRetryFrame([this, generation, attempt] { restoreReadingSpot(generation, attempt + 1); });
}

bool BibleScreenState::moreChaptersComing() const
{
    // A chapter still joining the window below may make room for the spot.
    return m_continuousMode && m_deps.reading->continuousScroll() && m_appendingContinuous;
}

// Ends the restore, or keeps the spot when the second text is still loading, because its arrival
// will change the heights again.
void BibleScreenState::finishSpotRestore()
{
    TranslationSwitchHold &hold = switchHold();
    // Read before the spot is cleared below, or it would be false whenever the spot is dropped.
    const bool rebuild = hold.spot && !hold.unveiled;
    if (!m_parallel->loadInFlight() || !m_list) {
        hold.spot.reset();
    } else {
        hold.unveiled = true;
        // Remembered so that a later check can tell whether the reader has scrolled since.
        hold.settledPixels = m_list->pixels();
    }
    if (m_list) {
        saveScrollLocation();
    }
    applySpotVeil();
    if (rebuild) {
        updateState();
    }
}

// Arms the held spot again, so the next restoreSpotOnceMounted() places it with the second text.
// If the reader has moved on, there is no spot left to arm.
void BibleScreenState::spotAfterSecondTextLanded()
{
    releaseSpotIfScrolledOn();
    TranslationSwitchHold &hold = switchHold();
    if (hold.spot) {
        hold.restoreScheduled = false;
        hold.unveiled = false;
    }
}

void BibleScreenState::releaseSpotIfScrolledOn()
{
    TranslationSwitchHold &hold = switchHold();
    const std::optional<double> settled = hold.settledPixels;
    // Used up on reading, so one settled position is judged once.
    hold.settledPixels.reset();
    if (!settled) {
        return;
    }
    // With a settled position of 1200, a list at 1200.4 keeps the spot, while one at 1260 has been
    // scrolled and gives it up.
    if (!m_list || std::abs(m_list->pixels() - *settled) > kSettled) {
        hold.spot.reset();
    }
}
