#pragma once

#include "shared/widgets/press_bounce.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LettersRoomController;
class QVBoxLayout;

// The filter button beside the room's search field: 52 × 46 with a tune icon. Above 0 it
// is tinted (a faint primary fill, a primary border and icon) with the count in a badge
// at its top right; at 0 it has the surface fill, the ordinary border and a secondary icon.
class LettersFilterButton : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kWidth = 52;
    static constexpr int kHeight = 46;

    explicit LettersFilterButton(std::function<void()> onTap, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    bool showsBadge() const { return m_count > 0; }
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};

// A pill-shaped choice of the sheet: a view or a type cell (label 12 px bold), or a
// tradition cell (name 13 px semi-bold, then its count). Selected: primary fill and
// border, the label in the background colour.
class LettersFilterCell : public PressableBase
{
    Q_OBJECT

public:
    LettersFilterCell(QString label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    // A tradition cell, with the tradition's letter count after its name.
    LettersFilterCell(QString label, int count, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    bool isTraditionCell() const { return m_count >= 0; }
    int letterCount() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    int m_count = -1;
    bool m_selected = false;
};

// The sheet's content: "Filters" and "Clear all" (only while a filter is active), the
// View, Type and, for a library of more than one tradition, Tradition sections. It builds
// itself again after every change of the room; a view cell closes the sheet first.
class LettersFiltersSheet : public QWidget
{
    Q_OBJECT

public:
    LettersFiltersSheet(LettersRoomController &room, QStringList traditions, QHash<QString, int> counts, QWidget *parent = nullptr);

    // The cells and buttons as built now.
    QList<LettersFilterCell *> cells() const;
    LettersFilterCell *cell(const QString &label) const;
    QWidget *clearAllButton() const { return m_clearAll; }
    bool hasTraditionSection() const { return m_traditions.size() > 1; }

    // The height the whole content takes at the window's width: the sheet (at most 70 %
    // of the window) scrolls what does not fit.
    QSize sizeHint() const override;

private:
    void rebuild();
    void close();

    QPointer<LettersRoomController> m_room;
    QStringList m_traditions;
    QHash<QString, int> m_counts;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_clearAll;
};

// Opens the filters sheet from the top of the window, behind the barrier label "Filters".
void openLettersFilters(QWidget *context, LettersRoomController &room, const QStringList &traditions, const QHash<QString, int> &counts);
