/*
 * Shows a hymn's score or words for reading, without playback. The constructor puts up the header,
 * a note on why there is no sound and a spinner, then starts one load. When the bundle arrives,
 * showBundle replaces the spinner with the sheet or with a line saying nothing is saved. The sheet
 * needs a progress object, so the screen owns one and must outlast the sheet with it.
 */
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"

#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_reader_fallback.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The bordered note on why the hymn has no sound: an icon and one sentence.
class HymnReaderNoteCard : public QWidget
{
public:
    HymnReaderNoteCard(QString glyph, const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_glyph(std::move(glyph))
    {
        auto *row = new QHBoxLayout(this);
        // The left margin leaves room for the icon painted below: it starts at 14 and is 20 wide,
        // so it ends at 34, with 10 pixels before the text.
        row->setContentsMargins(44, 12, 14, 12);
        m_label = new QLabel(text, this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        m_label->setFont(fontPx(13));
        setTextColor(m_label, AppColors::textSecondary());
        row->addWidget(m_label);
    }
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The half pixel inset keeps the outline inside the widget instead of having its outer
        // half cut off at the edge.
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
        // Centred on the card's height, which grows as the text wraps: at a height of 60 the icon
        // starts at 20.
        MaterialIcons::paint(painter, QRectF(14, (height() - 20) / 2.0, 20, 20), m_glyph, toQColor(AppColors::textMuted()), 20);
    }

private:
    QString m_glyph;
    QLabel *m_label;
};

} // namespace

struct HymnSheetReaderLoad
{
    // `screen` must be alive on entry, but the user may leave during the load, so it is checked
    // again before the bundle is shown.
    static Task<> run(QPointer<HymnSheetReaderScreen> screen, QString hymnId)
    {
        auto loading = screen->m_deps.loadScore(hymnId);
        const HymnScoreBundle bundle = co_await loading;
        if (screen) {
            screen->showBundle(bundle);
        }
    }
};

HymnSheetReaderScreen::HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, QWidget *parent)
    : HymnSheetReaderScreen(std::move(hymnId), std::move(title), Deps{}, parent)
{ }

HymnSheetReaderScreen::HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_hymnId(std::move(hymnId))
    , m_deps(std::move(deps))
    , m_progress(new HymnProgressNotifier(this))
{
    if (!m_deps.loadScore) {
        m_deps.loadScore = [](QString id) { return loadHymnScore(std::move(id)); };
    }
    if (!m_deps.networkType) {
        m_deps.networkType = [] { return ConnectivityService::instance().currentType(); };
    }
    // Read once, here. The icon and the sentence of the note both follow from it and do not change
    // if the connection does later.
    m_offline = m_deps.networkType() == NetworkType::offline;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new PageHeader(title && !title->isEmpty() ? *title : QStringLiteral("Hymn"), 20, nullptr, nullptr, this);
    column->addWidget(m_header);
    auto *note = new HymnReaderNoteCard(
        m_offline ? QStringLiteral("cloud_off") : QStringLiteral("music_off"), m_offline ? kOfflineNote : kUnavailableNote, this);
    m_note = note->label();
    auto *noteHolder = new QVBoxLayout;
    noteHolder->setContentsMargins(16, 4, 16, 4);
    noteHolder->addWidget(note);
    column->addLayout(noteHolder);
    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(new CircularProgress(36.0, 3.0, m_body, m_deps.ticker), 0, Qt::AlignCenter);
    column->addWidget(m_body, 1);

    // Started after the widgets are in place, because showBundle clears and refills the layout of
    // `m_body`.
    fireAndForget(HymnSheetReaderLoad::run(QPointer<HymnSheetReaderScreen>(this), m_hymnId), QStringLiteral("HymnSheetReaderScreen"));
}

// `m_progress` became a child of this screen before `m_body` did, so Qt's own cleanup could delete
// it first. Deleting the body here takes the sheet away while the progress it points to still
// exists.
HymnSheetReaderScreen::~HymnSheetReaderScreen()
{
    delete m_body;
}

// Expects to run once per screen, when the load finishes. Either `m_sheet` or `m_empty` is set,
// and the other stays null.
void HymnSheetReaderScreen::showBundle(const HymnScoreBundle &bundle)
{
    m_loaded = true;
    clearLayoutWidgets(m_body->layout());
    if (hymnHasSomethingToRead(bundle)) {
        HymnNowPlayingSheet::Inputs inputs;
        inputs.content = HymnSheetContent{bundle.svg, bundle.map, bundle.lyrics, std::nullopt};
        inputs.progress = m_progress;
        inputs.verse = 1;
        // Without a map there are no verses to count, so the sheet is told there is one, which
        // agrees with the fixed first verse above.
        inputs.verseCount = bundle.map ? bundle.map->verseCount() : 1;
        m_sheet = new HymnNowPlayingSheet(std::move(inputs), HymnNowPlayingSheet::Deps{m_deps.preferences, m_deps.ticker}, m_body);
        m_body->layout()->addWidget(m_sheet);
        return;
    }
    m_empty = new QLabel(kNothingSaved, m_body);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(fontPx(13));
    setTextColor(m_empty, AppColors::textMuted());
    m_empty->setContentsMargins(24, 24, 24, 24);
    m_body->layout()->addWidget(m_empty);
}

void HymnSheetReaderScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}
