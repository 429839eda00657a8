/*
 * Builds the interactive panels of the tap demo: a grid of tabs above source cards, and a lexicon
 * panel with a donut and rendering bars. TapDemoVerseTabs steers the first part: select() restyles
 * the buttons, builds a fresh page of cards for the chosen feature and passes it to a cross-fade
 * that sits inside a box animating its height. The first card of a page may hold an embedded
 * widget picked by embedFor, and the other cards show their record's text. The hymn embed loads
 * its assets in a coroutine and replaces its spinner once that settles. The lexicon panel is built
 * once from its entry and paints its rows directly.
 */
#include "features/onboarding/presentation/widgets/tap_demo_panels.h"

#include "config/build_config.h"
#include "features/onboarding/presentation/widgets/lexicon_donut.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/hymns/hymn_score_map.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/errors.h"
#include "utils/ticker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <limits>

namespace {

// In effect no line limit, so these labels wrap instead of being cut. Taking a quarter of the
// maximum leaves headroom if the number is multiplied or added to before it would overflow an int.
constexpr int kDemoPanelLines = std::numeric_limits<int>::max() / 4;
// The height change lasts 200 ms and the fade 180 ms, so the new page is fully visible shortly
// before the box stops resizing.
constexpr int kDemoSwitchMs = 200;
constexpr int kDemoFadeMs = 180;

QFont demoFont(double px, int weight = 400, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    // A spacing of 0 leaves the font's own letter spacing setting untouched.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

ElidedTextLabel *demoText(const QString &value, const QFont &font, Color colour, double lineHeight = 1.4, QWidget *parent = nullptr)
{
    return new ElidedTextLabel(value, font, toQColor(colour), kDemoPanelLines, lineHeight, parent);
}

// Constructing the layout with the widget installs it as that widget's layout, so this may be
// called only once for a given widget.
QVBoxLayout *demoColumn(QWidget *widget, int spacing = 0)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

// --- Tab button -----------------------------------------------------------------------

_TabButton::_TabButton(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("_TabButton"));
    setAccessibleName(label);
    // The font is stored on the widget because sizeHint and paintEvent both measure with font();
    // the two have to agree or the label would be elided at its preferred size.
    setFont(demoFont(12.5, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void _TabButton::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

QSize _TabButton::sizeHint() const
{
    // The hint adds 16 px to the label while painting insets it by 6 px on either side, so a
    // button at its preferred width keeps 4 px spare before the text is elided.
    return QSize(QFontMetrics(font()).horizontalAdvance(m_label) + 16, QFontMetrics(font()).height() + 16);
}

void _TabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1));
        painter.setBrush(toQColor(AppColors::background()));
        // The half-pixel inset puts the 1 px outline on pixel centres, which keeps it sharp and
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    painter.setFont(font());
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textMuted()));
    const QRectF inner = QRectF(rect()).adjusted(6, 0, -6, 0);
    painter.drawText(inner, Qt::AlignCenter, QFontMetricsF(font()).elidedText(m_label, Qt::ElideRight, inner.width()));
}

// --- Avatar and source card -----------------------------------------------------------

_Avatar::_Avatar(QString icon, std::optional<QString> imageUrl, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_imageUrl(std::move(imageUrl))
{
    setFixedSize(40, 40);
    if (m_imageUrl) {
        // The picture may come after the first paint. The connected slot takes no arguments, so
        // any arrival repaints this avatar, and the paint then looks up its own picture again.
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

bool _Avatar::showsPicture() const
{
    return m_imageUrl && !PortraitPictures::instance().picture(*m_imageUrl, 80).isNull();
}

void _Avatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (m_imageUrl) {
        // Asks with the same address and size as showsPicture, so that method reports what is
        // drawn here.
        const QImage picture = PortraitPictures::instance().picture(*m_imageUrl, 80);
        if (!picture.isNull()) {
            painter.setClipPath(circle);
            painter.drawImage(QRectF(rect()), picture);
            return;
        }
    }
    // Reached both without an address and while the picture is still null, so the icon doubles as
    // the placeholder.
    painter.fillPath(circle, toQColor(AppColors::primary().withOpacity(0.18)));
    MaterialIcons::paint(painter, QRectF(10, 10, 20, 20), m_icon, toQColor(AppColors::primary()), 20);
}

TapDemoSourceCard::TapDemoSourceCard(const QString &icon, const DemoSourceRecord &record, QWidget *embedded, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_embedded(embedded)
{
    setObjectName(QStringLiteral("TapDemoSourceCard"));
    QVBoxLayout *outer = demoColumn(this);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(14), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new _Avatar(icon, record.avatarUrl, card));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(demoText(record.name, demoFont(14, 700), AppColors::text(), 1.25, card));
    // The line is added only when the record names a work; sourceLine() still returns the text
    // either way.
    if (record.work) {
        auto *source = demoText(demoSourceLine(record), demoFont(12), AppColors::textMuted(), 1.25, card);
        source->setObjectName(QStringLiteral("source-line"));
        names->addWidget(source);
    }
    head->addLayout(names, 1);
    column->addLayout(head);
    // An embedded widget takes the place of the record's body text. Giving it the card as parent
    // ties its lifetime to the card, so the caller must not delete it.
    if (embedded) {
        embedded->setParent(card);
        column->addWidget(embedded);
    } else {
        column->addWidget(demoText(record.body, demoFont(13.5), AppColors::textSecondary(), 1.5, card));
    }
}

QString TapDemoSourceCard::sourceLine() const
{
    return demoSourceLine(m_record);
}

// --- Weights and topics ---------------------------------------------------------------

_SenseBar::_SenseBar(const QString &name, int percent, Color colour, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_percent(percent)
    , m_colour(colour)
{
    // The 30 px hold an 18 px text row and a 7 px bar from 22 to 29.
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void _SenseBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = demoFont(13, 600);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(0, 0, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    painter.setFont(demoFont(13, 700));
    painter.setPen(toQColor(m_colour));
    painter.drawText(QRectF(0, 0, width(), 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(m_percent) + QStringLiteral("%"));
    const QRectF track(0, 22, width(), 7);
    QPainterPath pill;
    pill.addRoundedRect(track, 3.5, 3.5);
    painter.save();
    // Clipping to the pill rounds the outer ends of the bar, while the two plain rectangles still
    // meet in a straight edge at the split.
    painter.setClipPath(pill);
    // On a 200 px track 35 percent splits at 70. The clamp keeps a percentage outside 0 to 100
    // from painting beyond the track, but the text above prints the number unclamped.
    const double split = track.width() * std::clamp(m_percent, 0, 100) / 100.0;
    painter.fillRect(QRectF(track.left(), track.top(), split, track.height()), toQColor(m_colour));
    painter.fillRect(QRectF(track.left() + split, track.top(), track.width() - split, track.height()), toQColor(AppColors::surfaceLight()));
    painter.restore();
}

TapDemoWeightsBody::TapDemoWeightsBody(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TapDemoWeightsBody"));
    QVBoxLayout *column = demoColumn(this, 10);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new MaterialGlyph(QStringLiteral("auto_awesome"), AppColors::primary(), 16, this), 0, Qt::AlignTop);
    line->addWidget(
        demoText(QString::fromUtf8("Dominant reading · Literal / Gospel declaration"), demoFont(13, 700), AppColors::text(), 1.3, this), 1);
    column->addLayout(line);
    for (const DemoSense &sense : demoSenses()) {
        column->addWidget(new _SenseBar(sense.name, sense.percent, sense.colour, this));
    }
    column->addWidget(demoText(QString::fromUtf8("Each tradition re-weights the senses — pick a lens in the app to compare readings."),
        demoFont(12), AppColors::textMuted(), 1.4, this));
}

_DemoTopicChip::_DemoTopicChip(const QString &key, QWidget *parent)
    : DemoTopicChip(key, parent)
{ }

Color _DemoTopicChip::fill() const
{
    // Without a theme gradient the chip gets a light tint of its own colour. With one it gets 60
    // percent black, which darkens whatever the gradient puts behind the key.
    return AppColors::themeGradient().empty() ? colour().withOpacity(0.16) : Color::argb(0xFF000000).withOpacity(0.6);
}

void _DemoTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color c = colour();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(c.withOpacity(0.55)), 1));
    painter.setBrush(toQColor(fill()));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font());
    painter.setPen(toQColor(c));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

TapDemoTopicsBody::TapDemoTopicsBody(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TapDemoTopicsBody"));
    QVBoxLayout *column = demoColumn(this, 10);
    column->addWidget(demoText(QStringLiteral("Topics linked to this verse"), demoFont(13, 700), AppColors::text(), 1.3, this));
    auto *chips = new WrapRow(8, 8, this);
    for (const QString &key : demoVerseTopics()) {
        chips->add(new _DemoTopicChip(key));
    }
    column->addWidget(chips);
    column->addWidget(demoText(QStringLiteral("Jump from any topic to every other verse and study that carries it."), demoFont(12),
        AppColors::textMuted(), 1.4, this));
}

// --- Hymn preview ---------------------------------------------------------------------

DemoHymnPreview::DemoHymnPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DemoHymnPreview"));
    // The height is fixed from the start, so replacing the spinner by the player or the message
    // does not make the surrounding card jump.
    setFixedHeight(320);
    QVBoxLayout *column = demoColumn(this);
    column->addWidget(new CircularProgress(24, 2.5, this), 1, Qt::AlignCenter);
    // The shared result is kept as a member because isLoading() polls it and showScore() reads it
    // again after it settles.
    _score = share(_load());
    whenSettled(this, _score, [this] { showScore(); });
}

DemoHymnPreview::~DemoHymnPreview() = default;

// The coroutine touches no member of the widget; its result reaches the widget only through the
// settled callback. The two assets are read one after the other.
Task<DemoHymnPreview::_DemoScore> DemoHymnPreview::_load()
{
    const AssetSource &assets = AssetSource::instance();
    QString svg = co_await assets.loadString(kSampleHymnSvgAsset);
    const QString mapText = co_await assets.loadString(kSampleHymnMapAsset);
    std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(std::optional<QString>(mapText));
    // An unreadable map is turned into an exception, so it ends in the same message as a failed
    // asset read instead of a player without a map.
    if (!map) {
        throw StateError(QStringLiteral("sample score-map failed to parse"));
    }
    co_return _DemoScore{std::move(svg), std::move(map)};
}

QString DemoHymnPreview::_message()
{
    return QStringLiteral("Could not load the sample score.");
}

bool DemoHymnPreview::isLoading() const
{
    return !_score.isReady();
}

bool DemoHymnPreview::failed() const
{
    // m_error is set only when showScore() falls back to the message, so this is false while
    // loading as well as after success. Check isLoading() to tell those two apart.
    return m_error != nullptr;
}

void DemoHymnPreview::showScore()
{
    // The cast relies on the constructor having installed a QVBoxLayout through demoColumn.
    auto *column = static_cast<QVBoxLayout *>(layout());
    // takeAt hands the item to the caller and returns null once the layout is empty, which ends
    // the loop. Deleting the item does not delete its widget, so the spinner is disposed of
    // separately, after control returns to the event loop.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    const std::optional<_DemoScore> score = settledValue(_score);
    if (score) {
        HymnScorePlayerViewInputs inputs;
        inputs.svg = score->svg;
        inputs.map = score->map;
        inputs.sources.insert(QStringLiteral("Piano"), QStringLiteral("assets/hymns/sample/tismid_piano.mp3"));
        inputs.sources.insert(QStringLiteral("Organ"), QStringLiteral("assets/hymns/sample/tismid_organ.mp3"));
        inputs.showLyrics = false;
        inputs.lyricsToggle = false;
        inputs.passes = 3;
        inputs.autoplay = false;
        m_player = ViewFactory<HymnScorePlayerView>::make(std::move(inputs));
    }
    // The test is on the player and not on the score, so a factory that yields no view also ends
    // in the message.
    if (m_player) {
        m_player->setParent(this);
        column->addWidget(m_player, 1);
    } else {
        auto *message = demoText(_message(), demoFont(13), AppColors::textMuted(), 1.4, this);
        message->setCentred(true);
        m_error = message;
        // Equal stretches above and below hold the message in the middle of the fixed height.
        column->addStretch(1);
        column->addWidget(message);
        column->addStretch(1);
    }
    // Sent after success and failure alike, and only once the new content is in the layout, so a
    // listener can query failed() straight away.
    Q_EMIT settled();
}

// --- Verse tabs -----------------------------------------------------------------------

TapDemoVerseTabs::TapDemoVerseTabs(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_features(demoFeatures(BuildConfig::supabaseUrl() + QStringLiteral("/storage/v1/object/public")))
{
    setObjectName(QStringLiteral("TapDemoVerseTabs"));
    QVBoxLayout *column = demoColumn(this, 12);
    // The buttons are made before m_fade exists. That works because their callbacks, which reach
    // m_fade through select(), run only on a tap.
    column->addWidget(_tabGrid());
    KeyedCrossFade::Motion motion;
    motion.duration = std::chrono::milliseconds(kDemoFadeMs);
    m_fade = new KeyedCrossFade(motion, nullptr, m_ticker);
    m_height = new AnimatedHeightBox(m_fade, std::chrono::milliseconds(kDemoSwitchMs), Curves::easeOut(), this, m_ticker);
    column->addWidget(m_height);
    // Must come last, since select() uses both the buttons and m_fade. The fade starts without
    // content, so the early return is not taken even if m_selected is already 0.
    select(0);
}

QWidget *TapDemoVerseTabs::_tabGrid()
{
    auto *grid = new QWidget(this);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int i = 0; i < m_features.size(); ++i) {
        // Fills rows of three: index 4 lands in row 1, column 1.
        layout->addWidget(_tabCell(i), i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c) {
        layout->setColumnStretch(c, 1);
    }
    return grid;
}

QWidget *TapDemoVerseTabs::_tabCell(int index)
{
    auto *button = new _TabButton(m_features.at(index).label, index == m_selected, [this, index] { select(index); });
    // Buttons are appended in feature order, so a position in m_buttons equals the feature index;
    // select() depends on that.
    m_buttons << button;
    return button;
}

// Returns a new widget without a parent, which the source card adopts. A null result means the
// card shows its record's text. The reference map gets the same ticker as the fade and the height
// box, so they share one source of frames.
QWidget *TapDemoVerseTabs::embedFor(DemoEmbed embed)
{
    switch (embed) {
    case DemoEmbed::referenceMap:
        return new ReferenceMapDemo(nullptr, m_ticker);
    case DemoEmbed::hymn:
        return new DemoHymnPreview;
    case DemoEmbed::weights:
        return new TapDemoWeightsBody;
    case DemoEmbed::topics:
        return new TapDemoTopicsBody;
    case DemoEmbed::none:
        break;
    }
    return nullptr;
}

QList<TapDemoSourceCard *> TapDemoVerseTabs::_sourceCards(const DemoFeature &feature)
{
    QList<TapDemoSourceCard *> cards;
    const QList<DemoSourceRecord> records = demoSourceCards(feature);
    for (int i = 0; i < records.size(); ++i) {
        // Only the first record gets the embed, because it is one widget and can sit in one card.
        // A feature without records creates no embed at all.
        cards << new TapDemoSourceCard(feature.icon, records.at(i), i == 0 ? embedFor(feature.embed) : nullptr);
    }
    return cards;
}

void TapDemoVerseTabs::select(int index)
{
    const QString key = QStringLiteral("source-") + QString::number(index);
    // Tapping the tab already shown keeps its page. Without this check the cards and their embed
    // would be rebuilt, and a hymn preview would load its assets again.
    if (index == m_selected && m_fade->current() && m_fade->key() == key) {
        return;
    }
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setSelected(i == index);
    }
    // The page is built anew on each switch, so an embed keeps no state between visits: coming
    // back to the hymn tab starts with the spinner.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("source-cards"));
    QVBoxLayout *column = demoColumn(page, 8);
    for (TapDemoSourceCard *card : _sourceCards(m_features.at(index))) {
        column->addWidget(card);
    }
    m_fade->setContent(page, key);
}

QList<TapDemoSourceCard *> TapDemoVerseTabs::cards() const
{
    QWidget *page = m_fade->current();
    // Adding the cards to the page's layout made them its direct children, so the search need not
    // descend into them or their embeds.
    return page ? page->findChildren<TapDemoSourceCard *>(QString(), Qt::FindDirectChildrenOnly) : QList<TapDemoSourceCard *>();
}

// --- Lexicon panel --------------------------------------------------------------------

TapDemoLexiconPanel::TapDemoLexiconPanel(const DemoLexEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("TapDemoLexiconPanel"));
    QVBoxLayout *column = demoColumn(this, 10);
    column->addWidget(_Header());
    column->addWidget(demoText(entry.gloss, demoFont(13.5), AppColors::textSecondary(), 1.45, this));
    column->addWidget(_Donut(), 0, Qt::AlignHCenter);
    column->addWidget(demoText(QStringLiteral("TOP RENDERINGS"), demoFont(11, 800, 1.2), AppColors::textMuted(), 1.2, this));
    // The first rendering's count sets the scale for all rows, so the entry must list its most
    // frequent rendering first. An empty list gives 0 and no rows.
    const int largest = entry.renderings.isEmpty() ? 0 : entry.renderings.first().count;
    for (const DemoRendering &rendering : entry.renderings) {
        column->addWidget(new _RenderingRow(rendering, largest, this));
    }
}

QString TapDemoLexiconPanel::headerLine() const
{
    return demoLexiconHeaderLine(m_entry);
}

QWidget *TapDemoLexiconPanel::_Header()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *square = new DecoratedBox(CardDecoration{AppColors::primary().withOpacity(0.18), {}, {}, {}, 0, 8, {}}, header);
    square->setFixedSize(34, 34);
    auto *inside = new QHBoxLayout(square);
    // Margins of 7 px inside the 34 px square leave exactly 20 px, the size of the icon.
    inside->setContentsMargins(7, 7, 7, 7);
    inside->addWidget(new LexiconIcon(AppColors::primary(), 20, square));
    row->addWidget(square, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(demoText(QStringLiteral("Original-language lexicon"), demoFont(14, 700), AppColors::text(), 1.25, header));
    auto *line = demoText(headerLine(), demoFont(12.5), AppColors::textMuted(), 1.3, header);
    line->setObjectName(QStringLiteral("lexicon-header-line"));
    names->addWidget(line);
    row->addLayout(names, 1);
    return header;
}

QWidget *TapDemoLexiconPanel::_Donut()
{
    // The labels are assembled before the donut exists, so this widget has no parent until it is
    // handed to the donut below.
    auto *centre = new QWidget;
    QVBoxLayout *column = demoColumn(centre);
    const auto add = [&](const QString &value, const QFont &font, Color colour) {
        auto *label = demoText(value, font, colour, 1.1, centre);
        label->setCentred(true);
        column->addWidget(label);
    };
    QFont translit = demoFont(12);
    translit.setItalic(true);
    add(m_entry.lemma, demoFont(17, 700), AppColors::text());
    add(m_entry.transliteration, translit, AppColors::textMuted());
    add(m_entry.strongs, demoFont(10, 600, 1.2), AppColors::textSecondary());
    add(QString::number(m_entry.occurrences), demoFont(17, 800), AppColors::primary());
    add(QStringLiteral("occurrences"), demoFont(9.5), AppColors::textMuted());
    // Inside the ring's hole (a radius of 65 less half the 16 px stroke).
    centre->setFixedWidth(100);
    // The height is settled only after the width is fixed and the five labels are in. The hole is
    // 114 px across, so a width of 100 leaves 7 px on either side.
    centre->adjustSize();
    QList<Color> colours;
    QList<int> counts;
    // The two lists run in parallel: the colour at an index belongs to the count at the same
    // index. The occurrence total is passed separately and is not summed from these counts.
    for (const DemoRendering &rendering : m_entry.renderings) {
        colours << rendering.colour;
        counts << rendering.count;
    }
    m_donut = new LexiconDonut(colours, counts, m_entry.occurrences, centre, this);
    return m_donut;
}

_RenderingRow::_RenderingRow(const DemoRendering &rendering, int largest, QWidget *parent)
    : QWidget(parent)
    , m_rendering(rendering)
    , m_largest(largest)
{
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Gives the filled share of the bar, measured against the panel's largest count and not against
// the total occurrences.
double _RenderingRow::fraction() const
{
    return demoRenderingFraction(m_rendering.count, m_largest);
}

void _RenderingRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dot and bar are centred on this line: at a height of 22 it is 11, which puts the dot at 7.5
    // to 14.5 and the bar at 8 to 14.
    const double mid = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_rendering.colour));
    painter.drawEllipse(QRectF(0, mid - 3.5, 7, 7));
    const QFont font = demoFont(13);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    const QRectF slot(15, 0, 106, height());
    painter.drawText(
        slot, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_rendering.text, Qt::ElideRight, slot.width()));
    const double barLeft = slot.right() + 8;
    // The text slot ends at 121 and the bar starts at 129; 8 px of gap and 36 px for the count are
    // kept free on the right. A 300 px row gets a bar of 127 px, and below 173 px the maximum
    // stops the width from turning negative.
    const double barWidth = std::max(0.0, width() - barLeft - 8 - 36);
    const QRectF track(barLeft, mid - 3, barWidth, 6);
    // Drawing the text set a pen, so it has to be dropped again or the bars would get an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight().withOpacity(0.4)));
    painter.drawRoundedRect(track, 3, 3);
    painter.setBrush(toQColor(m_rendering.colour));
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction(), track.height()), 3, 3);
    painter.setFont(demoFont(12.5, 700));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(width() - 36, 0, 36, height()), Qt::AlignRight | Qt::AlignVCenter, QString::number(m_rendering.count));
}
