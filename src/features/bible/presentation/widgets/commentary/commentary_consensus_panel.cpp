/*
 * Lets the reader pick one passage and shows beneath its title a spinner, a note or the comparison
 * of its commentators. A tap on a chip, new configuration or a finished load requests a rebuild,
 * which works out the valid index, fetches that passage's shared load and places the matching
 * pieces in one column. Loads are kept by passage and the comparison view by a key, so repeated
 * rebuilds neither load again nor restart a comparison that still applies. The loader must be set
 * before the first rebuild, which the constructor runs directly.
 */
#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"

#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The store is looked up when the returned function is called, not when it is made, so the
// function holds no reference to it.
ConsensusLocalLookup studyStoreLookup()
{
    return [](const QString &bookName, int chapter, int verse) {
        return AppStores::instance().study().getCommentariesForVerse(bookName, chapter, verse);
    };
}

// One passage of the panel: its label in a bordered stadium, tinted while chosen.
class ConsensusPassageChip : public PressableBase
{
public:
    // The chosen state is fixed for the chip's life; another choice comes with a new row of chips
    // from rebuild().
    ConsensusPassageChip(QString label, bool chosen, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_chosen(chosen)
    {
        setObjectName(QStringLiteral("consensus-passage-chip"));
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_label);
        setSemanticButtonSelected(this, m_chosen);
        const QFontMetricsF metrics(font12());
        // Measured in the weight the label is painted in, so m_chosen must be set before this:
        // semi-bold text is usually wider. The sum is rounded up so that the label is not cut: an
        // advance of 40.3 gives 64.3 and a width of 65.
        setFixedSize(int(std::ceil(12 + metrics.horizontalAdvance(m_label) + 12)), 32);
    }

    bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that a one-pixel outline centred on the edge stays
        // inside the widget: a 65 by 32 chip gets a box of 64 by 31.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = toQColor(m_chosen ? AppColors::primary() : AppColors::surface());
        if (m_chosen) {
            // Scales the colour's own alpha instead of replacing it: an opaque primary ends at
            // 0.18, one at half alpha at 0.09.
            fill.setAlphaF(fill.alphaF() * 0.18);
        }
        paintOutlinedBox(painter, box, fill, 8);
        painter.setFont(font12());
        painter.setPen(toQColor(m_chosen ? AppColors::text() : AppColors::textMuted()));
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QFont font12() const { return fontPx(12, m_chosen ? QFont::DemiBold : QFont::Normal); }

    QString m_label;
    bool m_chosen;
};

} // namespace

void prefetchVoicesFor(const QList<ConsensusPassage> &passages, ConsensusPassageVoices *voices, ConsensusLocalLookup localLookup)
{
    // A null `voices` means the process's instance. A caller that passes its own keeps ownership
    // and, as nobody waits for the prefetch, should keep it alive until that has ended.
    ConsensusPassageVoices &source = voices ? *voices : ConsensusPassageVoices::instance();
    fireAndForget(source.prefetchCommentaryConsensus(passages, localLookup ? std::move(localLookup) : studyStoreLookup()),
        QStringLiteral("[ConsensusPanel] prefetch"));
}

CommentaryConsensusPanel::CommentaryConsensusPanel(Config config, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("CommentaryConsensusPanel"));
    // Filled in before rebuild() below, which may call the loader at once through voicesOf(). A
    // loader given by the host is left as it is.
    if (!m_deps.loadVoices) {
        m_deps.loadVoices = [](const ConsensusPassage &passage) {
            return ConsensusPassageVoices::instance().cachedConsensusVoices(passage, studyStoreLookup());
        };
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
}

CommentaryConsensusPanel::~CommentaryConsensusPanel() = default;

void CommentaryConsensusPanel::setConfig(Config config)
{
    m_config = std::move(config);
    // comparisonFor() returns a kept view as it stands, so the flag has to be handed to it here;
    // the queued rebuild would not pass it on.
    if (m_view) {
        m_view->setWithAnalysis(m_config.withAnalysis);
    }
    m_rebuild.request();
}

int CommentaryConsensusPanel::index() const
{
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound of 0.
    if (m_config.passages.isEmpty()) {
        return -1;
    }
    // Only the result is clamped, m_index stays: with a stored 5 and three passages this gives 2,
    // and a later list of six passages shows position 5 again.
    return std::clamp(m_index, 0, int(m_config.passages.size()) - 1);
}

QString CommentaryConsensusPanel::title() const
{
    return m_title ? m_title->text() : QString();
}

QString CommentaryConsensusPanel::note() const
{
    return m_note;
}

void CommentaryConsensusPanel::choose(int index)
{
    // Compared with the stored index, not the clamped one. After the list has shrunk, a tap on the
    // chip already shown can therefore still store its position and request a rebuild that shows
    // the same passage.
    if (index == m_index) {
        return;
    }
    m_index = index;
    m_rebuild.request();
}

// Starts the load at the first request for a passage and returns the same shared future
// afterwards. Entries are not removed, so a passage that leaves the list and comes back finds its
// earlier load, and one that failed stays settled as failed for this panel.
SharedFuture<QList<CommentaryVoice>> CommentaryConsensusPanel::voicesOf(const ConsensusPassage &passage)
{
    const auto found = m_voiceLoads.constFind(passage);
    if (found != m_voiceLoads.constEnd()) {
        return *found;
    }
    SharedFuture<QList<CommentaryVoice>> load = m_deps.loadVoices(passage);
    m_voiceLoads.insert(passage, load);
    return load;
}

// Builds the column from the current configuration and ends in one of four states: no passages,
// loading, a note, or the comparison. What the getters report is reset first, so that an early
// return cannot leave a title, note or chip of the previous build behind.
void CommentaryConsensusPanel::rebuild()
{
    // Reported here because the constructor calls rebuild() directly, while other callers go
    // through request().
    m_rebuild.ran();
    m_chips.clear();
    m_title = nullptr;
    m_note.clear();
    m_loading = false;
    const int chosen = index();
    if (chosen < 0) {
        placeConsensusPieces(m_column, {});
        // Forgetting the view makes comparisonFor() create a new one when passages return, even if
        // the key is the same as before.
        m_view = nullptr;
        return;
    }
    const ConsensusPassage passage = m_config.passages[chosen];
    QList<ConsensusPiece> pieces;
    if (m_config.passages.size() > 1) {
        pieces.append({chipRow(chosen)});
    }
    m_title = plainTextLabel(
        QStringLiteral("How the commentators read ") + passage.reference, fontPx(15, QFont::Bold), AppColors::text(), nullptr, true);
    m_title->setObjectName(QStringLiteral("consensus-panel-title"));
    pieces.append({m_title, m_config.passages.size() > 1 ? 10 : 0});

    const SharedFuture<QList<CommentaryVoice>> load = voicesOf(passage);
    // A load that is already settled, such as that of a passage chosen earlier, skips the spinner
    // and is read directly below.
    if (!load.isReady()) {
        m_loading = true;
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(32, 32, 32, 32);
        column->addWidget(new CircularProgress(32.0, 3.0, box, m_deps.ticker), 0, Qt::AlignCenter);
        pieces.append({box});
        // Tied to this passage: another chosen meanwhile has its own wait.
        QPointer<CommentaryConsensusPanel> self(this);
        whenSettled<QList<CommentaryVoice>>(this, load, [self, passage] {
            // The list may have been replaced or emptied since the wait began, so the index is
            // checked again and the passage is compared by value, not by position. The callback
            // carries no result: the rebuild finds the settled load through voicesOf().
            if (self && self->index() >= 0 && self->m_config.passages[self->index()] == passage) {
                self->m_rebuild.request();
            }
        });
        placeConsensusPieces(m_column, pieces);
        return;
    }
    // A load that failed as a whole counts as no voices.
    const QList<CommentaryVoice> voices = settledValue(load).value_or(QList<CommentaryVoice>());
    // A comparison needs two voices: none gives the "No commentator" note, one gives the note
    // naming its author, and two or more go on to comparisonFor().
    if (voices.size() < 2) {
        m_note = voices.isEmpty() ? QStringLiteral("No commentator has written on ") + passage.reference + QStringLiteral(" yet.")
                                  : QStringLiteral("Only ") + voices.first().author + QStringLiteral(" has written on ") + passage.reference
                + QStringLiteral(" \u2014 there is no one to compare with yet.");
        auto *note = new ElidedTextLabel(m_note, fontPx(13), toQColor(AppColors::textMuted()), 1000, 1.45);
        note->setObjectName(QStringLiteral("consensus-panel-note"));
        note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 20, 0, 20);
        column->addWidget(note);
        pieces.append({box});
        placeConsensusPieces(m_column, pieces);
        return;
    }
    pieces.append({comparisonFor(passage, voices)});
    placeConsensusPieces(m_column, pieces);
}

QWidget *CommentaryConsensusPanel::chipRow(int chosen)
{
    QScrollArea *area = plainScrollArea(nullptr);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same 32 px as a chip's fixed height, so the row needs no vertical scrolling. Hiding the
    // bars does not stop chips that are too wide together from being scrolled sideways.
    area->setFixedHeight(32);
    auto *row = new QWidget;
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    QPointer<CommentaryConsensusPanel> self(this);
    for (int i = 0; i < m_config.passages.size(); ++i) {
        // `i` is the position in the list this row was built from; setConfig() requests a rebuild,
        // which makes new chips for a new list.
        auto *chip = new ConsensusPassageChip(m_config.passages[i].reference, i == chosen, [self, i] {
            if (self) {
                self->choose(i);
            }
        });
        m_chips.append(chip);
        box->addWidget(chip);
    }
    // Takes up the spare width, so that a few chips stay together at the left instead of spreading
    // out.
    box->addStretch(1);
    setPlainScrollContent(area, row);
    return area;
}

QWidget *CommentaryConsensusPanel::comparisonFor(const ConsensusPassage &passage, const QList<CommentaryVoice> &voices)
{
    // A new passage or another number of voices is a new comparison.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(passage.bookId)
                            .arg(passage.chapter)
                            .arg(passage.fromVerse)
                            .arg(passage.toVerse)
                            .arg(voices.size());
    // For chapter 3, verses 16 to 18 and four voices the key ends in "3|16|18|4"; a fifth voice
    // makes it "3|16|18|5" and so a new view. The pointer is tested too, because it turns null
    // when the view has been destroyed.
    if (m_view && key == m_viewKey) {
        return m_view;
    }
    // The scope is left unset, and without one the view offers no doors.
    CommentaryConsensusView::Config config;
    config.referenceLabel = passage.reference;
    config.voices = voices;
    config.wide = m_config.wide;
    config.withAnalysis = m_config.withAnalysis;
    config.onGenerateAnalysis = m_config.onGenerateAnalysis;
    config.notice = kNotice;
    config.service = m_deps.consensus;
    config.ticker = m_deps.ticker;
    m_view = new CommentaryConsensusView(config);
    m_viewKey = key;
    return m_view;
}
