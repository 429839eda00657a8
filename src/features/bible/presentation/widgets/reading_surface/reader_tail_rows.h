#pragma once

#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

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

// The translation's attribution under the last chapter shown: its name in capitals, the
// reader credit (else the rights notice), "Delivered via …" for a text delivered online,
// the publisher's notice link when there is no reader credit, and the button to the
// copyright page ("Copyright & permissions" with a reader credit, else "Learn more").
class ChapterEndAttribution : public ReaderColumnRow
{
public:
    struct Actions
    {
        // The copyright and permissions page.
        std::function<void()> openLegal;
        // The publisher's notice address.
        std::function<void(const QString &address)> openNotice;
    };

    ChapterEndAttribution(const Frame &frame, const BibleTranslation &translation, Actions actions = {});

    // The lines as shown, top to bottom.
    QStringList lines() const;
    // Empty without a link.
    QString noticeLinkText() const { return m_noticeText; }
    QString buttonText() const { return m_buttonText; }
    // In row coordinates after layout; empty when absent.
    QRectF noticeLinkRect() const;
    QRectF buttonRect() const;

protected:
    double layoutContent(double width) override;
    void paintContent(QPainter &painter, double width) override;
    bool contentActionAt(QPointF point) const override;
    void contentTap(QPointF point) override;

private:
    struct Block
    {
        QString text;
        QFont font;
        double above = 0.0;
        double lineHeight = 1.0;
        enum class Role { muted, link, button } role = Role::muted;
        QRectF rect;
    };
    double layoutBlock(Block &block, double top, double width) const;

    QList<Block> m_blocks;
    QString m_noticeAddress;
    QString m_noticeText;
    QString m_buttonText;
    Actions m_actions;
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
