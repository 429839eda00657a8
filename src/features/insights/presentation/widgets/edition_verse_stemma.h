#pragma once

#include "features/insights/application/edition_verse_english.h"
#include "features/insights/data/book_readings.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class AppRouter;
class EditionTintedVerse;
class EditionVerseOrbitCard;
class ElidedTextLabel;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVBoxLayout;
class TickerProvider;
class WrapRow;

// The bracket under a reading: a stem down to one witness, or a stem, a bar and a drop to
// each of `count` cells; nothing for none. Faint when dimmed.
class StemmaBracketPainter : public QWidget
{
    Q_OBJECT

public:
    StemmaBracketPainter(Color color, int count, bool dimmed, QWidget *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    void setDimmed(bool dimmed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    int m_count;
    bool m_dimmed;
};

// A reading as a pill in its unit's colour (filled for the base), with its English below.
class StemmaReadingPill : public PressableBase
{
    Q_OBJECT

public:
    StemmaReadingPill(const QString &display, const std::optional<QString> &english, bool base, Color color, bool selected, bool dimmed,
        const QString &accessibleName, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool dimmed() const { return m_dimmed; }
    bool selected() const { return m_selected; }
    // A new selection elsewhere: the border and the dimming follow (the fade eases).
    void setState(bool selected, bool dimmed);
    // The opacity the pill is drawn at now.
    double opacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyOpacity();

    Color m_color;
    bool m_base;
    bool m_selected;
    bool m_dimmed;
    Color m_textColor;
    Color m_englishColor;
    ElidedTextLabel *m_label = nullptr;
    ElidedTextLabel *m_english = nullptr;
    AnimationController *m_fade;
};

// A witness: its siglum over its date (or "witness").
class StemmaWitnessChip : public PressableBase
{
    Q_OBJECT

public:
    StemmaWitnessChip(const OrbitNode &node, bool selected, bool dimmed, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    QString id() const { return m_id; }
    bool dimmed() const { return m_dimmed; }
    void setState(bool selected, bool dimmed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
    QString m_siglum;
    QString m_detail;
    bool m_selected;
    bool m_dimmed;
    AnimationController *m_fade;
};

// One reading of a unit: the pill, the bracket and its witnesses, in a row of equal cells
// when they fit (see editionStemmaRowLayout), else wrapped under a single stem.
class StemmaReadingColumn : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    struct Spec
    {
        std::shared_ptr<const OrbitGraph> graph;
        QString readingId;
        Color color;
        std::optional<QString> selected;
        std::optional<QSet<QString>> lit;
        bool rtl = false;
        std::function<void(const QString &)> select;
        TickerProvider *ticker = nullptr;
    };

    explicit StemmaReadingColumn(Spec spec, QWidget *parent = nullptr);

    StemmaReadingPill *pill() const { return m_pill; }
    QList<StemmaWitnessChip *> chips() const { return m_chips; }
    StemmaBracketPainter *bracket() const { return m_bracket; }
    QString readingId() const { return m_spec.readingId; }
    void setDimmed(bool dimmed);
    // Whether the witnesses stand in a row at the width laid out.
    bool rowLayout() const { return m_row.value_or(false); }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int pillHeight(int width) const;
    // Places the chips under the bracket for `width` (when `place`); answers their height.
    int placeChips(int width, bool place) const;

    Spec m_spec;
    QStringList m_labels;
    StemmaReadingPill *m_pill = nullptr;
    StemmaBracketPainter *m_bracket = nullptr;
    QList<StemmaWitnessChip *> m_chips;
    bool m_dimmed = false;
    std::optional<bool> m_row;
};

// A unit: its header ("Unit 1 · spelling / form") and a column per reading, base first.
class EditionVerseStemmaUnit : public QWidget
{
    Q_OBJECT

public:
    EditionVerseStemmaUnit(const StemmaReadingColumn::Spec &shared, const OrbitNode &unitNode, QWidget *parent = nullptr);

    QWidget *header() const { return m_header; }
    QList<StemmaReadingColumn *> columns() const { return m_columns; }
    QString id() const { return m_id; }

private:
    QString m_id;
    QWidget *m_header;
    QList<StemmaReadingColumn *> m_columns;
};

struct EditionVerseStemmaDeps
{
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// The stemma of one verse: its head, the verse with its units tinted, each unit with its
// readings and witnesses, the hint and, for the selected node, its card. Everything not
// linked with the selection fades. The graph is built again only for other units or
// English (by identity), another verse (which clears the selection) or brightness.
class EditionVerseStemmaPanel : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString reference;
        int chapter = 0;
        int verse = 0;
        std::shared_ptr<const QList<VariationUnit>> units;
        QString verseText;
        QString baseLabel;
        bool baseIsSbl = false;
        bool rtl = false;
        std::shared_ptr<const EditionVerseEnglish> english;
    };
    using Deps = EditionVerseStemmaDeps;

    explicit EditionVerseStemmaPanel(Inputs inputs, Deps deps = {}, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    // Selects a node (the one selected stays so).
    void select(const QString &id);
    void clearSelection();

    const std::optional<QString> &selectedId() const { return m_selected; }
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }
    int graphBuilds() const { return m_builds; }
    const std::optional<QSet<QString>> &lit() const { return m_lit; }
    PressableBase *head() const { return m_head; }
    EditionTintedVerse *tintedVerse() const { return m_tinted; }
    QList<EditionVerseStemmaUnit *> units() const { return m_units; }
    EditionVerseOrbitCard *card() const { return m_card; }
    QString hint() const { return m_hint; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void ensureGraph();
    void rebuild();
    // The same graph and views: only the selection's look and the card change.
    void showSelection();
    void placeCard();

    Inputs m_inputs;
    Deps m_deps;
    std::shared_ptr<const OrbitGraph> m_graph;
    std::shared_ptr<const QList<VariationUnit>> m_builtUnits;
    std::shared_ptr<const EditionVerseEnglish> m_builtEnglish;
    std::optional<int> m_builtVerse;
    std::optional<bool> m_builtDark;
    int m_builds = 0;
    std::optional<QString> m_selected;
    std::optional<QSet<QString>> m_lit;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    PressableBase *m_head = nullptr;
    EditionTintedVerse *m_tinted = nullptr;
    QList<EditionVerseStemmaUnit *> m_units;
    EditionVerseOrbitCard *m_card = nullptr;
    QWidget *m_cardBox = nullptr;
    QString m_hint;
};
