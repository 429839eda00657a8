#pragma once

#include "models/council.h"
#include "shared/widgets/confession_serif.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// The kit every council view shares (a serif style, a titled card, a card label and a
// chip) and the dossier's stateless panels, each built from the council record.

struct CouncilSerifOptions
{
    std::optional<QColor> color = std::nullopt; // default: the palette's text colour
    std::optional<QFont::Style> fontStyle = std::nullopt;
    QFont::Weight fontWeight = QFont::Medium;
    std::optional<double> height = std::nullopt; // a multiple of the size
};

// The "serif" family through fontconfig at `size` logical pixels.
ConfessionTextStyle councilSerif(double size, const CouncilSerifOptions &options = {});

// Wrapped plain text in a style (its line height kept when it has one).
QWidget *councilText(const QString &text, const ConfessionTextStyle &style, QWidget *parent = nullptr);

// A card's title: upper-cased, 10 px bold, spaced 1.6, in `color` or the muted text colour.
class CouncilPanelLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilPanelLabel(const QString &label, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    QString shownText() const;
    QColor color() const { return m_color; }

private:
    QLabel *m_label;
    QColor m_color;
};

// A full-width card (the shared card look, corners of 16) with its label above its child
// and a small margin below.
class CouncilPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMarginBelow = 12;
    static inline const QMargins kPadding{14, 13, 14, 14};

    CouncilPanel(const QString &label, QWidget *child, QMargins padding = kPadding, QWidget *parent = nullptr);

    CouncilPanelLabel *label() const { return m_label; }
    QWidget *child() const { return m_child; }

private:
    CouncilPanelLabel *m_label;
    QWidget *m_child;
};

// A small tag with a 1 px border, its label in the base colour (`color`, else the
// secondary text colour); the border is the border slot without a colour, else the
// colour at 45 %; a filled chip is backed at 13 %; a struck one strikes its label through.
class CouncilChip : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QColor text;
        QColor border;
        std::optional<QColor> fill;
    };

    CouncilChip(const QString &label, std::optional<QColor> color = std::nullopt, bool filled = false, bool strike = false,
        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool filled() const { return m_filled; }
    bool strike() const { return m_strike; }
    Look look() const;
    static QFont labelFont(bool strike = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    std::optional<QColor> m_color;
    bool m_filled;
    bool m_strike;
};

// "The question": the council's question in serif italic 17, shown also when empty.
class CouncilQuestionPanel : public CouncilPanel
{
    Q_OBJECT

public:
    explicit CouncilQuestionPanel(const Council &council, QWidget *parent = nullptr);
};

// "The ruling": the pull quote in the accent colour beside a 2 px accent rule, then the
// ruling.
class CouncilRulingPanel : public CouncilPanel
{
    Q_OBJECT

public:
    explicit CouncilRulingPanel(const Council &council, QWidget *parent = nullptr);
};

// "Condemned": one plain chip per entry, then the gloss; shown also without entries.
class CouncilCondemnedPanel : public CouncilPanel
{
    Q_OBJECT

public:
    explicit CouncilCondemnedPanel(const Council &council, QWidget *parent = nullptr);

    QList<CouncilChip *> chips() const;
};

// "After the council": the split, the language block under a rule, and a chip per
// communion (primary when it received the council, else warning and struck; never filled).
class CouncilAftermathPanel : public CouncilPanel
{
    Q_OBJECT

public:
    static inline const QString kLanguageLead = QStringLiteral("Across the language line. ");

    explicit CouncilAftermathPanel(const CouncilAftermath &after, QWidget *parent = nullptr);

    QList<CouncilChip *> chips() const;
};

// One highlighted canon: its number right-aligned in a 30 px column, the epitome and why.
class _CanonRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNumberWidth = 30;

    explicit _CanonRow(const CouncilCanon &canon, QWidget *parent = nullptr);
};

// "Canons": the count line ("20 canons · on discipline", or the note alone at 0), the
// supplied note and the highlighted canons. Nothing at all with no canons and no note.
class CouncilCanonsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilCanonsPanel(const Council &council, QWidget *parent = nullptr);

    // The first line as the card shows it.
    static QString countLine(const Council &council);
    static bool shows(const Council &council);
    // Null when nothing is shown.
    CouncilPanel *panel() const { return m_panel; }

private:
    CouncilPanel *m_panel = nullptr;
};

// How the Reformed confessions receive the council: a box tinted in its tone (warning at
// 9 % for rejected, else accent at 7 %) with a 3 px rule on the left and rounded right
// corners, holding the label, the stance chip and the reception text.
class CouncilReceptionNote : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kLabel = QStringLiteral("Reception in the Reformed confessions");

    explicit CouncilReceptionNote(const Council &council, QWidget *parent = nullptr);

    QColor tone() const { return m_tone; }
    QColor tint() const;
    CouncilChip *stanceChip() const { return m_chip; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CouncilReceptionStance m_stance;
    QColor m_tone;
    CouncilChip *m_chip;
};

// "Related topics": a tappable chip per topic id opening "/topics/<id>"; nothing without ids.
// `onOpen` defaults to pushing on the router that shows the chips.
class CouncilTopicChips : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilTopicChips(
        const QStringList &topicIds, std::function<void(const QString &location)> onOpen = {}, QWidget *parent = nullptr);

    QList<CouncilChip *> chips() const { return m_chips; }
    // Taps the chip at `index`.
    void tap(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &topicId);

    QStringList m_topicIds;
    std::function<void(const QString &)> m_onOpen;
    QList<CouncilChip *> m_chips;
};
