/*
 * Builds the whole card of one hymn in a single constructor pass: title row, first line, a
 * wrapping row of actions and the range line. The model derived from the lookup results decides
 * which optional parts appear, and a part left out leaves its pointer null or its list empty. The
 * accessors read the widgets themselves, so they report what the card shows. The choir button
 * stays live afterwards: it listens to the playback store, redraws on each change and sends its
 * taps back to that store.
 */
#include "features/bible/presentation/widgets/verse_sheet/hymn_lookup_card.h"

#include "models/letters/tradition_color.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_media.h"
#include "shared/platform/external_link.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_instrument_play_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Returns the complete look for either state, so a refresh can replace the old look outright. Just
// the leading icon and the word depend on the state; the trailing icon stays at full opacity in
// both.
SourcePill::Look hymnChoirLook(bool playing)
{
    SourcePill::Look look;
    look.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    look.text = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    look.trailingIcon = QStringLiteral("smart_toy");
    look.trailingOpacity = 1.0;
    look.fill = AppColors::primary();
    look.foreground = sourcesForegroundOn(AppColors::primary());
    look.shadow = AppColors::primary();
    look.letterSpacing = 0.2;
    return look;
}

// One appearance of the hymn: the hymnal and number, then the tune.
QWidget *hymnAppearancePill(const HymnLookupResult &result, QList<SourcePill *> &pills)
{
    // The border and fill belong to the outer box, and the pills inside set neither, so hymnal and
    // tune read as one pill.
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = 12;
    auto *box = new DecoratedBox(decoration);
    box->setObjectName(QStringLiteral("HymnAppearancePill"));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    // With short code "TPH" and number "12" this gives "TPH #12"; without a number, or with an
    // empty one, "TPH"; without a hymnal, "? #12".
    QString hymnal = result.hymnal ? result.hymnal->shortCode : QStringLiteral("?");
    if (result.hymnNumber && !result.hymnNumber->isEmpty()) {
        hymnal += QStringLiteral(" #") + *result.hymnNumber;
    }
    SourcePill::Look code;
    code.icon = QStringLiteral("menu_book");
    code.text = hymnal;
    code.foreground = AppColors::text();
    code.padX = 6;
    code.padY = 4;
    auto *codePill = new SourcePill(code, {}, box);
    // Only the hymnal pill goes into the caller's list. The tune pill is left out, so
    // appearancePills() yields one text per result.
    pills.append(codePill);
    row->addWidget(codePill);
    if (result.tune) {
        SourcePill::Look tune;
        tune.icon = QStringLiteral("music_note");
        tune.text = result.tune->name;
        tune.foreground = AppColors::textSecondary();
        tune.weight = 500;
        tune.padX = 6;
        tune.padY = 4;
        // The box keeps to its size hint, so a long tune name would otherwise widen the whole
        // pill.
        tune.maxTextWidth = 140;
        row->addWidget(new SourcePill(tune, {}, box));
    }
    box->setToolTip(result.tune ? QStringLiteral("Hymnal · Tune") : QStringLiteral("Hymnal"));
    return box;
}

} // namespace

// One colour serves the text, the border and, at 15% opacity, the fill. With the mobile gradient
// chrome the fill is a translucent black instead (alpha 0x61, about 38%), whatever the tradition.
SourcePill *traditionPill(const QString &tradition, QWidget *parent)
{
    const Color color = traditionColor(tradition);
    SourcePill::Look look;
    look.text = tradition;
    look.foreground = color;
    look.border = color;
    look.borderWidth = 1.2;
    look.fill = AppColors::usesMobileGradientChrome() ? Color::argb(0x61000000) : color.withOpacity(0.15);
    look.padX = 8;
    look.padY = 3;
    return new SourcePill(look, {}, parent);
}

// The store is held by reference and must outlive the button. The base starts with the "Play" look
// because m_track and m_store are not set yet at that point; the refresh at the end corrects it
// when the track is already playing as the card is built.
HymnChoirPlayButton::HymnChoirPlayButton(HymnTrack track, HymnAudioPlaybackStore &store, QWidget *parent)
    : SourcePill(hymnChoirLook(false), {}, parent)
    , m_track(std::move(track))
    , m_store(store)
{
    setOnTap([this] { tap(); });
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    refresh();
}

bool HymnChoirPlayButton::showsPlaying() const
{
    // Both conditions are needed: the player may be busy with another hymn, or hold this one
    // paused, and in either case the button offers "Play".
    return m_store.isCurrentTrack(m_track.id) && m_store.isPlaying();
}

void HymnChoirPlayButton::refresh()
{
    const bool playing = showsPlaying();
    setLook(hymnChoirLook(playing));
    setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play hymn (A.I. - rendered choir)"));
    // Reads back the tooltip just set, so it has to come after setToolTip to announce the new
    // state.
    setAccessibleName(toolTip());
}

void HymnChoirPlayButton::tap()
{
    // The test is for the current track, not for a playing one: a paused hymn is toggled too
    // instead of being handed to playTrack again.
    if (m_store.isCurrentTrack(m_track.id)) {
        m_store.togglePlayPause();
        return;
    }
    fireAndForget(m_store.playTrack(m_track), QStringLiteral("HymnLookupCard"));
}

// The base gets an empty look first, since the real one depends on the platform of m_link, which
// is set after the base. The parameter has been moved from by the time the body runs, so the body
// reads m_link.
HymnLinkButton::HymnLinkButton(HymnExternalLink link, std::function<Task<>(QString)> open, QWidget *parent)
    : SourcePill({}, {}, parent)
    , m_link(std::move(link))
{
    const HymnPlatformMeta meta = hymnPlatformMeta(m_link.platform);
    SourcePill::Look look;
    look.icon = meta.icon;
    look.text = meta.label;
    look.trailingIcon = QStringLiteral("open_in_new");
    look.fill = Color::argb(meta.color);
    look.foreground = Color::rgb(0xFFFFFF);
    look.shadow = Color::argb(meta.color);
    look.letterSpacing = 0.2;
    setLook(look);
    setToolTip(hymnLinkTooltip(m_link));
    setAccessibleName(toolTip());
    // The tap handler keeps its own copies of the opener and the address and does not refer to the
    // button. An empty opener falls back to openWebLink.
    const QString url = m_link.url;
    setOnTap([open, url] { fireAndForget(open ? open(url) : openWebLink(url), QStringLiteral("HymnLink")); });
}

// The results must not be empty, as first() is read before the body runs. The model is built from
// m_inputs, not from the moved parameter, which works because m_inputs is declared before m_model;
// keep that order in the class.
HymnLookupCard::HymnLookupCard(HymnLookupCardInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_model(hymnLookupCardModel(m_inputs.results, authorPortraitUrl(m_inputs.results.first().hymn.author)))
{
    setObjectName(QStringLiteral("HymnLookupCard"));
    // The choir and instrument buttons share this one store, so both act on the same player.
    HymnAudioPlaybackStore &audio = m_inputs.audio ? *m_inputs.audio : AppStores::instance().audio();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(gradientCardDecoration(12), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    const Hymn &hymn = m_model.hymn;
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(sourcesIcon(hymn.kind == HymnKind::psalm ? QStringLiteral("menu_book") : QStringLiteral("music_note"),
                            AppColors::primary(), 18, card),
        0, Qt::AlignTop);
    QLabel *title = sourcesLabel(hymn.title, 14, 700, AppColors::text(), card, true);
    title->setObjectName(QStringLiteral("HymnLookupTitle"));
    // The title takes all the width left over; the pills beside it are capped at 160 so they wrap
    // instead of squeezing it.
    titleRow->addWidget(title, 1, Qt::AlignTop);
    // With neither a psalm number nor a tradition no pill row is created, and the title has the
    // full width.
    const std::optional<QString> psalm = m_model.psalmPill();
    if (psalm || !m_model.traditions.isEmpty()) {
        auto *pills = new WrapRow(4, 4, card);
        pills->setMaximumWidth(160);
        if (psalm) {
            SourcePill::Look look;
            look.text = *psalm;
            look.foreground = AppColors::textSecondary();
            look.border = AppColors::border();
            look.padX = 8;
            look.padY = 3;
            auto *pill = new SourcePill(look, {});
            m_titlePills.append(pill);
            pills->add(pill);
        }
        for (const QString &tradition : m_model.traditions) {
            SourcePill *pill = traditionPill(tradition);
            m_titlePills.append(pill);
            pills->add(pill);
        }
        titleRow->addWidget(pills, 0, Qt::AlignTop | Qt::AlignRight);
    }
    column->addLayout(titleRow);

    const QString firstLine = hymnFirstLineHtml(hymn.firstLine, hymn.author);
    // An empty line gets no label at all, which also avoids a doubled gap from the column's
    // spacing.
    if (!firstLine.isEmpty()) {
        auto *line = new QLabel(card);
        line->setObjectName(QStringLiteral("HymnLookupFirstLine"));
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setFont(fontPx(13));
        line->setText(firstLine);
        column->addWidget(line);
    }

    auto *actions = new WrapRow(6, 6, card);
    actions->setLineAlignment(Qt::AlignVCenter);
    // One pill per result, so a hymn found in three hymnals shows three. As the results are not
    // empty, the row has at least one entry even without recordings or links.
    for (const HymnLookupResult &result : m_inputs.results) {
        actions->add(hymnAppearancePill(result, m_appearances));
    }
    if (m_model.choirTrack) {
        m_choir = new HymnChoirPlayButton(*m_model.choirTrack, audio);
        actions->add(m_choir);
    }
    // Piano and organ share a single button that receives both addresses. Without instruments
    // m_instrument stays null, as m_choir does without a choir track, so callers check the
    // accessors' results.
    if (m_model.hasInstruments()) {
        HymnInstrumentPlayButton::Inputs instrument;
        instrument.hymnId = hymn.id;
        instrument.title = hymn.title;
        instrument.pianoUrl = m_model.pianoUrl;
        instrument.organUrl = m_model.organUrl;
        instrument.subtitle = m_model.instrumentSubtitle;
        instrument.artwork = authorPortraitUrl(hymn.author);
        m_instrument = new HymnInstrumentPlayButton(instrument, audio);
        actions->add(m_instrument);
    }
    for (const HymnExternalLink &link : m_model.links) {
        // Only pages on the web: a link of another scheme from the data gets no button.
        if (!webLinkAddress(link.url)) {
            continue;
        }
        auto *button = new HymnLinkButton(link, m_inputs.openLink);
        // Skipped links are not recorded, so linkButtons() can be shorter than the model's list of
        // links.
        m_links.append(button);
        actions->add(button);
    }
    column->addWidget(actions);

    // Created unconditionally, which is what lets rangeText() read the label without a null check.
    m_range = sourcesLabel(formatHymnScriptureRange(m_model.scriptureRef), 11, 400, AppColors::textMuted(), card);
    m_range->setObjectName(QStringLiteral("HymnLookupRange"));
    column->addWidget(m_range);
}

// The order is that of the title row: the psalm pill if there is one, then the traditions in the
// model's order.
QStringList HymnLookupCard::titlePills() const
{
    QStringList texts;
    for (SourcePill *pill : m_titlePills) {
        texts.append(pill->text());
    }
    return texts;
}

QStringList HymnLookupCard::appearancePills() const
{
    QStringList texts;
    for (SourcePill *pill : m_appearances) {
        texts.append(pill->text());
    }
    return texts;
}

QString HymnLookupCard::rangeText() const
{
    return m_range->text();
}
