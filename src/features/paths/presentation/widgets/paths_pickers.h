#pragma once

#include "features/paths/application/paths_picker_rows.h"
#include "features/paths/application/paths_progress_summaries.h"
#include "features/settings/application/catechism_sources.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PathProgressStore;
class QScrollArea;
class QVBoxLayout;
class ReviewStore;
class RoundIconButton;

// One candidate of a picker: the label, a muted progress line below it when there is
// one, and at the end a reset button (when there is a reset) and a check on the current
// choice. A tap picks the row; the reset button resets without picking it.
class PathsPickerRow : public HeightForWidthOf<PressableBase>
{
    Q_OBJECT

public:
    PathsPickerRow(const QString &label, bool selected, std::optional<QString> subtitle, std::function<void()> onTap,
        std::function<void()> onReset = {}, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    const std::optional<QString> &subtitle() const { return m_subtitle; }
    // Null without a reset.
    RoundIconButton *resetButton() const { return m_reset; }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The width the label and the line may take.
    double textWidth(int width) const;

    QString m_label;
    bool m_selected;
    std::optional<QString> m_subtitle;
    RoundIconButton *m_reset = nullptr;
    bool m_hovered = false;
};

// Where a picker list reads its candidates and their progress; each left out is the
// app's.
struct PathsPickerListDeps
{
    PathProgressStore *progress = nullptr;
    PathsSetProgressProvider *sets = nullptr;
    ReviewStore *review = nullptr;
    PathsDocumentProgressProvider *documents = nullptr;
    std::function<QList<CatechismSource>()> options;
};

// What both pickers share: a scrolling column of rows rebuilt from the watched stores,
// with the summary read once it has settled (loading or failed reads as none).
class PathsPickerList : public QWidget
{
    Q_OBJECT

public:
    QString selectedId() const { return m_selectedId; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QList<PathsPickerRow *> rows() const { return m_rows; }
    // The group headings in order (the document list's), by the row they stand before.
    QList<PathsPickerHeading> headings() const { return m_headingInfo; }
    int rebuilds() const { return m_rebuilds; }
    // The height of every row, for a sheet that is as tall as its list wants.
    int contentHeight(int width) const;

protected:
    PathsPickerList(const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps, QWidget *parent);

    // Builds the rows into the emptied column.
    virtual void fill(QVBoxLayout *column) = 0;
    // A list built before its sheet takes it reads the sheet's language once placed.
    bool event(QEvent *event) override;
    void rebuild();
    void addRow(QVBoxLayout *column, PathsPickerRow *row);
    void addHeading(QVBoxLayout *column, const PathsPickerHeading &heading);
    QList<CatechismSource> options() const;
    // A reset asked for and confirmed; nothing when declined or dismissed.
    Task<bool> confirm(QString title, QString body);
    // Shows what `value` holds now in `summary`, and again once it settles; a newer read
    // wins over one still running, and a failed one leaves the rows without progress.
    template<typename T>
    Task<> readSummary(SharedFuture<T> value, std::optional<T> &summary);

    QString m_selectedId;
    std::function<void(QString)> m_onPick;
    PathsPickerListDeps m_deps;

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QList<PathsPickerRow *> m_rows;
    QList<QWidget *> m_headings;
    QList<PathsPickerHeading> m_headingInfo;
    int m_rebuilds = 0;
    int m_summaryGeneration = 0;
};

template<typename T>
Task<> PathsPickerList::readSummary(SharedFuture<T> value, std::optional<T> &summary)
{
    const QPointer<PathsPickerList> self(this);
    const int generation = ++m_summaryGeneration;
    summary = settledValue(value);
    rebuild();
    if (value.isReady()) {
        co_return;
    }
    try {
        co_await value;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] summary failed: %2").arg(objectName(), QString::fromUtf8(error.what())));
    }
    if (!self || generation != m_summaryGeneration) {
        co_return;
    }
    summary = settledValue(value);
    rebuild();
}

// The catechisms the paths can walk, each with how many of its paths are finished and a
// reset once any of them was walked.
class PathsCatechismList : public PathsPickerList
{
    Q_OBJECT

public:
    PathsCatechismList(
        const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps = {}, QWidget *parent = nullptr);

    // The reset of one set, for tests that answer the confirmation.
    Task<> _reset(QString setId, QString label);

protected:
    void fill(QVBoxLayout *column) override;

private:
    std::optional<PathSetProgressMap> m_summary;
};

// The creeds and confessions that feed the paths' confession questions, grouped under
// their headings, each with how many of its articles are learned in review and a reset
// once any is.
class PathsDocumentList : public PathsPickerList
{
    Q_OBJECT

public:
    PathsDocumentList(
        const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps = {}, QWidget *parent = nullptr);

    Task<> _reset(QStringList cardIds, QString label);

protected:
    void fill(QVBoxLayout *column) override;

private:
    std::optional<PathDocumentProgressMap> m_summary;
};

// A bottom sheet on the root navigator, in the opener's study language, at most 85 % of
// the window tall: the bold title above the list `build` makes from the pick callback,
// which closes the sheet with the picked id. Answers that id, or nothing when dismissed.
Task<std::optional<QString>> showPathsPickerSheet(
    QWidget *context, std::function<QWidget *(std::function<void(QString)>)> build, QString title);
// "Catechism" over the catechism list, the current set checked.
Task<std::optional<QString>> showPathsCatechismPicker(QWidget *context, QString currentSetId, PathsPickerListDeps deps = {});
// "Creed / confession" over the document list, the current document checked.
Task<std::optional<QString>> showPathsDocumentPicker(QWidget *context, QString currentDocumentId, PathsPickerListDeps deps = {});

// The question before a reset: the title, the body, "Keep" and a filled "Reset". True
// only for "Reset".
Task<bool> confirmPathsReset(QWidget *context, QString body, QString title);
