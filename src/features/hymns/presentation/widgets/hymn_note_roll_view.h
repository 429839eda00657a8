#pragma once

#include "features/hymns/application/hymn_note_roll_layout.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class HymnProgressNotifier;

// The notes face of a playing hymn: its note roll scrolling under the playhead, inset by
// 8 px, with stanza `verse`'s syllables. It follows the progress notifier alone and keeps
// the syllable plan and the laid-out texts from frame to frame.
class HymnNoteRollView : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Holds the roll; the view keeps it alive.
        std::shared_ptr<const HymnNoteRoll> roll;
        double passMs = 0;
        HymnProgressNotifier *progress = nullptr;
        int verse = 1;
        std::optional<double> bpm;
    };

    explicit HymnNoteRollView(Inputs inputs, QWidget *parent = nullptr);
    ~HymnNoteRollView() override;

    void setVerse(int verse);
    void setProgress(HymnProgressNotifier *progress);

    // The painter of the frame now, as the next paint draws it.
    HymnNoteRollPainter painterNow();
    const NoteRollTextCache &textCache() const { return m_texts; }
    int lyricRows() const { return m_plan ? m_plan->rows : 1; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshFrame();
    const NoteRollGeometry::LyricPlan &planFor(double pxPerMs);

    Inputs m_inputs;
    QPointer<HymnProgressNotifier> m_progress;
    NoteRollTextCache m_texts;
    NoteRollLayerCache m_layers;
    NoteRollColors m_colors;
    int m_typicalMs = NoteRollGeometry::kDefaultTypicalNoteMs;
    QMap<int, QString> m_lyrics;
    std::optional<NoteRollGeometry::LyricPlan> m_plan;
    double m_planScale = 0;
    QString m_planFamily;
    std::optional<HymnNoteRollPainter> m_shown;
};
