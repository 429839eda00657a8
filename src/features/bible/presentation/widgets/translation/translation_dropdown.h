#pragma once

#include "services/bible/translation_store.h"
#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class ScrollMoreHint;
class QVBoxLayout;
class TranslationPickerList;

// What a caller that reads two texts at once hands the dropdown.
struct TranslationParallelConfig
{
    bool enabled = false;
    QString secondId;
    QList<TranslationPair> recentPairs;
    // Called at once when the user flips the parallel switch; the panel stays open.
    std::function<void(bool)> onToggle;
};

// The panel under the control: caret, parallel row, recent pairs, the translation list.
// It closes its popup with one of TranslationChoice's answers.
class TranslationDropdownPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kShadowSide = 20.0;
    static constexpr double kShadowBottom = 28.0;
    static constexpr double kRadius = 16.0;

    TranslationDropdownPanel(
        const QString &currentId, std::optional<TranslationParallelConfig> parallel, bool wholeCanonOnly, QWidget *parent = nullptr);

    // Places the panel in the popup's area under `anchor` (both in the area's coordinates).
    void place(const QSize &area, const QRectF &anchor);

    bool parallelOn() const { return m_parallelOn; }
    TranslationPickerList *list() const { return m_list; }
    // The fades over the list's edges.
    ScrollMoreHint *listHint() const { return m_hint; }
    // The caret's and the body's boxes in the panel's coordinates.
    QRectF caretBox() const { return m_caret; }
    QRectF bodyBox() const;

    // Closes the popup with `answer` (none: dismissed).
    void finish(const std::optional<QString> &answer);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void fitHeight();

    QString m_currentId;
    std::optional<TranslationParallelConfig> m_parallel;
    bool m_wholeCanonOnly = false;
    bool m_parallelOn = false;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QWidget *m_rows = nullptr;
    QScrollArea *m_scroll = nullptr;
    ScrollMoreHint *m_hint = nullptr;
    TranslationPickerList *m_list = nullptr;
    QRectF m_caret;
    double m_maxHeight = 200.0;
};

// Opens the dropdown under `anchor` on its root navigator, with a black barrier at 18 %
// read as "Select translation", and completes with the answer; none at once when the
// anchor is not laid out, and none when dismissed (barrier, Esc).
Task<std::optional<QString>> showTranslationDropdown(
    QWidget *anchor, QString currentId, std::optional<TranslationParallelConfig> parallel = std::nullopt, bool wholeCanonOnly = false);
