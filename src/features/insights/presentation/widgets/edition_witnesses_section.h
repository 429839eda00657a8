#pragma once

#include "features/insights/domain/edition_witness_rows.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "utils/async.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppRouter;
class EditionTextBasisNotes;
class InsightsProviders;
class LocationNavigator;
class QVBoxLayout;
class TickerProvider;
class VariationReadingsList;
template<typename T>
class SegmentedTabs;

struct EditionsBodyDeps
{
    // Default: the app's.
    InsightsProviders *providers = nullptr;
    // Default: the router the view is shown by.
    AppRouter *router = nullptr;
    LocationNavigator *navigator = nullptr;
    TickerProvider *ticker = nullptr;
};

// One reading's glyph in an 11 × 11 box: a solid dot (reads with the base), a ring (a
// different reading), a ring with a centre (has the verse), a minus in a thin ring
// (absent), a faint ring (no scroll preserves it), a bare "·" (unavailable).
class EditionWitnessDot : public QWidget
{
    Q_OBJECT

public:
    explicit EditionWitnessDot(WitnessReading reading, QWidget *parent = nullptr);

    WitnessReading reading() const { return m_reading; }
    QSize sizeHint() const override { return QSize(11, 11); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WitnessReading m_reading;
};

// The matrix's column headings: a verse reference per shown verse, 30 px each, after the
// name column, lined up with the dots of every row.
class EditionMatrixHeader : public QWidget
{
    Q_OBJECT

public:
    EditionMatrixHeader(int chapter, const QList<int> &verses, QWidget *parent = nullptr);
};

// One witness in the matrix: its name (in the primary colour when it has a page) over its
// abbreviation, then its dot at each shown verse. A row with a page opens it.
class EditionMatrixRow : public QWidget
{
    Q_OBJECT

public:
    EditionMatrixRow(const EditionWitness &row, const QList<int> &verses, std::function<void(const QString &)> openEdition,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool linked() const { return m_linked; }
    // The pressable row of a linked witness; null otherwise.
    QWidget *pressable() const { return m_pressable; }
    QList<EditionWitnessDot *> dots() const { return m_dots; }

private:
    bool m_linked = false;
    QWidget *m_pressable = nullptr;
    QList<EditionWitnessDot *> m_dots;
};

// What the dots mean, centred in a wrap.
class EditionWitnessesLegend : public QWidget
{
    Q_OBJECT

public:
    EditionWitnessesLegend(
        const std::optional<QString> &baseAbbreviation, const QList<EditionWitness> &available, QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};

// Which Dead Sea scrolls preserve the verses in scope.
class EditionScrollsLine : public QWidget
{
    Q_OBJECT

public:
    EditionScrollsLine(const EditionWitness &scrolls, const QList<int> &verses, QWidget *parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// The Editions card's body for one comparison: the matrix (or, where three or more
// editions have full text, the family map the tabs switch to), the summary, the legend,
// the scrolls line, the translators' notes and the variation units of the shown verses.
// The family-map choice lives as long as the body.
class EditionsBody : public QWidget
{
    Q_OBJECT

public:
    EditionsBody(std::shared_ptr<const EditionWitnesses> comparison, int chapter, const QList<int> &verses, EditionsBodyDeps deps = {},
        QWidget *parent = nullptr);

    // Another comparison: built again, the family-map choice kept.
    void setComparison(std::shared_ptr<const EditionWitnesses> comparison, const QList<int> &verses);
    // As a tab tap does.
    void chooseFamilyMap(bool familyMap);

    bool familyMapOffered() const { return m_offered; }
    bool familyMapShown() const { return m_offered && m_familyMapChoice; }
    SegmentedTabs<bool> *tabs() const { return m_tabs; }
    QWidget *matrix() const { return m_matrix; }
    QList<EditionMatrixRow *> matrixRows() const { return m_rows; }
    EditionFamilyOrbitPanel *familyMap() const { return m_familyMap; }
    // The summary or the no-contest sentence.
    QString summaryText() const { return m_summaryText; }
    EditionWitnessesLegend *legend() const { return m_legend; }
    EditionScrollsLine *scrollsLine() const { return m_scrolls; }
    EditionTextBasisNotes *notes() const { return m_notes; }
    VariationReadingsList *readings() const { return m_readings; }
    // The note shown in place of everything when no row could be read.
    QString noteText() const { return m_noteText; }

private:
    void build();
    void applyChoice();
    void openEdition(const QString &id);
    AppRouter *router() const;

    std::shared_ptr<const EditionWitnesses> m_comparison;
    int m_chapter;
    QList<int> m_verses;
    EditionsBodyDeps m_deps;
    bool m_familyMapChoice = false;
    bool m_offered = false;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    SegmentedTabs<bool> *m_tabs = nullptr;
    QWidget *m_matrix = nullptr;
    QList<EditionMatrixRow *> m_rows;
    QWidget *m_mapBox = nullptr;
    QPointer<EditionFamilyOrbitPanel> m_familyMap;
    QString m_summaryText;
    QWidget *m_legendBox = nullptr;
    EditionWitnessesLegend *m_legend = nullptr;
    EditionScrollsLine *m_scrolls = nullptr;
    QWidget *m_notesBox = nullptr;
    EditionTextBasisNotes *m_notes = nullptr;
    VariationReadingsList *m_readings = nullptr;
    QString m_noteText;
};

// The witnesses of a chapter's verses: loading while the comparison runs, "Editions
// unavailable offline." when it fails, else the body.
class EditionWitnessesSection : public QWidget
{
    Q_OBJECT

public:
    EditionWitnessesSection(const QString &bookId, int chapter, const QList<int> &verses, const QString &translationId,
        EditionsBodyDeps deps = {}, QWidget *parent = nullptr);

    // Null while loading or after a failure.
    EditionsBody *body() const { return m_body; }
    // The note shown after a failure; empty otherwise.
    QString noteText() const { return m_noteText; }
    bool loading() const { return m_loading; }

private:
    void rebuild();

    QString m_bookId;
    int m_chapter;
    QList<int> m_verses;
    EditionsBodyDeps m_deps;
    SharedFuture<EditionWitnesses> m_future;
    std::shared_ptr<const EditionWitnesses> m_comparison;
    QVBoxLayout *m_layout;
    QWidget *m_shown = nullptr;
    EditionsBody *m_body = nullptr;
    QString m_noteText;
    bool m_loading = false;
};
