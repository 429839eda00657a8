#pragma once

#include "features/study/presentation/widgets/analysis/analysis_washed_words.h"
#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QImage>

#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>

class AnimationController;
class QLabel;
class TickerProvider;

// The teasers of the interpretive panel's sub-tabs before a result exists; they draw on
// nothing but the passage text, the sense colours and the theme.

// A wrapping row of the seven palette senses, each chip pulsing in its colour between 20 %
// and 40 % on an 1800 ms back-and-forth, under its caption. It pulses whatever the
// desktop's animation switch says: it is the only hint of what the tints will mean.
class SensePalettePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPulse{1800};

    explicit SensePalettePreview(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~SensePalettePreview() override;

    double pulse() const;
    // Chip i's tint opacity now.
    double chipOpacity(int index) const;
    bool isPulsing() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AnimationController *m_pulse;
    QList<QWidget *> m_chips;
};

// "Interpretive highlights" over the passage with a light washing through its words (two
// crests every 2.6 s, whatever the desktop's animation switch says), "—" for a blank
// passage, then the sense palette.
class InterpretivePassagePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCycle{2600};

    explicit InterpretivePassagePreview(const QString &text, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~InterpretivePassagePreview() override;

    // Tokens again; the wash goes on where it was.
    void setText(const QString &text);
    int wordCount() const;
    double washValue() const;
    bool isWashing() const;
    QColor wordColor(int word) const;
    // How far word k is moved down now (1 − 2d: down when dim, up when lit).
    double wordDrop(int word) const;
    bool showsDash() const;
    SensePalettePreview *palette() const { return m_palette; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class InterpretiveWashedPassage;

    void refresh();

    AnalysisWashedWords m_words;
    AnimationController *m_wash;
    QWidget *m_passage;
    QLabel *m_dash;
    SensePalettePreview *m_palette;
};

// The painted word map of the preview on a layer of its own, opaque over `background`, so
// that its pulse repaints the layer alone and never the card around it.
class InterpretiveMapPreviewLayer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 190;

    InterpretiveMapPreviewLayer(Color background, QWidget *parent = nullptr);

    void setPulse(double pulse);
    double pulse() const { return m_pulse; }
    int paintCount() const { return m_paints; }
    // Paints a frame at the layer's size and pulse: what stays still (the ring, spokes and
    // nodes) from two pictures made once per size and palette, the pulsing chips drawn anew.
    void paintFrame(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Part { under, chips, over };
    static void paintPart(QPainter &painter, QSizeF box, double pulse, Part part);

    QImage m_under;
    QImage m_over;
    QSize m_cachedSize;
    qreal m_cachedRatio = 0;
    AppColorSlots m_cachedPalette;
    Color m_background;
    double m_pulse = 0.5;
    int m_paints = 0;
};

// "Word map" above the painted map, pulsing on a 2400 ms back-and-forth; still at 0.5 with
// the desktop's animations off.
class InterpretiveMapPreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPulse{2400};

    explicit InterpretiveMapPreview(Color background, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~InterpretiveMapPreview() override;

    InterpretiveMapPreviewLayer *layer() const { return m_layer; }
    bool isPulsing() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void sync();

    AnimationController *m_pulse;
    InterpretiveMapPreviewLayer *m_layer;
};

// "Evidence" above three placeholder rows: a muted link icon and a faint bar, shorter row
// by row.
class InterpretiveEvidencePreview : public QWidget
{
    Q_OBJECT

public:
    explicit InterpretiveEvidencePreview(QWidget *parent = nullptr);
};
