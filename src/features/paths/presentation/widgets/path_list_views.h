#pragma once

#include "features/paths/domain/path_card_states.h"
#include "features/paths/domain/path_progress.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/study_path.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class InteractiveCard;
class QPainter;

// The path list of the catechism mode: one tile per path, a rail node joined to its
// neighbours beside a stained-glass card. Every text and state comes from the paths
// domain; the views only paint it. Titles and ranges are drawn as plain text: they come
// from confession documents, which may be downloaded.

// The small upper-case label that heads every path and trivia card: the text upper-cased
// (Unicode rules), in `color` or `textMuted`.
class PathsKicker : public QWidget
{
    Q_OBJECT

public:
    explicit PathsKicker(QString text, std::optional<Color> color = std::nullopt, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString shownText() const { return m_text.toUpper(); }
    Color shownColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QFont font();
    static double height();
    // Paints the kicker with its top-left at `at`, elided to `width`.
    static void paint(QPainter &painter, QPointF at, double width, const QString &text, Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::optional<Color> m_color;
};

// The active path's pill: the label and a forward arrow on the tint at 0.55.
class PathStartPill : public QWidget
{
    Q_OBJECT

public:
    PathStartPill(QString label, Color tint, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

    static QSizeF sizeFor(const QString &label);
    static void paint(QPainter &painter, const QRectF &box, const QString &label, Color tint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Color m_tint;
};

// The kinds of questions a path asks, as wrapping chips labelled in the study language in
// scope.
class PathKindChips : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit PathKindChips(QList<PathQuestionKind> kinds, QWidget *parent = nullptr);

    // The upper-cased labels shown, in order.
    QStringList labels() const;
    int heightForWidth(int width) const override;

    static QStringList labelsFor(const QList<PathQuestionKind> &kinds, StudyLanguage language);
    // The chips' boxes from the origin for `width`; the height is the last box's bottom.
    static QList<QRectF> layout(const QStringList &labels, double width);
    static void paint(QPainter &painter, QPointF origin, double width, const QStringList &labels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PathQuestionKind> m_kinds;
};

// The rail beside a tile: the node of its state between its two connector lines.
struct PathRailInputs
{
    bool done = false;
    bool active = false;
    Color tint;
    bool previousDone = false;
    bool nextDone = false;
    bool isFirst = false;
    bool isLast = false;
};

class PathRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 28;
    static constexpr int kNode = 26;

    explicit PathRail(PathRailInputs inputs, QWidget *parent = nullptr);

    const PathRailInputs &inputs() const { return m_inputs; }
    PathConnector upper() const;
    PathConnector lower() const;
    QSize sizeHint() const override { return QSize(kWidth, kNode); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PathRailInputs m_inputs;
};

struct PathListTileInputs
{
    StudyPath path;
    PathTileState state = PathTileState::locked;
    PathProgress progress;
    bool isFirst = false;
    bool isLast = false;
    std::function<void()> onTap;
    bool previousDone = false;
    bool nextDone = false;
};

// The painted face of a tile's card; a locked one paints all of it at 0.45.
class PathCardFace : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit PathCardFace(PathListTileInputs inputs, QWidget *parent = nullptr);

    const PathListTileInputs &inputs() const { return m_inputs; }
    Color tint() const;
    QString kickerText() const;
    QString metaLine() const;
    // The pill's label on the active path; none on the others, which show a chevron.
    std::optional<QString> pillLabel() const;
    double opacity() const { return m_inputs.state == PathTileState::locked ? 0.45 : 1.0; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudyLanguage language() const;
    // The glass and the wash under the text, clipped to the card's corners.
    QPixmap background(qreal ratio) const;
    // Every layer of the face, the text too; painted into m_face once per size, pixel ratio
    // and language, so that a repaint (a hover's lift, a scroll) is one image.
    void paintFace(QPainter &painter);

    PathListTileInputs m_inputs;
    // The whole face as last drawn, for its size, pixel ratio and language.
    QPixmap m_face;
    StudyLanguage m_faceLanguage = StudyLanguage::en;
};

// One path of the list: the rail (28 px), 10 px, then the card 6 px from the tile's top
// and bottom, lifting on hover and tappable through `onTap`.
class PathListTile : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit PathListTile(PathListTileInputs inputs, QWidget *parent = nullptr);

    PathRail *rail() const { return m_rail; }
    PathCardFace *face() const { return m_face; }
    InteractiveCard *card() const { return m_card; }
    int heightForWidth(int width) const override;

private:
    PathRail *m_rail;
    PathCardFace *m_face;
    InteractiveCard *m_card;
};
