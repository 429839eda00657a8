/*
 * Shows the transport for chapter narration in a bottom sheet and keeps it in step with the
 * player. The sheet listens to the playback store and, when given, to the verse cursor; their
 * signals run refresh(), which reads the track again and pushes title, verse, times and chapter
 * actions into the child widgets. The buttons hold no playback state: they act on the store, and
 * the display follows from its changed signal. Chapter steps go through the router instead. When
 * the track is not a Bible track, refresh() schedules the closing.
 */
#include "features/bible/presentation/widgets/audio/bible_now_playing_sheet.h"

#include "features/bible/presentation/widgets/audio/bible_read_aloud_page.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_rail_player.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

void setInk(QLabel *label, Color color)
{
    setTextColor(label, color);
}

// The 68 × 68 disc in the primary colour: pause while playing, else play.
class NowPlayingPlayButton final : public QAbstractButton
{
public:
    NowPlayingPlayButton(HymnAudioPlaybackStore &audio, QWidget *parent)
        : QAbstractButton(parent)
        , m_audio(audio)
    {
        setFixedSize(68, 68);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, this, [this] { m_audio.togglePlayPause(); });
    }

    // Called from the controls' refresh(), since the button does not listen to the store itself.
    // paintEvent() asks the store for the state again, so a repaint is enough to change the icon.
    void refresh()
    {
        setAccessibleName(m_audio.isPlaying() ? QStringLiteral("Pause") : QStringLiteral("Play"));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledEllipse(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::primary()));
        MaterialIcons::paint(painter, rect(), m_audio.isPlaying() ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
            toQColor(AppColors::background()), 34);
    }

private:
    HymnAudioPlaybackStore &m_audio;
};

// What the track's id says about the text. The chapter is not included, because it also depends on
// the queue index.
struct BibleTrackPlace
{
    QString translationId;
    QString bookId;
};

// "bible:<translation>:<book>": the translation is the second part, the book the track's
// hymn id, else the third part.
BibleTrackPlace placeOf(const HymnTrack &track)
{
    // "bible:kjv:john" splits into "bible", "kjv" and "john". The size checks below turn missing
    // parts into empty strings, where at() alone would go out of range.
    const QStringList parts = track.id.split(QLatin1Char(':'));
    BibleTrackPlace place;
    place.translationId = parts.size() > 1 ? parts.at(1) : QString();
    // An empty hymnId counts as absent, so the third part of the id is used then.
    place.bookId = track.hymnId && !track.hymnId->isEmpty() ? *track.hymnId : (parts.size() > 2 ? parts.at(2) : QString());
    return place;
}

} // namespace

QString nowPlayingTime(std::chrono::milliseconds time)
{
    // Uses the scrubber's own formatter, so that both write a time in the same way.
    return ReaderRailScrubber::timeLabel(time);
}

// ---------------------------------------------------------------------------------------

NowPlayingIconButton::NowPlayingIconButton(const QString &icon, int iconSize, const QString &label, bool mirrored, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_label(label)
    , m_mirrored(mirrored)
{
    setFixedSize(52, 52);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action) {
            // Called through a copy: the action may lead back to setAction() on this button and
            // replace m_action while it is still running.
            const auto action = m_action;
            action();
        }
    });
}

// An empty function makes the button inert: the click handler skips it, the hand cursor goes and
// the icon is painted muted. The widget itself stays enabled and can still take the focus.
void NowPlayingIconButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    if (m_action) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void NowPlayingIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(m_action ? AppColors::textSecondary() : AppColors::textMuted());
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    painter.save();
    if (m_mirrored) {
        // Flips the icon about the vertical middle: the scale turns x into -x and the shift brings
        // it back inside. At a width of 52, x = 10 lands on 42.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    MaterialIcons::paint(painter, rect(), m_icon, ink, m_iconSize);
    // Undone before the label is drawn, or the "15" of the forward button would be mirrored with
    // its icon.
    painter.restore();
    if (!m_label.isEmpty()) {
        painter.setFont(fontPx(9, QFont::ExtraBold));
        painter.setPen(ink);
        painter.drawText(QRectF(rect()).translated(0, 1), Qt::AlignCenter, m_label);
    }
}

// ---------------------------------------------------------------------------------------

BibleNowPlayingControls::BibleNowPlayingControls(HymnAudioPlaybackStore &audio, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
    , m_previous(new NowPlayingIconButton(QStringLiteral("skip_previous"), 30, QString(), false, this))
    , m_back(new NowPlayingIconButton(QStringLiteral("replay"), 28, QStringLiteral("15"), false, this))
    , m_play(new NowPlayingPlayButton(audio, this))
    , m_forward(new NowPlayingIconButton(QStringLiteral("replay"), 28, QStringLiteral("15"), true, this))
    , m_next(new NowPlayingIconButton(QStringLiteral("skip_next"), 30, QString(), false, this))
{
    m_previous->setAccessibleName(QStringLiteral("Previous chapter"));
    m_back->setAccessibleName(QStringLiteral("Back 15 seconds"));
    m_forward->setAccessibleName(QStringLiteral("Forward 15 seconds"));
    m_next->setAccessibleName(QStringLiteral("Next chapter"));
    // The cast turns whole seconds into the milliseconds handed to seekBy(): -15000 here and 15000
    // for the forward button.
    m_back->setAction([this] { m_audio.seekBy(-std::chrono::duration_cast<std::chrono::milliseconds>(kSkip)); });
    m_forward->setAction([this] { m_audio.seekBy(std::chrono::duration_cast<std::chrono::milliseconds>(kSkip)); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget *buttons[] = {m_previous, m_back, m_play, m_forward, m_next};
    for (int i = 0; i < 5; ++i) {
        // The edges weigh 1 and the gaps between buttons 2, ten parts in all. The buttons take 4 ×
        // 52 + 68 = 276 px, so a row of 376 px leaves 10 px at each edge and 20 px in each gap.
        row->addStretch(i == 0 ? 1 : 2);
        row->addWidget(buttons[i]);
    }
    row->addStretch(1);
    refresh();
}

// A disabled direction gets an empty function whatever was passed in, so the caller need not check
// the range of its actions. The sheet relies on this: on chapter 1 it still builds a step to
// chapter 0.
void BibleNowPlayingControls::setChapterActions(
    bool previousEnabled, bool nextEnabled, std::function<void()> previous, std::function<void()> next)
{
    m_previous->setAction(previousEnabled ? std::move(previous) : std::function<void()>());
    m_next->setAction(nextEnabled ? std::move(next) : std::function<void()>());
}

void BibleNowPlayingControls::refresh()
{
    // The class of the play button is local to this file, so the member has only the base type.
    // The cast holds because the constructor puts a NowPlayingPlayButton there.
    static_cast<NowPlayingPlayButton *>(m_play)->refresh();
}

// ---------------------------------------------------------------------------------------

BibleNowPlayingSheet::BibleNowPlayingSheet(BibleNowPlayingDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_speed(new NowPlayingCircleButton(QStringLiteral("1x"), QString(), this))
    , m_title(new QLabel(this))
    , m_verse(new QLabel(this))
    , m_scrubber(new ReaderRailScrubber(ReaderRailScrubber::Look{3, true, true, 13, 8}, this))
    , m_controls(new BibleNowPlayingControls(*m_deps.audio, this))
{
    Q_ASSERT(m_deps.audio);
    // Settled once here, so that refresh() can call bookMeta without testing it.
    if (!m_deps.bookMeta) {
        m_deps.bookMeta = [](QString bookId, QString translationId) -> std::optional<BibleBookMeta> {
            try {
                return BibleTextSource::app().getBookMeta(bookId, translationId);
            } catch (const std::exception &) {
                return std::nullopt; // counted as 0 chapters
            }
        };
    }
    m_speed->setAccessibleDescription(QStringLiteral("Playback speed"));
    m_title->setFont(fontPx(22, QFont::ExtraBold));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(0);
    // With its horizontal hint ignored, a long title cannot widen the sheet; refresh() shortens
    // the text to the width the label has.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_verse->setFont(fontPx(14));
    m_verse->setTextFormat(Qt::PlainText);
    auto *note = new NowPlayingCircleButton(QStringLiteral("Hymns"), QStringLiteral("music_note"), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 16);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    titleRow->addWidget(m_speed, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    titles->addWidget(m_title);
    titles->addWidget(m_verse);
    titleRow->addLayout(titles, 1);
    titleRow->addWidget(note, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    column->addSpacing(20);
    column->addWidget(m_scrubber);
    column->addSpacing(12);
    column->addWidget(m_controls);

    connect(m_speed, &QAbstractButton::clicked, this, [this] {
        HymnAudioPlaybackStore *audio = m_deps.audio;
        // The speed callback captures this guarded pointer and not the sheet, so a speed chosen
        // after either has been destroyed reaches no dead object.
        QPointer<HymnAudioPlaybackStore> guard(audio);
        fireAndForget(showPlaybackSpeedSheet(this, audio->speed(),
                          [guard](double speed) {
                              if (guard) {
                                  guard->setSpeed(speed);
                              }
                          }),
            QStringLiteral("BibleNowPlaying"));
    });
    m_scrubber->setOnSeek([this](std::chrono::milliseconds position) { m_deps.audio->seek(position); });
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    // Without a cursor the verse line stays blank and only the store's signal leads to a refresh.
    if (m_deps.cursor) {
        connect(m_deps.cursor, &BibleAudioCursorController::activeVerseChanged, this, [this] { refresh(); });
    }
    refresh();
}

// Reads everything again from the store, the cursor and the book data, and keeps only m_closing
// between calls, so it does not matter which signal came first or how many arrive.
void BibleNowPlayingSheet::refresh()
{
    HymnAudioPlaybackStore &audio = *m_deps.audio;
    if (!audio.isBibleTrack()) {
        // Further changes can arrive before the posted work runs, and the flag lets only the first
        // one schedule the closing. It is not reset: the sheet goes even if a Bible track is
        // loaded again in the meantime.
        if (!m_closing) {
            m_closing = true;
            // Posted and not done here, because this may be running inside the store's changed
            // signal, with the sheet as one of its receivers.
            FrameScheduler::instance().postFrame(this, [this] {
                Q_EMIT closeRequested();
                closePopup(this);
            });
        }
        return;
    }
    const HymnTrack &track = *audio.track();
    const BibleTrackPlace place = placeOf(track);
    // The track's own chapter belongs to queue index 0, and each step in the queue adds one: a
    // track starting at chapter 3 with index 2 shows chapter 5.
    const int chapter = track.chapter + audio.queueIndex();
    const auto meta = m_deps.bookMeta(place.bookId, place.translationId);
    // An unknown book counts as 0 chapters, which turns next off. Previous needs only a chapter
    // above 1 and keeps working.
    const int chapters = meta ? meta->chapterCount : 0;
    const std::optional<int> verse = m_deps.cursor ? m_deps.cursor->activeVerse() : std::nullopt;

    m_speed->setLabel(PlaybackSpeeds::label(audio.speed()));
    const QString title = track.title + QLatin1Char(' ') + QString::number(chapter);
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, std::max(0, m_title->width())));
    // The label may hold a shortened text, so the whole title is kept in the tooltip and in a
    // property.
    m_title->setToolTip(title);
    m_title->setProperty("fullText", title);
    // A blank keeps the line's height while the verse is unknown.
    m_verse->setText(verse ? QStringLiteral("Verse ") + QString::number(*verse) : QStringLiteral(" "));
    setInk(m_title, AppColors::text());
    setInk(m_verse, AppColors::textMuted());
    m_scrubber->setTimes(audio.position(), audio.duration());

    // Copied as a QPointer into the actions below: if the router goes while a button still holds
    // its action, a press does nothing.
    const QPointer<AppRouter> router = m_deps.router;
    const bool previous = router && chapter > 1;
    // In a book of 21 chapters, chapter 20 still has a next one and chapter 21 has none.
    const bool next = router && chapters >= 1 && chapter < chapters;
    // Builds the action for one target chapter. It keeps its own copy of the place, as the track
    // that place was read from may be replaced before the press.
    const auto go = [router, place](int to) {
        return [router, place, to] {
            if (router) {
                router->go(bibleChapterLocation(place.bookId, to, place.translationId));
            }
        };
    };
    m_controls->setChapterActions(previous, next, go(chapter - 1), go(chapter + 1));
    m_controls->refresh();
}

// When the facing pages open, the task completes at once and does not wait for them to close. They
// get only the audio and the cursor; the router and bookMeta serve the sheet alone, which is why
// deps is moved only after that attempt.
Task<> showBibleNowPlayingSheet(QWidget *context, BibleNowPlayingDeps deps)
{
    // A foldable held open like a book reads the chapter as facing pages instead.
    if (openBibleReadAloudIfBookPose(context, BibleReadAloudDeps{deps.audio, deps.cursor, nullptr, {}, nullptr})) {
        co_return;
    }
    auto *content = new BibleNowPlayingSheet(std::move(deps));
    SheetShape shape;
    shape.radius = 24;
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
