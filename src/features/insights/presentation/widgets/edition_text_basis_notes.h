#pragma once

#include "features/insights/domain/chapter_text_basis.h"
#include "services/bible/bsb_text_basis.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class TickerProvider;

// One translators' note: the verse label, an icon (split where the translation departs
// from the Masoretic Text, else information), the English concerned in bold, the note with
// its italics and, with two sources, which one it is. A tap opens the verse.
class EditionTextBasisNoteRow : public QWidget
{
    Q_OBJECT

public:
    EditionTextBasisNoteRow(const TextBasisNote &note, const std::optional<QString> &label, std::function<void()> onTap, bool showSource,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The paragraph as plain text.
    QString text() const { return m_text; }
    QWidget *pressable() const { return m_pressable; }

private:
    QString m_text;
    QWidget *m_pressable;
};

// An icon and a label, as wide as they are.
class EditionTextBasisKey : public QWidget
{
    Q_OBJECT

public:
    EditionTextBasisKey(const QString &icon, Color color, const QString &label, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    Color m_color;
    QString m_label;
};

// The translators' notes on the text basis of the verses in view: the sentence on the
// witnesses they record against the Masoretic Text, the title and credit, up to `limit`
// notes (each opens its verse in the reader on the interlinear tab), how many more, the
// key of the icons and the abbreviations used. An empty basis shows nothing.
class EditionTextBasisNotes : public QWidget
{
    Q_OBJECT

public:
    struct Spec
    {
        ChapterTextBasis basis;
        QString bookId;
        int chapter = 0;
        QList<int> verses;
        QList<int> order;
        int limit = 6;
        // Whether the matrix shows the Septuagint and the scrolls rows.
        bool septuagintShown = false;
        bool scrollsShown = false;
    };

    EditionTextBasisNotes(Spec spec, std::function<void(int verse)> openVerse, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString summaryText() const { return m_summary; }
    QString titleText() const { return m_title; }
    QString creditText() const { return m_credit; }
    QList<EditionTextBasisNoteRow *> rows() const { return m_rows; }
    QString moreText() const { return m_more; }
    QList<EditionTextBasisKey *> keys() const { return m_keys; }
    QString abbreviationLine() const { return m_abbreviations; }

private:
    QString m_summary;
    QString m_title;
    QString m_credit;
    QList<EditionTextBasisNoteRow *> m_rows;
    QString m_more;
    QList<EditionTextBasisKey *> m_keys;
    QString m_abbreviations;
};
