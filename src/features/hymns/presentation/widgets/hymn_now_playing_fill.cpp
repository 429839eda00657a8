/*
 * Builds the one child view that a face of a hymn sheet needs and keeps its stanza current. The
 * constructor switches on the face and makes at most one of the score, note roll and lyrics views;
 * the other pointers stay null, so setVerse reaches just the view that exists. The portrait has no
 * child: a coroutine fetches the picture, stores it in the widget and asks for a repaint, and
 * paintEvent draws it or an icon. No method changes the face later, so another face takes a new
 * widget.
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"

#include "features/hymns/application/hymn_lyric_stanzas.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "services/hymns/hymn_score_map.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

// Fetches the portrait of a web address once per face.
struct HymnPortraitLoad
{
    // The widget can be deleted while the fetch is awaited, so it is held by a QPointer that is
    // tested again after the co_await. The address is taken by value, so it lives in the coroutine
    // frame.
    static Task<> run(QPointer<HymnNowPlayingFill> fill, QString url)
    {
        auto cache = std::make_shared<HymnArtworkCache>();
        const std::optional<QString> local = co_await cache->resolve(url);
        if (!fill || !local) {
            co_return;
        }
        QPixmap image(QUrl(*local).toLocalFile());
        if (!image.isNull()) {
            fill->m_portrait = image;
            fill->update();
        }
    }
};

HymnNowPlayingFill::HymnNowPlayingFill(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    HymnPreferencesStore &preferences = m_deps.preferences ? *m_deps.preferences : AppStores::instance().hymnPreferences();
    const HymnSheetContent &content = m_inputs.content;
    switch (m_inputs.face) {
    // With fewer than two verses the score is given verse 0: a count of 1 with verse 1 passes 0, a
    // count of 4 with verse 3 passes 3. setVerse keeps the same rule.
    case HymnSheetView::Sheet: {
        HymnScorePlayerContent::Inputs score{
            content.svg, content.map, content.lyrics, m_inputs.progress, m_inputs.verseCount < 2 ? 0 : m_inputs.verse, true};
        m_score = new HymnScorePlayerContent(std::move(score), HymnScorePlayerContent::Deps{&preferences, m_deps.ticker});
        auto *zoom = new PinchHymnScoreZoomGesture(m_score, preferences, 3.0, this);
        const int vertical = m_inputs.fullscreen ? 4 : 12;
        layout->setContentsMargins(10, vertical, 10, vertical);
        layout->addWidget(zoom);
        break;
    }
    case HymnSheetView::Notes: {
        HymnNoteRollView::Inputs roll;
        // Without a map, or with one that has no roll, the view is still made and keeps the
        // defaults of its inputs for these three values.
        if (content.map && content.map->roll()) {
            // Shares the map's roll; the view keeps the map alive through it.
            roll.roll = std::shared_ptr<const HymnNoteRoll>(content.map, &*content.map->roll());
            roll.passMs = double(content.map->passMs().value_or(0));
            roll.bpm = content.map->bpm();
        }
        roll.progress = m_inputs.progress;
        roll.verse = m_inputs.verse;
        m_roll = new HymnNoteRollView(std::move(roll), this);
        layout->addWidget(m_roll);
        break;
    }
    case HymnSheetView::Lyrics:
        m_lyrics = new HymnLyricsView(content.lyrics.value_or(QString()), lyricsVerse(), m_deps.ticker, this);
        layout->addWidget(m_lyrics);
        break;
    case HymnSheetView::Portrait: {
        const QString reference = content.artwork.value_or(QString());
        // The test is case-sensitive. A reference that fails it, an empty one included, starts no
        // load, so the pixmap stays null and the icon is painted.
        if (reference.startsWith(QLatin1String("http://")) || reference.startsWith(QLatin1String("https://"))) {
            fireAndForget(HymnPortraitLoad::run(QPointer<HymnNowPlayingFill>(this), reference), QStringLiteral("HymnNowPlayingFill"));
        }
        break;
    }
    }
}

HymnNowPlayingFill::~HymnNowPlayingFill() = default;

// Without a score the count is taken as 1 whatever the inputs say: a verseCount of 4 stays 4 with
// a score and becomes 1 for words alone.
std::optional<int> HymnNowPlayingFill::lyricsVerse() const
{
    const int count = m_inputs.content.hasScore() ? m_inputs.verseCount : 1;
    return hymnActiveVerseFor(m_inputs.content.lyrics.value_or(QString()), m_inputs.verse, count);
}

void HymnNowPlayingFill::setVerse(int verse, int verseCount)
{
    if (verse == m_inputs.verse && verseCount == m_inputs.verseCount) {
        return;
    }
    // Stored before the views are told, because lyricsVerse() reads both values from m_inputs.
    m_inputs.verse = verse;
    m_inputs.verseCount = verseCount;
    if (m_score) {
        const HymnSheetContent &content = m_inputs.content;
        m_score->setInputs(
            HymnScorePlayerContent::Inputs{content.svg, content.map, content.lyrics, m_inputs.progress, verseCount < 2 ? 0 : verse, true});
    }
    if (m_roll) {
        m_roll->setVerse(verse);
    }
    if (m_lyrics) {
        m_lyrics->setActiveVerse(lyricsVerse());
    }
}

void HymnNowPlayingFill::paintEvent(QPaintEvent *)
{
    // The other faces are drawn by their child views.
    if (m_inputs.face != HymnSheetView::Portrait) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_portrait.isNull()) {
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("hide_image"), toQColor(AppColors::textMuted()), 40);
        return;
    }
    // Covering: the picture scaled to fill, cut at the longer side.
    const QSizeF scaled = QSizeF(m_portrait.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // Half of the overhang falls on each side: a 200x100 picture in a 100x100 face keeps its size,
    // the target starts at x = -50 and the middle 100 px show.
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    painter.setClipRect(rect());
    painter.drawPixmap(target, m_portrait, QRectF(m_portrait.rect()));
}
