#pragma once

#include "features/topic_orbit/domain/orbit_relation.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/wrap_row.h"
#include "utils/color.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class ElidedTextLabel;
class QVBoxLayout;

// The frame of every edition map card: a rounded surface with the theme's border; the
// relation line when the user stepped here from a neighbour, a header (a dot and the kind
// in spaced capitals in the node's colour, a close button), the body views top to bottom,
// and the action 10 px below them.
class OrbitCardFrame : public QWidget
{
    Q_OBJECT

public:
    struct Spec
    {
        Color color;
        QString kindLabel;
        std::function<void()> onClose;
        std::optional<OrbitRelation> relation;
    };

    // The body and the action are taken over; the action may be null.
    OrbitCardFrame(Spec spec, const QList<QWidget *> &children, QWidget *action = nullptr, QWidget *parent = nullptr);

    QString kindLabel() const { return m_spec.kindLabel; }
    QWidget *closeButton() const { return m_close; }
    QWidget *action() const { return m_action; }
    QWidget *relationLine() const { return m_relationLine; }
    // The body views in order.
    QList<QWidget *> children() const { return m_children; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Spec m_spec;
    QWidget *m_close = nullptr;
    QWidget *m_action = nullptr;
    QWidget *m_relationLine = nullptr;
    QList<QWidget *> m_children;
};

// A stadium that names another node of the map: a dot in its colour and the label; a tap
// calls `onTap`.
class EditionMapChip : public PaintedPressable
{
    Q_OBJECT

public:
    EditionMapChip(const QString &label, Color color, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    Color color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Color m_color;
};

// One muted paragraph with 6 px above it.
class EditionMapMeta : public QWidget
{
    Q_OBJECT

public:
    explicit EditionMapMeta(const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    ElidedTextLabel *m_label;
};

// Coloured dots with their labels in a wrap, 12 apart across and 4 down.
class EditionMapLegend : public WrapRow
{
    Q_OBJECT

public:
    using Entry = std::pair<Color, QString>;

    explicit EditionMapLegend(const QList<Entry> &entries, QWidget *parent = nullptr);

    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
