#pragma once

#include "features/export/application/study_export.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/task.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class BibleStudyStore;
class QLabel;
class ScreenFactory;

// What the export page works with; each left out is the app's own.
struct ExportScreenDeps
{
    BibleStudyStore *study = nullptr;
    // Asks where to save: the parent, the suggested path and the name filter; an empty
    // answer means the user cancelled. The desktop's save dialog when left out.
    std::function<QString(QWidget *parent, const QString &suggested, const QString &filter)> chooseSavePath = {};
    // The day the file is named and dated by; today when left out.
    std::function<QDate()> today = {};
    // The reading font's family; the reading preferences' when left out.
    std::function<QString()> fontFamily = {};
};

// A titled block of the page: the title upper-cased and muted over its child.
class _Section : public QWidget
{
    Q_OBJECT

public:
    _Section(const QString &title, QWidget *child, QWidget *parent = nullptr);
};

// One output format as a card: its tile and icon, title over subtitle and, when chosen,
// a check at the end; the whole card is the tap target.
class _FormatOption : public PaintedPressable
{
    Q_OBJECT

public:
    _FormatOption(QString title, QString subtitle, QString icon, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    QString m_icon;
    bool m_selected = false;
};

// One kind of content as a chip with its count in a pill.
class _ContentOption : public PaintedPressable
{
    Q_OBJECT

public:
    _ContentOption(QString label, QString icon, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    int count() const { return m_count; }
    bool isSelected() const { return m_selected; }
    void setState(int count, bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_icon;
    int m_count = 0;
    bool m_selected = false;
};

// A label and its value at the two ends of a row over a hairline.
class _SummaryRow : public QWidget
{
    Q_OBJECT

public:
    explicit _SummaryRow(QString label, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
};

// "/export": the format and the kinds of study content to write, the amounts there are,
// and the button that confirms, asks where to save, writes the file and says so.
class ExportScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ExportScreen(ExportScreenDeps deps = {}, QWidget *parent = nullptr);

    const QString &format() const { return m_format; }
    const StudyExportSelection &selection() const { return m_selection; }
    QList<_FormatOption *> formatOptions() const { return m_formats; }
    QList<_ContentOption *> contentOptions() const { return m_contents; }
    QList<_SummaryRow *> summaryRows() const { return m_summary; }
    QWidget *exportButton() const { return m_exportButton; }

    void setFormat(const QString &format);
    void toggleContent(const QString &key);
    // The confirmation, then the save dialog, the write and its answer.
    void handleExport();

    // The files the last export wrote; empty until one succeeded.
    const QStringList &lastWritten() const { return m_lastWritten; }

    static inline const QString kFailureSnack = QStringLiteral("Export failed — the file could not be written.");

private:
    // Re-reads the counts and brings every view up to the state.
    void rebuild();
    static Task<> runExport(QPointer<ExportScreen> screen);
    BibleStudyStore &study() const;
    QString fontFamily() const;

    ExportScreenDeps m_deps;
    QString m_format = StudyExportFormat::pdf;
    StudyExportSelection m_selection;
    QList<_FormatOption *> m_formats;
    QStringList m_formatValues;
    QList<_ContentOption *> m_contents;
    QStringList m_contentKeys;
    QList<_SummaryRow *> m_summary;
    QWidget *m_exportButton = nullptr;
    QStringList m_lastWritten;
    bool m_exporting = false;
};

// "ExportScreen" for its route row.
void registerExportScreen(ScreenFactory &screens);
