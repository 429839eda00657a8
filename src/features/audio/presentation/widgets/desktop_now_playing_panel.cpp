/*
 * Shows the loaded track in a side column whose body depends on the track's kind, and paints the
 * column's frame beneath it. Store changes pass through onStoreChanged, which brings the score
 * sync up to date before refreshBody; the sync's own changes go straight to refreshBody. That
 * method picks a body kind, keeps the present widget when it still fits, and otherwise clears the
 * body and builds another. Without a track the content is hidden and nothing is painted. The frame
 * is kept as a pixmap, so frequent repaints only copy it.
 */
#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_artwork_cache.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/desktop_side_column.h"
#include "shared/widgets/feature_views/confession_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kQueuePicture = 160;

// "NOW PLAYING" beside the music note.
QLabel *nowPlayingHeading(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("NOW PLAYING"), parent);
    QFont font = fontPx(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label->setFont(font);
    setTextColor(label, AppColors::textSecondary());
    return label;
}

// The match is case-sensitive and needs the full scheme; no reference at all counts as no web
// address.
bool isWebAddress(const std::optional<QString> &reference)
{
    return reference && (reference->startsWith(QLatin1String("http://")) || reference->startsWith(QLatin1String("https://")));
}

} // namespace

// Fetches a queue track's artwork from its web address.
struct QueueArtworkLoad
{
    // The body can be deleted while the artwork is being resolved, so it is held by a QPointer and
    // checked again after the wait. The address is taken by value, because the coroutine outlives
    // the constructor that starts it.
    static Task<> run(QPointer<DesktopNowPlayingQueueBody> body, QString url)
    {
        HymnArtworkCache cache;
        const std::optional<QString> local = co_await cache.resolve(url);
        if (!body || !local) {
            co_return;
        }
        QPixmap image(QUrl(*local).toLocalFile());
        // A file that does not decode leaves the icon in place.
        if (!image.isNull()) {
            body->m_artwork = image;
            body->update();
        }
    }
};

DesktopNowPlayingQueueBody::DesktopNowPlayingQueueBody(const HymnTrack &track, int queueIndex, QWidget *parent)
    : QWidget(parent)
    , m_track(track)
    , m_queueIndex(queueIndex)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->addStretch();
    // The picture is painted, not a widget, so the layout only keeps its room free. pictureRect()
    // works out the same place by itself: the 160 px, the 14 px gap and the equal margins must
    // stay in step between the two.
    column->addSpacing(kQueuePicture);
    m_label = new QLabel(label().value_or(QString()), this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(fontPx(13, QFont::DemiBold));
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textSecondary()));
    m_label->setPalette(palette);
    if (label()) {
        column->addSpacing(14);
        column->addWidget(m_label);
    } else {
        m_label->hide();
    }
    column->addStretch();
    if (isWebAddress(track.artwork)) {
        // Started last, when the label and layout are complete; the icon is painted until the
        // picture arrives.
        fireAndForget(QueueArtworkLoad::run(QPointer<DesktopNowPlayingQueueBody>(this), *track.artwork),
            QStringLiteral("DesktopNowPlayingQueueBody"));
    }
}

std::optional<QString> DesktopNowPlayingQueueBody::label() const
{
    return HymnNowPlaying::queueLabel(m_track, m_queueIndex);
}

QString DesktopNowPlayingQueueBody::iconName() const
{
    return m_track.kind == HymnTrack::kBible ? QStringLiteral("menu_book") : QStringLiteral("shield");
}

QRectF DesktopNowPlayingQueueBody::pictureRect() const
{
    // Picture, gap and label are centred as one block. In a body 400 px high with a label of 16
    // px, the block below the picture is 30 and the top is (400 - 160 - 30) / 2 = 105; with the
    // label hidden it is 120.
    const double labelBlock = m_label->isVisible() ? 14 + m_label->sizeHint().height() : 0;
    const double top = (height() - kQueuePicture - labelBlock) / 2;
    return QRectF((width() - kQueuePicture) / 2.0, top, kQueuePicture, kQueuePicture);
}

void DesktopNowPlayingQueueBody::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF picture = pictureRect();
    if (m_artwork.isNull()) {
        MaterialIcons::paint(painter, picture, iconName(), toQColor(AppColors::textMuted()), 48);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(picture, 16, 16);
    painter.setClipPath(clip);
    // Fills the square and lets the clip cut the excess. An artwork of 1600 x 900 scales to about
    // 284 x 160, so about 62 px fall away on each side; the proportions are kept.
    const QSizeF scaled = QSizeF(m_artwork.size()).scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawPixmap(
        QRectF(picture.center().x() - scaled.width() / 2, picture.center().y() - scaled.height() / 2, scaled.width(), scaled.height()),
        m_artwork, QRectF(m_artwork.rect()));
}

DesktopNowPlayingPanel::DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent)
    : DesktopNowPlayingPanel(audio, Deps{}, parent)
{ }

// m_sync is built from m_deps, not from the moved-from parameter, so m_deps has to stay declared
// before m_sync in the class.
DesktopNowPlayingPanel::DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
    , m_deps(std::move(deps))
    , m_sync(std::make_unique<HymnScoreSync>(audio, m_deps.sync))
{
    // One holder for everything but the painted frame: hiding it empties the panel, and place()
    // can inset and clip it as a whole.
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(m_content);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(16, 12, 8, 4);
    header->setSpacing(0);
    header->addWidget(new MaterialGlyph(QStringLiteral("music_note"), AppColors::primary(), 18, m_header));
    header->addSpacing(8);
    header->addWidget(nowPlayingHeading(m_header));
    header->addStretch();
    m_stop = new HymnGlyphButton(
        QStringLiteral("close"), 22, [] { return AppColors::textMuted(); }, QStringLiteral("Stop"), QSize(40, 40), m_header);
    connect(m_stop, &QAbstractButton::clicked, this, [this] { m_audio.stopAndClear(); });
    header->addWidget(m_stop);
    column->addWidget(m_header);

    m_body = new QWidget(m_content);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    // The only stretching row, so the body takes the height that the header and the controls
    // leave.
    column->addWidget(m_body, 1);

    m_controlsHolder = new QWidget(m_content);
    auto *controls = new QVBoxLayout(m_controlsHolder);
    controls->setContentsMargins(20, 4, 20, 16);
    m_controls = new HymnNowPlayingTransport(m_audio, false, m_controlsHolder);
    controls->addWidget(m_controls);
    column->addWidget(m_controlsHolder);

    // Connected before the first sync below, so a change the sync reports during that call already
    // reaches refreshBody.
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &DesktopNowPlayingPanel::onStoreChanged);
    connect(m_sync.get(), &HymnScoreSync::changed, this, &DesktopNowPlayingPanel::refreshBody);
    m_queueIndex = m_audio.queueIndex();
    m_sync->syncWithStore();
    refreshBody();
    place();
}

// Members are destroyed before the QWidget base deletes its children, so without this line m_sync
// would go first and leave the sheet with a dangling progress pointer.
DesktopNowPlayingPanel::~DesktopNowPlayingPanel()
{
    // The sheet lets go of the progress before the score sync that owns it goes.
    delete m_content;
}

// Runs on each store change, position reports included, so what it calls must be cheap when
// nothing relevant has changed. Without a track it leaves before the sync; the old body stays,
// hidden, and can be reused if the next track fits it.
void DesktopNowPlayingPanel::onStoreChanged()
{
    if (!m_audio.track()) {
        m_content->setVisible(false);
        return;
    }
    m_content->setVisible(true);
    m_sync->syncWithStore();
    // Brought up to date before refreshBody, which compares the queue label for this index with
    // the one on screen.
    if (m_audio.queueIndex() != m_queueIndex) {
        m_queueIndex = m_audio.queueIndex();
    }
    refreshBody();
}

// The pointers are reset together with the widgets: the accessors answer null for bodies not
// shown, and refreshBody takes a null pointer as a need to build.
void DesktopNowPlayingPanel::clearBody()
{
    clearLayoutWidgets(m_body->layout());
    m_sheet = nullptr;
    m_queue = nullptr;
    m_confession = nullptr;
    m_spinner = nullptr;
}

// Each branch first checks whether the body on screen still fits and returns if so. Past that
// point the old body is cleared, the new one is added to the layout, and its kind and track are
// recorded at the end for the next call.
void DesktopNowPlayingPanel::refreshBody()
{
    const auto &track = m_audio.track();
    m_content->setVisible(track.has_value());
    if (!track) {
        return;
    }
    // The fallback for each kind that is neither a confession nor a hymn.
    BodyKind kind = BodyKind::Queue;
    if (track->kind == HymnTrack::kConfession) {
        kind = BodyKind::Confession;
    } else if (track->isHymn()) {
        // A hymn passes through the spinner while its score loads; the sync's change signal then
        // brings the call that swaps in the sheet.
        kind = m_sync->loadingScore() ? BodyKind::Spinner : BodyKind::Sheet;
    }
    m_controlsHolder->setVisible(kind != BodyKind::Confession);

    if (kind == BodyKind::Sheet) {
        HymnNowPlayingSheet::Inputs inputs;
        inputs.content = HymnSheetContent{m_sync->svg(), m_sync->map(), m_sync->lyrics(), std::nullopt};
        inputs.progress = &m_sync->progress();
        inputs.verse = m_sync->verse();
        inputs.verseCount = m_sync->verses();
        // A sheet on screen gets new inputs and is not rebuilt, even when the hymn is another one,
        // so the widget lives on through verse and score changes.
        if (m_bodyKind == BodyKind::Sheet && m_sheet) {
            m_sheet->setInputs(std::move(inputs));
            return;
        }
        clearBody();
        m_sheet = new HymnNowPlayingSheet(std::move(inputs), HymnNowPlayingSheet::Deps{m_deps.preferences, m_deps.ticker}, m_body);
        m_body->layout()->addWidget(m_sheet);
    } else if (kind == BodyKind::Queue) {
        // A queue body copies its track and index when built and has no setter, so another track
        // or another label needs a new widget. Two positions with the same label share one.
        if (m_bodyKind == BodyKind::Queue && m_queue && m_bodyTrack == track
            && m_queue->label() == HymnNowPlaying::queueLabel(*track, m_queueIndex)) {
            return;
        }
        clearBody();
        m_queue = new DesktopNowPlayingQueueBody(*track, m_queueIndex, m_body);
        m_body->layout()->addWidget(m_queue);
    } else if (kind == BodyKind::Confession) {
        // The pointer is tested as well as the kind: when the factory gives no view, the body
        // stays empty and the factory is asked again on the next refresh.
        if (m_bodyKind == BodyKind::Confession && m_confession) {
            return;
        }
        clearBody();
        // The confessions feature follows its narration in the document; it is asked
        // once per confession body and keeps itself up to date.
        m_confession = ViewFactory<DesktopConfessionNowPlayingView>::make(&m_audio, track->id, m_body);
        if (m_confession)
            m_body->layout()->addWidget(m_confession);
    } else {
        if (m_bodyKind == BodyKind::Spinner && m_spinner) {
            return;
        }
        clearBody();
        m_spinner = new CircularProgress(36.0, 3.0, m_body, m_deps.ticker);
        m_body->layout()->addWidget(m_spinner);
    }
    // Reached only after a body was built. The early returns can skip this because the kind is
    // unchanged there; the track matters to the queue branch alone, which returns only when it is
    // equal.
    m_bodyKind = kind;
    m_bodyTrack = track;
}

// A palette with a theme gradient gets the rounded, shadowed box; one without gets a plain column
// with a line at its left edge.
bool DesktopNowPlayingPanel::floating() const
{
    return !AppColors::themeGradient().empty();
}

// Uses the fixed column width, not the widget's current width, so the box keeps its size if the
// panel is given another one.
QRect DesktopNowPlayingPanel::boxRect() const
{
    return desktopSideColumnCard(QRect(0, 0, kWidth, height()));
}

void DesktopNowPlayingPanel::place()
{
    const QRect box = boxRect();
    const bool isFloating = floating();
    // Keeps the content off the painted edge: 2 px all round inside the floating box, or 1 px at
    // the left for the docked column's line.
    m_content->setGeometry(box.adjusted(isFloating ? 2 : 1, isFloating ? 2 : 0, isFloating ? -2 : 0, isFloating ? -2 : 0));
    // The contents are clipped to the floating box's corners.
    if (isFloating) {
        QPainterPath corners;
        // The box has a radius of 28 and the content lies 2 px inside it, hence 26 for an even
        // rim.
        corners.addRoundedRect(QRectF(m_content->rect()), 26, 26);
        m_content->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    } else {
        m_content->clearMask();
    }
}

void DesktopNowPlayingPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void DesktopNowPlayingPanel::paintEvent(QPaintEvent *event)
{
    if (!m_audio.track()) {
        return;
    }
    const bool isFloating = floating();
    const QRect box = boxRect();
    // The shadowed frame is blurred once per size and palette; position reports repaint
    // only the controls above it.
    const QString key = QStringLiteral("%1x%2 %3 %4 %5")
                            .arg(width())
                            .arg(height())
                            .arg(AppColors::scaffold().toArgb())
                            .arg(AppColors::border().toArgb())
                            .arg(isFloating);
    const qreal ratio = devicePixelRatioF();
    // The ratio is compared separately because the key holds only logical size and colours; moving
    // to a screen with another scale must redraw the frame.
    if (key != m_frameKey || m_frame.devicePixelRatio() != ratio) {
        m_frameKey = key;
        // Made in device pixels and then marked with the ratio: 440 x 800 at 1.5 gives 660 x 1200,
        // drawn below in logical coordinates.
        m_frame = QPixmap(size() * ratio);
        m_frame.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, and the area outside the box has to stay
        // see-through.
        m_frame.fill(Qt::transparent);
        // Scoped to this block, so that it has finished with the pixmap before the pixmap is drawn
        // onto the widget.
        QPainter frame(&m_frame);
        frame.setRenderHint(QPainter::Antialiasing);
        const double radius = isFloating ? 28 : 0;
        paintSoftShadow(frame, QRectF(box), radius, QColor(0, 0, 0, 34), QPointF(0, 16), 28);
        QPainterPath path;
        path.addRoundedRect(QRectF(box), radius, radius);
        frame.fillPath(path, toQColor(AppColors::scaffold()));
        if (isFloating) {
            frame.setPen(QPen(QColor(255, 255, 255, 77), 2));
            frame.drawPath(path);
        } else {
            frame.setPen(QPen(toQColor(AppColors::border()), 1));
            // Half a pixel in, a 1 px antialiased line covers exactly one pixel column.
            // QRect::bottom() is the last row inside the box, so the + 1 carries the line to its
            // lower edge.
            frame.drawLine(QPointF(box.left() + 0.5, box.top()), QPointF(box.left() + 0.5, box.bottom() + 1));
        }
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, m_frame);
}
