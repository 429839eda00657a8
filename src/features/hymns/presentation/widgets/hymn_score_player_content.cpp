/*
 * Chooses between the engraved score, the words and a notice, and keeps the chosen one as the
 * single child in a layout without margins. New inputs are compared with the ones held: a
 * different page, map, text or progress source replaces the child, while a change of verse or
 * lyrics switch alone is passed to the score view that is already there. The kind, the shown
 * widget and the two typed pointers are set together in build(), so they agree with each other
 * between calls.
 */
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"

#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "services/hymns/hymn_score_map.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A quaver crossed out: nothing to play or show yet.
class MusicOffGlyph : public QWidget
{
public:
    explicit MusicOffGlyph(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = toQColor(AppColors::textMuted());
        // The shapes below use a grid of 24 units. At 40 pixels one unit is about 1.67 pixels, so
        // the 7-unit note head comes out near 12 pixels wide.
        painter.scale(width() / 24.0, height() / 24.0);
        painter.setBrush(ink);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(9.5, 17), 3.5, 3);
        painter.drawRect(QRectF(11.6, 4, 1.8, 13));
        QPainterPath flag;
        flag.moveTo(13.4, 4);
        flag.lineTo(18, 4);
        flag.lineTo(18, 7.5);
        flag.lineTo(13.4, 7.5);
        flag.closeSubpath();
        painter.drawPath(flag);
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 3.5), QPointF(20.5, 20.5));
    }
};

// Text made only of spaces or line breaks counts as no words, so it leads to the notice and not to
// a blank lyrics view.
bool hasWords(const std::optional<QString> &lyrics)
{
    return lyrics && !lyrics->trimmed().isEmpty();
}

} // namespace

HymnScorePlayerContent::HymnScorePlayerContent(Inputs inputs, QWidget *parent)
    : HymnScorePlayerContent(std::move(inputs), Deps{}, parent)
{ }

HymnScorePlayerContent::HymnScorePlayerContent(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
{
    // The layout has to exist before build(), which ends by adding the chosen widget to it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

HymnScorePlayerContent::~HymnScorePlayerContent() = default;

HymnScorePlayerContent::Kind HymnScorePlayerContent::kindFor(const Inputs &inputs)
{
    // The score needs both page and map, and the map is tested for null before it is asked
    // anything. A page without a map falls through to the words, or to the notice if there are
    // none.
    if (inputs.svg && inputs.map && inputs.map->isUsable()) {
        return Kind::Score;
    }
    return hasWords(inputs.lyrics) ? Kind::Lyrics : Kind::NotYet;
}

void HymnScorePlayerContent::setInputs(Inputs inputs)
{
    // Compared before the move below overwrites the old inputs. The map and the progress compare
    // by pointer, so an equal map in another object still rebuilds.
    const bool sameContent = inputs.svg == m_inputs.svg && inputs.map == m_inputs.map && inputs.lyrics == m_inputs.lyrics
        && inputs.progress == m_inputs.progress;
    m_inputs = std::move(inputs);
    if (!sameContent) {
        build();
        return;
    }
    // With words or the notice on show there is nothing to pass on; the values stay in m_inputs
    // and are read by the next build().
    if (m_score) {
        m_score->setVerse(m_inputs.verse);
        m_score->setShowLyrics(m_inputs.showLyrics);
    }
}

void HymnScorePlayerContent::build()
{
    // Deleting the old widget also takes it out of the layout. The typed pointers may refer to
    // that same widget, so both are cleared before a kind is chosen, and a pointer a caller got
    // from scoreView() or lyricsView() does not survive a rebuild.
    delete m_shown;
    m_score = nullptr;
    m_lyrics = nullptr;
    m_kind = kindFor(m_inputs);
    switch (m_kind) {
    case Kind::Score: {
        HymnScoreView::Inputs score;
        score.svg = *m_inputs.svg;
        score.map = m_inputs.map;
        score.progress = m_inputs.progress;
        score.verse = m_inputs.verse;
        score.ink = toQColor(AppColors::text());
        score.accent = toQColor(AppColors::primary());
        score.showLyrics = m_inputs.showLyrics;
        score.mask = toQColor(AppColors::background());
        m_score = new HymnScoreView(std::move(score), HymnScoreView::Deps{m_deps.preferences, m_deps.ticker}, this);
        m_shown = m_score;
        break;
    }
    case Kind::Lyrics:
        m_lyrics = new HymnLyricsView(*m_inputs.lyrics, std::nullopt, m_deps.ticker, this);
        m_shown = m_lyrics;
        break;
    case Kind::NotYet: {
        auto *notice = new QWidget(this);
        auto *column = new QVBoxLayout(notice);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(10);
        // This stretch and the equal one at the end keep the glyph and text in the vertical
        // middle.
        column->addStretch(1);
        column->addWidget(new MusicOffGlyph(notice), 0, Qt::AlignHCenter);
        auto *text = new QLabel(kNotYetText, notice);
        text->setFont(fontPx(13));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        setTextColor(text, AppColors::textMuted());
        column->addWidget(text);
        column->addStretch(1);
        m_shown = notice;
        break;
    }
    }
    layout()->addWidget(m_shown);
}
