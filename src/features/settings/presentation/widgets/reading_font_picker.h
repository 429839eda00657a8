#pragma once

#include "utils/task.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class ReadingPreferencesStore;

// The eighteen reading fonts in picker order, painted as one list: each label in its own
// font at 18 px in the text colour, the sample (when the font has one) below it in the
// same font at 15 px in the secondary colour, and a check mark in the primary colour at
// the end of the current font's row. A tap reports the row's font id.
class ReadingFontList : public QWidget
{
    Q_OBJECT

public:
    ReadingFontList(QString currentId, std::function<void(const QString &fontId)> onPick, QWidget *parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    QString rowId(int row) const { return m_rows.value(row).id; }
    // The font the row's label is drawn in.
    QFont rowLabelFont(int row) const { return m_rows.value(row).labelFont; }
    QRectF rowRect(int row) const;
    int currentRow() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Row
    {
        QString id;
        QString label;
        QString sample;
        QFont labelFont;
        QFont sampleFont;
        double top = 0;
        double height = 0;
    };

    QList<Row> m_rows;
    QString m_currentId;
    std::function<void(const QString &)> m_onPick;
    double m_height = 0;
};

// The sheet's body: "Reading font" (16 px, bold) over the scrolling font list and an
// 8 px gap. A pick runs selectReadingFont and closes the sheet.
class ReadingFontPickerContent : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingFontPickerContent(ReadingPreferencesStore &store, QWidget *parent = nullptr);

    ReadingFontList *list() const { return m_list; }
    QSize sizeHint() const override;

private:
    ReadingFontList *m_list = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_titleHeight = 0;
};

// Opens the reading font sheet over `context` (surface colour, 16 px rounded top corners)
// and completes when it closes.
Task<> showReadingFontPicker(QWidget *context, ReadingPreferencesStore *store);
