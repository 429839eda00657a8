#pragma once

#include "features/devotional/application/devotional_synthesis_game_rules.h"
#include "features/devotional/presentation/widgets/devotional_chime.h"
#include "features/study/application/analysis/reference_weight.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class MediaBackend;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// The interpretive-synthesis game: the verse with each sense's phrases tinted, a palette
// of the senses' colours and one row per sense. A colour is dragged onto a row (the drag
// stays inside this view: the carried circle is painted here, no system drag) or tapped
// and then the row tapped. Once every open row holds a colour the board checks itself:
// right rows lock, the rest hand their colours back with a snack bar; a solved board
// plays the answer chime and calls `onSolved`.
class DevotionalSynthesisGame : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kIntro
        = QStringLiteral("Read how the passage carries several senses, then match each sense to its highlight color.");
    static inline const QString kPaletteCaption = QStringLiteral("DRAG A COLOR TO ITS SENSE");
    static constexpr int kSwatchSize = 40;
    static constexpr int kCarriedSize = 48;

    using PlayerFactory = DevotionalChime::PlayerFactory;

    DevotionalSynthesisGame(QList<DevotionalSenseItem> senses, QString passageRef, QString passageText,
        QList<ReferenceHighlight> highlights, std::function<void()> onSolved, bool showHint, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~DevotionalSynthesisGame() override;

    // The player the chime is made with on first use (the app's platform player); without
    // one the board stays silent.
    static void installPlayer(PlayerFactory factory);

    const DevotionalSynthesisGameState &state() const { return m_state; }
    QList<QWidget *> swatches() const;
    QList<QWidget *> rows() const;
    QWidget *rowFor(const QString &senseKey) const;
    QWidget *swatchFor(Color color) const;
    QLabel *hintLabel() const { return m_hint; }
    bool isDragging() const { return m_drag.has_value(); }
    // Where the carried circle's centre is drawn, in this view.
    QPointF carriedCentre() const;

    class _PaletteSwatch;
    class _LabelRow;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class _PaletteSwatch;
    friend class _LabelRow;
    class CarryLayer;

    struct Drag
    {
        Color color;
        // Where in the swatch it was picked up, so the circle keeps that grip.
        QPointF grip;
        QPoint pointer;
    };

    void swatchPressed(_PaletteSwatch *swatch, QPoint globalPos, QPointF local);
    void swatchMoved(QPoint globalPos);
    void swatchReleased(_PaletteSwatch *swatch, QPoint globalPos);
    void rowTapped(const QString &senseKey);
    void dropOn(const QString &senseKey, Color color);
    void handle(const std::optional<DevotionalSynthesisGameState::Outcome> &outcome);
    void _playSolved();
    void refresh();
    _LabelRow *rowAt(QPoint globalPos) const;
    QRect carriedRect() const;

    DevotionalSynthesisGameState m_state;
    std::function<void()> m_onSolved;
    bool m_showHint;
    TickerProvider *m_ticker;
    QList<_PaletteSwatch *> m_swatches;
    QList<_LabelRow *> m_rows;
    QLabel *m_hint;
    CarryLayer *m_carry;
    std::optional<Drag> m_drag;
    QPoint m_pressAt;
    QPointF m_dragGrip;
    Color m_pressedColor;
    bool m_pressed = false;
    QPointer<_LabelRow> m_hovered;
    DevotionalChime m_chime;
};

// A filled circle of `color`: emphasized with a white border 3 wide and a glow of the
// colour, else a 1-wide border of the border colour.
void _circle(
    class QPainter &painter, QPointF centre, Color color, double size = DevotionalSynthesisGame::kSwatchSize, bool emphasize = false);

// The passage card with each sense's phrases in the sense's colour, overlaps carved apart;
// null when the study's card is not installed.
QWidget *devotionalSynthesisHighlightCard(
    const QString &passageRef, const QString &passageText, const QList<ReferenceHighlight> &highlights);
