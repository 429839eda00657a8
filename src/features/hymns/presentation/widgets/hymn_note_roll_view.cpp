/*
 * Turns a hymn's playback progress into note roll frames on a widget. A change of progress builds
 * a painter from the current state, and a repaint is asked for only when that painter differs from
 * the last one kept. The paint event builds it afresh and draws it inside the inset. Colours,
 * lyrics, texts, pictures and the label plan live in the view, and each painter only points at
 * them, so it must not outlive the view.
 */
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"

#include "features/hymns/application/hymn_progress_notifier.h"
#include "shared/state/app_colors.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr double kNoteRollInset = 8;

} // namespace

HymnNoteRollView::HymnNoteRollView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_colors = NoteRollColors::from(AppColors::primary(), AppColors::primaryDark(), AppColors::background());
    if (m_inputs.roll) {
        m_typicalMs = NoteRollGeometry::typicalNoteMs(*m_inputs.roll);
        m_lyrics = m_inputs.roll->syllablesFor(m_inputs.verse);
    }
    m_texts.setFontFamily(font().family());
    setProgress(m_inputs.progress);
}

HymnNoteRollView::~HymnNoteRollView() = default;

// The lyrics map is replaced in place, which shouldRepaint() cannot see by address, hence the
// direct update(). The label plan holds places by verse and needs no new measuring.
void HymnNoteRollView::setVerse(int verse)
{
    if (verse == m_inputs.verse) {
        return;
    }
    m_inputs.verse = verse;
    m_lyrics = m_inputs.roll ? m_inputs.roll->syllablesFor(verse) : QMap<int, QString>();
    update();
}

void HymnNoteRollView::setProgress(HymnProgressNotifier *progress)
{
    // Dropping the old connections first keeps a former notifier from driving this view. The
    // guarded pointer turns null if the notifier is destroyed, and progress then reads as 0.
    if (m_progress) {
        disconnect(m_progress, nullptr, this, nullptr);
    }
    m_inputs.progress = progress;
    m_progress = progress;
    if (m_progress) {
        connect(m_progress, &HymnProgressNotifier::valueChanged, this, &HymnNoteRollView::refreshFrame);
    }
    update();
}

// Needs a roll, which painterNow() checks beforehand. Measuring every label is repeated only when
// the scale or font family changes.
const NoteRollGeometry::LyricPlan &HymnNoteRollView::planFor(double pxPerMs)
{
    if (!m_plan || m_planScale != pxPerMs || m_planFamily != m_texts.fontFamily()) {
        // Labels are measured as the widest style draws them: the current one.
        m_plan = NoteRollGeometry::lyricPlan(*m_inputs.roll, pxPerMs,
            [this](const QString &text) { return m_texts.get(text, Qt::white, 700, 14).size.width(); });
        m_planScale = pxPerMs;
        m_planFamily = m_texts.fontFamily();
    }
    return *m_plan;
}

HymnNoteRollPainter HymnNoteRollView::painterNow()
{
    HymnNoteRollPainter::Inputs inputs;
    if (!m_inputs.roll) {
        return HymnNoteRollPainter(inputs);
    }
    const double pxPerMs = NoteRollGeometry::pxPerMs(m_typicalMs);
    const NoteRollGeometry::LyricPlan &plan = planFor(pxPerMs);
    inputs.roll = m_inputs.roll.get();
    inputs.nowMs = NoteRollGeometry::nowMs(m_progress ? m_progress->value() : 0.0, m_inputs.passMs);
    inputs.pxPerMs = pxPerMs;
    inputs.beatMs = NoteRollGeometry::beatMs(m_inputs.bpm, m_typicalMs);
    inputs.lyrics = &m_lyrics;
    const auto places = plan.places.constFind(m_inputs.verse);
    // One lasting empty map keeps the address equal from frame to frame, so a verse without places
    // does not look like a change.
    static const QMap<int, LyricLabelPlace> kNoPlaces;
    inputs.labelPlaces = places != plan.places.constEnd() ? &*places : &kNoPlaces;
    inputs.lyricRows = plan.rows;
    inputs.colors = &m_colors;
    inputs.textCache = &m_texts;
    inputs.layerCache = &m_layers;
    return HymnNoteRollPainter(inputs);
}

void HymnNoteRollView::refreshFrame()
{
    HymnNoteRollPainter next = painterNow();
    if (m_shown && !next.shouldRepaint(*m_shown)) {
        return;
    }
    // Stored before the paint happens, so further signals for the same frame ask for nothing.
    m_shown = next;
    update();
}

void HymnNoteRollView::paintEvent(QPaintEvent *)
{
    HymnNoteRollPainter frame = painterNow();
    m_shown = frame;
    QPainter painter(this);
    painter.translate(kNoteRollInset, kNoteRollInset);
    frame.paint(painter, QSizeF(width() - 2 * kNoteRollInset, height() - 2 * kNoteRollInset));
}

void HymnNoteRollView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The colours change in place, so update() is called directly. The cached pictures follow
        // by themselves, as the colours are part of their look.
        m_colors = NoteRollColors::from(AppColors::primary(), AppColors::primaryDark(), AppColors::background());
        update();
    } else if (event->type() == QEvent::FontChange) {
        // The new family empties the texts, and the next planFor() notices it and measures the
        // labels again.
        m_texts.setFontFamily(font().family());
        update();
    }
}
