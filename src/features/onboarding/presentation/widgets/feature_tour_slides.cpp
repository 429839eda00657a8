/*
 * Builds the scrolling slides of the feature tours from sample data, with views made by
 * ViewFactory as the demos. A slide first gets its column from featureTourSlideColumn, which puts
 * the content in a scroll area under a width cap, then fills it from the top and ends with a
 * stretch. A factory can answer null, so a view is added only when there is one, and the rest of
 * the slide stands without it. The paths slide also reacts afterwards: a mode change makes its
 * switch again but keeps the content already built, and the first pick is remembered across modes.
 */
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"

#include "features/onboarding/domain/feature_tour_samples.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/feature_views/topic_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace {

// The tinted disc with the slide's icon.
class TourHeaderDisc : public QWidget
{
public:
    TourHeaderDisc(QString icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        setFixedSize(52, 52);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color primary = AppColors::primary();
        painter.setPen(QPen(toQColor(primary.withOpacity(0.5)), 1));
        painter.setBrush(toQColor(primary.withOpacity(0.14)));
        // A 1 px pen straddles its outline, so the half-pixel inset keeps the whole stroke inside
        // the 52 px widget instead of clipping its outer half.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // The 26 px icon starts at (52 - 26) / 2 = 13 on both axes, which centres it in the disc.
        MaterialIcons::paint(painter, QRectF(13, 13, 26, 26), m_icon, toQColor(primary), 26);
    }

private:
    QString m_icon;
};

QFont tourFont(double px, int weight, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    // Zero leaves the letter spacing of the base font alone; any other value is extra pixels
    // between letters, not a percentage.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

// The content column centred in the scroll view's width, at most its maximum wide.
class TourCappedColumn : public QWidget
{
public:
    // Takes the content over as a child and places it by hand. No layout links the two, so the
    // filter is how the column learns that the content wants another size.
    TourCappedColumn(QWidget *content, QMargins margins, int maxWidth, QWidget *parent)
        : QWidget(parent)
        , m_content(content)
        , m_margins(margins)
        , m_maxWidth(maxWidth)
    {
        content->setParent(this);
        content->installEventFilter(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // The width loses its margins and is capped before the content is asked for its height, so
    // this agrees with what place() later sets.
    int heightForWidth(int width) const override { return contentHeight(contentWidth(width)) + m_margins.top() + m_margins.bottom(); }
    QSize sizeHint() const override { return QSize(m_maxWidth + m_margins.left() + m_margins.right(), heightForWidth(m_maxWidth)); }
    // No minimum is asked for, so a narrow view can squeeze the column below the content's own
    // wishes.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content's own layout changed (a mode switch, a card that grew): the column's
        // height for its width changes with it.
        if (watched == m_content && event->type() == QEvent::LayoutRequest) {
            // Both calls are needed: the first tells the surrounding layout that the height has
            // changed, the second refits the content at once, since no resize event comes if the
            // column's own size stays the same.
            updateGeometry();
            place();
        }
        // The event is only observed, so the content still handles it.
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        // With margins of 20 and a maximum of 460, a width of 600 gives an inner width of 460 and
        // a left edge of 20 + (600 - 40 - 460) / 2 = 70; a width of 400 gives 360 at 20.
        const int inner = contentWidth(width());
        const int left = m_margins.left() + (width() - m_margins.left() - m_margins.right() - inner) / 2;
        m_content->setGeometry(left, m_margins.top(), inner, contentHeight(inner));
    }

    // Clamped at zero, because a view narrower than its two margins would otherwise yield a
    // negative width.
    int contentWidth(int width) const { return std::max(0, std::min(m_maxWidth, width - m_margins.left() - m_margins.right())); }
    int contentHeight(int width) const
    {
        // Content that wraps has to be asked for its height at this very width; other content has
        // one height, taken from its hint.
        return m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height();
    }

    QWidget *m_content;
    QMargins m_margins;
    int m_maxWidth;
};

} // namespace

CardDecoration featureTourPanelDecoration()
{
    CardDecoration decoration;
    decoration.color = AppColors::surface().withOpacity(0.5);
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = 18;
    return decoration;
}

// The strings are kept beside the labels, so title() and body() answer the full text whatever the
// labels show of it.
FeatureTourSlideHeader::FeatureTourSlideHeader(const QString &icon, const QString &title, const QString &body, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_body(body)
{
    setObjectName(QStringLiteral("FeatureTourSlideHeader"));
    auto *column = bareLayout(this);
    column->addWidget(new TourHeaderDisc(icon, this), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *titleLabel
        = new ElidedTextLabel(title, tourFont(27, 800), toQColor(AppColors::text()), std::numeric_limits<int>::max() / 4, 1.15, this);
    titleLabel->setCentred(true);
    titleLabel->setObjectName(QStringLiteral("feature-tour-slide-title"));
    column->addWidget(titleLabel);
    column->addSpacing(8);
    auto *bodyLabel
        = new ElidedTextLabel(body, fontPx(14), toQColor(AppColors::textSecondary()), std::numeric_limits<int>::max() / 4, 1.5, this);
    bodyLabel->setCentred(true);
    bodyLabel->setObjectName(QStringLiteral("feature-tour-slide-body"));
    column->addWidget(bodyLabel);
}

QVBoxLayout *featureTourSlideColumn(QWidget *slide, int sides, int vertical, int maxWidth)
{
    // QMargins takes left, top, right, bottom, so sides 20 and vertical 18 become 20, 18, 20, 18.
    return featureTourSlideColumn(slide, QMargins(sides, vertical, sides, vertical), maxWidth);
}

QVBoxLayout *featureTourSlideColumn(QWidget *slide, QMargins margins, int maxWidth)
{
    QScrollArea *area = plainScrollArea(slide);
    // Parentless only until the capped column adopts it a few lines below.
    auto *content = new QWidget;
    auto *column = bareLayout(content);
    auto *capped = new TourCappedColumn(content, margins, maxWidth, nullptr);
    setPlainScrollContent(area, capped);
    // The slide's own layout holds just the scroll area. The column answered belongs to the
    // content inside it, so whatever callers add there scrolls.
    bareLayout(slide)->addWidget(area);
    return column;
}

_Kicker::_Kicker(const QString &text, QWidget *parent)
    : PaintedTextWidget(text.toUpper(), parent)
{
    // Set here and not while painting, because sizeHint() measures with the same font() that
    // paintEvent() draws with.
    setFont(tourFont(11, 800, 0.8));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize _Kicker::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_text), metrics.height());
}

void _Kicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

_ViewChip::_ViewChip(QString icon, const QString &label, QWidget *parent)
    : TourIconPill(std::move(icon), label, tourFont(12.5, 600),
        {.lead = 10, .icon = 14, .gap = 6, .trail = 10, .verticalPadding = 12, .fillOpacity = std::nullopt}, parent)
{ }

FeatureTourStudiesSlide::FeatureTourStudiesSlide(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FeatureTourStudiesSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 20, 18);
    column->addWidget(new FeatureTourSlideHeader(QStringLiteral("account_tree"), QStringLiteral("Build a study around any passage"),
        QStringLiteral("Tap New Study on any verse. Gather its cross-references, tag its topics and keep your notes beside it, then see "
                       "it all as a map or weigh it with an analysis.")));
    column->addSpacing(20);

    auto *panel = new DecoratedBox(featureTourPanelDecoration());
    panel->setObjectName(QStringLiteral("feature-tour-panel"));
    auto *inside = bareLayout(panel);
    inside->setContentsMargins(12, 12, 12, 12);
    const FeatureTourSampleStudy study = featureTourSampleStudy();
    // The empty callback makes the sample card inert: a tap on it opens nothing.
    m_card = ViewFactory<StudyPassageCardView>::make(
        study.passage, study.topics, study.references, study.noteCount, [] {}, panel);
    if (m_card) {
        inside->addWidget(m_card);
    }
    inside->addSpacing(16);
    inside->addWidget(new _Kicker(QStringLiteral("Inside every study"), panel));
    inside->addSpacing(10);
    auto *chips = new WrapRow(8, 8, panel);
    const std::pair<const char *, const char *> views[] = {
        {"blur_circular", "Reference"},
        {"sticky_note_2", "Notes"},
        {"account_tree", "Concept Map"},
        {"balance", "Interpretive Analysis"},
        {"donut_large", "Topic Weight"},
        {"hub", "Synthesis"},
    };
    // The literals are read as Latin-1, so a label with characters outside that set would need
    // another conversion.
    for (const auto &[icon, label] : views) {
        auto *chip = new _ViewChip(QLatin1String(icon), QLatin1String(label));
        m_chips << chip;
        chips->add(chip);
    }
    inside->addWidget(chips);
    column->addWidget(panel);
    // Takes up the spare height, so on a tall view the panel stays under the header instead of
    // being spread down the slide.
    column->addStretch(1);
}

FeatureTourPathsSlide::FeatureTourPathsSlide(BibleTextSource *text, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_text(text)
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("FeatureTourPathsSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 20, 18);
    column->addWidget(new FeatureTourSlideHeader(QStringLiteral("route"), QStringLiteral("Know it by heart"),
        QStringLiteral("Two ways to test what you read: Bible trivia on every chapter from Genesis to Revelation, and quiz paths "
                       "through the catechism with the proof-text behind each answer. Finishing either keeps your study streak alive.")));
    column->addSpacing(18);
    auto *panel = new DecoratedBox(featureTourPanelDecoration());
    panel->setObjectName(QStringLiteral("feature-tour-panel"));
    m_panel = bareLayout(panel);
    m_panel->setContentsMargins(12, 12, 12, 4);
    column->addWidget(panel);
    column->addStretch(1);
    // Called directly, because setMode() returns early for the mode that is already set and would
    // build nothing here.
    showMode();
}

void FeatureTourPathsSlide::setMode(PathsMode mode)
{
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    showMode();
}

void FeatureTourPathsSlide::pick(const QString &option)
{
    // The first pick answers, as in a round.
    if (m_picked) {
        return;
    }
    // Stored before the card is told, and even if there is no card to tell; _trivia() applies it
    // to a card built later.
    m_picked = option;
    if (m_question.update) {
        m_question.update(m_picked, true);
    }
}

void FeatureTourPathsSlide::showMode()
{
    // The switch shows the mode it was made with, so it is made again for the new one.
    QWidget *old = m_switch;
    // The switch holds this callback, so the slide is watched through a QPointer and a call after
    // its end does nothing.
    const QPointer<FeatureTourPathsSlide> self(this);
    m_switch = ViewFactory<PathsModeSwitchView>::make(
        m_mode,
        [self](PathsMode mode) {
            if (self) {
                self->setMode(mode);
            }
        },
        nullptr);
    if (old) {
        m_panel->removeWidget(old);
        old->hide();
        // This can run inside the old switch's own callback, so deleting it at once would destroy
        // an object still in use. It is hidden meanwhile, as it remains a child of the panel until
        // the event loop deletes it.
        old->deleteLater();
    }
    if (m_switch) {
        m_panel->insertWidget(0, m_switch);
    }
    // True on the first run only, when the panel holds at most the switch. Later runs find the gap
    // already there and add no second one.
    if (m_panel->count() == (m_switch ? 1 : 0)) {
        m_panel->addSpacing(14);
    }
    // Both contents stay in the panel once built and one is hidden; a hidden widget takes no room
    // in a box layout.
    QWidget *shown = m_mode == PathsMode::trivia ? _trivia() : _catechism();
    QWidget *hidden = m_mode == PathsMode::trivia ? m_catechism.data() : m_trivia.data();
    if (hidden) {
        hidden->hide();
    }
    if (shown) {
        shown->show();
    }
}

QWidget *FeatureTourPathsSlide::_trivia()
{
    // Reusing the card keeps its answered state. If no card could be made this stays null, and the
    // next showing of the mode tries again.
    if (m_trivia) {
        return m_trivia;
    }
    const QPointer<FeatureTourPathsSlide> self(this);
    BibleTextSource *text = m_text;
    m_question = ViewFactory<TriviaQuestionCardView>::make(
        featureTourSampleQuestion(), featureTourSampleOptions(), featureTourSampleBookLabel(),
        [self](const QString &option) {
            if (self) {
                self->pick(option);
            }
        },
        [text] { return _loadVerses(text); }, m_ticker, nullptr);
    m_trivia = m_question.widget;
    if (m_trivia) {
        m_trivia->setObjectName(QStringLiteral("feature-tour-trivia"));
        m_panel->addWidget(m_trivia);
        if (m_picked && m_question.update) {
            m_question.update(m_picked, true);
        }
    }
    return m_trivia;
}

QWidget *FeatureTourPathsSlide::_catechism()
{
    if (m_catechism) {
        return m_catechism;
    }
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("feature-tour-catechism"));
    auto *list = bareLayout(tiles);
    for (const FeatureTourSamplePath &sample : featureTourSamplePaths()) {
        // A tile that cannot be made is skipped, so the container exists, perhaps empty, even
        // without a tile view.
        if (QWidget *tile = ViewFactory<PathListTileView>::make(
                sample.path, sample.state, sample.progress, sample.isFirst, sample.isLast, sample.previousDone, sample.nextDone, [] {},
                tiles)) {
            list->addWidget(tile);
        }
    }
    m_catechism = tiles;
    m_panel->addWidget(tiles);
    return m_catechism;
}

// Static, so the coroutine never touches a slide that may be deleted while it is suspended. A null
// source means the app's own.
Task<TriviaQuestionCardView::Verses> FeatureTourPathsSlide::_loadVerses(BibleTextSource *text)
{
    BibleTextSource &source = text ? *text : BibleTextSource::app();
    // Held as locals, these live in the coroutine's frame and are still valid after the wait, when
    // the question picks out its verses.
    const TriviaQuestion question = featureTourSampleQuestion();
    const QString translation = QLatin1String(kFeatureTourVersesTranslation);
    auto load = source.getChapterVerses(question.book, question.chapter, translation);
    const QList<BibleVerseData> chapter = co_await load;
    co_return featureTourAnswerVerses(chapter, question);
}

FeatureTourTopicsHistorySlide::FeatureTourTopicsHistorySlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FeatureTourTopicsHistorySlide"));
    // With no side margins the section gets the full width up to the cap: 400 in a 400 px view,
    // where the other slides' 20 a side would leave 360.
    QVBoxLayout *column = featureTourSlideColumn(this, 0, 20);
    m_section = ViewFactory<TopicsHistorySectionView>::make(ticker, nullptr);
    if (m_section) {
        column->addWidget(m_section);
    }
    column->addStretch(1);
}
