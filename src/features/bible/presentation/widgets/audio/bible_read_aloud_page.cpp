/*
 * Shows the chapter being narrated as two facing pages, marks the verse being read and turns the
 * pair when the reading leaves it. BibleReadAloudPage derives a chapter key from the player's
 * track, loads the text for a new key and hands text and verse to ReadAloudSpread. The spread
 * paginates again only when text, font family, fold or size has changed, picks the pair to show
 * and gives each ReadAloudPage its verse numbers with a pointer to the shared texts. Signals from
 * player, cursor and preferences, resizes and finished loads all end in build().
 */
#include "features/bible/presentation/widgets/audio/bible_read_aloud_page.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/read_aloud_pages.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "services/bible/bible_json_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/primary_play_button.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// At 26 px a line takes 26 × 1.42 = 36.92 px. Pagination and painting both go through
// layoutReadAloudVerse(), so a change here reaches both.
constexpr double kReadAloudTextPx = 26;
constexpr double kReadAloudLineHeight = 1.42;
constexpr auto kReadAloudFade = std::chrono::milliseconds(360);
constexpr auto kReadAloudHighlight = std::chrono::milliseconds(260);

// The run of one verse: its number and a blank in the primary colour, extra bold, at half
// the size, then the text, laid out at `width`; answers its height.
double layoutReadAloudVerse(QTextLayout &layout, int number, const QString &text, const QFont &font, double width, const QColor &ink)
{
    const QString prefix = QString::number(number) + QLatin1Char(' ');
    layout.setText(prefix + text);
    layout.setFont(font);
    QTextCharFormat numberFormat;
    QFont small = font;
    // Half the size, rounded: 26 px gives 13. A font sized in points reports a pixel size of -1,
    // and the default size stands in for it.
    small.setPixelSize(std::max(1, int(std::lround(font.pixelSize() > 0 ? font.pixelSize() / 2.0 : kReadAloudTextPx / 2))));
    small.setWeight(QFont::ExtraBold);
    numberFormat.setFont(small);
    numberFormat.setForeground(toQColor(AppColors::primary()));
    QTextCharFormat textFormat;
    textFormat.setFont(font);
    textFormat.setForeground(ink);
    // The two ranges meet at the end of the prefix. For verse 16 the prefix "16 " has three
    // characters, so the number's format covers positions 0 to 2 and the text's begins at 3.
    layout.setFormats({{0, int(prefix.size()), numberFormat}, {int(prefix.size()), int(text.size()), textFormat}});
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double lineHeight = (font.pixelSize() > 0 ? font.pixelSize() : kReadAloudTextPx) * kReadAloudLineHeight;
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less is laid out at 1 px.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    // The number of lines times the line height: three lines at 26 px give 110.76.
    return y;
}

// Searches from the front, so the first of several equal numbers wins. An unknown number gives an
// empty text, and the verse is then laid out as its number alone.
QString readAloudTextOf(const ReadAloudVerses &verses, int number)
{
    for (const auto &[n, text] : verses) {
        if (n == number) {
            return text;
        }
    }
    return QString();
}

// A round control of the row: an icon, or a short text, in the text colour.
class ReadAloudButton : public QAbstractButton
{
public:
    ReadAloudButton(const QString &label, QString icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
    {
        setToolTip(label);
        markAsSemanticButton(this, label);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(48, 48);
    }
    void setIcon(const QString &icon)
    {
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The icon goes before the text. The speed control is made with an empty icon, so that its
        // text is drawn.
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::text()), 26);
            return;
        }
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::ExtraBold);
        painter.setFont(f);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QString m_icon;
};

// What was shown before a turn, fading out over the new pair.
class ReadAloudFadeLayer : public QWidget
{
public:
    ReadAloudFadeLayer(const QImage &image, AnimationController &fade, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
        , m_fade(fade)
    {
        // The layer stays above the pages after its fade has ended, so it has to let the mouse
        // through.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The old picture's opacity is what the value leaves over: at 0.25 it is painted at 0.75,
        // and at 1 it cannot be seen, though the widget is still there for the next turn.
        painter.setOpacity(1.0 - std::clamp(m_fade.value(), 0.0, 1.0));
        painter.drawImage(QPointF(0, 0), m_image);
    }

private:
    QImage m_image;
    // Belongs to the spread, which sets and runs it; the layer only reads the value and repaints.
    AnimationController &m_fade;
};

} // namespace

// The window supplies size and insets, while the fold is looked up for the view itself. An empty
// result, also given for a null view, means that facing pages do not apply;
// openBibleReadAloudIfBookPose() uses it as its test.
std::optional<ShellPageBeyond> readAloudBookPose(const QWidget *view)
{
    if (!view) {
        return std::nullopt;
    }
    const QWidget *window = view->window();
    const ShellWindowMetrics metrics{QSizeF(window->size()), safeAreaInsets(window), useDesktopShell(view)};
    return shellPageBeyondFold(metrics, FoldableScope::of(view));
}

ReadAloudPage::ReadAloudPage(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_highlight(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kReadAloudHighlight))
{
    setAttribute(Qt::WA_NoSystemBackground);
    // Rests at 1, the finished state; setPage() sends it back to 0 when the verse changes.
    m_highlight->setValue(1.0);
    connect(m_highlight.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

ReadAloudPage::~ReadAloudPage() = default;

// The texts are borrowed, not copied: the list has to outlive the painting of this page.
// ReadAloudSpread passes the address of its own member for that reason.
void ReadAloudPage::setPage(QList<int> verses, const ReadAloudVerses *texts, const QFont &font, std::optional<int> reading)
{
    // Compared before m_reading is overwritten. Repeated calls with the same verse must not start
    // the highlight over.
    const bool moved = reading != m_reading;
    m_verses = std::move(verses);
    m_texts = texts;
    m_font = font;
    if (moved) {
        // The verse left behind is remembered, so that its tint can fade out while the new one
        // fades in.
        m_previousReading = m_reading;
        m_reading = reading;
        m_highlight->setValue(0.0);
        MotionPolicy::animate(*m_highlight, 1.0, kReadAloudHighlight, Curves::easeOutCubic());
    }
    update();
}

void ReadAloudPage::paintEvent(QPaintEvent *)
{
    if (m_verses.isEmpty() || !m_texts) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double width = this->width();
    // Holds each verse from the measuring pass to the drawing pass, so it is laid out once. The
    // layout sits behind a pointer because a QTextLayout cannot be copied into the vector.
    struct Laid
    {
        int number;
        std::unique_ptr<QTextLayout> layout;
        double height;
    };
    std::vector<Laid> laid;
    double total = 0;
    for (int number : std::as_const(m_verses)) {
        // Verses still to come are drawn in the secondary colour. While no verse is known, none
        // counts as later.
        const bool later = m_reading && number > *m_reading;
        auto layout = std::make_unique<QTextLayout>();
        // The 12 px taken off are the 6 px on either side of the text, which is drawn from x = 6
        // below.
        const double h = layoutReadAloudVerse(*layout, number, readAloudTextOf(*m_texts, number), m_font, width - 12,
            toQColor(later ? AppColors::textSecondary() : AppColors::text()));
        // 6 px for the tinted box, 3 above and 3 below the text, and 14 px down to the next verse.
        // A text of 110.76 px takes 130.76. The drawing loop has to advance by the same sum.
        total += h + 6 + 14;
        laid.push_back(Laid{number, std::move(layout), h});
    }
    // Taller than the page: the column shrinks to fit, from the top left.
    const double scale = total > height() && total > 0 ? height() / total : 1.0;
    // A column of 1000 px on a page 800 px high is drawn at 0.8 in both directions. A shorter
    // column keeps its size and is not enlarged.
    painter.scale(scale, scale);
    const double t = m_highlight->value();
    QColor tint = toQColor(AppColors::primary());
    double y = 0;
    for (const Laid &verse : laid) {
        // The two tints cross over: at t = 0.25 the verse now being read has 0.25 and the one
        // before it 0.75.
        const double alpha = (m_reading && verse.number == *m_reading ? t : 0.0)
            + (m_previousReading && verse.number == *m_previousReading ? 1.0 - t : 0.0);
        if (alpha > 0.001) {
            // The full tint is only 16 % opaque, so the text stays readable over it; an alpha of
            // 0.25 gives 0.04.
            tint.setAlphaF(0.16 * std::min(1.0, alpha));
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint);
            painter.drawRoundedRect(QRectF(0, y, width, verse.height + 6), 8, 8);
        }
        verse.layout->draw(&painter, QPointF(6, y + 3));
        y += verse.height + 6 + 14;
    }
}

ReadAloudSpread::ReadAloudSpread(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_left(new ReadAloudPage(ticker, this))
    , m_right(new ReadAloudPage(ticker, this))
    , m_pair(nullptr)
    , m_fade(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kReadAloudFade))
{
    setAttribute(Qt::WA_NoSystemBackground);
    // At 1 there is no fade in progress; relayout() starts one from 0.
    m_fade->setValue(1.0);
}

ReadAloudSpread::~ReadAloudSpread() = default;

// Used to measure the verses in relayout() and handed to the pages for painting; with two
// different fonts the pages would not hold what was counted for them. An empty family keeps the
// widget's own.
QFont ReadAloudSpread::pageFont() const
{
    QFont font = this->font();
    if (!m_fontFamily.isEmpty()) {
        font.setFamily(m_fontFamily);
    }
    font.setPixelSize(int(kReadAloudTextPx));
    return font;
}

void ReadAloudSpread::setContent(const QString &chapterKey, ReadAloudVerses verses, std::optional<int> reading, const QString &heading,
    const QString &fontFamily, std::optional<ShellPageBeyond> fold)
{
    // Compared before the members are overwritten. Verse and heading are left out on purpose: they
    // can change the pair or the headers, but not how the chapter divides into pages.
    const bool textChanged = chapterKey != m_chapterKey || verses != m_verses || fontFamily != m_fontFamily || fold != m_fold;
    m_chapterKey = chapterKey;
    m_verses = std::move(verses);
    // rightHeader() takes the last entry for the chapter's highest verse, which needs ascending
    // numbers. Equal numbers keep the order they came in.
    std::stable_sort(m_verses.begin(), m_verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_reading = reading;
    m_heading = heading;
    m_fontFamily = fontFamily;
    m_fold = fold;
    if (textChanged) {
        // A default QSizeF is -1 × -1, a size no widget has, so relayout() paginates again even
        // when the spread has not been resized.
        m_laidOutFor = QSizeF();
    }
    relayout();
}

QString ReadAloudSpread::leftHeader() const
{
    return m_heading.toUpper();
}

QString ReadAloudSpread::rightHeader() const
{
    if (!m_reading || m_verses.isEmpty()) {
        return QString();
    }
    // With verse 16 being read in a chapter that ends at verse 36 this gives "VERSE 16 OF 36". The
    // second number is that of the last verse, not a count.
    return (QStringLiteral("Verse ") + QString::number(*m_reading) + QStringLiteral(" of ") + QString::number(m_verses.last().first)).toUpper();
}

bool ReadAloudSpread::crossFading() const
{
    return m_fade->isAnimating();
}

void ReadAloudSpread::resizeEvent(QResizeEvent *)
{
    relayout();
}

// Works in a fixed order: paginate if the pages are out of date, take the picture for the fade if
// the pair changes, then hand the pages their new verses. The picture has to come before the
// hand-over, or it would already show the new pair.
void ReadAloudSpread::relayout()
{
    const ReadAloudSpreadGeometry g = readAloudSpreadGeometry(width(), height(), m_fold ? std::optional<double>(m_fold->gutterWidth) : std::nullopt,
        m_fold ? std::optional<double>(m_fold->pageWidth) : std::nullopt);
    const QFont font = pageFont();
    if (m_laidOutFor != size()) {
        QList<int> numbers;
        for (const auto &verse : std::as_const(m_verses)) {
            numbers.append(verse.first);
        }
        // 12 px narrower than the column, matching the side space that ReadAloudPage::paintEvent()
        // takes off, and at least 1.
        const double width = g.textWidth - 12 > 0 ? g.textWidth - 12 : 1;
        m_pages = paginateReadAloud(
            numbers,
            [this, &font, width](qsizetype i) {
                QTextLayout layout;
                // Only the height is wanted here, so the layout is thrown away and its colour does
                // not matter.
                return layoutReadAloudVerse(layout, m_verses[i].first, m_verses[i].second, font, width, Qt::black);
            },
            g.textHeight);
        m_laidOutFor = size();
    }
    const int start = readAloudPairStart(m_pages, m_reading);
    // Joins chapter and first page, as in "kjv:john:3#2", so that a turn within the chapter and a
    // change of chapter both count as a new pair.
    const QString pairId = m_chapterKey + QLatin1Char('#') + QString::number(start);
    // The first pair, a hidden or empty widget and switched-off animations all skip the fade, and
    // the new pair simply appears.
    if (!m_pairId.isEmpty() && pairId != m_pairId && isVisible() && !size().isEmpty() && MotionPolicy::animationsEnabled()) {
        // The pair as it was fades out over the new one.
        const QImage before = grab().toImage();
        // One layer is kept under this name and given a new picture at later turns. A turn during
        // a running fade grabs the layer along with the pages, so the next fade starts from what
        // was on screen.
        auto *layer = findChild<QWidget *>(QStringLiteral("readAloudFade"));
        if (!layer) {
            layer = new ReadAloudFadeLayer(before, *m_fade, this);
            layer->setObjectName(QStringLiteral("readAloudFade"));
        } else {
            static_cast<ReadAloudFadeLayer *>(layer)->setImage(before);
        }
        layer->setGeometry(rect());
        layer->show();
        layer->raise();
        m_fade->setValue(0.0);
        m_fade->animateTo(1.0, kReadAloudFade);
    }
    // Nothing shown yet is nothing to fade from.
    m_pairId = m_chapterKey.isEmpty() ? QString() : pairId;
    m_pairStart = start;
    // value() answers an empty list past the end, so a chapter with an odd number of pages leaves
    // the last right-hand page blank.
    const QList<int> leftVerses = m_pages.value(start);
    const QList<int> rightVerses = m_pages.value(start + 1);
    // Inner margins 32 left, 28 top and right, 24 bottom; a 40 px header.
    m_left->setGeometry(QRectF(32, 28 + 40, g.leftWidth - 60, std::max(0.0, g.textHeight)).toAlignedRect());
    // With a left width of 400 and a gap of 40, the right column starts at 472 and the left one at
    // 32. Both begin 68 px from the top, under the header.
    m_right->setGeometry(QRectF(g.leftWidth + g.gap + 32, 28 + 40, g.rightWidth - 60, std::max(0.0, g.textHeight)).toAlignedRect());
    m_left->setPage(leftVerses, &m_verses, font, m_reading);
    m_right->setPage(rightVerses, &m_verses, font, m_reading);
    update();
}

void ReadAloudSpread::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The same geometry as in relayout(), so that the headers stand over the columns placed there.
    const ReadAloudSpreadGeometry g = readAloudSpreadGeometry(width(), height(), m_fold ? std::optional<double>(m_fold->gutterWidth) : std::nullopt,
        m_fold ? std::optional<double>(m_fold->pageWidth) : std::nullopt);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    const QFontMetricsF metrics(font);
    painter.drawText(QRectF(32, 28, g.leftWidth - 60, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        metrics.elidedText(leftHeader(), Qt::ElideRight, g.leftWidth - 60));
    painter.drawText(QRectF(g.leftWidth + g.gap + 32, 28, g.rightWidth - 60, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        rightHeader());
}

ReadAloudControls::ReadAloudControls(HymnAudioPlaybackStore &audio, std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 8);
    auto *closeButton = new ReadAloudButton(QStringLiteral("Close"), QStringLiteral("close"), this);
    auto *back = new ReadAloudButton(QStringLiteral("Back 15 seconds"), QStringLiteral("replay"), this);
    auto *play = new PrimaryPlayButton(56, 30, true, this);
    auto *ahead = new ReadAloudButton(QStringLiteral("Ahead 15 seconds"), QStringLiteral("forward_10"), this);
    // Made without label or icon: refresh(), called at the end of this constructor, sets its text
    // and accessible name from the current speed.
    auto *speed = new ReadAloudButton(QString(), QString(), this);
    m_close = closeButton;
    m_play = play;
    m_speed = speed;
    for (QWidget *w : {static_cast<QWidget *>(closeButton), static_cast<QWidget *>(back), static_cast<QWidget *>(play),
             static_cast<QWidget *>(ahead), static_cast<QWidget *>(speed)}) {
        row->addWidget(w, 0, Qt::AlignCenter);
    }
    connect(closeButton, &QAbstractButton::clicked, this, [close] {
        if (close) {
            close();
        }
    });
    HymnAudioPlaybackStore *store = &m_audio;
    connect(back, &QAbstractButton::clicked, this, [store] { store->seekBy(std::chrono::seconds(-15)); });
    connect(ahead, &QAbstractButton::clicked, this, [store] { store->seekBy(std::chrono::seconds(15)); });
    connect(play, &QAbstractButton::clicked, this, [store] { store->togglePlayPause(); });
    connect(speed, &QAbstractButton::clicked, this, [this, store] {
        fireAndForget(showPlaybackSpeedSheet(this, store->speed(), [store](double chosen) { store->setSpeed(chosen); }),
            QStringLiteral("ReadAloudControls"));
    });
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    refresh();
}

void ReadAloudControls::refresh()
{
    // The constructor puts a PrimaryPlayButton into m_play, which is what the cast depends on.
    static_cast<PrimaryPlayButton *>(m_play)->setPlaying(m_audio.isPlaying());
    const QString speed = readAloudSpeedLabel(m_audio.speed());
    m_speed->setText(speed);
    m_speed->setAccessibleName(QStringLiteral("Playback speed, ") + speed);
    m_speed->update();
}

BibleReadAloudPage::BibleReadAloudPage(BibleReadAloudDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_spread(new ReadAloudSpread(m_deps.ticker, this))
    , m_controls(nullptr)
{
    Q_ASSERT(m_deps.audio);
    // Has to be in place before build() at the end of the constructor, which may start a load at
    // once.
    if (!m_deps.scripture) {
        m_deps.scripture = [](QString bookId, int chapter, QString translationId) {
            return BibleJsonService::instance().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
    }
    m_controls = new ReadAloudControls(*m_deps.audio, [this] { close(); }, this);
    auto *progress = new CircularProgress(36.0, 3.0, this, m_deps.ticker);
    // build() and resizeEvent() look the ring up by this name, so the three places have to agree.
    progress->setObjectName(QStringLiteral("readAloudProgress"));
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this] { build(); });
    if (m_deps.cursor) {
        connect(m_deps.cursor, &BibleAudioCursorController::activeVerseChanged, this, [this] { build(); });
    }
    if (m_deps.reading) {
        connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] { build(); });
    }
    build();
}

BibleReadAloudPage::~BibleReadAloudPage() = default;

bool BibleReadAloudPage::waitingForText() const
{
    // An empty text counts as not there yet, so build() does not hand the spread a chapter without
    // verses.
    return !m_scripture || m_scripture->isEmpty();
}

void BibleReadAloudPage::close()
{
    // Both the button and build() can ask for the closing, and build() may do so repeatedly; only
    // the first request is scheduled.
    if (m_closing) {
        return;
    }
    m_closing = true;
    // Not while the store is notifying: after this frame.
    const QPointer<BibleReadAloudPage> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self) {
            return;
        }
        if (self->m_onClose) {
            // Copied first, because the callback may destroy this page, and m_onClose with it,
            // while it is still running.
            const auto onClose = self->m_onClose;
            onClose();
        } else {
            closePopup(self);
        }
    });
}

// Puts the page into one of three states: closing with everything hidden, waiting with the ring
// and the controls, or reading with the spread and the controls. Each call decides afresh from the
// player, the width and the loaded text, so any signal can lead here.
void BibleReadAloudPage::build()
{
    auto *progress = findChild<QWidget *>(QStringLiteral("readAloudProgress"));
    const std::optional<HymnTrack> &track = m_deps.audio->track();
    if (!track || track->kind != HymnTrack::kBible || width() < 600) {
        // Only a page that is not visible and has no track stays open here, hidden parts and all.
        // A visible page closes, and so does one whose track is of another kind or whose width is
        // below 600.
        if (isVisible() || track) {
            close();
        }
        m_spread->hide();
        m_controls->hide();
        if (progress) {
            progress->hide();
        }
        return;
    }
    const QStringList parts = track->id.split(QLatin1Char(':'));
    const QString translation = parts.value(1);
    const QString book = track->hymnId.value_or(parts.value(2));
    // Queue index 0 is the track's own chapter: starting at chapter 1, index 4 reads chapter 5.
    const int chapter = track->chapter + m_deps.audio->queueIndex();
    const QString key = translation + QLatin1Char(':') + book + QLatin1Char(':') + QString::number(chapter);
    if (key != m_chapterKey) {
        // Stored before the load starts. Later calls for the same chapter then find the key equal
        // and start no second load, and loadChapter() checks its result against it.
        m_chapterKey = key;
        // The old text goes at once, so it cannot appear under the new chapter's heading while the
        // load runs.
        m_scripture.reset();
        fireAndForget(loadChapter(key, book, chapter, translation), QStringLiteral("BibleReadAloudPage"));
    }
    m_controls->show();
    if (waitingForText()) {
        m_spread->hide();
        if (progress) {
            progress->show();
        }
        return;
    }
    if (progress) {
        progress->hide();
    }
    std::optional<int> reading;
    if (m_deps.cursor) {
        const std::optional<BibleAudioPassage> current = m_deps.cursor->current();
        // The cursor may stand on another passage than the one shown. Its verse is used only when
        // book, chapter and translation all agree; otherwise no verse is marked.
        if (current && current->bookId == book && current->chapter == chapter && current->translationId == translation) {
            reading = m_deps.cursor->activeVerse();
        }
    }
    const QString family = m_deps.reading ? m_deps.reading->fontFamily() : QString();
    m_spread->setContent(key, *m_scripture, reading, track->title + QLatin1Char(' ') + QString::number(chapter), family, readAloudBookPose(this));
    m_spread->show();
}

// Takes its strings by value, because the coroutine still needs the key after the suspension, when
// the caller's variables are gone.
Task<> BibleReadAloudPage::loadChapter(QString key, QString bookId, int chapter, QString translationId)
{
    const QPointer<BibleReadAloudPage> self(this);
    ReadAloudVerses verses;
    try {
        auto task = m_deps.scripture(bookId, chapter, translationId);
        verses = co_await task;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleReadAloudPage] chapter text failed: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    // self is tested first, since m_chapterKey belongs to the page. If the player moved to another
    // chapter meanwhile, that chapter has a load of its own and this late text is dropped.
    if (!self || m_chapterKey != key) {
        co_return;
    }
    m_scripture = std::move(verses);
    build();
}

void BibleReadAloudPage::resizeEvent(QResizeEvent *)
{
    const QMarginsF insets = safeAreaInsets(this);
    const int controlsHeight = m_controls->sizeHint().height();
    // The spread gets what insets and controls leave over. At a height of 800 with insets of 24
    // and 20 and controls of 68, it is 688 px high and covers rows 24 to 711.
    const QRect content = QRect(int(insets.left()), int(insets.top()), width() - int(insets.left() + insets.right()),
        height() - int(insets.top()) - controlsHeight - int(insets.bottom()));
    m_spread->setGeometry(content);
    // QRect::bottom() is the last row inside the rectangle, hence the 1: in the example above the
    // controls start at row 712.
    m_controls->setGeometry(0, content.bottom() + 1, width(), controlsHeight);
    if (auto *progress = findChild<QWidget *>(QStringLiteral("readAloudProgress"))) {
        progress->move(content.center() - QPoint(progress->width() / 2, progress->height() / 2));
    }
    // Both the minimum width and the fold passed to the spread depend on the new size.
    build();
}

void BibleReadAloudPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The spread and its pages ask for no system background, so this fill is what lies behind
    // their text.
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

// Answers whether the page was pushed. On false nothing has been opened and the caller goes on
// with its own surface; on true the page is still open, as this does not wait for it to close.
bool openBibleReadAloudIfBookPose(QWidget *context, BibleReadAloudDeps deps)
{
    if (!readAloudBookPose(context)) {
        return false;
    }
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        return false;
    }
    PopupRoute::Options options;
    options.barrierColor = Qt::transparent;
    options.barrierDismissible = false;
    options.transitionDuration = std::chrono::milliseconds(MotionPolicy::duration(300));
    // The builder moves deps on into the page, so it is meant for a single call.
    auto *route = new PopupRoute(
        [deps = std::move(deps)](PopupRoute &) mutable { return new BibleReadAloudPage(std::move(deps)); }, options);
    route->setFullscreenDialog(true);
    navigator->push(route);
    return true;
}
