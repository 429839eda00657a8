#pragma once

#include "features/confessions/application/confessions_browse.h"
#include "models/confession_document.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class ElidedTextLabel;
class InteractiveCard;

// The left band of a saved section's card: 34 wide, a light primary fill with a primary
// rule on its right, its left corners rounded, a bookmark in the middle.
class _RibbonSpine : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 34;

    explicit _RibbonSpine(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A number in bold primary on a light primary patch: the counts of the saved and browse
// pages.
class ConfessionCountBadge : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionCountBadge(int count, QWidget *parent = nullptr);

    int count() const { return m_count; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
};

// One saved section: the ribbon, the "SAVED SECTION" tag with the label in capitals, the
// title (the label when the title is blank) in the serif, two lines of the text in a
// frosted inset, and the document's title. In a list the card is as tall as its content;
// in a grid or rail (`grid`) it fills the height it is given. A tap runs `onTap`.
class ConfessionSavedSectionCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("SAVED SECTION");

    ConfessionSavedSectionCard(ConfessionDocument document, ConfessionSection section, std::function<void()> onTap, QMargins margin = {},
        bool grid = false, QWidget *parent = nullptr);

    // The title shown: the trimmed title, else the trimmed label.
    static QString titleFor(const ConfessionSection &section);
    // The text shown: trimmed, every run of white space one blank.
    static QString textFor(const ConfessionSection &section);

    bool isGrid() const { return m_grid; }
    const ConfessionSection &section() const { return m_section; }
    // The label in capitals beside the tag; null for a blank label.
    ElidedTextLabel *labelLine() const { return m_label; }
    ElidedTextLabel *titleLine() const { return m_title; }
    InteractiveCard *card() const { return m_card; }

    // The card of a saved section, a tap opening it through `onOpen` when there is one.
    static ConfessionSavedSectionCard *opening(const ConfessionSavedSection &item,
        const std::function<void(const ConfessionDocument &document, const ConfessionSection &section)> &onOpen, QMargins margin,
        bool grid);

private:
    // The "SAVED SECTION" pill.
    static QWidget *_tag(QWidget *parent);

    ConfessionSection m_section;
    bool m_grid;
    ElidedTextLabel *m_label = nullptr;
    ElidedTextLabel *m_title = nullptr;
    InteractiveCard *m_card = nullptr;
};
