#pragma once

#include "features/study/application/add_reference_rules.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QColor>
#include <QWidget>

#include <functional>

class AnimationController;
class CircularProgress;
class QLabel;
class QVBoxLayout;
class TickerProvider;
class WrapRow;

// The small views of the add-reference screen, shared by its narrow and desktop layouts.

// A round dot of a type's colour, 10 pixels wide.
class ReferenceTypeDot : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceTypeDot(Color color, QWidget *parent = nullptr);
    void setColor(Color color);
    Color color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};

// The last type suggestion's message: a full-width box with the tone's icon and the text,
// its border in the tone's colour at 35 %: a sparkle in the primary colour, a broken link
// in amber "#F59E0B", an error outline in the muted text colour.
class ReferenceTypeHintBox : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceTypeHintBox(QWidget *parent = nullptr);

    void setHint(const TypeHint &hint);
    QString text() const;
    TypeHintTone tone() const { return m_tone; }
    QString iconName() const;
    Color toneColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TypeHintTone m_tone = TypeHintTone::suggestion;
    QLabel *m_text;
};

// "Suggest": a pill with a sparkle, or a small spinner while a suggestion runs, when it
// takes no taps.
class SuggestReferenceTypeButton : public PressableBase
{
    Q_OBJECT

public:
    SuggestReferenceTypeButton(std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && !m_busy; }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    bool m_busy = false;
    bool m_hovered = false;
    CircularProgress *m_spinner;
};

// A bordered full-width row button: an optional leading dot or icon, a label and a
// trailing icon (the narrow layout's type button, "Pick a passage" / "Change passage").
class AddReferenceRowButton : public PressableBase
{
    Q_OBJECT

public:
    AddReferenceRowButton(QString leadingIcon, QString label, QString trailingIcon, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    // A dot of this colour instead of the leading icon.
    void setDot(std::optional<Color> dot);
    // Without its own border and fill (a row inside a box), shaded under the mouse.
    void setFlat(bool flat);
    std::optional<Color> dot() const { return m_dot; }
    QSize sizeHint() const override { return QSize(320, height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_leadingIcon;
    QString m_label;
    QString m_trailingIcon;
    std::optional<Color> m_dot;
    bool m_flat = false;
    bool m_hovered = false;
};

// "Selected: <target>" with a link icon and a close button that clears the target.
class SelectedPassageBanner : public QWidget
{
    Q_OBJECT

public:
    SelectedPassageBanner(const QString &targetLabel, std::function<void()> onClear, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::function<void()> m_onClear;
};

// One topic of the target as a pill in its colour at 15 % with a border of that colour.
class TargetTopicChip : public QWidget
{
    Q_OBJECT

public:
    explicit TargetTopicChip(const Topic &topic, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_color;
};

// The target passage's topics as chips, or "No topics on this passage"; under a divider an
// "Add topics" row that opens the topic picker.
class TargetTopicsBox : public QWidget
{
    Q_OBJECT

public:
    TargetTopicsBox(std::function<void()> onAddTopics, QWidget *parent = nullptr);

    void setTopics(const QList<Topic> &topics);
    QStringList chipNames() const;
    bool showsEmptyLine() const { return m_chipNames.isEmpty(); }
    AddReferenceRowButton *addRow() const { return m_add; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_chips;
    QStringList m_chipNames;
    AddReferenceRowButton *m_add;
};

// The desktop layout's card: lighter and bordered in the primary colour while the mouse is
// over it, otherwise the surface with the primary border at 55 % when emphasised or the
// plain border; the change moves over 130 ms, easing out. A tap anywhere runs the action.
class AddReferenceHoverCard : public PressableBase
{
    Q_OBJECT

public:
    AddReferenceHoverCard(QWidget *child, std::function<void()> onTap, double radius, bool emphasis, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~AddReferenceHoverCard() override;

    bool isHovered() const { return m_hovered; }
    // 0 at rest, 1 hovered.
    double hoverValue() const;
    Color backgroundColor() const;
    Color borderColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    double m_radius;
    bool m_emphasis;
    bool m_hovered = false;
    AnimationController *m_hover;
};

// A 28-pixel row: the label in upper case (small, bold, muted, spaced), an optional
// secondary text after it and an optional trailing control at the end.
class AddReferenceEyebrow : public QWidget
{
    Q_OBJECT

public:
    AddReferenceEyebrow(const QString &label, const QString &secondary = QString(), QWidget *trailing = nullptr, QWidget *parent = nullptr);

    QString label() const { return m_label; }

private:
    QString m_label;
};

// A compact text action of the desktop layout: a small icon and a bold label in the
// primary colour ("Change", "Clear").
class AddReferenceLinkAction : public PressableBase
{
    Q_OBJECT

public:
    AddReferenceLinkAction(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_label;
};

// The desktop layout's arrow between the source and the target: a line level with the
// middle of the 176-pixel passage boxes with a round badge holding a forward arrow.
class AddReferenceLinkConnector : public QWidget
{
    Q_OBJECT

public:
    explicit AddReferenceLinkConnector(int boxTop, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_boxTop;
};

// One type as a rounded pill with its dot and label; the current type is filled with its
// colour at 18 %, bordered in it one and a half times as wide and ends with a check.
class AddReferenceTypePill : public PressableBase
{
    Q_OBJECT

public:
    AddReferenceTypePill(ReferenceType type, bool current, std::function<void()> onTap, QWidget *parent = nullptr);

    ReferenceType type() const { return m_type; }
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceType m_type;
    bool m_current;
};

// A group of the type dialog: its eyebrow and its types' pills in a wrapping row.
class AddReferenceTypeGroup : public QWidget
{
    Q_OBJECT

public:
    AddReferenceTypeGroup(const QString &name, const QList<ReferenceType> &types, ReferenceType current,
        std::function<void(ReferenceType)> onPick, QWidget *parent = nullptr);

    QList<AddReferenceTypePill *> pills() const { return m_pills; }

private:
    QList<AddReferenceTypePill *> m_pills;
};

// The label font of the screen's small uppercase eyebrows and section labels.
QFont addReferenceEyebrowFont();
