#pragma once

#include "features/bible/presentation/widgets/reader_column_row.h"

#include <QFont>
#include <QString>

struct BibleTranslation;

// A row of wrapped text in the muted colour: the rows after a chapter's last verse.
class ReaderNoteRow : public ReaderColumnRow
{
public:
    ReaderNoteRow(const Frame &frame, QString text, QFont font, double padTop, double padSide, double padBottom, Qt::Alignment align);

    QString text() const { return m_text; }

protected:
    double layoutContent(double width) override;
    void paintContent(QPainter &painter, double width) override;

private:
    QString m_text;
    QFont m_font;
    double m_padTop;
    double m_padSide;
    double m_padBottom;
    Qt::Alignment m_align;
};

// The rights attribution of a licensed translation, after the last chapter of a book.
class ChapterEndAttribution : public ReaderNoteRow
{
public:
    ChapterEndAttribution(const Frame &frame, const BibleTranslation &translation);
};

// "This book is not included in the selected translation — choose another translation
// to read it.", at the end of a chapter shown in place of a book the translation lacks.
class ApocryphaNoticeRow : public ReaderNoteRow
{
public:
    static QString noticeText();
    explicit ApocryphaNoticeRow(const Frame &frame);
};

// Blank room of a fixed height (the space the floating controls take).
class ReaderSpacerRow : public ReaderColumnRow
{
public:
    ReaderSpacerRow(const Frame &frame, double height);

protected:
    double layoutContent(double) override { return m_height; }
    void paintContent(QPainter &, double) override { }

private:
    double m_height;
};
