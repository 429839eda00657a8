#pragma once

#include "features/living_scene/application/original_word.h"
#include "features/living_scene/application/scene_transform.h"

#include <QImage>
#include <QWidget>

// The chapter's original-language word floated over a living scene: the lemma with a warm
// glow, its transliteration and meaning, and its echo when it has one, centred in the
// scene's frame at design y 492. It fades in with `progress` and settles 10 design units
// upward as it does; at progress 0 it takes no space. It takes no input.
class ChapterWordView : public QWidget
{
    Q_OBJECT

public:
    ChapterWordView(OriginalWord word, bool dark, QWidget *parent = nullptr);

    // Places the word for the scene's transform at `progress` (the scene's word progress,
    // or 1 when still) and repaints it; the laid-out text is kept while the scale stays.
    void setPlacement(const SceneTransform &transform, double progress);

    double progress() const { return m_progress; }
    double opacity() const;
    // Where the word stands in its parent for the transform and progress; empty at 0.
    static QRect placement(const SceneTransform &transform, double progress, double contentHeight);
    double contentHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut(double scale);

    OriginalWord m_word;
    bool m_dark;
    SceneTransform m_transform;
    double m_progress = 0;
    double m_laidScale = -1;
    double m_laidRatio = -1;
    QFont m_lemmaFont;
    QFont m_secondFont;
    QFont m_echoFont;
    double m_lemmaHeight = 0;
    double m_secondHeight = 0;
    double m_echoHeight = 0;
    QImage m_glow;
};
