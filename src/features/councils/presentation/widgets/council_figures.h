#pragma once

#include "features/councils/presentation/widgets/council_dossier_deps.h"
#include "models/council.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/task.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;

// The people of a council as monogram tiles, and the source-language words it turned on
// as chips that open a term sheet.

// One person: a 46 px circle with the monogram over the name in two lines at most; linked
// (a route to their writings) in the accent colour and tappable, else muted and inert. The
// tooltip is the role, and says so when nothing of theirs is in the library.
class _Figure : public PaintedPressable
{
    Q_OBJECT

public:
    static constexpr int kWidth = 84;
    static constexpr int kCircle = 46;

    _Figure(CouncilFigure figure, std::optional<QString> route, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    const CouncilFigure &figure() const { return m_figure; }
    const std::optional<QString> &route() const { return m_route; }
    bool linked() const { return m_route.has_value(); }
    QString monogram() const { return m_monogram; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CouncilFigure m_figure;
    std::optional<QString> m_route;
    CouncilDossierDeps m_deps;
    QString m_monogram;
};

// "Who was there": the figures in a band 96 px high that scrolls sideways, 8 px apart. A
// figure's route asks the commentator directory as it is now (empty while it loads); the
// strip is laid out again when the directory arrives.
class CouncilFiguresStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 96;
    static constexpr int kGap = 8;

    explicit CouncilFiguresStrip(QList<CouncilFigure> figures, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    QList<_Figure *> tiles() const { return m_tiles; }

private:
    void rebuild();

    QList<CouncilFigure> m_figures;
    CouncilDossierDeps m_deps;
    bool m_watching = false;
    QScrollArea *m_scroll;
    QList<_Figure *> m_tiles;
};

// A term as a chip: the word in the serif face and, on its baseline, the Strong's number
// in the primary colour or "not in NT" in the warning colour. A tap opens the term sheet.
class _TermChip : public PaintedPressable
{
    Q_OBJECT

public:
    static constexpr double kRadius = 9;

    _TermChip(CouncilTerm term, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    const CouncilTerm &term() const { return m_term; }
    QColor tone() const;
    QString label() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CouncilTerm m_term;
    CouncilDossierDeps m_deps;
};

// "The words it turned on": the term chips in wrapped runs, 7 px apart both ways.
class CouncilTermChips : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGap = 7;

    explicit CouncilTermChips(const QList<CouncilTerm> &terms, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    QList<_TermChip *> chips() const { return m_chips; }

private:
    QList<_TermChip *> m_chips;
};

// The term sheet: the word large, its transliteration with the number, the gloss and the
// note; then the button to the lexeme page, or the note that the word is not in the New
// Testament. The panel draws its own surface with a handle, and keeps clear of the bottom
// inset. `onOpenLexeme` is given the button's rectangle after the sheet has been closed.
class _CouncilTermSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 20;

    _CouncilTermSheet(CouncilTerm term, std::function<void(std::optional<QRectF> origin)> onOpenLexeme, QWidget *parent = nullptr);

    const CouncilTerm &term() const { return m_term; }
    // Null without a Strong's number.
    PaintedPressable *lexemeButton() const { return m_button; }
    // Null with a Strong's number.
    QWidget *notice() const { return m_notice; }
    void openLexeme();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CouncilTerm m_term;
    std::function<void(std::optional<QRectF>)> m_onOpenLexeme;
    PaintedPressable *m_button = nullptr;
    QWidget *m_notice = nullptr;
};

// Opens the sheet of `term` over the window of `context`; completes when it closes.
Task<> showCouncilTermSheet(QWidget *context, CouncilTerm term, CouncilDossierDeps deps = {});
