#pragma once

#include "features/confessions/application/confession_compare.h"
#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ConfessionLibraryService;
class QBoxLayout;
class QComboBox;
class QLabel;
class QScrollArea;
class QStackedLayout;
class AppRouter;
class ScreenFactory;

// A bordered dropdown of every loaded document, each by its abbreviation (its title when
// it has none) on one line; choosing one runs `onSelect` with its id.
class ConfessionCompareDocPicker : public QWidget
{
    Q_OBJECT

public:
    ConfessionCompareDocPicker(const QList<ConfessionDocument> &documents, const QString &selectedId, std::function<void(QString)> onSelect,
        QWidget *parent = nullptr);

    QComboBox *box() const { return m_box; }

private:
    QComboBox *m_box;
};

// One side of the comparison on a stained-glass card: the document's emblem, title and
// date, a dropdown of its sections, and the shown section's original wording (never the
// modern one), or "No sections available.".
class ConfessionCompareColumn : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoSections = QStringLiteral("No sections available.");

    ConfessionCompareColumn(const ConfessionDocument &document, const std::optional<QString> &section,
        std::function<void(QString)> onSection, QWidget *parent = nullptr);

    // The text shown under the dropdown.
    QString shownText() const;
    QComboBox *sections() const { return m_sections; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QComboBox *m_sections = nullptr;
};

// "/confessions/compare?a=…&b=…": two documents side by side (from 640 px; stacked below),
// one section each, with a document picker on each side, a swap button between them and
// the sections' labels over the columns. Without `a` or `b`, or with one that names
// nothing, the first two documents of the library.
class ConfessionCompareScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kFailed = QStringLiteral("Unable to load confessions.");

    ConfessionCompareScreen(std::optional<QString> a, std::optional<QString> b, ConfessionLibraryService *library = nullptr,
        AppRouter *router = nullptr, QWidget *parent = nullptr);

    const ConfessionCompareState &state() const { return m_state; }
    bool isLoading() const { return m_loading; }
    bool failed() const { return m_failed; }
    // The combined header line; empty when not shown.
    QString headerText() const;
    bool sideBySide() const { return m_sideBySide; }
    ConfessionCompareDocPicker *leftPicker() const { return m_leftPicker; }
    ConfessionCompareDocPicker *rightPicker() const { return m_rightPicker; }
    ConfessionCompareColumn *leftColumn() const { return m_leftColumn; }
    ConfessionCompareColumn *rightColumn() const { return m_rightColumn; }
    void swapSides();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Task<> load();
    void rebuild();
    void placeColumns();

    std::optional<QString> m_a;
    std::optional<QString> m_b;
    ConfessionLibraryService *m_library;
    ConfessionCompareState m_state;
    bool m_loading = true;
    bool m_failed = false;
    bool m_sideBySide = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_header = nullptr;
    ConfessionCompareDocPicker *m_leftPicker = nullptr;
    ConfessionCompareDocPicker *m_rightPicker = nullptr;
    ConfessionCompareColumn *m_leftColumn = nullptr;
    ConfessionCompareColumn *m_rightColumn = nullptr;
    QBoxLayout *m_columns = nullptr;
};

// Opens "/confessions/compare" with this screen.
void registerConfessionCompareScreen(ScreenFactory &screens);
