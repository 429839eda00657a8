/*
 * Builds the face of a running scan once and then refills it from progress snapshots. setProgress
 * is the entry for data: it takes texts and the fraction from TopicScanConfigRules, hides what has
 * no value yet, and compares the match count and the finds with those shown last to decide whether
 * a fade starts. Two animation controllers run the fades, each driving the opacity effect of its
 * own widget. The bar is drawn by paintEvent from m_fraction, in the place the layout gives to an
 * empty slot.
 */
#include "features/topics/presentation/widgets/topic_scan_run_view.h"

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

QLabel *runViewLabel(double px, QFont::Weight weight, Color color)
{
    QLabel *label = plainTextLabel(QString(), fontPx(px, weight), color, nullptr, true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The bar's own box: the view paints it, so the widget only holds its place.
class RunViewBarSlot : public QWidget
{
public:
    RunViewBarSlot() { setFixedHeight(8); }
};

constexpr auto kTallyFade = std::chrono::milliseconds(240);
constexpr auto kFeedFade = std::chrono::milliseconds(280);

// One count of the tally: a pill on the light surface at half opacity with a 1 px border,
// the corpus icon and the count.
class TallyChip : public QWidget
{
public:
    TallyChip(const QString &icon, QLabel *count)
    {
        // The caller makes the count label and keeps the pointer to change its text; the layout
        // makes the chip its parent.
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        row->setSpacing(6);
        row->addWidget(new MaterialGlyph(icon, AppColors::textSecondary(), 15), 0, Qt::AlignVCenter);
        row->addWidget(count, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the 1 px pen stays inside the widget: a 60 by 30 chip
        // draws a 59 by 29 box with a corner radius of 14.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = toQColor(AppColors::surfaceLight());
        fill.setAlphaF(0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// One find of the feed, centred: a 6 px dot and the line, cut with an ellipsis when the
// view is narrower. The newest has its dot in the primary colour and the secondary text.
class FeedLine : public QWidget
{
public:
    explicit FeedLine(bool newest)
        : m_newest(newest)
    {
        setFont(fontPx(12.5));
        setFixedHeight(int(std::ceil(QFontMetricsF(font()).height())));
        // The ignored width keeps a long find from widening the view; paintEvent cuts it to the
        // room there is.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void setLine(const QString &line)
    {
        m_line = line;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(font());
        // 6 px of dot and 8 px of gap leave the rest to the text, never less than nothing. At a
        // width of 300 with 100 px of text the group takes 114, so the dot starts at 93 and the
        // text at 107.
        const double room = std::max(0.0, width() - 6.0 - 8.0);
        const QString shown = metrics.elidedText(m_line, Qt::ElideRight, room);
        const double textWidth = metrics.horizontalAdvance(shown);
        const double left = (width() - (6 + 8 + textWidth)) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_newest ? AppColors::primary() : AppColors::textMuted()));
        painter.drawEllipse(QRectF(left, height() / 2.0 - 3, 6, 6));
        painter.setFont(font());
        painter.setPen(toQColor(m_newest ? AppColors::textSecondary() : AppColors::textMuted()));
        painter.drawText(QRectF(left + 14, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    bool m_newest;
    QString m_line;
};

// Fades `effect` in along `controller`.
AnimationController *fadeFor(QGraphicsOpacityEffect *effect, std::chrono::milliseconds duration, QObject *owner)
{
    // Starts settled at 1, so nothing is dimmed until fadeInAnew is called. The effect is the
    // connection's context: once it is destroyed, the controller no longer writes to it.
    auto *fade = new AnimationController(TickerProvider::system(), duration, owner);
    fade->setValue(1.0);
    effect->setOpacity(1.0);
    QObject::connect(fade, &AnimationController::valueChanged, effect, [effect](double value) { effect->setOpacity(value); });
    return fade;
}

// Drops the value to 0 and runs it up to 1. With animations off it is put at 1 first, so the
// content does not vanish for a moment.
void fadeInAnew(AnimationController &fade, std::chrono::milliseconds duration)
{
    fade.setValue(MotionPolicy::animationsEnabled() ? 0.0 : 1.0);
    MotionPolicy::animate(fade, 1.0, duration);
}

} // namespace

TopicScanRunView::TopicScanRunView(std::function<void()> onStop, QWidget *parent)
    : QWidget(parent)
{
    // On the sheet's surface, as the sheet itself paints it.
    fillBackground(this, AppColors::surface());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(0);
    column->addWidget(new MaterialGlyph(QStringLiteral("auto_awesome"), AppColors::primary(), 36), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *title = runViewLabel(18, QFont::ExtraBold, AppColors::text());
    title->setText(QStringLiteral("Scanning…"));
    column->addWidget(title);
    column->addSpacing(8);
    m_status = runViewLabel(13, QFont::Normal, AppColors::textSecondary());
    column->addWidget(m_status);
    column->addSpacing(16);
    m_bar = new RunViewBarSlot;
    column->addWidget(m_bar);
    column->addSpacing(6);
    m_percent = runViewLabel(12, QFont::Normal, AppColors::textMuted());
    column->addWidget(m_percent);
    column->addSpacing(16);
    m_tally = runViewLabel(15, QFont::Bold, AppColors::text());
    column->addWidget(m_tally);
    column->addSpacing(6);
    m_tallyEffect = new QGraphicsOpacityEffect(m_tally);
    // The widget takes the effect over, and an effect serves one widget only, so the tally and the
    // feed each have their own.
    m_tally->setGraphicsEffect(m_tallyEffect);
    m_tallyFade = fadeFor(m_tallyEffect, kTallyFade, this);
    m_chipRow = new QWidget;
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(10);
    chips->addStretch(1);
    // The order of the icons is the order of m_chipCounts, which setProgress fills by index:
    // verses, letters, hymns. Change both together.
    for (const QString &icon : {QStringLiteral("menu_book"), QStringLiteral("mail"), QStringLiteral("music_note")}) {
        QLabel *count = plainTextLabel(QString(), fontPx(13, QFont::ExtraBold), AppColors::text(), nullptr);
        m_chipCounts.append(count);
        chips->addWidget(new TallyChip(icon, count));
    }
    chips->addStretch(1);
    column->addWidget(m_chipRow);
    column->addSpacing(14);
    m_feedBox = new QWidget;
    auto *feed = new QVBoxLayout(m_feedBox);
    feed->setContentsMargins(0, 0, 0, 0);
    feed->setSpacing(4);
    for (int i = 0; i < 5; ++i) {
        // The first line alone gets the stronger colours, so the feed must arrive with the newest
        // find first.
        auto *line = new FeedLine(i == 0);
        m_feedLines.append(line);
        feed->addWidget(line);
    }
    m_feedEffect = new QGraphicsOpacityEffect(m_feedBox);
    m_feedBox->setGraphicsEffect(m_feedEffect);
    m_feedFade = fadeFor(m_feedEffect, kFeedFade, this);
    column->addWidget(m_feedBox);
    column->addSpacing(20);
    m_stop = new TopicScanSheetButton(
        TopicScanSheetButton::Look::outlined, QStringLiteral("Stop — keep matches found so far"), std::move(onStop));
    column->addWidget(m_stop, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *note = runViewLabel(11.5, QFont::Normal, AppColors::textMuted());
    note->setText(QStringLiteral("It is safe to step away: finished parts are cached, so running the scan again re-uses them."));
    column->addWidget(note);
    column->addStretch(1);
    setProgress(std::nullopt);
}

void TopicScanRunView::setProgress(const std::optional<TopicScanProgress> &progress)
{
    m_status->setText(TopicScanConfigRules::statusLine(progress));
    m_fraction = TopicScanConfigRules::fraction(progress);
    m_percent->setText(m_fraction ? TopicScanConfigRules::percentText(*m_fraction) : QString());
    // A report can come without a fraction, so the percentage depends on the fraction, while the
    // tally and the chips depend on the report itself.
    m_percent->setVisible(bool(m_fraction));
    m_tally->setVisible(bool(progress));
    m_chipRow->setVisible(bool(progress));
    m_feed = progress ? TopicScanConfigRules::feedLines(*progress) : QStringList();
    if (progress) {
        const int matches = TopicScanConfigRules::matchesFound(*progress);
        m_tally->setText(TopicScanConfigRules::tallyLine(matches));
        // Fades only when a count already shown changes. Reports with 3, 3 and 5 matches fade
        // once, at the 5; the first number appears at once, also after an empty progress has reset
        // it.
        if (m_shownMatches && *m_shownMatches != matches) {
            fadeInAnew(*m_tallyFade, kTallyFade);
        }
        m_shownMatches = matches;
        const int counts[] = {progress->verseCount, progress->letterCount, progress->hymnCount};
        for (int i = 0; i < 3; ++i) {
            m_chipCounts[i]->setText(QString::number(counts[i]));
        }
    } else {
        m_shownMatches.reset();
    }
    // The finds are compared as one joined text. An empty text on either side starts no fade, so
    // the first finds appear at once and a cleared feed just hides.
    const QString joined = m_feed.join(QLatin1Char('|'));
    if (!m_feed.isEmpty() && joined != m_shownFeed && !m_shownFeed.isEmpty()) {
        fadeInAnew(*m_feedFade, kFeedFade);
    }
    m_shownFeed = joined;
    for (qsizetype i = 0; i < m_feedLines.size(); ++i) {
        static_cast<FeedLine *>(m_feedLines[i])->setLine(i < m_feed.size() ? m_feed[i] : QString());
        m_feedLines[i]->setVisible(i < m_feed.size());
    }
    m_feedBox->setVisible(!m_feed.isEmpty());
    // The view itself paints the bar, so a new fraction needs a repaint here.
    update();
}

QString TopicScanRunView::statusText() const
{
    return m_status->text();
}

QString TopicScanRunView::percentText() const
{
    return m_fraction ? m_percent->text() : QString();
}

QStringList TopicScanRunView::tallyChipTexts() const
{
    QStringList texts;
    // isVisibleTo asks whether the row would show if the view did, so the answer holds also while
    // the sheet is on another page.
    if (m_chipRow->isVisibleTo(this)) {
        for (const QLabel *count : m_chipCounts) {
            texts.append(count->text());
        }
    }
    return texts;
}

double TopicScanRunView::tallyOpacity() const
{
    return m_tallyEffect->opacity();
}

double TopicScanRunView::feedOpacity() const
{
    return m_feedEffect->opacity();
}

QString TopicScanRunView::tallyText() const
{
    return m_tally->isVisibleTo(this) ? m_tally->text() : QString();
}

QRectF TopicScanRunView::barRect() const
{
    return QRectF(m_bar->geometry());
}

void TopicScanRunView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = barRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    painter.drawRoundedRect(track, 6, 6);
    painter.setBrush(toQColor(AppColors::primary()));
    if (m_fraction) {
        // On a 300 px track 0.25 fills 75 px; a fraction outside 0 to 1 is held at the nearer end,
        // so the bar cannot leave its track.
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::clamp(*m_fraction, 0.0, 1.0), track.height()), 6, 6);
    } else {
        // Indeterminate: a third of the track, still (the sheet rebuilds on each report).
        painter.drawRoundedRect(QRectF(track.left() + track.width() / 3, track.top(), track.width() / 3, track.height()), 6, 6);
    }
}
