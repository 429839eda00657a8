#pragma once

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The device's physical shape as the shell models it: hinge posture and the regions where
// the display is divided (a fold or hinge) or covered. A Linux desktop window reports no
// fold, no hinge and no side column, so the state keeps its initial value for the whole
// run and every query below answers for one flat window; the rules are kept whole so that
// screens laid out across a fold fall back the same way everywhere.

enum class FoldableHinge { None, PartiallyOpen, FullyOpen };
enum class FoldableRegionKind { Division, Occlusion };

struct FoldableRegion
{
    FoldableRegionKind kind = FoldableRegionKind::Division;
    // Logical pixels of the window.
    QRectF rect;
    bool active = false;

    friend bool operator==(const FoldableRegion &, const FoldableRegion &) = default;
};

struct FoldableState
{
    bool settled = false;
    FoldableHinge hinge = FoldableHinge::None;
    QList<FoldableRegion> regions;

    // Partially open: every division; fully open: none; no hinge: the active divisions.
    QList<QRectF> activeFolds() const;
    QList<QRectF> activeOcclusions() const;

    friend bool operator==(const FoldableState &, const FoldableState &) = default;
};

size_t qHash(const FoldableState &state, size_t seed = 0);

// The process-wide current state (`foldableState`), created unsettled with no hinge and
// no regions.
class FoldableStateNotifier : public QObject
{
    Q_OBJECT

public:
    static FoldableStateNotifier &instance();
    using QObject::QObject;

    const FoldableState &value() const { return m_value; }
    // Notifies only for a state that differs.
    void setValue(const FoldableState &state);

Q_SIGNALS:
    void changed();

private:
    FoldableState m_value;
};

// Asks the platform for the current posture; this platform has none to report, so the
// call completes at once and changes nothing.
void refreshFoldableState();

// What the queries need of the window: its logical size and the system's view insets.
struct ShellWindowMetrics
{
    QSizeF size;
    QMarginsF viewInsets;
    // The desktop shell is in use (shellDuoTwoPages is false there).
    bool desktopShell = false;
};

enum class ShellSideColumn { Left, Right };

// The span a page beyond a fold or hinge takes: the gutter and the page right of it.
struct ShellPageBeyond
{
    double gutterWidth = 0;
    double pageWidth = 0;

    friend bool operator==(const ShellPageBeyond &, const ShellPageBeyond &) = default;
};

struct ShellSideColumnClearance
{
    double bottom = 0;
    double top = 0;

    friend bool operator==(const ShellSideColumnClearance &, const ShellSideColumnClearance &) = default;
};

// The side where the shell keeps a column of controls beside the content; this platform
// never has one.
std::optional<ShellSideColumn> shellSideColumn(const ShellWindowMetrics &metrics);
bool shellSidePanelPose(const ShellWindowMetrics &metrics);
bool shellDuoTwoPages(const ShellWindowMetrics &metrics);
std::optional<ShellPageBeyond> shellPageBeyondFold(const ShellWindowMetrics &metrics, const FoldableState &state);
std::optional<ShellPageBeyond> shellPageBeyondHinge(const ShellWindowMetrics &metrics, const FoldableState &state);
std::optional<double> shellHingeCentre(const ShellWindowMetrics &metrics, const FoldableState &state);
ShellSideColumnClearance shellSideColumnClearance(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side);
double shellSideColumnActionTop(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side);
double shellSideColumnGlyphAxis(const ShellWindowMetrics &metrics, ShellSideColumn side);
bool isFoldingIPhone(const ShellWindowMetrics &metrics, const FoldableState &state);
bool duoSplitSheet(const ShellWindowMetrics &metrics, const FoldableState &state);
